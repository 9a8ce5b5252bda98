#pragma once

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
};

} // namespace KXBusinessStat
} // namespace Statistics
