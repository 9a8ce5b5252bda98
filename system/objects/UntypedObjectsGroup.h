#pragma once

#include "system/objects/ActiveObjectComplexGroup.h"

#include <QMetaType>

namespace System {

// The group of objects that no more specific group takes. Each default-constructed group takes
// a new id (unique within the run, no other meaning); copies keep the id, the caption and share
// the objects.
class UntypedObjectsGroup : public ActiveObjectComplexGroup
{
public:
    // Type of the kind "UntypedObjectsGroup", registered at static initialisation.
    static const ActiveObjectType object_type_;

    UntypedObjectsGroup();

    ActiveObjectType GetType() const override;
    // "Untyped objects", never translated.
    UIString GetCaption() const override;

    // Test-only: the next default-constructed group gets 1 again.
    static void ResetCounterForTest();
};

} // namespace System

Q_DECLARE_METATYPE(System::UntypedObjectsGroup)
