#pragma once

#include "system/objects/ActiveObjectComplexGroup.h"
#include "ui/framework/FrameContext.h"

namespace System {

// What an object group hands to the group screen: a copy of its objects and its captions.
class ActiveObjectComplexGroup::InternalFrameData : public IFrameInternalData
{
public:
    explicit InternalFrameData(const ActiveObjectComplexGroup& group);

    QList<IActiveObjectPtr> objects;
    UIString caption;
    QString groupCaption;
};

} // namespace System
