#include "directory/objects/FilialData.h"

#include "core/datafiles/DirectoryText.h"
#include "core/datafiles/FilialCardReader.h"
#include "core/datafiles/QueryCache.h"
#include "data/tables/directory/filter_phone.h"
#include "data/tables/index/idx_fil_to_discounts.h"
#include "data/tables/map/tbl_ad_discounts.h"
#include "directory/objects/DirectoryServices.h"
#include "directory/objects/Rubric3.h"
#include "system/objects/ActiveObjectFactory.h"

#include <QStringList>

#include <algorithm>
#include <cwchar>
#include <vector>

namespace Directory {

namespace {

// The filial's address element ids in stored order: the first is the one the filial is shown at.
std::vector<std::uint32_t> AddressElements(Core::QueryCache& cache, int filialId)
{
    std::vector<std::uint32_t> ids;
    VortData::tbl_fil_address::i_query* query = cache.GetFilAddressQuery();
    if (query == nullptr || !query->select(static_cast<std::uint32_t>(filialId)))
        return ids;
    const std::uint32_t count = query->address_count();
    ids.reserve(count);
    do
        ids.push_back(query->get_address());
    while (ids.size() < count && query->next());
    return ids;
}

// The building row of an address element; 0 when a step finds nothing.
std::uint32_t BuildingOf(Core::QueryCache& cache, Core::FilialCardReader* reader, std::uint32_t element)
{
    VortData::tbl_building::i_query_building_info* buildings = cache.GetBuildingInfoQuery();
    if (reader == nullptr || buildings == nullptr)
        return 0;
    const std::uint32_t mapObject = reader->MapObjectOf(element);
    return mapObject != 0 ? buildings->find_building(mapObject) : 0;
}

struct AddressTexts
{
    QString address;
    QString postIndex;
    QString buildingName;
};

// The texts of the address elements `elements`, ascending; no building without `reader`.
AddressTexts ReadAddressTexts(Core::QueryCache& cache, Core::FilialCardReader* reader,
                              const std::vector<std::uint32_t>& elements)
{
    AddressTexts texts;
    QStringList streets;
    streets.reserve(static_cast<int>(elements.size()));
    for (std::uint32_t element : elements) {
        QString street;
        if (Core::AddressElementText(cache, element, street))
            streets.append(street);
    }
    texts.address = streets.join(QStringLiteral(" / "));

    std::vector<std::uint32_t> buildings;
    buildings.reserve(elements.size());
    for (std::uint32_t element : elements)
        buildings.push_back(BuildingOf(cache, reader, element));
    VortData::tbl_building::i_query_building_info* info = cache.GetBuildingInfoQuery();
    for (std::uint32_t building : buildings) {
        const wchar_t* index = building != 0 ? info->post_index(building) : nullptr;
        if (index != nullptr && *index != 0) {
            texts.postIndex = WideText(index);
            break;
        }
    }
    // The name comes from the first addresses only: the scan stops at an address without a
    // building.
    for (std::uint32_t building : buildings) {
        if (building == 0)
            break;
        const std::wstring& name = info->name(building);
        if (!name.empty()) {
            texts.buildingName = WideText(name);
            break;
        }
    }
    return texts;
}

} // namespace

std::pair<std::uint32_t, std::uint32_t> FilialRunOf(VortData::tbl_fil::i_query_org& query, std::uint32_t organization)
{
    const std::uint32_t first = organization != 0 ? query.first_fil(organization) : 0;
    return first != 0 ? BoundFilialRun(first, query.fil_count()) : std::make_pair(0u, 0u);
}

namespace {

// The rows of the open city's filial table; 0 without it.
std::uint32_t FilialRows()
{
    VortData::database* base = OpenCityDatabase();
    const VortData::tbl_fil* filials = base != nullptr ? base->get_table<VortData::tbl_fil>() : nullptr;
    return filials != nullptr ? filials->row_count() : 0;
}

std::pair<std::uint32_t, std::uint32_t> BoundRun(std::uint32_t first, std::uint32_t count, std::uint32_t rows)
{
    if (first == 0 || first > rows || rows > std::uint32_t(INT_MAX))
        return {0, 0};
    return {first, std::min(count, rows - first + 1)};
}

} // namespace

std::pair<std::uint32_t, std::uint32_t> BoundFilialRun(std::uint32_t first, std::uint32_t count)
{
    return BoundRun(first, count, FilialRows());
}

void BoundFilialRuns(std::vector<Core::SortItem>& organizations)
{
    const std::uint32_t rows = FilialRows();
    for (Core::SortItem& item : organizations) {
        const auto run = item.first > 0 && item.count > 0
                             ? BoundRun(static_cast<std::uint32_t>(item.first), static_cast<std::uint32_t>(item.count), rows)
                             : std::make_pair(0u, 0u);
        item.first = static_cast<std::int32_t>(run.first);
        item.count = static_cast<std::int32_t>(run.second);
    }
}

QString WideText(const wchar_t* text)
{
    return text != nullptr ? Core::WideToQString(text, static_cast<int>(std::wcslen(text))) : QString();
}

QString WideText(const std::wstring& text)
{
    return Core::WideToQString(text);
}

System::IActiveObjectPtr MakeRubric3Object(int rubricId)
{
    return MakeDirectoryObject(Rubric3::ObjectType(), rubricId);
}

FilialData::FilialData(int filialId, int index)
    : id(filialId), index(index), discounts(filialId), rubrics(filialId), paymentTypes(filialId),
      contacts(filialId), extraAttributes(filialId), plusOnes(filialId)
{
}

void FilialData::Load()
{
    if (id == 0 || index < 0)
        return;
    const boost::shared_ptr<Core::QueryCache> cache = Core::GetQueryCache();
    if (!cache)
        return;
    std::vector<std::uint32_t> elements = AddressElements(*cache, id);
    Core::FilialCardReader* reader = cache->GetFilCardReader();
    Core::FilialCardReader::Card card;
    const bool found = reader != nullptr && reader->Read(static_cast<std::uint32_t>(id), card);
    // Texts are copied before the other look-ups, which may read other tables.
    const QString titleText = WideText(card.title);
    const QString officeText = WideText(card.office);
    const QString commentText = card.adComment != nullptr && *card.adComment != 0
                                    ? WideText(Core::MarkupToPlainText(card.adComment))
                                    : QString();
    const QString workCommentText = WideText(card.workTimeComment);
    // The filial is shown where its first address is.
    const Core::FilialCardReader::Place place =
        found && !elements.empty() ? reader->PlaceOf(elements.front()) : Core::FilialCardReader::Place();
    const QString warningText = commentText.isEmpty() ? QString() : GetAdWarning(int(card.adCommentWarning));
    std::sort(elements.begin(), elements.end());
    const AddressTexts texts = ReadAddressTexts(*cache, reader, elements);
    if (found) {
        if (card.title != nullptr)
            title = titleText;
        if (card.office != nullptr)
            office = officeText;
        isRealFilial = card.isRealFilial;
        mapObjectId = static_cast<int>(place.mapObject);
        hasPosition = place.hasPosition;
        if (place.hasPosition) {
            x = place.x;
            y = place.y;
        }
        if (card.adComment != nullptr) {
            adComment = commentText;
            adCommentWarning = warningText;
        }
        workTime.key = static_cast<int>(card.workTime);
        if (card.workTimeComment != nullptr)
            workTime.comment = workCommentText;
    }
    address = texts.address;
    postIndex = texts.postIndex;
    buildingName = texts.buildingName;
}

void FilialDiscounts::Load()
{
    if (id == 0)
        return;
    const boost::shared_ptr<Core::QueryCache> cache = Core::GetQueryCache();
    VortData::qit_index_lookup* index = cache ? cache->GetIndexLookup<VortData::idx_fil_to_discounts>() : nullptr;
    auto* query = cache ? const_cast<VortData::tbl_ad_discounts::i_query*>(
                              cache->GetQuery<VortData::tbl_ad_discounts::i_query, VortData::tbl_ad_discounts>(
                                  &VortData::tbl_ad_discounts::get_query))
                        : nullptr;
    if (index == nullptr || query == nullptr || !index->find(static_cast<std::uint32_t>(id)))
        return;
    std::vector<std::uint32_t> ids;
    do
        ids.push_back(index->value());
    while (index->next());
    std::map<int, FilialDiscount> found;
    for (std::uint32_t discountId : ids) {
        if (!query->set_row(discountId))
            continue;
        FilialDiscount discount;
        discount.id = static_cast<int>(discountId);
        const std::wstring texts[6] = {query->header(), query->description(), query->conditions(),
                                       query->promocode(), query->web_coupon_href(), query->web_coupon_alias()};
        for (int i = 0; i < 6; ++i)
            discount.texts[i] = WideText(texts[i]);
        discount.values[0] = static_cast<int>(query->begin_time());
        discount.values[1] = static_cast<int>(query->end_time());
        discount.warning = GetAdWarning(static_cast<int>(query->warning()));
        found[discount.id] = discount;
    }
    discounts = std::move(found);
}

QList<System::IActiveObjectPtr> Rubric3ObjectsOf(VortData::itf_rub::i_query_rub* (Core::QueryCache::*getter)(), int key)
{
    QList<System::IActiveObjectPtr> made;
    if (key <= 0)
        return made;
    std::vector<int> ids;
    {
        const boost::shared_ptr<Core::QueryCache> cache = Core::GetQueryCache();
        VortData::itf_rub::i_query_rub* query = cache ? ((*cache).*getter)() : nullptr;
        if (query == nullptr || !query->select(static_cast<std::uint32_t>(key)))
            return made;
        do
            if (const std::uint32_t rub = query->get_rub(); rub != 0 && rub <= std::uint32_t(INT_MAX))
                ids.push_back(static_cast<int>(rub));
        while (query->next());
    }
    // The rubrics are made once the query is left: making one may read through the same cache.
    for (int rub : ids)
        if (System::IActiveObjectPtr rubric = MakeRubric3Object(rub))
            made.append(rubric);
    return made;
}

void FilialRubrics3::Load()
{
    rubrics = Rubric3ObjectsOf(&Core::QueryCache::GetFilRubQuery, id);
}

void FilialPaymentTypeList::Load()
{
    if (id == 0)
        return;
    const boost::shared_ptr<Core::QueryCache> cache = Core::GetQueryCache();
    VortData::tbl_fil_payment::i_query_cardscan* query = cache ? cache->GetFilPaymentQuery() : nullptr;
    if (query == nullptr || !query->select(static_cast<std::uint32_t>(id)))
        return;
    QList<int> found;
    do
        if (const std::uint32_t type = query->get_payment())
            found.append(static_cast<int>(type));
    while (query->next());
    types = found;
}

namespace {

Contact ReadContact(VortData::tbl_fil_contact::i_query_cardscan& query, Core::QueryCache& cache, int letter)
{
    Contact contact;
    contact.type = letter;
    switch (letter) {
    case 'a': case 'm': case 'n': case 't': case 'v': case 'w':
        contact.value = WideText(query.get_eaddr());
        contact.detail = WideText(query.get_eaddr_name());
        contact.pureValue = WideText(query.get_eaddr_pure());
        break;
    case 'b': case 'i': case 'j': case 's':
        contact.value = WideText(query.get_eaddr());
        break;
    case 'f': case 'p': {
        const std::uint32_t formatId = query.get_ph_format();
        const std::wstring number = query.get_phone();
        VortData::tbl_phone_format::i_query_phone_format* formats = cache.GetPhoneFormatQuery();
        const wchar_t* format = formats != nullptr ? formats->get_format(formatId) : nullptr;
        contact.value = WideText(VortData::format_phone_number(number, format != nullptr ? format : L""));
        contact.detail = WideText(query.get_ph_ext());
        break;
    }
    default:
        break;
    }
    contact.comment = WideText(query.get_comment());
    return contact;
}

} // namespace

void ContactDataList::Load()
{
    if (id == 0)
        return;
    const boost::shared_ptr<Core::QueryCache> cache = Core::GetQueryCache();
    VortData::tbl_fil_contact::i_query_cardscan* query = cache ? cache->GetFilContactQuery() : nullptr;
    if (query == nullptr || !query->select(static_cast<std::uint32_t>(id)))
        return;
    QList<ContactGroup> found;
    std::wstring groupText; // the last group's name as read: each name is converted once
    do {
        const wchar_t* name = query->get_grpname();
        if (found.isEmpty() || groupText.compare(name != nullptr ? name : L"") != 0) {
            groupText = name != nullptr ? name : L"";
            found.append(ContactGroup{WideText(groupText), {}});
        }
        const int letter = static_cast<int>(query->get_type());
        found.last().contacts.append(ReadContact(*query, *cache, letter));
    } while (query->next());
    groups = found;
}

int PlusOne::Kind() const
{
    if (type == QLatin1String("page"))
        return 2;
    if (type == QLatin1String("photo"))
        return 1;
    return 0;
}

void PlusOneData::Load()
{
    if (id == 0)
        return;
    const boost::shared_ptr<Core::QueryCache> cache = Core::GetQueryCache();
    VortData::tbl_plusones::i_query_cardscan* query = cache ? cache->GetPlusonesQuery() : nullptr;
    if (query == nullptr || !query->find_fil(static_cast<std::uint32_t>(id)))
        return;
    QList<PlusOne> found;
    do {
        const wchar_t* link = query->link();
        const wchar_t* alias = query->alias();
        if (link == nullptr || *link == 0 || alias == nullptr)
            continue;
        found.append(PlusOne{WideText(link), WideText(alias), WideText(query->type_name()), WideText(query->partner()),
                             query->uid()});
    } while (query->next());
    plusOnes = found;
}

} // namespace Directory
