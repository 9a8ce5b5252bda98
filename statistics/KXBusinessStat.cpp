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

SearchEvent::SearchEvent(int code, const QString& text, const qzLocation::Data::Location& location)
    : code(code), text(text)
{
    TakePosition(location);
}

SearchEvent::SearchEvent(std::int64_t rubricUid, const qzLocation::Data::Location& location) : rubricUid(rubricUid)
{
    TakePosition(location);
}

SearchEvent::SearchEvent(const QString& text, std::int64_t rubricUid, const qzLocation::Data::Location& location)
    : text(text), rubricUid(rubricUid)
{
    TakePosition(location);
}

SearchEvent::SearchEvent(std::int64_t rubricUid, const QString& tag, const qzLocation::Data::Location& location)
    : rubricUid(rubricUid), tag(tag)
{
    TakePosition(location);
}

SearchEvent::SearchEvent(const QString& text, std::int64_t rubricUid, const QString& tag,
                         const qzLocation::Data::Location& location)
    : text(text), rubricUid(rubricUid), tag(tag)
{
    TakePosition(location);
}

void SearchEvent::TakePosition(const qzLocation::Data::Location& location)
{
    if (!location.IsValid())
        return;
    longitude = location.longitude().value;
    latitude = location.latitude().value;
}

} // namespace KXBusinessStat
} // namespace Statistics
