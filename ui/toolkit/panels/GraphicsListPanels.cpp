#include "ui/toolkit/panels/GraphicsListPanels.h"

#include "core/settings/Theme.h"
#include "location/position/LocationChecker.h"
#include "location/position/Magic.h"
#include "system/objects/IActiveObjectGroup.h"
#include "system/registry/Resolve.h"
#include "ui/framework/INavigatorGraphicsWidget.h"
#include "ui/framework/WidgetFactory.h"

namespace {

System::UIString SentenceCased(System::UIString text)
{
    text.AddTransform(System::UIString::SentenceCaser::Instance());
    return text;
}

System::UIString FirstLine(const System::IActiveObjectPtr& object)
{
    return object ? SentenceCased(object->GetCaption()) : System::UIString();
}

// The object's description, after the context object's caption when there is one.
System::UIString SecondLine(const System::IActiveObjectPtr& object, const System::IActiveObjectPtr& context)
{
    if (!object)
        return System::UIString();
    if (!context)
        return SentenceCased(System::UIString(object->GetDescription()));
    System::UIString text("GraphicsNumberedPanel", "%1 - %2");
    text.arg(context->GetCaption()).arg(object->GetDescription());
    return SentenceCased(text);
}

bool PositionGoodEnough()
{
    const auto checker = Resolve<Location::ILocationChecker>();
    return checker && checker->IsLocationInCity()
           && checker->IsLocationAccurate(Location::Magic::instance().goodAccuracyMeters);
}

} // namespace

Location::INavigatorGraphicsWidgetHorizontal* MakeHorizontalNavigator(QGraphicsItem* parent)
{
    using Info = WFPrivate::WidgetFactoryInfo<Location::INavigatorGraphicsWidgetHorizontal, QGraphicsItem>;
    Location::INavigatorGraphicsWidgetHorizontal* navigator = Info::Create(parent);
    if (navigator && !qobject_cast<QGraphicsVortWidget*>(navigator->GetWidget())) {
        delete navigator->GetWidget();
        return nullptr;
    }
    return navigator;
}

GraphicsListPanelWithRange::GraphicsListPanelWithRange(QGraphicsItem* parent)
    : GraphicsPanelPrimitive(Qt::Horizontal, parent),
      textPanel(new DoubleLineTextPanelPrimitive(this)),
      navigator(MakeHorizontalNavigator(this))
{
    AddItem(textPanel, StretchExpanding);
    SetObjectNameAndApplyTheme(textPanel, QStringLiteral("GraphicsListPanelWithRange-text1"));
    if (navigator)
        AddItem(qobject_cast<QGraphicsVortWidget*>(navigator->GetWidget()), StretchMinimal);
    Core::Theme::ApplyWidgetStyle(this, false);
    Core::Theme::ApplyStyle(textPanel, this, false);
}

void GraphicsListPanelWithRange::SetActiveObject(const System::IActiveObjectPtr& obj)
{
    if (obj == object)
        return;
    if (navigator) {
        const bool shown = PositionGoodEnough();
        navigator->SetActiveObject(shown ? obj : System::IActiveObjectPtr());
        navigator->GetWidget()->setVisible(shown);
    }
    object = obj;
    UpdateTexts();
}

void GraphicsListPanelWithRange::OnReturnedToFactory()
{
    object.reset();
    contextObject.reset();
    textPanel->SetTexts(System::UIString(), System::UIString());
    if (navigator)
        navigator->SetActiveObject(System::IActiveObjectPtr());
}

void GraphicsListPanelWithRange::SetContextObject(const System::IActiveObjectPtr& context)
{
    contextObject = context;
    UpdateTexts();
}

System::UIString GraphicsListPanelWithRange::Title() const { return textPanel->GetFirstText(); }

System::UIString GraphicsListPanelWithRange::Subtitle() const { return textPanel->GetSecondText(); }

void GraphicsListPanelWithRange::UpdateTexts()
{
    textPanel->SetTexts(FirstLine(object), SecondLine(object, contextObject));
    UpdateLayout();
}

GraphicsNumberedPanel::GraphicsNumberedPanel(QGraphicsItem* parent) : NumberedTextPanelPrimitive(parent, true)
{
    Core::Theme::ApplyWidgetStyle(this, false);
    NameTextPanel(QStringLiteral("GraphicsNumberedPanel-text1"));
}

void GraphicsNumberedPanel::NameTextPanel(const QString& name)
{
    SetObjectNameAndApplyTheme(GetTextPanel(), name);
    Core::Theme::ApplyStyle(GetTextPanel(), this, false);
    Core::Theme::ApplyStyle(GetNumberPrimitive(), this, false);
}

void GraphicsNumberedPanel::SetActiveObject(const System::IActiveObjectPtr& obj)
{
    if (obj == object)
        return;
    object = obj;
    UpdateTexts();
}

void GraphicsNumberedPanel::OnReturnedToFactory()
{
    object.reset();
    contextObject.reset();
    SetTexts(System::UIString(), System::UIString(), System::UIString());
}

void GraphicsNumberedPanel::SetContextObject(const System::IActiveObjectPtr& context)
{
    contextObject = context;
    UpdateTexts();
}

void GraphicsNumberedPanel::UpdateTexts()
{
    if (!object)
        SetTexts(System::UIString(), System::UIString(), System::UIString());
    else
        SetTexts(FirstLine(object), SecondLine(object, contextObject), GetNumberText());
}

GraphicsGroupObjectPanel::GraphicsGroupObjectPanel(QGraphicsItem* parent) : GraphicsNumberedPanel(parent)
{
    NameTextPanel(QStringLiteral("GraphicsGroupObjectPanel-text1"));
}

void GraphicsGroupObjectPanel::SetActiveObject(const System::IActiveObjectPtr& obj)
{
    GraphicsNumberedPanel::SetActiveObject(obj);
    if (const auto* group = dynamic_cast<const System::IActiveObjectGroup*>(obj.get()))
        SetNumber(group->GetCount());
}
