#pragma once

#include <boost/optional.hpp>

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

} // namespace KXBusinessStat
} // namespace Statistics
