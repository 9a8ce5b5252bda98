#include "ui/toolkit/input/LineEditWrapper.h"

#include "core/settings/Theme.h"
#include "location/device/IInputDevices.h"
#include "system/registry/Resolve.h"
#include "ui/framework/IScreenManager.h"

#include <QFocusEvent>
#include <QGraphicsScene>
#include <QKeyEvent>
#include <QTextEdit>

namespace {

const char kPlaceholderAlpha[] = "placeholderAlpha";
const int kDefaultPlaceholderAlpha = 128;

void AskForKeyboard(QGraphicsItem* item)
{
    if (const auto manager = Resolve<System::IScreenManager>())
        manager->ToggleKeyboard(true, item);
}

void MakeTransparentEditor(QWidget* widget)
{
    widget->setAttribute(Qt::WA_OpaquePaintEvent, true);
    widget->setAttribute(Qt::WA_NoSystemBackground, true);
    widget->setAttribute(Qt::WA_StyledBackground, false);
    widget->setContextMenuPolicy(Qt::NoContextMenu);
}

} // namespace

FilteredLineEdit::FilteredLineEdit()
{
    setObjectName(QStringLiteral("FilteredLineEdit"));
    MakeTransparentEditor(this);
}

void FilteredLineEdit::keyPressEvent(QKeyEvent* event)
{
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    const bool control = event->modifiers() & Qt::ControlModifier;
    switch (event->key()) {
    case Qt::Key_Home:
        home(false);
        event->accept();
        return;
    case Qt::Key_End:
        end(false);
        event->accept();
        return;
    case Qt::Key_Left:
    case Qt::Key_Right: {
        const bool back = event->key() == Qt::Key_Left;
        if (control)
            back ? cursorWordBackward(shift) : cursorWordForward(shift);
        else
            back ? cursorBackward(shift) : cursorForward(shift);
        if (!shift)
            deselect();
        event->accept();
        return;
    }
    default:
        break;
    }
    QLineEdit::keyPressEvent(event);
    if (event->type() == QEvent::KeyPress && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        emit SignalEnterPressed();
        event->accept();
    }
}

void FilteredLineEdit::focusInEvent(QFocusEvent* event)
{
    if (event->reason() == Qt::OtherFocusReason)
        return;
    QLineEdit::focusInEvent(event);
}

void FilteredLineEdit::ChooseKeyboard(bool system)
{
    const auto devices = Resolve<Core::IInputDevices>();
    if (!devices)
        return;
    const auto manager = Resolve<System::IScreenManager>();
    if (manager)
        manager->ToggleKeyboard(false, nullptr);
    devices->SetUseSystemKeyboard(system);
    if (manager && hasFocus())
        manager->ToggleKeyboard(true, nullptr);
}

LineEditWrapper::LineEditWrapper(QGraphicsItem* parent, bool singleLine) : QGraphicsProxyWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setMinimumSize(0, 0);
    setPreferredWidth(0);
    if (singleLine) {
        lineEdit_ = new FilteredLineEdit;
        lineEdit_->setFrame(false);
        lineEdit_->setTextMargins(0, 0, 0, 0);
        editorWidget_ = lineEdit_;
        connect(lineEdit_, &FilteredLineEdit::SignalEnterPressed, this, &LineEditWrapper::OnEnterPressed);
    } else {
        textEdit_ = new QTextEdit;
        MakeTransparentEditor(textEdit_);
        textEdit_->setFrameShape(QFrame::NoFrame);
        textEdit_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        textEdit_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        editorWidget_ = textEdit_;
    }
    editorWidget_->setFocusPolicy(Qt::StrongFocus);
    editorWidget_->setAttribute(Qt::WA_NoSystemBackground, true);
    editorWidget_->setMinimumSize(0, 0);
    editorWidget_->setFocus(Qt::OtherFocusReason);
    QPalette palette = editorWidget_->palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::Base, QColor(255, 255, 255, 0));
        palette.setColor(group, QPalette::Window, QColor(255, 255, 255, 0));
    }
    editorWidget_->setPalette(palette);
    setTextColor(Qt::black);
    setWidget(editorWidget_);
    Core::Theme::ApplyWidgetStyle(this, false);
}

void LineEditWrapper::SetRoles(QPalette::ColorGroup group, const QColor& color)
{
    QPalette palette = editorWidget_->palette();
    for (QPalette::ColorRole role :
         {QPalette::Text, QPalette::WindowText, QPalette::ToolTipText, QPalette::ButtonText, QPalette::BrightText})
        palette.setBrush(group, role, QBrush(color));
    editorWidget_->setPalette(palette);
}

QColor LineEditWrapper::textColor() const
{
    const QPalette& palette = editorWidget_->palette();
    return palette.brush(palette.currentColorGroup(), QPalette::Text).color();
}

