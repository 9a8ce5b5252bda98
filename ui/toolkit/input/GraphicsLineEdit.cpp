#include "ui/toolkit/input/GraphicsLineEdit.h"

#include "core/settings/Theme.h"
#include "location/device/IInputDevices.h"
#include "system/registry/Resolve.h"
#include "ui/toolkit/buttons/GraphicsButtonPrimitive.h"
#include "ui/toolkit/input/LineEditWrapper.h"
#include "ui/toolkit/primitives/GraphicsImagePrimitive.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QGraphicsLinearLayout>
#include <QGraphicsScene>
#include <QRegExpValidator>

namespace {

// Preferred size of the editor, for the field's size hints.
QSizeF EditorHint(const LineEditWrapper* editor)
{
    return editor->effectiveSizeHint(Qt::PreferredSize);
}

} // namespace

GraphicsLineEdit::GraphicsLineEdit(QGraphicsItem* parent, const QString& objectName,
                                   const QString& clearPictureSuffix, bool withClearButton)
    : QGraphicsVortWidget(parent)
{
    auto* layout = new QGraphicsLinearLayout(Qt::Horizontal);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    setLayout(layout);
    editor_ = new LineEditWrapper(this, true);
    editor_->setEnabled(true);
    connect(editor_->LineEdit(), &QLineEdit::textChanged, this, &GraphicsLineEdit::OnTextChanged);
    connect(editor_, &LineEditWrapper::SignalFocusIn, this, &GraphicsLineEdit::OnEditFocuseIn);
    connect(editor_, &LineEditWrapper::SignalFocusIn, this, &GraphicsLineEdit::SignalFocused);
    connect(editor_, &LineEditWrapper::SignalFocusOut, this, &GraphicsLineEdit::OnEditFocuseOut);
    connect(editor_, &LineEditWrapper::SignalEnterPressed, this, &GraphicsLineEdit::OnEnterPressed);
    auto* filler = new QGraphicsWidget;
    filler->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    layout->addItem(filler);

    const auto devices = Resolve<Core::IInputDevices>();
    if (withClearButton && (!devices || devices->HasTouchScreen())) {
        const QString picture = QStringLiteral("graphicsLineEdit-deletePicture") + clearPictureSuffix;
        clearButton_ = new GraphicsButtonPrimitive(this);
        clearButton_->hide();
        clearButton_->setFlag(ItemIsFocusable, false);
        SetObjectNameAndApplyTheme(clearButton_, picture);
        auto* image = new GraphicsImagePrimitive(nullptr, picture);
        clearButton_->AddItem(image, GraphicsButtonPrimitive::StretchExpanding);
        clearButton_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
        clearButton_->setFocusPolicy(Qt::NoFocus);
        connect(clearButton_, &GraphicsButtonPrimitive::SignalClicked, this, &GraphicsLineEdit::OnClearButton);
        layout->addItem(clearButton_);
    }
    if (!objectName.isEmpty())
        SetObjectNameAndApplyTheme(this, objectName);
    else
        Core::Theme::ApplyWidgetStyle(this, false);
    UpdateEditorGeometry();
}

void GraphicsLineEdit::UpdateEditorGeometry()
{
    editor_->SetTextMargins(lineEditMargins_);
    editor_->setGeometry(QRectF(QPointF(0, 0), size()));
    editor_->update();
}

QString GraphicsLineEdit::Text() const
{
    return editor_->Text();
}

void GraphicsLineEdit::SetText(const QString& text, bool cursorToStart)
{
    editor_->SetText(text);
    if (cursorToStart)
        editor_->SetCursorPosition(0);
}

void GraphicsLineEdit::SetCursorPosition(int position)
{
    editor_->SetCursorPosition(position);
}

int GraphicsLineEdit::CursorPosition() const
{
    return editor_->CursorPosition();
}

void GraphicsLineEdit::SetPlaceholderText(const QString& text)
{
    editor_->SetPlaceholderText(text);
}

void GraphicsLineEdit::SetPasswordMode()
{
    editor_->SetPasswordMode();
}

QWidget* GraphicsLineEdit::EditorWidget() const
{
    return editor_->EditorWidget();
}

void GraphicsLineEdit::setLineEditMargins(const QMargins& margins)
{
    lineEditMargins_ = margins;
    editor_->SetTextMargins(margins);
}

void GraphicsLineEdit::setFontStyleName(const QString& name)
{
    QGraphicsVortWidget::setFontStyleName(name);
    if (editor_)
        editor_->EditorWidget()->setFont(fontSpec().Font());
}

QSizeF GraphicsLineEdit::SizeHintForWidth(int width) const
{
    const QMargins m = margins();
    return QSizeF(width, int(m.top() + EditorHint(editor_).height() + m.bottom()));
}

QSizeF GraphicsLineEdit::SizeHintForHeight(int height) const
{
    const QMargins m = margins();
    return QSizeF(int(m.left() + EditorHint(editor_).width() + m.right()), height);
}

void GraphicsLineEdit::ApplyTheme()
{
    QGraphicsVortWidget::ApplyTheme();
    if (editor_)
        Core::Theme::ApplyWidgetStyle(editor_, false);
}

