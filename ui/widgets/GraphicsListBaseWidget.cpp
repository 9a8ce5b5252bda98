#include "ui/widgets/GraphicsListBaseWidget.h"

#include <QGraphicsSceneResizeEvent>

GraphicsListBaseWidget::GraphicsListBaseWidget(QGraphicsItem* parent, Qt::Orientation orientation,
                                               Qt::Alignment alignment)
    : GraphicsScrollArea(orientation, alignment, parent), panel_(new GraphicsPanelPrimitive(orientation))
{
    SetContentWidget(panel_);
    ApplyTheme(this);
}

void GraphicsListBaseWidget::AddItem(QGraphicsWidget* item, int)
{
    if (!item)
        return;
    item->setParentItem(panel_);
    panel_->AddItem(item, GraphicsPanelPrimitive::StretchFixed);
    updateGeometry();
    UpdateItemsGeometry();
}

QGraphicsWidget* GraphicsListBaseWidget::ItemAt(int index) const { return panel_->Item(index); }

int GraphicsListBaseWidget::Count() const { return panel_->ItemCount(); }

const QMargins& GraphicsListBaseWidget::margins() const { return panel_->margins(); }

void GraphicsListBaseWidget::setMargins(const QMargins& margins)
{
    QGraphicsVortWidget::setMargins(QMargins());
    panel_->setMargins(margins);
}

void GraphicsListBaseWidget::UpdateItemsGeometry()
{
    const bool vertical = orientation() == Qt::Vertical;
    const QMargins m = panel_->margins();
    qreal length = vertical ? m.top() + m.bottom() : m.left() + m.right();
    for (int i = 0; i < Count(); ++i) {
        QGraphicsWidget* item = ItemAt(i);
        length += (vertical ? item->preferredHeight() : item->preferredWidth()) + (i > 0 ? spacing_ : 0);
    }
    panel_->setSpacing(spacing_);
    panel_->resize(vertical ? QSizeF(size().width(), length) : QSizeF(length, size().height()));
    panel_->UpdateLayout();
    UpdateScrollRange();
    OnItemsGeometryUpdated();
}

void GraphicsListBaseWidget::resizeEvent(QGraphicsSceneResizeEvent* event)
{
    GraphicsScrollArea::resizeEvent(event);
    UpdateItemsGeometry();
}

QSizeF GraphicsListBaseWidget::sizeHint(Qt::SizeHint which, const QSizeF& constraint) const
{
    return which == Qt::PreferredSize ? panel_->effectiveSizeHint(which, constraint)
                                      : GraphicsScrollArea::sizeHint(which, constraint);
}
