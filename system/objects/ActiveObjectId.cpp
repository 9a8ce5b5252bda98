#include "system/objects/ActiveObjectId.h"

namespace System {
namespace {

// The identity types travel through queued signals and invocations by these names.
const int kMetaTypes[] = {
    qRegisterMetaType<ActiveObjectId>("System::ActiveObjectId"),
    qRegisterMetaType<QList<ActiveObjectId>>("QList<System::ActiveObjectId>"),
    qRegisterMetaType<IActiveObjectPtr>("System::IActiveObjectPtr"),
};

} // namespace

ActiveObjectId::ActiveObjectId(const IActiveObject& object) : type(object.GetType()), id(object.GetId())
{
}

ActiveObjectId GetComplexGroupKey(const IActiveObject& object)
{
    return ActiveObjectId(object.GetTargetType(), object.GetTargetId());
}

} // namespace System
