#include "ui/widgets/GraphicsListBaseWidget.h"

#include <QGraphicsSceneResizeEvent>

GraphicsListBaseWidget::GraphicsListBaseWidget(QGraphicsItem* parent, Qt::Orientation orientation,
                                               Qt::Alignment alignment)
    : GraphicsScrollArea(orientation, alignment, parent), panel_(new GraphicsPanelPrimitive(orientation))
{
    SetContentWidget(panel_);
    ApplyTheme(this);
}

void GraphicsListBaseWidget::AddItem(QGraphicsVortWidget* item, int)
{
    if (!item)
        return;
    panel_->AddItem(item, GraphicsPanelPrimitive::StretchMinimal);
    updateGeometry();
    UpdateItemsGeometry();
}

QGraphicsVortWidget* GraphicsListBaseWidget::ItemAt(int index) const { return panel_->ItemAt(index); }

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
    panel_->setSpacing(spacing_);
    // each item takes the length it asks for across the list's breadth
    const QSizeF content = vertical ? panel_->SizeHintForWidth(int(size().width()))
                                    : panel_->SizeHintForHeight(int(size().height()));
    panel_->resize(vertical ? QSizeF(size().width(), content.height()) : QSizeF(content.width(), size().height()));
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
