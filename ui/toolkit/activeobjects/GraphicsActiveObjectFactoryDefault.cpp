#include "ui/toolkit/activeobjects/GraphicsActiveObjectFactoryDefault.h"

#include "ui/toolkit/primitives/GraphicsFavIconBase.h"

std::list<GraphicsActiveObjectFactoryBase::Key> GraphicsActiveObjectFactoryDefault::GetSupportedKeys() const
{
    return {{&ClassIdOf<IGraphicsFavIcon>(), System::IActiveObject::AnyType}};
}

IGraphicsActiveObject* GraphicsActiveObjectFactoryDefault::DoCreate(ClassId id, const System::IActiveObjectPtr& object)
{
    if (id != &ClassIdOf<IGraphicsFavIcon>())
        return nullptr;
    auto* icon = new GraphicsFavIconBase;
    icon->SetActiveObject(object);
    return icon;
}
