#include "cartography/widgets/FPSStatView.h"

#include "ui/toolkit/primitives/GraphicsPanelPrimitive.h"
#include "ui/toolkit/primitives/GraphicsTextPrimitive.h"

#include <QGraphicsScene>

namespace Cartography {

namespace {

GraphicsTextPrimitive* LeftText(const QString& name, const QString& text, GraphicsPanelPrimitive* panel)
{
    auto* item = new GraphicsTextPrimitive(name, panel);
    item->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    item->setText(System::UIString(text));
    panel->AddItem(item, GraphicsPanelPrimitive::StretchPreferred);
    return item;
}

} // namespace

FPSStatView::FPSStatView(QGraphicsItem* parent) : GraphicsButtonPrimitive(Qt::Horizontal, parent)
{
    auto* left = new GraphicsPanelPrimitive(Qt::Vertical, this);
    left->setObjectName(QStringLiteral("FPSStatView_PanelLeft"));
    for (const char* caption : {"min: ", "cur: ", "agg: "})
        LeftText(QStringLiteral("FPSStatView_Caption"), QString::fromLatin1(caption), left);
    AddItem(left, StretchMinimal);
    auto* right = new GraphicsPanelPrimitive(Qt::Vertical, this);
    right->setObjectName(QStringLiteral("FPSStatView_PanelRight"));
    for (GraphicsTextPrimitive*& value : values_)
        value = LeftText(QStringLiteral("FPSStatView_Value"), QString(), right);
    AddItem(right, StretchExpanding);
    ApplyTheme();
}

void FPSStatView::SetValues(double min, double current, double aggregate)
{
    if (!isActive())
        return;
    const QStringList texts = {QString::number(min, 'f', 0), QString::number(current, 'f', 0),
                               QString::number(aggregate, 'f', 0)};
    if (texts == Texts())
        return;
    for (int i = 0; i < 3; ++i)
        values_[i]->setText(System::UIString(texts[i]));
    UpdateLayout();
}

QStringList FPSStatView::Texts() const
{
    return {values_[0]->currentText(), values_[1]->currentText(), values_[2]->currentText()};
}

void FPSStatView::Click()
{
    emit SignalRestartFPSCollection();
}

} // namespace Cartography