void GraphicsLineEdit::OnTextChanged(const QString& text)
{
    if (clearButton_)
        clearButton_->setVisible(!text.isEmpty());
    UpdateEditorGeometry();
    emit SignalTextChanged(text);
}

void GraphicsLineEdit::OnEditFocuseIn()
{
    UpdateEditorGeometry();
}

void GraphicsLineEdit::OnEditFocuseOut()
{
    UpdateEditorGeometry();
    emit SignalApplyText(Text());
}

void GraphicsLineEdit::OnEnterPressed()
{
    emit SignalEnterPressed(Text());
    emit SignalApplyText(Text());
}

void GraphicsLineEdit::SetFocus()
{
    editor_->setFocus(Qt::MouseFocusReason);
}

void GraphicsLineEdit::ClearFocus()
{
    emit editor_->SignalFocusOut();
}

void GraphicsLineEdit::Reset()
{
    ClearFocus();
    editor_->LineEdit()->clear();
    UpdateEditorGeometry();
}

void GraphicsLineEdit::OnClearButton()
{
    editor_->LineEdit()->clear();
    UpdateEditorGeometry();
    SetFocus();
}

QVariant GraphicsLineEdit::itemChange(GraphicsItemChange change, const QVariant& value)
{
    if (change == ItemVisibleHasChanged && editor_)
        UpdateEditorGeometry();
    return QGraphicsVortWidget::itemChange(change, value);
}

void GraphicsLineEdit::resizeEvent(QGraphicsSceneResizeEvent* event)
{
    QGraphicsVortWidget::resizeEvent(event);
    UpdateEditorGeometry();
}

// The numeric field.

QString NumericTextEdit::Pattern(int decimals, bool unsignedOnly)
{
    QString part;
    if (decimals < 0)
        part = QStringLiteral("\\d+[.]{1}\\d*");
    else if (decimals == 0)
        part = QStringLiteral("\\d+");
    else
        part = QStringLiteral("\\d+[.]{1}\\d{%1}").arg(decimals);
    return (unsignedOnly ? QStringLiteral("^") : QStringLiteral("^[\\-]?")) + part + QStringLiteral("$");
}

NumericTextEdit::NumericTextEdit(QGraphicsItem* parent, int decimals, bool unsignedOnly, const QString& objectName,
                                 const QString& clearPictureSuffix, bool withClearButton)
    : GraphicsLineEdit(parent, objectName, clearPictureSuffix, withClearButton)
{
    const QRegExp expression(Pattern(decimals, unsignedOnly), Qt::CaseSensitive, QRegExp::RegExp);
    SetValidator(new QRegExpValidator(expression, this));
}

void NumericTextEdit::SetValidator(const QValidator* validator)
{
    editor_->LineEdit()->setValidator(validator);
}

void NumericTextEdit::OnClearButton()
{
    GraphicsLineEdit::OnClearButton();
    if (QGraphicsScene* owner = editor_->scene()) {
        QFocusEvent out(QEvent::FocusOut, Qt::OtherFocusReason);
        owner->sendEvent(editor_, &out);
    }
}

// The editor primitive.

TextEditPrimitive::TextEditPrimitive(const QString& text, bool singleLine, const QString& objectName,
                                     QGraphicsItem* parent)
    : QGraphicsVortWidget(parent), editor_(new LineEditWrapper(this, singleLine))
{
    editor_->SetText(text);
    Core::Theme::ApplyWidgetStyle(this, false);
    SetObjectNameAndApplyTheme(this, objectName);
}

QString TextEditPrimitive::Text() const
{
    return editor_->Text();
}

void TextEditPrimitive::SetText(const QString& text)
{
    editor_->SetText(text);
}

void TextEditPrimitive::SetFocus()
{
    editor_->setFocus(Qt::MouseFocusReason);
}

void TextEditPrimitive::setFontStyleName(const QString& name)
{
    QGraphicsVortWidget::setFontStyleName(name);
    if (editor_)
        editor_->EditorWidget()->setFont(fontSpec().Font());
}

QSizeF TextEditPrimitive::SizeHintForWidth(int width) const
{
    const QMargins m = margins();
    return QSizeF(width, int(m.top() + EditorHint(editor_).height() + m.bottom()));
}

QSizeF TextEditPrimitive::SizeHintForHeight(int height) const
{
    const QMargins m = margins();
    return QSizeF(int(m.left() + EditorHint(editor_).width() + m.right()), height);
}

void TextEditPrimitive::ApplyTheme()
{
    QGraphicsVortWidget::ApplyTheme();
    if (editor_)
        Core::Theme::ApplyWidgetStyle(editor_, false);
}

void TextEditPrimitive::resizeEvent(QGraphicsSceneResizeEvent* event)
{
    QGraphicsVortWidget::resizeEvent(event);
    const QMargins m = margins();
    QRectF area(QPointF(0, 0), size());
    if (m.left() + m.right() < area.width())
        area.adjust(m.left(), 0, -m.right(), 0);
    if (m.top() + m.bottom() < area.height())
        area.adjust(0, m.top(), 0, -m.bottom());
    editor_->setGeometry(area);
}
