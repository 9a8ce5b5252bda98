#include "directory/objects/ExtraAttributes.h"

#include "core/datafiles/QueryCache.h"
#include "data/extra/field_extra_attribute_reader.h"
#include "data/langservice/HtmlText.h"
#include "data/tables/directory/tbl_rub3.h"
#include "directory/objects/DirectoryServices.h"
#include "system/objects/IActiveObject.h"

namespace Directory {

namespace {

QString Html(const std::wstring& text)
{
    return QString::fromStdWString(LangService::TextToHtml(text));
}

int RubricOfKey(std::uint32_t key)
{
    if (key == 0)
        return System::IActiveObject::UnknownId;
    const boost::shared_ptr<Core::QueryCache> cache = Core::GetQueryCache();
    VortData::qit_index_lookup* index = cache ? cache->GetPkIndexLookup<VortData::tbl_rub3>() : nullptr;
    if (index == nullptr || !index->find(key) || index->value() > std::uint32_t(INT_MAX))
        return System::IActiveObject::UnknownId;
    return static_cast<int>(index->value());
}

} // namespace

QList<ExtraAttributesCategory> MakeExtraAttributeLines(const boost::shared_ptr<VortData::Extra::field_extra>& fields,
                                                       const std::string& text)
{
    QList<ExtraAttributesCategory> result;
    if (!fields)
        return result;
    const std::vector<VortData::Extra::field_extra_group> groups = VortData::Extra::group_attributes(text, fields);
    result.reserve(static_cast<int>(groups.size()));
    for (const VortData::Extra::field_extra_group& group : groups) {
        ExtraAttributesCategory category;
        for (const auto& value : group.second) {
            const QString format = Html(value.first->qformat());
            const QString name = Html(value.first->name());
            if (value.second.empty()) {
                if (!name.isEmpty())
                    category.lines.append(qMakePair(name, 0));
            } else if (!format.isEmpty()) {
                // The value is outside input as much as the descriptions: it is escaped too.
                const QString shown = Html(QString::fromUtf8(value.second.c_str()).toStdWString());
                category.lines.append(qMakePair(format.arg(shown), 0));
            }
        }
        category.rubricId = group.first ? RubricOfKey(group.first->rub3()) : System::IActiveObject::UnknownId;
        result.append(category);
    }
    return result;
}

void ExtraAttributesList::Load()
{
    if (id <= 0)
        return;
    std::string text;
    {
        const boost::shared_ptr<Core::QueryCache> cache = Core::GetQueryCache();
        VortData::tbl_fil::i_query_cardscan* card = cache ? cache->GetFilCardscanQuery() : nullptr;
        if (card == nullptr || !card->select_row(static_cast<std::uint32_t>(id)))
            return;
        if (const char* extra = card->get_extra())
            text = extra;
    }
    const boost::shared_ptr<IDirectoryServices> services = GetDirectoryServices();
    if (services)
        items = services->GetFilialExtraAttributes(text);
}

} // namespace Directory
