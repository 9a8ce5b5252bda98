#include "ui/manager/GraphicsActiveObjectFactoryDefault.h"

#include "ui/framework/GraphicsListPanel.h"
#include "ui/manager/GraphicsDefaultPanels.h"
#include "ui/toolkit/activeobjects/ActiveObjectButton.h"
#include "ui/toolkit/primitives/GraphicsFavIconBase.h"

std::list<GraphicsActiveObjectFactoryBase::Key> GraphicsActiveObjectFactoryDefault::GetSupportedKeys() const
{
    const System::ActiveObjectType any = System::IActiveObject::AnyType;
    return {{&ClassIdOf<ActiveObjectButton>(), any},
            {&ClassIdOf<IGraphicsFavIcon>(), any},
            {&ClassIdOf<IGraphicsListPanel>(), any},
            {&ClassIdOf<Search::IGraphicsSearchPanel>(), any}};
}

IGraphicsActiveObject* GraphicsActiveObjectFactoryDefault::DoCreate(ClassId id, const System::IActiveObjectPtr& object)
{
    IGraphicsActiveObject* item = nullptr;
    if (id == &ClassIdOf<ActiveObjectButton>()) {
        item = new ActiveObjectButton(nullptr, ActiveObjectButton::ClickActionActivate,
                                      ActiveObjectButton::ClickActionNoAction);
    } else if (id == &ClassIdOf<IGraphicsListPanel>()) {
        item = new GraphicsDefaultLisPanel;
    } else if (id == &ClassIdOf<Search::IGraphicsSearchPanel>()) {
        IGraphicsActiveObject* own = CreateWidget(&ClassIdOf<IGraphicsListPanel>(), object, true);
        if (auto* inner = dynamic_cast<IGraphicsListPanel*>(own))
            item = new GraphicsDefaultSearchPanel(inner);
        else {
            if (own)
                own->DeferredDelete(false);
            item = new GraphicsDefaultLisPanel;
        }
    } else if (id == &ClassIdOf<IGraphicsFavIcon>()) {
        item = new GraphicsFavIconBase;
    } else {
        return nullptr;
    }
    item->SetActiveObject(object);
    return item;
}
