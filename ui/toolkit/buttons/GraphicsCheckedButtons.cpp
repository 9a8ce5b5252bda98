#include "ui/toolkit/buttons/GraphicsCheckedButtons.h"

#include "core/settings/Theme.h"

namespace {

GraphicsImagePrimitive* CheckPicture(bool withoutImage)
{
    return withoutImage ? nullptr : new GraphicsImagePrimitive;
}

} // namespace

GraphicsCheckedButtonPrimitive::GraphicsCheckedButtonPrimitive(QGraphicsItem* parent, Qt::Orientation orientation,
                                                               bool withoutImage, const System::UIString& text)
    : GraphicsAdvButtonPrimitive(QString(), parent, CheckPicture(withoutImage), StretchMinimal,
                                 new GraphicsTextPrimitive(text, GraphicsTextButtonPrimitive::DefaultAlignment),
                                 StretchExpanding, nullptr, StretchPreferred, orientation)
{
    SetCheckable(true);
    SetExtraFlag(true);
}

GraphicsCheckedButtonPrimitive::GraphicsCheckedButtonPrimitive(QGraphicsItem* parent, Qt::Orientation orientation,
                                                               bool withoutImage)
    : GraphicsAdvButtonPrimitive(QString(), parent, CheckPicture(withoutImage), StretchMinimal, nullptr,
                                 StretchPreferred, nullptr, StretchPreferred, orientation)
{
    SetCheckable(true);
    SetExtraFlag(true);
}

GraphicsCheckedButtonPrimitive::GraphicsCheckedButtonPrimitive(const System::UIString& text, int alignment,
                                                               QGraphicsItem* parent)
    : GraphicsAdvButtonPrimitive(QString(), parent, new GraphicsImagePrimitive, StretchMinimal,
                                 new GraphicsTextPrimitive(text, alignment), StretchExpanding)
{
    SetCheckable(true);
    SetExtraFlag(true);
}

GraphicsCheckedButtonPrimitive::GraphicsCheckedButtonPrimitive(QGraphicsItem* parent, Qt::Orientation orientation,
                                                               QGraphicsVortWidget* first, StretchPolicy firstPolicy,
                                                               QGraphicsVortWidget* second, StretchPolicy secondPolicy)
    : GraphicsAdvButtonPrimitive(QString(), parent, new GraphicsImagePrimitive, StretchMinimal, first, firstPolicy,
                                 second, secondPolicy, orientation)
{
    SetCheckable(true);
    SetExtraFlag(true);
}

GraphicsCheckedButtonPrimitive::GraphicsCheckedButtonPrimitive(QGraphicsItem* parent, Qt::Orientation orientation,
                                                               QGraphicsVortWidget* first, StretchPolicy firstPolicy,
                                                               QGraphicsVortWidget* second, StretchPolicy secondPolicy,
                                                               QGraphicsVortWidget* third, StretchPolicy thirdPolicy)
    : GraphicsAdvButtonPrimitive(QString(), parent, first, firstPolicy, second, secondPolicy, third, thirdPolicy,
                                 orientation)
{
    SetCheckable(true);
    SetExtraFlag(true);
}

GraphicsDoubleLineButtonPrimitive::GraphicsDoubleLineButtonPrimitive(const System::UIString& first,
                                                                     const System::UIString& second,
                                                                     QGraphicsItem* parent)
    : GraphicsAdvButtonPrimitive(QString(), parent, nullptr, StretchPreferred),
      panel_(new DoubleLineTextPanelPrimitive(first, second, this, QString()))
{
    AddItem(panel_, StretchPreferred);
}

GraphicImageTwoLineButton::GraphicImageTwoLineButton(QGraphicsItem* parent, const QString& objectName,
                                                     const System::UIString& first, const System::UIString& second,
                                                     bool withImage)
    : GraphicsButtonPrimitive(parent), panel_(new DoubleLineTextPanelPrimitive(nullptr))
{
    SetObjectNameAndApplyTheme(panel_, objectName);
    AddItem(panel_, StretchExpanding);
    if (withImage) {
        image_ = new GraphicsImagePrimitive(nullptr, objectName);
        AddItem(image_, StretchMinimal);
    }
    SetObjectNameAndApplyTheme(this, objectName);
    if (image_)
        Core::Theme::ApplyWidgetStyle(image_, false);
    Core::Theme::ApplyWidgetStyle(panel_, false);
    panel_->SetTexts(first, second);
}

void GraphicImageTwoLineButton::setImageName(const QString& name)
{
    if (image_)
        image_->setImageName(name);
}

void GraphicImageTwoLineButton::setImageAlignment(int alignment)
{
    if (image_)
        image_->setAlignment(alignment);
}

void GraphicImageTwoLineButton::setImageOffset(const QPointF& offset)
{
    if (image_)
        image_->setImageOffset(offset);
}

GraphicsLeftImageTwoLineButton::GraphicsLeftImageTwoLineButton(const QString& objectName, const System::UIString& first,
                                                               const System::UIString& second, QGraphicsItem* parent)
    : GraphicsButtonPrimitive(parent), panel_(new DoubleLineTextPanelPrimitive(first, second, nullptr, objectName))
{
    AddItem(new GraphicsImagePrimitive(nullptr, objectName), StretchMinimal);
    AddItem(panel_, StretchExpanding);
    SetObjectNameAndApplyTheme(this, objectName);
}
