#include "directory/objects/Rubric3ExtraAttr.h"

#include "core/datafiles/QueryCache.h"
#include "directory/objects/DirectoryServices.h"
#include "directory/objects/FilialData.h"
#include "directory/objects/Rubric3.h"

namespace Directory {

Rubric3ExtraAttr::Rubric3ExtraAttr(int id) : id_(id)
{
    const boost::shared_ptr<Core::QueryCache> cache = Core::GetQueryCache();
    VortData::srv_dictionary_impl::i_query* names = cache ? cache->GetRub3Query() : nullptr;
    VortData::tbl_rub3_extra_attr::i_query* query = cache ? cache->GetRub3ExtraAttrQuery() : nullptr;
    if (names == nullptr || query == nullptr || id <= 0 || !query->set_row(static_cast<std::uint32_t>(id)))
        return;
    const std::uint32_t rubric = query->rub3();
    rubricId_ = rubric <= std::uint32_t(INT_MAX) ? static_cast<int>(rubric) : System::IActiveObject::UnknownId;
    secondLine_ = WideText(query->attr_name());
    if (const char* tag = query->attr_tag())
        tag_ = tag;
    firstLine_ = rubric != 0 ? WideText(names->name(rubric)) : QString();
}

std::pair<System::UIString, System::UIString> Rubric3ExtraAttr::GetDoubleLineText(const System::UIString&)
{
    return {System::UIString(firstLine_), System::UIString(secondLine_)};
}

System::UIString Rubric3ExtraAttr::GetTypeCaption() const
{
    return System::UIString("QObject", "Rubric3ExtraAttr");
}

System::UIString Rubric3ExtraAttr::GetCaption() const
{
    return System::UIString(firstLine_ + QStringLiteral(": ") + secondLine_);
}

void Rubric3ExtraAttr::Open()
{
    if (const boost::shared_ptr<IDirectoryServices> services = GetDirectoryServices())
        services->OpenRubric3ExtraAttr(this);
}

bool Rubric3ExtraAttr::CanOpen() const
{
    return static_cast<bool>(GetDirectoryServices());
}

int Rubric3ExtraAttr::GetRubricId() const
{
    if (rubricId_ != System::IActiveObject::AutoDetect)
        return rubricId_;
    const boost::shared_ptr<Core::QueryCache> cache = Core::GetQueryCache();
    VortData::tbl_rub3_extra_attr::i_query* query = cache ? cache->GetRub3ExtraAttrQuery() : nullptr;
    int rubric = System::IActiveObject::UnknownId;
    if (query != nullptr && id_ > 0 && query->set_row(static_cast<std::uint32_t>(id_)) && query->rub3() <= std::uint32_t(INT_MAX))
        rubric = static_cast<int>(query->rub3());
    rubricId_ = rubric;
    return rubric;
}

} // namespace Directory
