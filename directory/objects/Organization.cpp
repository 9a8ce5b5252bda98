#include "directory/objects/Organization.h"

#include "core/datafiles/DirectoryText.h"
#include "core/datafiles/QueryCache.h"
#include "data/tables/map/tbl_adprop.h"
#include "data/tables/map/tbl_chm_store.h"
#include "directory/objects/DirectoryServices.h"
#include "directory/objects/OrganizationFilial.h"
#include "system/objects/ActiveObjectFactory.h"

#include <stdexcept>
#include <vector>

namespace Directory {

namespace {

// The cardscan query standing on the organization's row; throws when the row is missing.
// Null without a city.
VortData::tbl_org::i_query_cardscan* SelectOrg(int id)
{
    const boost::shared_ptr<Core::QueryCache> cache = Core::GetQueryCache();
    VortData::tbl_org::i_query_cardscan* query = cache ? cache->GetOrgCardscanQuery() : nullptr;
    if (query == nullptr)
        return nullptr;
    if (!query->select(static_cast<std::uint32_t>(id)))
        throw std::runtime_error("can't execute org query");
    return query;
}

// An advertising text with its warning: both empty when the text is absent or empty.
std::pair<QString, QString> AdTextWithWarning(const wchar_t* text, std::uint32_t warning, bool convert)
{
    if (text == nullptr || *text == 0)
        return {};
    const QString converted = convert ? QString::fromStdWString(Core::MarkupToPlainText(text)) : WideText(text);
    return {converted, GetAdWarning(static_cast<int>(warning))};
}

} // namespace

void OrganizationData::Load()
{
    if (id == 0)
        return;
    const boost::shared_ptr<Core::QueryCache> cache = Core::GetQueryCache();
    Core::OrganizationCardReader* reader = cache ? cache->GetOrgCardReader() : nullptr;
    if (reader == nullptr)
        return;
    Core::OrganizationCardReader::Card card;
    if (!reader->Read(static_cast<std::uint32_t>(id), card))
        throw std::runtime_error("can't execute org query");
    externalId = static_cast<int>(card.id);
    name = WideText(card.name);
    adLevel = std::max(0, static_cast<int>(card.adLevel));
    adFile = static_cast<int>(card.adFile);
    hasAdArticle = adFile != 0;
    hasDiscounts = card.hasDiscounts;
}

void OrganizationFilials::Load()
{
    if (id == 0)
        return;
    const boost::shared_ptr<Core::QueryCache> cache = Core::GetQueryCache();
    VortData::tbl_fil::i_query_org* query = cache ? cache->GetFilOrgQuery() : nullptr;
    if (query == nullptr)
        return;
    const auto [first, count] = FilialRunOf(*query, static_cast<std::uint32_t>(id));
    if (first == 0 || count == 0)
        return;
    std::map<int, System::Lazy<FilialData>> made;
    for (std::uint32_t j = 0; j < count; ++j) {
        const int filial = static_cast<int>(first + j);
        made.try_emplace(filial, filial, static_cast<int>(j));
    }
    filials.swap(made);
}

void OrganizationRubrics3::Load()
{
    rubrics = Rubric3ObjectsOf(&Core::QueryCache::GetOrgRubQuery, id);
}

void OrganizationCardData::Load()
{
    if (id == 0)
        return;
    VortData::tbl_org::i_query_cardscan* query = SelectOrg(id);
    if (query == nullptr)
        return;
    const auto texts = AdTextWithWarning(query->get_ad_comment(), query->get_ad_comment_warning(), true);
    adComment = texts.first;
    adCommentWarning = texts.second;
}

void OrganizationAdArticle::Load()
{
    const int file = data->adFile;
    if (file == 0)
        return;
    const boost::shared_ptr<Core::QueryCache> cache = Core::GetQueryCache();
    auto* query = cache ? const_cast<VortData::tbl_chm_store::i_query*>(
                              cache->GetQuery<VortData::tbl_chm_store::i_query, VortData::tbl_chm_store>(
                                  &VortData::tbl_chm_store::get_query))
                        : nullptr;
    if (query == nullptr || !query->seek(static_cast<std::uint32_t>(file)))
        return;
    const std::vector<unsigned char>& bytes = query->data();
    if (!bytes.empty())
        text = QString::fromUtf8(reinterpret_cast<const char*>(bytes.data()), static_cast<int>(bytes.size()));
}

void OrganizationMicrocomment::Load()
{
    if (id == 0)
        return;
    VortData::tbl_org::i_query_cardscan* query = SelectOrg(id);
    if (query == nullptr)
        return;
    const auto texts = AdTextWithWarning(query->get_ad_microcomment(), query->get_ad_microcomment_warning(), false);
    text = texts.first;
    warning = texts.second;
}

void OrganizationRubMicrocomment::Load()
{
    if (organizationId == 0 || rubricId == 0)
        return;
    const auto cachedText = texts.find(rubricId);
    const auto cachedWarning = warnings.find(rubricId);
    if (cachedText != texts.end() && cachedWarning != warnings.end()) {
        text = cachedText->second;
        warning = cachedWarning->second;
        return;
    }
    const boost::shared_ptr<Core::QueryCache> cache = Core::GetQueryCache();
    auto* query = cache ? const_cast<VortData::tbl_adprop::i_query_orgadprop*>(
                              cache->GetQuery<VortData::tbl_adprop::i_query_orgadprop, VortData::tbl_adprop>(
                                  &VortData::tbl_adprop::get_query_orgadprop))
                        : nullptr;
    if (query == nullptr || !query->seek(static_cast<std::uint32_t>(rubricId)) ||
        !query->find_org(static_cast<std::uint32_t>(organizationId)))
        return;
    const auto found = AdTextWithWarning(query->ad_microcomment(), query->ad_microcomment_warning(), false);
    if (found.first.isEmpty())
        return;
    text = found.first;
    warning = found.second;
    texts[rubricId] = text;
    warnings[rubricId] = warning;
}

Organization::Organization(const int& organizationId)
    : data_(organizationId), filials_(organizationId), rubrics_(organizationId), card_(organizationId),
      article_(&data_), microcomment_(organizationId)
{
}

const OrganizationData& Organization::Data() const
{
    data_.EnsureLoaded();
    return data_;
}

System::UIString Organization::GetTypeCaption() const
{
    return System::UIString("QObject", "organization");
}

System::UIString Organization::GetCaption() const
{
    return System::UIString(Data().name);
}

QList<QString> Organization::GetAliases() const
{
    return const_cast<Organization*>(this)->VortDataActiveObjectWithAliases<VortData::tbl_org_alias>::GetAliases();
}

std::map<int, System::Lazy<FilialData>>& Organization::Filials() const
{
    Data();
    filials_.EnsureLoaded();
    return filials_.filials;
}

QString Organization::GetDescription() const
{
    if (GetFilialCount() != 1)
        return QString();
    const QList<System::IActiveObjectPtr> objects = GetObjects();
    return objects.size() == 1 ? objects.first()->GetDescription() : QString();
}

boost::shared_ptr<System::SpatialObject> Organization::GetSpatialObject() const
{
    if (GetFilialCount() != 1)
        return {};
    const QList<System::IActiveObjectPtr> objects = GetObjects();
    return objects.size() == 1 ? objects.first()->GetSpatialObject() : boost::shared_ptr<System::SpatialObject>();
}

void Organization::Open()
{
    const int count = GetFilialCount();
    if (count > 1) {
        ShowFilials();
    } else if (count == 1) {
        const QList<System::IActiveObjectPtr> objects = GetObjects();
        if (objects.size() == 1)
            objects.first()->Open();
    }
}

QList<System::IActiveObjectPtr> Organization::GetObjects() const
{
    if (!GetDirectoryServices())
        throw std::runtime_error("DirectoryManager is absent");
    Data();
    const System::IActiveObjectPtr self = MakeDirectoryObject(ObjectType(), data_.id);
    QList<System::IActiveObjectPtr> objects;
    if (!self)
        return objects;
    for (auto& entry : Filials()) {
        entry.second.EnsureLoaded();
        objects.append(System::IActiveObjectPtr(new OrganizationFilial(self, entry.second)));
    }
    return objects;
}

int Organization::GetFilialCount() const
{
    return static_cast<int>(Filials().size());
}

QList<int> Organization::GetFilialIds() const
{
    QList<int> ids;
    for (const auto& entry : Filials())
        ids.append(entry.first);
    return ids;
}

int Organization::GetFirstFilialId() const
{
    const auto& filials = Filials();
    return filials.empty() ? -1 : filials.begin()->first;
}

System::IActiveObjectPtr Organization::GetMainFilial() const
{
    const int first = GetFirstFilialId();
    return first < 0 ? System::IActiveObjectPtr() : System::CreateActiveObject(OrganizationFilial::ObjectType(), first);
}

void Organization::ShowFilials() const
{
    if (const boost::shared_ptr<IDirectoryServices> services = GetDirectoryServices())
        services->OpenOrganizationFilials(data_.id);
}

QList<System::IActiveObjectPtr> Organization::GetRubrics() const
{
    Data();
    rubrics_.EnsureLoaded();
    return rubrics_.rubrics;
}

System::IActiveObjectPtr Organization::GetMainRubric() const
{
    const QList<System::IActiveObjectPtr> rubrics = GetRubrics();
    return rubrics.isEmpty() ? System::IActiveObjectPtr() : rubrics.first();
}

int Organization::GetAdLevel() const
{
    return Data().adLevel;
}

bool Organization::HasDiscounts() const
{
    return Data().hasDiscounts;
}

bool Organization::HasAdArticle() const
{
    return Data().hasAdArticle;
}

QString Organization::GetAdArticle() const
{
    if (!HasAdArticle())
        return QString();
    article_.EnsureLoaded();
    return article_.text;
}

QString Organization::GetAdComment() const
{
    Data();
    card_.EnsureLoaded();
    return card_.adComment;
}

QString Organization::GetAdCommentWarning() const
{
    Data();
    card_.EnsureLoaded();
    return card_.adCommentWarning;
}

std::pair<QString, QString> Organization::RubricMicrocomment(int rubricId) const
{
    Data();
    if (rubricId == System::IActiveObject::UnknownId) {
        microcomment_.EnsureLoaded();
        return {microcomment_.text, microcomment_.warning};
    }
    // Re-keying and loading form one step, so two threads asking for different rubrics never
    // see each other's text.
    std::lock_guard<std::recursive_mutex> lock(System::Lazy<OrganizationRubMicrocomment>::tMutex);
    OrganizationRubMicrocomment& part = rubMicrocomment_;
    if (!rubMicrocomment_.IsLoaded() || part.rubricId != rubricId || part.organizationId != data_.id) {
        rubMicrocomment_.Unload();
        part.organizationId = data_.id;
        part.rubricId = rubricId;
        part.text.clear();
        part.warning.clear();
    }
    rubMicrocomment_.EnsureLoaded();
    return {part.text, part.warning};
}

QString Organization::GetMicrocomment(int rubricId) const
{
    return RubricMicrocomment(rubricId).first;
}

QString Organization::GetMicrocommentWarning(int rubricId) const
{
    return RubricMicrocomment(rubricId).second;
}

} // namespace Directory
