#include "ui/manager/GraphicsControlPanel.h"

#include "ui/framework/IScreenManager.h"

GraphicsControlPanel::GraphicsPlaceHolder::GraphicsPlaceHolder(QGraphicsItem* parent, Qt::WindowFlags flags)
    : QGraphicsVortWidget(parent, flags)
{
    setMargins(QMargins(0, 0, 0, 0));
    setFlag(QGraphicsItem::ItemHasNoContents);
}

QSizeF GraphicsControlPanel::GraphicsPlaceHolder::sizeHint(Qt::SizeHint which, const QSizeF& constraint) const
{
    return which == Qt::MaximumSize ? QGraphicsVortWidget::sizeHint(which, constraint) : QSizeF(0, 0);
}

GraphicsControlPanel::GraphicsControlPanel(QObject* screenManager, QGraphicsItem* parent, Qt::WindowFlags flags)
    : GraphicsPanelPrimitive(Qt::Horizontal, parent, flags)
{
    leftButton_ = new GraphicsButtonPrimitive(this);
    leftButton_->setVisible(false);
    QGraphicsVortWidget::SetObjectNameAndApplyTheme(leftButton_, QStringLiteral("ContextPanelButtonLeft-Android"));
    rightButton_ = new GraphicsButtonPrimitive(this);
    rightButton_->setVisible(false);
    QGraphicsVortWidget::SetObjectNameAndApplyTheme(rightButton_, QStringLiteral("ContextPanelButtonRight-Android"));
    AddItem(new GraphicsPlaceHolder, StretchFixed);
    AddItem(new GraphicsPlaceHolder, StretchExpanding);   // keeps the buttons at the edges
    AddItem(new GraphicsPlaceHolder, StretchFixed);
    if (dynamic_cast<System::IScreenManager*>(screenManager))
        connect(screenManager, SIGNAL(SignalKeyboardToggled(bool)), this, SLOT(OnKeyboardToggled(bool)));
    QGraphicsVortWidget::SetObjectNameAndApplyTheme(this, QStringLiteral("GraphicsControlPanel-Android"));
}

GraphicsControlPanel::~GraphicsControlPanel()
{
    Clear();
    delete leftButton_.data();
    delete rightButton_.data();
}

void GraphicsControlPanel::SetHeight(qreal height)
{
    height_ = height;
    resize(size().width(), height);
}

GraphicsButtonPrimitive* GraphicsControlPanel::Button(int side) const
{
    return side == 0 ? rightButton_.data() : leftButton_.data();
}

Qt::Alignment GraphicsControlPanel::TextAlignment(int side)
{
    const Qt::Alignment wrap = Qt::Alignment(Qt::TextWordWrap);
    if (side == 1)
        return Qt::AlignLeft | Qt::AlignVCenter | wrap;
    if (side == 0)
        return Qt::AlignRight | Qt::AlignVCenter | wrap;
    return Qt::AlignHCenter | Qt::AlignVCenter | wrap;
}

bool GraphicsControlPanel::IsButtonShown(int side) const
{
    GraphicsButtonPrimitive* button = Button(side);
    return button && ItemAt(side == 0 ? 2 : 0) == button;
}

int GraphicsControlPanel::ButtonsState() const
{
    return (IsButtonShown(1) ? 1 : 0) | (IsButtonShown(0) ? 4 : 0);
}

void GraphicsControlPanel::SetButtonShown(int side, bool shown)
{
    const int slot = side == 0 ? 2 : 0;
    GraphicsButtonPrimitive* button = Button(side);
    if (!button || shown == IsButtonShown(side))
        return;
    if (shown) {
        ReplaceItemAt(slot, button, StretchFixed);
        if (QGraphicsWidget* item = ItemAt(slot))
            item->setVisible(true);
    } else {
        ReplaceItem(button, new GraphicsPlaceHolder, StretchFixed);
        button->setVisible(false);
    }
}
