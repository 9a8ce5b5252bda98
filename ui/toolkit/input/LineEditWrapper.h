#pragma once

#include "system/clicks/IKeyboardAware.h"

#include <QGraphicsProxyWidget>
#include <QLineEdit>

class QTextEdit;

// The real one-line editor: Home, End, Left and Right (Control for words, Shift to select with
// Left and Right) handled here, Enter and Return reported after the editor's own handling, no
// context menu. A focus-in of reason Qt::OtherFocusReason is ignored. GUI thread only.
class FilteredLineEdit : public QLineEdit
{
    Q_OBJECT

public:
    FilteredLineEdit();

signals:
    void SignalEnterPressed();

public slots:
    void OnOpenContextMenu() {}
    void OnCopy() {}
    void OnPaste() {}
    void OnSelectInputMethod() {}
    // Closes the open keyboard, stores the choice in the input devices, and reopens the chosen
    // keyboard while the editor has focus; nothing without the input-device service.
    void OnSwitchToTuvoKeyboard() { ChooseKeyboard(false); }
    void OnSwitchToSystemKeyboard() { ChooseKeyboard(true); }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    void ChooseKeyboard(bool system);
};

// The scene item of a text editor: a FilteredLineEdit (single line) or a QTextEdit (multi-line)
// shown through a proxy that owns it. A press or a focus-in (other than Qt::OtherFocusReason,
// which the screen manager uses when it opens the keyboard) asks the screen manager for the
// keyboard. Text colours, alignment and the placeholder's alpha are theme keys. GUI thread only.
class LineEditWrapper : public QGraphicsProxyWidget, public System::IKeyboardAware
{
    Q_OBJECT
    Q_PROPERTY(QColor textColor READ textColor WRITE setTextColor)
    Q_PROPERTY(QColor textColorDisabled READ textColorDisabled WRITE setTextColorDisabled)
    Q_PROPERTY(Qt::Alignment alignment READ alignment WRITE setAlignment)
    Q_PROPERTY(int placeholderTextAlpha READ placeholderTextAlpha WRITE setPlaceholderTextAlpha)

public:
    explicit LineEditWrapper(QGraphicsItem* parent = nullptr, bool singleLine = true);

    QColor textColor() const;
    // Text, window text, tool tip, button and bright text of every colour group.
    void setTextColor(const QColor& color);
    QColor textColorDisabled() const;
    void setTextColorDisabled(const QColor& color);
    // 0 and nothing without a line editor.
    Qt::Alignment alignment() const;
    void setAlignment(Qt::Alignment alignment);
    // 128 until set; the placeholder is drawn in the text colour with this alpha.
    int placeholderTextAlpha() const;
    void setPlaceholderTextAlpha(int alpha);

    // Each acts on the line editor, else on the text editor.
    QString Text() const;
    void SetText(const QString& text);
    void SetTextMargins(const QMargins& margins);
    QMargins TextMargins() const;
    void SetCursorPosition(int position);
    int CursorPosition() const;
    // Line editor only.
    QString PlaceholderText() const;
    void SetPlaceholderText(const QString& text);
    void SetPasswordMode();
    QWidget* EditorWidget() const { return editorWidget_; }
    // Null in multi-line mode.
    QLineEdit* LineEdit() const { return lineEdit_; }

    // The parent's kind when the parent is keyboard-aware, else the text keyboard.
    int KeyboardKind() const override;

signals:
    void SignalFocusIn();
    void SignalFocusOut();
    void SignalEnterPressed();

public slots:
    void OnEnterPressed() { emit SignalEnterPressed(); }

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;

private:
    void SetRoles(QPalette::ColorGroup group, const QColor& color);
    void UpdatePlaceholderColour();

    FilteredLineEdit* lineEdit_ = nullptr;
    QTextEdit* textEdit_ = nullptr;
    QWidget* editorWidget_ = nullptr;
};
