#pragma once

#include "core/common/IDoubleLinePanelSource.h"
#include "core/datafiles/VortDataActiveObject.h"
#include "data/tables/directory/tbl_rub3_extra_attr.h"
#include "system/objects/ActiveObject.h"

#include <atomic>
#include <string>

namespace Directory {

// An extra attribute of a third-level rubric: one row of "rub3_extra_attr", shown as the
// rubric's name over the attribute's name; opening it shows the rubric's organizations narrowed
// to the attribute. Everything is read when it is made; an unknown row leaves empty texts.
class Rubric3ExtraAttr : public Core::IDoubleLinePanelSource,
                         public Core::VortDataActiveObject<System::ActiveObject<System::IActiveObject>, VortData::tbl_rub3_extra_attr, true>
{
public:
    explicit Rubric3ExtraAttr(int id);

    static int ObjectType() { return Core::VortDataObjectType<VortData::tbl_rub3_extra_attr, true>::ObjectType(); }

    // The rubric's name over the attribute's name, whatever the hint.
    std::pair<System::UIString, System::UIString> GetDoubleLineText(const System::UIString& hint) override;

    std::int32_t GetId() const override { return id_; }
    System::UIString GetTypeCaption() const override;
    // The first line, ": " and the second line.
    System::UIString GetCaption() const override;
    void Open() override;
    bool CanOpen() const override;

    // The attribute's third-level rubric; 0 when its row cannot be read.
    int GetRubricId() const;
    const std::string& GetTag() const { return tag_; }

private:
    const int id_;
    mutable std::atomic<int> rubricId_{System::IActiveObject::AutoDetect};
    std::string tag_;
    QString firstLine_;
    QString secondLine_;
};

} // namespace Directory
