#include "ui/toolkit/primitives/QGraphicsVortWidget.h"

#include "core/localisation/LanguageChangeSignalEmitter.h"
#include "core/settings/Theme.h"
#include "location/device/IInputDevices.h"
#include "system/registry/Resolve.h"
#include "ui/framework/IScreenManager.h"

#include <QCoreApplication>
#include <QGraphicsLayout>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>

#include <algorithm>

const QString QGraphicsVortWidget::defaultSuffix;
const QString QGraphicsVortWidget::disabledSuffix = QStringLiteral("disabled");
const QString QGraphicsVortWidget::checkedSuffix = QStringLiteral("checked");
const QString QGraphicsVortWidget::pressedSuffix = QStringLiteral("pressed");
const QString QGraphicsVortWidget::focusedSuffix = QStringLiteral("focused");
const QString QGraphicsVortWidget::highlightedSuffix = QStringLiteral("highlighted");
const QEvent::Type QGraphicsVortWidget::ItemRelayoutRequestType =
    static_cast<QEvent::Type>(QEvent::registerEventType(-1));

QGraphicsVortWidget::QGraphicsVortWidget(QGraphicsItem* parent, Qt::WindowFlags flags) : QGraphicsWidget(parent, flags)
{
    setAutoFillBackground(false);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setContentsMargins(0, 0, 0, 0);
    setAcceptTouchEvents(true);
    SetAttribute(AttributeHidesKeyboard, true);
    Core::Theme::ApplyWidgetStyle(this, false);
    if (const auto emitter = Resolve<Core::ILanguageChangeSignalEmitter>())
        emitter->Connect(this, SLOT(OnLanguageChanged()));
}

QGraphicsVortWidget::~QGraphicsVortWidget() = default;

void QGraphicsVortWidget::SetFlags(int flags)
{
    flags_ = flags;
    update();
}

void QGraphicsVortWidget::SetFlag(int mask, bool on)
{
    flags_ = on ? (flags_ | mask) : (flags_ & ~mask);
}

bool QGraphicsVortWidget::HasActiveFocus() const
{
    if (!(QGraphicsItem::flags() & ItemIsFocusable) || !hasFocus())
        return false;
    const auto devices = Resolve<Core::IInputDevices>();
    return !devices || devices->IsNoPointingDevice();
}

void QGraphicsVortWidget::setHighLighted(bool on)
{
    if (on == isHighLighted())
        return;
    SetFlag(FlagHighlighted, on);
    update();
}

void QGraphicsVortWidget::setBackgroundName(const QString& name)
{
    backgroundName_ = name;
    for (ResolvedBackground& state : backgrounds_)
        state = ResolvedBackground();
}

QSharedPointer<GraphicsBackground> QGraphicsVortWidget::Resolved(BackgroundState state)
{
    ResolvedBackground& slot = backgrounds_[state];
    if (slot.resolved || backgroundName_.isEmpty())
        return slot.background;
    slot.resolved = true;
    static const QString* const suffixes[StateCount] = {&defaultSuffix, &disabledSuffix, &highlightedSuffix,
                                                        &focusedSuffix};
    const QString name = state == Normal ? backgroundName_ : backgroundName_ + QLatin1Char(';') + *suffixes[state];
    if (const auto manager = Resolve<System::IBackgroundManager>())
        slot.background = manager->GetBackground(name);
    return slot.background;
}

QSharedPointer<GraphicsBackground> QGraphicsVortWidget::Background()
{
    if (!isEnabled()) {
        if (const auto disabled = Resolved(Disabled))
            return disabled;
    }
    if (isHighLighted()) {
        if (const auto highlighted = Resolved(Highlighted))
            return highlighted;
    } else if (HasActiveFocus()) {
        if (const auto focused = Resolved(Focused))
            return focused;
    }
    return Resolved(Normal);
}

void QGraphicsVortWidget::SetBackground(const QSharedPointer<GraphicsBackground>& background)
{
    backgrounds_[Normal] = {background, true};
    backgroundName_.clear();
    backgrounds_[Disabled] = {QSharedPointer<GraphicsBackground>(), true};
    update();
}

void QGraphicsVortWidget::setFontSpec(const GraphicsFontSpec& spec)
{
    font_ = spec;
}

void QGraphicsVortWidget::setFontStyleName(const QString& name)
{
    setFontSpec(GraphicsFontSpec(name));
    update();
}

void QGraphicsVortWidget::SetFontOpacity(qreal alpha)
{
    font_.SetOpacity(alpha);
}

void QGraphicsVortWidget::setMargins(const QMargins& margins)
{
    margins_ = margins;
    setContentsMargins(margins.left(), margins.top(), margins.right(), margins.bottom());
    if (layout())
        layout()->setContentsMargins(0, 0, 0, 0);
    updateGeometry();
    update();
}

void QGraphicsVortWidget::SetAttribute(int mask, bool on)
{
    attributes_ = on ? (attributes_ | mask) : (attributes_ & ~mask);
}

QSizeF QGraphicsVortWidget::SizeHintForWidth(int width) const
{
    return QSizeF(width, 50);
}

