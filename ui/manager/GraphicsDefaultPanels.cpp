#include "ui/manager/GraphicsDefaultPanels.h"

#include "core/common/IDoubleLinePanelSource.h"
#include "core/settings/Theme.h"
#include "ui/toolkit/activeobjects/GraphicsActiveObjectFactoryBase.h"

#include <QGraphicsSceneResizeEvent>

GraphicsDefaultLisPanel::GraphicsDefaultLisPanel() : DoubleLineTextPanelPrimitive(nullptr)
{
    Core::Theme::ApplyWidgetStyle(this, false);
}

void GraphicsDefaultLisPanel::SetActiveObject(const System::IActiveObjectPtr& object)
{
    if (object == activeObject)
        return;
    activeObject = object;
    UpdateTexts();
}

void GraphicsDefaultLisPanel::SetContextObject(const System::IActiveObjectPtr& context)
{
    searchContext = context;
    UpdateTexts();
}

void GraphicsDefaultLisPanel::UpdateTexts()
{
    if (auto* source = dynamic_cast<Core::IDoubleLinePanelSource*>(activeObject.get())) {
        const System::UIString hint = searchContext ? searchContext->GetCaption() : System::UIString();
        const auto lines = source->GetDoubleLineText(hint);
        SetTexts(lines.first, lines.second);
        return;
    }
    if (!activeObject && !searchContext) {
        SetTexts(System::UIString(), System::UIString());
        return;
    }
    System::UIString first = activeObject ? activeObject->GetCaption() : System::UIString();
    System::UIString second;
    if (searchContext)
        second = searchContext->GetCaption();
    else
        second = System::UIString(activeObject->GetDescription());
    if (first.isEmpty()) {
        first = second;
        second = System::UIString();
    }
    if (second.isEmpty() && activeObject) {
        second = activeObject->GetTypeCaption();
        if (first.isEmpty()) {
            first = second;
            second = System::UIString();
        }
    }
    first.AddTransform(System::UIString::SentenceCaser::Instance());
    second.AddTransform(System::UIString::SentenceCaser::Instance());
    SetTexts(first, second);
}

GraphicsDefaultSearchPanel::GraphicsDefaultSearchPanel(IGraphicsListPanel* inner) : QGraphicsVortWidget(nullptr)
{
    Adopt(inner);
}

void GraphicsDefaultSearchPanel::Adopt(IGraphicsListPanel* inner)
{
    innerPanel = inner;
    if (QGraphicsWidget* widget = inner ? inner->GetWidget() : nullptr)
        widget->setParentItem(this);
}

System::IActiveObjectPtr GraphicsDefaultSearchPanel::GetActiveObject()
{
    return innerPanel ? innerPanel->GetActiveObject() : System::IActiveObjectPtr();
}

void GraphicsDefaultSearchPanel::SetActiveObject(const System::IActiveObjectPtr& object)
{
    bool replace = !object;
    if (innerPanel && object) {
        const auto current = innerPanel->GetActiveObject();
        replace = current && current->GetType() != object->GetType();
    }
    if (replace && innerPanel) {
        IGraphicsListPanel* old = innerPanel;
        innerPanel = nullptr;
        old->DeferredDelete(false);
    }
    if (!object)
        return;
    if (innerPanel)
        innerPanel->SetActiveObject(object);
    else
        Adopt(dynamic_cast<IGraphicsListPanel*>(
            GraphicsActiveObjectFactoryBase::CreateWidget(&ClassIdOf<IGraphicsListPanel>(), object, false)));
    if (innerPanel)
        innerPanel->GetWidget()->setGeometry(QRectF(QPointF(0, 0), size()));
}

void GraphicsDefaultSearchPanel::SetContextObject(const System::IActiveObjectPtr& context)
{
    if (auto* search = dynamic_cast<Search::IGraphicsSearchPanel*>(innerPanel))
        search->SetContextObject(context);
}

QSizeF GraphicsDefaultSearchPanel::SizeHintForWidth(int width) const
{
    auto* widget = innerPanel ? dynamic_cast<QGraphicsVortWidget*>(innerPanel->GetWidget()) : nullptr;
    return widget ? widget->SizeHintForWidth(width) : QSizeF(-1, -1);
}

QSizeF GraphicsDefaultSearchPanel::SizeHintForHeight(int height) const
{
    auto* widget = innerPanel ? dynamic_cast<QGraphicsVortWidget*>(innerPanel->GetWidget()) : nullptr;
    return widget ? widget->SizeHintForHeight(height) : QSizeF(-1, -1);
}

void GraphicsDefaultSearchPanel::resizeEvent(QGraphicsSceneResizeEvent* event)
{
    if (innerPanel)
        innerPanel->GetWidget()->setGeometry(QRectF(QPointF(0, 0), event->newSize()));
}
