#pragma once

#include "system/objects/ActiveObjectComplexGroup.h"

namespace Directory {

// The third-level rubrics and rubric extra attributes of a result list, shown as one entry
// ("RubricsObjectsGroup"); opening it shows the list screen of third-level rubrics, with or
// without a directory manager. Filled by the code that makes it, read afterwards.
class RubricsObjectsGroup : public System::ActiveObjectComplexGroup
{
public:
    RubricsObjectsGroup();

    static int ObjectType();

    System::ActiveObjectType GetType() const override { return ObjectType(); }
    System::UIString GetCaption() const override;
    void Open() override;
    bool CanOpen() const override { return true; }
};

} // namespace Directory