void LineEditWrapper::setTextColor(const QColor& color)
{
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        SetRoles(group, color);
    UpdatePlaceholderColour();
}

QColor LineEditWrapper::textColorDisabled() const
{
    return editorWidget_->palette().brush(QPalette::Disabled, QPalette::Text).color();
}

void LineEditWrapper::setTextColorDisabled(const QColor& color)
{
    SetRoles(QPalette::Disabled, color);
    UpdatePlaceholderColour();
}

Qt::Alignment LineEditWrapper::alignment() const
{
    return lineEdit_ ? lineEdit_->alignment() : Qt::Alignment();
}

void LineEditWrapper::setAlignment(Qt::Alignment alignment)
{
    if (lineEdit_)
        lineEdit_->setAlignment(alignment);
}

int LineEditWrapper::placeholderTextAlpha() const
{
    const QVariant alpha = lineEdit_ ? lineEdit_->property(kPlaceholderAlpha) : QVariant();
    return alpha.isValid() ? alpha.toInt() : kDefaultPlaceholderAlpha;
}

void LineEditWrapper::setPlaceholderTextAlpha(int alpha)
{
    if (!lineEdit_)
        return;
    lineEdit_->setProperty(kPlaceholderAlpha, alpha);
    UpdatePlaceholderColour();
}

void LineEditWrapper::UpdatePlaceholderColour()
{
    if (!lineEdit_)
        return;
    QPalette palette = lineEdit_->palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        QColor colour = palette.brush(group, QPalette::Text).color();
        colour.setAlpha(placeholderTextAlpha());
        palette.setBrush(group, QPalette::PlaceholderText, QBrush(colour));
    }
    lineEdit_->setPalette(palette);
}

QString LineEditWrapper::Text() const
{
    if (lineEdit_)
        return lineEdit_->text();
    return textEdit_ ? textEdit_->toPlainText() : QString();
}

void LineEditWrapper::SetText(const QString& text)
{
    if (lineEdit_)
        lineEdit_->setText(text);
    else if (textEdit_)
        textEdit_->setText(text);
}

void LineEditWrapper::SetTextMargins(const QMargins& margins)
{
    if (lineEdit_)
        lineEdit_->setTextMargins(margins);
    else if (textEdit_)
        textEdit_->setContentsMargins(margins);
}

QMargins LineEditWrapper::TextMargins() const
{
    if (lineEdit_)
        return lineEdit_->textMargins();
    return textEdit_ ? textEdit_->contentsMargins() : QMargins();
}

void LineEditWrapper::SetCursorPosition(int position)
{
    if (lineEdit_) {
        lineEdit_->setCursorPosition(position);
    } else if (textEdit_) {
        QTextCursor cursor = textEdit_->textCursor();
        cursor.setPosition(position);
        textEdit_->setTextCursor(cursor);
    }
}

int LineEditWrapper::CursorPosition() const
{
    if (lineEdit_)
        return lineEdit_->cursorPosition();
    return textEdit_ ? textEdit_->textCursor().position() : 0;
}

QString LineEditWrapper::PlaceholderText() const
{
    return lineEdit_ ? lineEdit_->placeholderText() : QString();
}

void LineEditWrapper::SetPlaceholderText(const QString& text)
{
    if (lineEdit_)
        lineEdit_->setPlaceholderText(text);
}

void LineEditWrapper::SetPasswordMode()
{
    if (lineEdit_)
        lineEdit_->setEchoMode(QLineEdit::Password);
}

int LineEditWrapper::KeyboardKind() const
{
    QGraphicsItem* parent = parentItem();
    const auto* aware = parent ? dynamic_cast<const System::IKeyboardAware*>(parent) : nullptr;
    return aware ? aware->KeyboardKind() : 0;
}

void LineEditWrapper::focusInEvent(QFocusEvent* event)
{
    if (event->reason() == Qt::OtherFocusReason)
        return;
    QGraphicsProxyWidget::focusInEvent(event);
    AskForKeyboard(this);
    emit SignalFocusIn();
}

void LineEditWrapper::focusOutEvent(QFocusEvent* event)
{
    QGraphicsProxyWidget::focusOutEvent(event);
    emit SignalFocusOut();
}

void LineEditWrapper::hideEvent(QHideEvent* event)
{
    QGraphicsProxyWidget::hideEvent(event);
    if (hasFocus()) {
        if (QGraphicsScene* owner = scene())
            owner->clearFocus();
        emit SignalFocusOut();
    }
}

void LineEditWrapper::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    AskForKeyboard(this);
    setFocus(Qt::MouseFocusReason);
    QGraphicsProxyWidget::mousePressEvent(event);
}
