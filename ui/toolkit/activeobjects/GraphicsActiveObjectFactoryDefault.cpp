#include "ui/toolkit/activeobjects/GraphicsActiveObjectFactoryDefault.h"

#include "ui/toolkit/activeobjects/ActiveObjectButton.h"
#include "ui/toolkit/primitives/GraphicsFavIconBase.h"

std::list<GraphicsActiveObjectFactoryBase::Key> GraphicsActiveObjectFactoryDefault::GetSupportedKeys() const
{
    return {{&ClassIdOf<ActiveObjectButton>(), System::IActiveObject::AnyType},
            {&ClassIdOf<IGraphicsFavIcon>(), System::IActiveObject::AnyType}};
}

IGraphicsActiveObject* GraphicsActiveObjectFactoryDefault::DoCreate(ClassId id, const System::IActiveObjectPtr& object)
{
    if (id == &ClassIdOf<ActiveObjectButton>()) {
        auto* button = new ActiveObjectButton(nullptr, ActiveObjectButton::ClickActionActivate,
                                              ActiveObjectButton::ClickActionNoAction);
        button->SetActiveObject(object);
        return button;
    }
    if (id != &ClassIdOf<IGraphicsFavIcon>())
        return nullptr;
    auto* icon = new GraphicsFavIconBase;
    icon->SetActiveObject(object);
    return icon;
}
