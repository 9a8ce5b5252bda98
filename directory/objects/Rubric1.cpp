#include "directory/objects/Rubric1.h"

#include "core/common/IDataFile.h"
#include "core/datafiles/QueryCache.h"
#include "data/unicore/exception.h"
#include "directory/objects/DirectoryServices.h"
#include "directory/objects/FilialData.h"
#include "directory/objects/Rubric2.h"
#include "directory/objects/Rubric3.h"
#include "system/objects/ActiveObjectFactory.h"
#include "system/registry/Resolve.h"

#include <QMap>

#include <stdexcept>

namespace Directory {

namespace {

// The first child and the count of a run of rows; count 0 without the query or children.
std::pair<std::uint32_t, std::uint32_t> ChildRun(VortData::tbl_rub2::i_query_rub1* query, int id)
{
    const std::uint32_t first = query != nullptr && id > 0 ? query->find_rub1(static_cast<std::uint32_t>(id)) : 0;
    return {first, first != 0 ? query->found_count() : 0};
}

// The name block of a rubric name: 0 other scripts, 1 basic Latin letters, 2 digits.
int NameBlock(const QString& name)
{
    const ushort c = name.at(0).unicode();
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))
        return 1;
    return c >= '0' && c <= '9' ? 2 : 0;
}

} // namespace

Rubric1::Rubric1(int id)
    : caption_(ReadRubricNameOrThrow(&Core::QueryCache::GetRub1Query, id, "Invalid rubric1 object id.", true)), id_(id)
{
}

Rubric1::Rubric1(const QString& caption, int id) : caption_(caption), id_(id) {}

System::UIString Rubric1::GetTypeCaption() const
{
    return System::UIString("QObject", "rubric1");
}

void Rubric1::Open()
{
    if (const boost::shared_ptr<IDirectoryServices> services = GetDirectoryServices())
        services->OpenRubric1(id_);
}

bool Rubric1::CanOpen() const
{
    return static_cast<bool>(GetDirectoryServices());
}

QList<boost::shared_ptr<Rubric2>> Rubric1::GetRubrics2()
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    if (rubrics2_)
        return *rubrics2_;
    rubrics2_.emplace();
    if (!Resolve<Core::IDataFile>())
        return *rubrics2_;
    const boost::shared_ptr<Core::QueryCache> cache = Core::GetQueryCache();
    const auto run = ChildRun(cache ? cache->GetRub2Rub1Query() : nullptr, id_);
    if (!GetDirectoryServices())
        throw unicore::exception("DirectoryManager is absent");
    for (std::uint32_t j = 0; j < run.second && run.first + j <= std::uint32_t(INT_MAX); ++j) {
        const auto child = boost::dynamic_pointer_cast<Rubric2>(
            MakeDirectoryObject(Rubric2::ObjectType(), static_cast<std::int32_t>(run.first + j)));
        if (child)
            rubrics2_->append(child);
    }
    return *rubrics2_;
}

System::UIString Rubric1::GetRubrics2Caption()
{
    const QList<boost::shared_ptr<Rubric2>> children = GetRubrics2();
    System::UIString text;
    if (children.size() < 2)
        return text;
    for (const auto& child : children) {
        if (!text.isEmpty())
            text.append(QStringLiteral(", "));
        text.append(child->GetCaption());
    }
    return text;
}

QList<int> Rubric1::GetRubric3Ids()
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    if (rubric3Ids_)
        return *rubric3Ids_;
    rubric3Ids_.emplace();
    const boost::shared_ptr<Core::QueryCache> cache = Resolve<Core::IDataFile>() ? Core::GetQueryCache() : nullptr;
    VortData::tbl_rub2::i_query_rub1* children = cache ? cache->GetRub2Rub1Query() : nullptr;
    VortData::tbl_rub3::i_query_rub2* grandchildren = cache ? cache->GetRub3Rub2Query() : nullptr;
    if (children == nullptr || grandchildren == nullptr)
        return *rubric3Ids_;
    QList<int> ids;
    const auto run = ChildRun(children, id_);
    for (std::uint32_t j = 0; j < run.second; ++j) {
        const std::uint32_t first = grandchildren->find_rub2(run.first + j);
        const std::uint32_t count = first != 0 ? grandchildren->found_count() : 0;
        for (std::uint32_t k = 0; k < count && first + k <= std::uint32_t(INT_MAX); ++k)
            ids.append(static_cast<int>(first + k));
    }
    VortData::srv_dictionary_impl::i_query* names = cache->GetRub3Query();
    if (names == nullptr) {
        rubric3Ids_ = ids;
        return ids;
    }
    QMap<QString, int> blocks[3];
    for (int id : ids) {
        const QString name = WideText(names->name(static_cast<std::uint32_t>(id)));
        if (!name.isEmpty())
            blocks[NameBlock(name)].insert(name, id);
    }
    rubric3Ids_ = blocks[0].values() + blocks[1].values() + blocks[2].values();
    return *rubric3Ids_;
}

QList<boost::shared_ptr<Rubric3>> Rubric1::GetRubrics3()
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    if (rubrics3_)
        return *rubrics3_;
    rubrics3_.emplace();
    if (!GetDirectoryServices())
        throw unicore::exception("DirectoryManager is absent");
    for (int id : GetRubric3Ids())
        if (const auto rubric = boost::dynamic_pointer_cast<Rubric3>(MakeDirectoryObject(Rubric3::ObjectType(), id)))
            rubrics3_->append(rubric);
    return *rubrics3_;
}

} // namespace Directory
