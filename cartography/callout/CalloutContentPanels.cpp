#include "cartography/callout/CalloutContentPanels.h"

#include "cartography/geocoder/ActiveGeocodedPoint.h"
#include "cartography/objects/CartoMapObjects.h"
#include "core/settings/Theme.h"
#include "ui/toolkit/primitives/GraphicsTextPrimitive.h"

namespace Cartography {

namespace {

// Clears the second line when it says what the first says.
void DropRepeat(const System::UIString& first, System::UIString& second)
{
    if (second.toString() == first.toString())
        second = System::UIString();
}

void CaptionOverDescription(const System::IActiveObject& object, System::UIString& first, System::UIString& second)
{
    first = object.GetCaption();
    second = System::UIString(object.GetDescription());
    DropRepeat(first, second);
}

} // namespace

GraphicsCalloutTwoLinePanel::GraphicsCalloutTwoLinePanel(QGraphicsItem* parent) : DoubleLineTextPanelPrimitive(parent)
{
}

void GraphicsCalloutTwoLinePanel::SetActiveObject(const System::IActiveObjectPtr& object)
{
    if (object == object_)
        return;
    object_ = object && Accepts(*object) ? object : System::IActiveObjectPtr();
    System::UIString first;
    System::UIString second;
    if (object_)
        Describe(*object_, first, second);
    if (SentenceCase()) {
        first.AddTransform(System::UIString::SentenceCaser::Instance());
        second.AddTransform(System::UIString::SentenceCaser::Instance());
    }
    SetTexts(first, second);
}

void GraphicsCalloutTwoLinePanel::Describe(const System::IActiveObject& object, System::UIString& first,
                                           System::UIString& second) const
{
    CaptionOverDescription(object, first, second);
}

GraphicsCalloutDefaultPanel::GraphicsCalloutDefaultPanel(QGraphicsItem* parent) : GraphicsCalloutTwoLinePanel(parent)
{
    Core::Theme::ApplyWidgetStyle(this, false);
}

void GraphicsCalloutDefaultPanel::Describe(const System::IActiveObject& object, System::UIString& first,
                                           System::UIString& second) const
{
    CaptionOverDescription(object, first, second);
    if (second.isEmpty()) {
        second = object.GetTypeCaption();
        DropRepeat(first, second);
    }
}

GraphicsCalloutLandmarkPanel::GraphicsCalloutLandmarkPanel(QGraphicsItem* parent) : GraphicsCalloutTwoLinePanel(parent)
{
    Core::Theme::ApplyWidgetStyle(this, false);
}

bool GraphicsCalloutLandmarkPanel::Accepts(const System::IActiveObject& object) const
{
    return dynamic_cast<const CartoObjectLandmark*>(&object) != nullptr;
}

GraphicsCalloutParkingPanel::GraphicsCalloutParkingPanel(QGraphicsItem* parent) : GraphicsCalloutTwoLinePanel(parent)
{
    Core::Theme::ApplyWidgetStyle(this, false);
}

bool GraphicsCalloutParkingPanel::Accepts(const System::IActiveObject& object) const
{
    return dynamic_cast<const CartoObjectParking*>(&object) != nullptr;
}

GraphicsCalloutActiveGeopointPanel::GraphicsCalloutActiveGeopointPanel(QGraphicsItem* parent)
    : GraphicsCalloutTwoLinePanel(parent)
{
    Core::Theme::ApplyWidgetStyle(this, false);
}

bool GraphicsCalloutActiveGeopointPanel::Accepts(const System::IActiveObject& object) const
{
    return dynamic_cast<const ActiveGeocodedPoint*>(&object) != nullptr;
}

void GraphicsCalloutActiveGeopointPanel::Describe(const System::IActiveObject& object, System::UIString& first,
                                                  System::UIString& second) const
{
    const System::IActiveObjectPtr found = static_cast<const ActiveGeocodedPoint&>(object).GetFoundObject();
    CaptionOverDescription(found ? *found : object, first, second);
}

GraphicsCalloutSight::GraphicsCalloutSight(QGraphicsItem* parent) : GraphicsPanelPrimitive(Qt::Vertical, parent)
{
    Core::Theme::ApplyWidgetStyle(this, false);
}

void GraphicsCalloutSight::SetActiveObject(const System::IActiveObjectPtr& object)
{
    if (object == object_)
        return;
    object_ = object;
    Refresh();
}

int GraphicsCalloutSight::GetClickMode() { return object_ && object_->CanOpen() ? 1 : 2; }

void GraphicsCalloutSight::Refresh()
{
    Clear();
    if (object_)
        AddItem(new GraphicsTextPrimitive(QStringLiteral("GraphicsCalloutSight-name"), object_->GetCaption(), this),
                StretchExpanding);
    UpdateLayout();
}

} // namespace Cartography