QSizeF QGraphicsVortWidget::SizeHintForHeight(int height) const
{
    return QSizeF(50, height);
}

int QGraphicsVortWidget::RoundHalfUp(qreal d)
{
    return d >= 0.0 ? int(d + 0.5) : int(d - int(d - 1) + 0.5) + int(d - 1);
}

void QGraphicsVortWidget::setIntGeometry(const QRectF& rect)
{
    setGeometry(QRectF(RoundHalfUp(rect.x()), RoundHalfUp(rect.y()), RoundHalfUp(rect.width()),
                       RoundHalfUp(rect.height())));
}

void QGraphicsVortWidget::setIntX(qreal x)
{
    setX(RoundHalfUp(x));
}

void QGraphicsVortWidget::setIntY(qreal y)
{
    setY(RoundHalfUp(y));
}

void QGraphicsVortWidget::ApplyTheme()
{
    Core::Theme::ApplyWidgetStyle(this, true);
}

void QGraphicsVortWidget::SetObjectNameAndApplyTheme(QGraphicsWidget* widget, const QString& name)
{
    if (!widget)
        return;
    widget->setObjectName(name);
    if (auto* vort = qobject_cast<QGraphicsVortWidget*>(widget))
        vort->ApplyTheme();
    else
        ApplyTheme(widget);
}

void QGraphicsVortWidget::ApplyTheme(QGraphicsWidget* widget)
{
    Core::Theme::ApplyWidgetStyle(widget, false);
}

QSizeF QGraphicsVortWidget::sizeHint(Qt::SizeHint which, const QSizeF& constraint) const
{
    if (layout())
        return QGraphicsWidget::sizeHint(which, constraint);
    if (readingBounds_ && which == Qt::PreferredSize)
        return QSizeF(0, 0);
    const qreal w = constraint.width();
    const qreal h = constraint.height();
    switch (which) {
    case Qt::MinimumSize:
        return QSizeF(qMax(0, int(w)), qMax(0, int(h)));
    case Qt::MaximumSize:
        return QSizeF(w < 0 ? c_maxVortWidgetSize_ : int(w), h < 0 ? c_maxVortWidgetSize_ : int(h));
    default:
        if (w >= 0 && h < 0)
            return SizeHintForWidth(int(w));
        if (h >= 0 && w < 0)
            return SizeHintForHeight(int(h));
        return QSizeF(0, 0);
    }
}

QSizeF QGraphicsVortWidget::BoundingSize(Qt::SizeHint which) const
{
    const bool outer = !readingBounds_;
    readingBounds_ = true;
    const QSizeF size = effectiveSizeHint(which);
    readingBounds_ = !outer;
    return size;
}

QSizeF QGraphicsVortWidget::WithinBounds(const QSizeF& size) const
{
    const QSizeF least = BoundingSize(Qt::MinimumSize);
    const QSizeF most = BoundingSize(Qt::MaximumSize);
    return QSizeF(std::min(std::max(size.width(), least.width()), most.width()),
                  std::min(std::max(size.height(), least.height()), most.height()));
}

void QGraphicsVortWidget::updateGeometry()
{
    QGraphicsWidget::updateGeometry();
    QGraphicsVortWidget* current = this;
    while (auto* parent = qobject_cast<QGraphicsVortWidget*>(current->parentObject())) {
        if (parent->TestAttribute(AttributeRelayoutsItems)) {
            QCoreApplication::postEvent(parent, new ItemRelayoutRequest(current));
            return;
        }
        current = parent;
    }
}

QVariant QGraphicsVortWidget::itemChange(GraphicsItemChange change, const QVariant& value)
{
    if (change == ItemVisibleHasChanged && TestAttribute(AttributeVisibilityRelayout)) {
        if (auto* parent = qobject_cast<QGraphicsVortWidget*>(QObject::parent()))
            QCoreApplication::postEvent(parent, new QEvent(QEvent::LayoutRequest));
    }
    return QGraphicsWidget::itemChange(change, value);
}

bool QGraphicsVortWidget::sceneEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
        event->accept();
        return true;
    default:
        return QGraphicsWidget::sceneEvent(event);
    }
}

void QGraphicsVortWidget::focusInEvent(QFocusEvent* event)
{
    QGraphicsWidget::focusInEvent(event);
    if (TestAttribute(AttributeHidesKeyboard)) {
        if (const auto manager = Resolve<System::IScreenManager>())
            manager->ToggleKeyboard(false, nullptr);
    }
    update();
}

void QGraphicsVortWidget::focusOutEvent(QFocusEvent* event)
{
    QGraphicsWidget::focusOutEvent(event);
    update();
}

void QGraphicsVortWidget::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    if (TestAttribute(AttributeAcceptsMouse))
        event->accept();
    else
        QGraphicsItem::mousePressEvent(event);
}

void QGraphicsVortWidget::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    if (TestAttribute(AttributeAcceptsMouse))
        event->accept();
    else
        QGraphicsItem::mouseReleaseEvent(event);
}

void QGraphicsVortWidget::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    if (const auto background = Background())
        background->Paint(painter, boundingRect(), 0);
}
