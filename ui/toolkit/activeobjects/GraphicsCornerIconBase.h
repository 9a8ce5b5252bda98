#pragma once

#include "ui/framework/ClassId.h"
#include "ui/toolkit/primitives/GraphicsImagePrimitive.h"

// A picture over a corner of an active-object button; factories are asked for it by
// ClassIdOf<IGraphicsCornerIcon>(). The button places it at GetOffset with GetSize.
class IGraphicsCornerIcon : public virtual IGraphicsActiveObject
{
public:
    virtual QSizeF GetSize() = 0;
    virtual QPointF GetOffset() = 0;
};

// A corner icon showing the picture the theme or a subclass gives it: as large as that picture
// (empty without one, so it covers nothing), at the image offset. GUI thread only.
class GraphicsCornerIconBase : public GraphicsImagePrimitive, public IGraphicsCornerIcon
{
    Q_OBJECT

public:
    explicit GraphicsCornerIconBase(QGraphicsItem* parent = nullptr) : GraphicsImagePrimitive(parent) {}

    System::IActiveObjectPtr GetActiveObject() override { return System::IActiveObjectPtr(); }
    void SetActiveObject(const System::IActiveObjectPtr&) override {}
    QGraphicsWidget* GetWidget() override { return this; }
    QSizeF GetSize() override { return GetImageSize(); }
    QPointF GetOffset() override { return imageOffset(); }
};
