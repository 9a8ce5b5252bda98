#include "system/objects/UntypedObjectsGroup.h"

#include <QAtomicInt>

namespace System {
namespace {

QAtomicInt g_nextUntypedId(1);

const int kMetaType = qRegisterMetaType<UntypedObjectsGroup>("System::UntypedObjectsGroup");

} // namespace

const ActiveObjectType UntypedObjectsGroup::object_type_ = GetActiveObjectClassId("UntypedObjectsGroup", false);

UntypedObjectsGroup::UntypedObjectsGroup() : ActiveObjectComplexGroup(g_nextUntypedId.fetchAndAddOrdered(1)) {}

void UntypedObjectsGroup::ResetCounterForTest()
{
    g_nextUntypedId.storeRelease(1);
}

ActiveObjectType UntypedObjectsGroup::GetType() const { return object_type_; }

UIString UntypedObjectsGroup::GetCaption() const
{
    return UIString(QStringLiteral("Untyped objects"));
}

} // namespace System
