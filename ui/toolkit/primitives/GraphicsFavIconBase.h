#pragma once

#include "system/objects/IActiveObject.h"
#include "ui/framework/ClassId.h"
#include "ui/toolkit/primitives/GraphicsImagePrimitive.h"

// The icon at the head of a list item that stands for an object's kind; factories are asked for
// it by ClassIdOf<IGraphicsFavIcon>().
class IGraphicsFavIcon : public virtual IGraphicsActiveObject
{
};

// A fav icon showing whatever picture the theme gives it, for every object. Subclasses, one per
// kind of object, choose the picture in SetActiveObject or ImageNameForState. GUI thread only.
class GraphicsFavIconBase : public GraphicsImagePrimitive, public IGraphicsFavIcon
{
    Q_OBJECT

public:
    explicit GraphicsFavIconBase(QGraphicsItem* parent = nullptr);

    System::IActiveObjectPtr GetActiveObject() override { return System::IActiveObjectPtr(); }
    void SetActiveObject(const System::IActiveObjectPtr&) override {}
    virtual void SetIconState(int) {}
    QGraphicsWidget* GetWidget() override { return this; }
};
