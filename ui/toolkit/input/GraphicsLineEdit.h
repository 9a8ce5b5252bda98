#pragma once

#include "system/clicks/IKeyboardAware.h"
#include "ui/toolkit/primitives/QGraphicsVortWidget.h"

class GraphicsButtonPrimitive;
class LineEditWrapper;
class QValidator;

// The one-line text field of the screens: a real line editor laid over the whole field and, on
// a touch screen, a clear button at its right end shown while there is text. Every text change
// is reported; Enter reports the text and then applies it; losing focus applies it too.
// GUI thread; deleted with its parent item, with everything it holds.
class GraphicsLineEdit : public QGraphicsVortWidget
{
    Q_OBJECT
    Q_PROPERTY(QMargins lineEditMargins READ lineEditMargins WRITE setLineEditMargins)

public:
    // The clear button's picture is "graphicsLineEdit-deletePicture" followed by the suffix; it
    // is made only when asked and the device has a touch screen (or does not say).
    GraphicsLineEdit(QGraphicsItem* parent, const QString& objectName, const QString& clearPictureSuffix,
                     bool withClearButton);

    QString Text() const;
    // `cursorToStart` puts the cursor at 0 afterwards.
    void SetText(const QString& text, bool cursorToStart);
    void SetCursorPosition(int position);
    int CursorPosition() const;
    void SetPlaceholderText(const QString& text);
    void SetPasswordMode();
    QWidget* EditorWidget() const;
    LineEditWrapper* Editor() const { return editor_; }
    // Null without one.
    GraphicsButtonPrimitive* ClearButton() const { return clearButton_; }

    QMargins lineEditMargins() const { return lineEditMargins_; }
    // Applied as the editor's text margins at once.
    void setLineEditMargins(const QMargins& margins);

    void setFontStyleName(const QString& name) override;
    QSizeF SizeHintForWidth(int width) const override;
    QSizeF SizeHintForHeight(int height) const override;
    // The base widget's theme, then the editor's.
    void ApplyTheme() override;

signals:
    void SignalFocused();
    void SignalTextChanged(QString text);
    void SignalEnterPressed(QString text);
    void SignalApplyText(QString text);

public slots:
    // Applies the text as it is, then empties the field.
    void Reset();
    void SetFocus();
    // Applies the text without moving the scene's focus.
    void ClearFocus();
    void OnTextChanged(const QString& text);
    void OnEditFocuseIn();
    void OnEditFocuseOut();
    // Empties the field and keeps the focus (and the keyboard).
    virtual void OnClearButton();
    void OnEnterPressed();

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;
    void resizeEvent(QGraphicsSceneResizeEvent* event) override;
    void UpdateEditorGeometry();

    LineEditWrapper* editor_ = nullptr;

private:
    QMargins lineEditMargins_;
    GraphicsButtonPrimitive* clearButton_ = nullptr;
};

// A field for numbers: decimals < 0 any number of digits after the point, 0 whole numbers,
// > 0 exactly that many; `unsignedOnly` refuses a minus. It asks for the numbers keyboard and
// applies the emptied value at once when cleared.
class NumericTextEdit : public GraphicsLineEdit, public System::IKeyboardAware
{
    Q_OBJECT

public:
    NumericTextEdit(QGraphicsItem* parent, int decimals, bool unsignedOnly, const QString& objectName,
                    const QString& clearPictureSuffix, bool withClearButton);

    void SetValidator(const QValidator* validator);
    int KeyboardKind() const override { return 1; }
    // The pattern the validator holds.
    static QString Pattern(int decimals, bool unsignedOnly);

public slots:
    void OnClearButton() override;
};

// An editor in either mode without a clear button, laid inside the widget's margins.
class TextEditPrimitive : public QGraphicsVortWidget, public System::IKeyboardAware
{
    Q_OBJECT

public:
    TextEditPrimitive(const QString& text, bool singleLine, const QString& objectName, QGraphicsItem* parent = nullptr);

    QString Text() const;
    void SetText(const QString& text);
    LineEditWrapper* Editor() const { return editor_; }
    int KeyboardKind() const override { return 0; }

    void setFontStyleName(const QString& name) override;
    QSizeF SizeHintForWidth(int width) const override;
    QSizeF SizeHintForHeight(int height) const override;
    void ApplyTheme() override;

public slots:
    void SetFocus();

protected:
    void resizeEvent(QGraphicsSceneResizeEvent* event) override;

private:
    LineEditWrapper* editor_;
};

// A TextEditPrimitive that asks for the numbers keyboard.
class NumTextEdit : public TextEditPrimitive
{
    Q_OBJECT

public:
    using TextEditPrimitive::TextEditPrimitive;
    int KeyboardKind() const override { return 1; }
};
