#include "statistics/KXBusinessStat.h"

#include "system/registry/Resolve.h"

namespace Statistics {
namespace KXBusinessStat {

Context::Context(int whereCode, boost::optional<int> ads, boost::optional<int> tys, boost::optional<int> place,
                 boost::optional<std::int64_t> rubricId, boost::optional<std::int64_t> sourceUid, int rubricRule,
                 int adsRule, const std::string& hash)
    : whereCode(whereCode), ads(ads), tys(tys), place(place), rubricId(rubricId), sourceUid(sourceUid),
      rubricRule(rubricRule), adsRule(adsRule), hash(hash)
{
}

std::string Context::CurrentHash()
{
    const boost::shared_ptr<IBusinessStatCollector> collector = Resolve<IBusinessStatCollector>();
    const boost::shared_ptr<Context> current = collector ? collector->CurrentContext() : boost::shared_ptr<Context>();
    return current ? current->hash : std::string();
}

MetaRubricContext::MetaRubricContext() : Context(2, boost::none, boost::none, boost::none, boost::none, boost::none, 0, 0, CurrentHash())
{
}

RubricContext::RubricContext(std::int64_t rubricId)
    : Context(2, 0, boost::none, boost::none, rubricId, boost::none, 0, 0, CurrentHash())
{
}

MainMenuContext::MainMenuContext() : Context(2, boost::none, boost::none, boost::none, boost::none, boost::none, 0, 0, CurrentHash())
{
}

} // namespace KXBusinessStat
} // namespace Statistics
