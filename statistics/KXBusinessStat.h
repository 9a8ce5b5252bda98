#pragma once

#include "core/common/Location.h"

#include <QString>

#include <boost/optional.hpp>
#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <string>

namespace Statistics {
namespace KXBusinessStat {

// Where in the application the user is when a business-statistics event happens. Always held by
// boost::shared_ptr; a copy copies every field, the hash text included. GUI thread.
class Context
{
public:
    Context(int whereCode, boost::optional<int> ads, boost::optional<int> tys, boost::optional<int> place,
            boost::optional<std::int64_t> rubricId, boost::optional<std::int64_t> sourceUid, int rubricRule,
            int adsRule, const std::string& hash);
    Context(const Context& other) = default;
    virtual ~Context() = default;

    // The hash text of the collector's current context; empty without a collector or context.
    static std::string CurrentHash();

    int whereCode;
    boost::optional<int> ads;
    boost::optional<int> tys;
    boost::optional<int> place;
    boost::optional<std::int64_t> rubricId;
    boost::optional<std::int64_t> sourceUid;
    int rubricRule;
    int adsRule;
    std::string hash;
};

// The directory's root screen (where code 2); its hash comes from the current context.
class MetaRubricContext : public Context
{
public:
    MetaRubricContext();
};

// A rubric screen or a rubric's list (where code 2, ads 0) for the rubric of that uid.
class RubricContext : public Context
{
public:
    explicit RubricContext(std::int64_t rubricId);
};

// The main menu (where code 2).
class MainMenuContext : public Context
{
public:
    MainMenuContext();
};

// A search the user made or a rubric the user chose, as business statistics record it: the kind
// (1 a group of organizations among search results, 2 a group of rubrics, 0 a rubric chosen),
// the text searched for, the rubric's unique id and extra-attribute tag where there is one, and
// the phone's position, kept only from a valid location.
class SearchEvent
{
public:
    // A result group's event, from the search text.
    SearchEvent(int code, const QString& text, const qzLocation::Data::Location& location);
    // A third-level rubric's event, with or without the search text and the attribute's tag.
    SearchEvent(std::int64_t rubricUid, const qzLocation::Data::Location& location);
    SearchEvent(const QString& text, std::int64_t rubricUid, const qzLocation::Data::Location& location);
    SearchEvent(std::int64_t rubricUid, const QString& tag, const qzLocation::Data::Location& location);
    SearchEvent(const QString& text, std::int64_t rubricUid, const QString& tag,
                const qzLocation::Data::Location& location);

    int code = 0;
    QString text;
    boost::optional<std::int64_t> rubricUid;
    QString tag;
    boost::optional<double> longitude;
    boost::optional<double> latitude;

private:
    void TakePosition(const qzLocation::Data::Location& location);
};

// The business-statistics collector: a stack of contexts that follows the screens on display,
// the newest on top. Screens push their context when a forward switch shows them and pop it
// when a step back leaves them. GUI thread.
class IBusinessStatCollector
{
public:
    virtual ~IBusinessStatCollector() = default;
    // Empties the hash text of the top context; nothing on an empty stack.
    virtual void ClearContextHash() = 0;
    // The top context; empty on an empty stack.
    virtual boost::shared_ptr<Context> CurrentContext() = 0;
    virtual void PushContext(const boost::shared_ptr<Context>& context) = 0;
    // Removes the top context; nothing on an empty stack.
    virtual void PopContext() = 0;
    // Records one search or rubric event.
    virtual void AddEvent(const SearchEvent& event) = 0;
};

} // namespace KXBusinessStat
} // namespace Statistics
