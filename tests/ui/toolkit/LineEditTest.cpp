// The line edit: the clear button follows the text, Enter reports then applies, focus-out and
// reset apply, programmatic focus stays quiet, cursor keys, theme properties, numeric patterns.

#include "system/registry/ComponentRegistry.h"
#include "tests/support/ui/UiFakes.h"
#include "ui/toolkit/buttons/GraphicsButtonPrimitive.h"
#include "ui/toolkit/input/GraphicsLineEdit.h"
#include "ui/toolkit/input/LineEditWrapper.h"

#include <QApplication>
#include <QGraphicsScene>
#include <QKeyEvent>
#include <QRegExpValidator>

#include <gtest/gtest.h>

namespace {

class LineEditTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QEvent activate(QEvent::WindowActivate);
        QApplication::sendEvent(&scene_, &activate);
    }
    template <class Field>
    Field* Add(Field* field)
    {
        scene_.addItem(field);
        field->resize(300, 40);
        return field;
    }
    GraphicsLineEdit* Make(bool clearButton = true)
    {
        return Add(new GraphicsLineEdit(nullptr, "SearchBox", "-SearchBox", clearButton));
    }
    static void Key(GraphicsLineEdit* field, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                    const QString& text = QString())
    {
        QKeyEvent event(QEvent::KeyPress, key, modifiers, text);
        QApplication::sendEvent(field->EditorWidget(), &event);
    }
    // Records the field's signals in order.
    static QStringList* Listen(GraphicsLineEdit* field)
    {
        auto* heard = new QStringList;
        QObject::connect(field, &QObject::destroyed, [heard] { delete heard; });
        QObject::connect(field, &GraphicsLineEdit::SignalTextChanged, [heard](QString t) { *heard << "changed " + t; });
        QObject::connect(field, &GraphicsLineEdit::SignalEnterPressed, [heard](QString t) { *heard << "enter " + t; });
        QObject::connect(field, &GraphicsLineEdit::SignalApplyText, [heard](QString t) { *heard << "apply " + t; });
        QObject::connect(field, &GraphicsLineEdit::SignalFocused, [heard] { *heard << "focused"; });
        return heard;
    }

    TestSupport::FakeScreenManager* screens_ = new TestSupport::FakeScreenManager;
    boost::shared_ptr<System::ComponentHolder> screensHolder_ = System::MakeComponentHolder(screens_);
    QGraphicsScene scene_;
};

TEST_F(LineEditTest, ClearButtonFollowsTheText)
{
    GraphicsLineEdit* field = Make();
    GraphicsButtonPrimitive* clear = field->ClearButton();
    ASSERT_NE(clear, nullptr);
    EXPECT_EQ(clear->objectName(), "graphicsLineEdit-deletePicture-SearchBox");
    EXPECT_FALSE(clear->flags() & QGraphicsItem::ItemIsFocusable);
    EXPECT_FALSE(clear->isVisible());
    Key(field, Qt::Key_A, Qt::NoModifier, "a");
    EXPECT_EQ(field->Text(), "a");
    EXPECT_TRUE(clear->isVisible());
    Key(field, Qt::Key_Backspace);
    EXPECT_FALSE(clear->isVisible());
}

TEST_F(LineEditTest, ClearButtonEmptiesAndKeepsFocus)
{
    struct Case
    {
        const char* name;
        bool numeric;
        QStringList heard;
    };
    const Case cases[] = {
        {"text field", false, {"changed "}},
        {"numeric field applies at once", true, {"changed ", "apply "}},
    };
    for (const Case& c : cases) {
        GraphicsLineEdit* field = c.numeric ? Add(new NumericTextEdit(nullptr, 0, true, "Number", "", true)) : Make();
        field->SetText("12", true);
        field->SetFocus();
        ASSERT_TRUE(field->Editor()->hasFocus()) << c.name;
        QStringList* heard = Listen(field);
        const int hides = screens_->keyboardHides;
        field->ClearButton()->Click();
        EXPECT_EQ(field->Text(), "") << c.name;
        EXPECT_EQ(*heard, c.heard) << c.name;
        EXPECT_TRUE(field->Editor()->hasFocus()) << c.name;
        EXPECT_EQ(screens_->keyboardHides, hides) << c.name;
        delete field;
    }
}

TEST_F(LineEditTest, EnterReportsThenApplies)
{
    auto* field = Add(new NumericTextEdit(nullptr, 2, false, "Number", "", false));
    field->SetText("12", false);
    QStringList* heard = Listen(field);
    Key(field, Qt::Key_Period, Qt::NoModifier, ".");
    EXPECT_EQ(field->Text(), "12.");
    Key(field, Qt::Key_Return);
    EXPECT_EQ(*heard, QStringList({"changed 12.", "enter 12.", "apply 12."}));
}

TEST_F(LineEditTest, ResetAppliesTheTextBeforeEmptying)
{
    GraphicsLineEdit* field = Make();
    field->SetText("cafe", true);
    EXPECT_EQ(field->CursorPosition(), 0);
    QStringList* heard = Listen(field);
    field->Reset();
    EXPECT_EQ(*heard, QStringList({"apply cafe", "changed "}));
    EXPECT_FALSE(field->ClearButton()->isVisible());
}

TEST_F(LineEditTest, FocusReasonsDecideKeyboardAndSignal)
{
    GraphicsLineEdit* field = Make();
    QStringList* heard = Listen(field);
    field->Editor()->setFocus(Qt::OtherFocusReason);
    EXPECT_EQ(screens_->keyboardShows, 0);
    EXPECT_TRUE(heard->isEmpty());
    scene_.clearFocus();
    heard->clear();
    field->SetFocus();
    EXPECT_EQ(screens_->keyboardShows, 1);
    EXPECT_EQ(*heard, QStringList{"focused"});
    scene_.clearFocus();
    EXPECT_EQ(heard->last(), "apply ");
}

TEST_F(LineEditTest, CursorKeys)
{
    GraphicsLineEdit* field = Make();
    field->SetText("abc", false);
    QLineEdit* edit = field->Editor()->LineEdit();
    Key(field, Qt::Key_End);
    Key(field, Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_EQ(edit->selectedText(), "c");
    Key(field, Qt::Key_Left);
    EXPECT_FALSE(edit->hasSelectedText());
    EXPECT_EQ(edit->cursorPosition(), 1);
    Key(field, Qt::Key_Home, Qt::ShiftModifier);
    EXPECT_EQ(edit->cursorPosition(), 0);
    EXPECT_FALSE(edit->hasSelectedText());
    Key(field, Qt::Key_End, Qt::ShiftModifier);
    EXPECT_EQ(edit->cursorPosition(), 3);
    EXPECT_FALSE(edit->hasSelectedText());
    field->SetText("one two", false);
    Key(field, Qt::Key_Home);
    Key(field, Qt::Key_Right, Qt::ControlModifier);
    EXPECT_EQ(edit->cursorPosition(), 4);
}

TEST_F(LineEditTest, NoTouchScreenNoClearButton)
{
    auto* devices = new TestSupport::FakeInputDevices;
    devices->touch = false;
    const auto holder = System::MakeComponentHolder(devices);
    EXPECT_EQ(Make(true)->ClearButton(), nullptr);
    devices->touch = true;
    EXPECT_NE(Make(true)->ClearButton(), nullptr);
    EXPECT_EQ(Make(false)->ClearButton(), nullptr);
}

TEST_F(LineEditTest, EditorProperties)
{
    GraphicsLineEdit* field = Make();
    LineEditWrapper* editor = field->Editor();
    EXPECT_EQ(editor->property("placeholderTextAlpha").toInt(), 128);
    editor->setProperty("placeholderTextAlpha", 60);
    EXPECT_EQ(editor->placeholderTextAlpha(), 60);
    EXPECT_EQ(editor->LineEdit()->palette().color(QPalette::PlaceholderText).alpha(), 60);
    // The theme writes the alignment as a number.
    editor->setProperty("alignment", int(Qt::AlignRight | Qt::AlignVCenter));
    EXPECT_EQ(editor->alignment(), Qt::AlignRight | Qt::AlignVCenter);
    editor->property("alignment");
    EXPECT_EQ(editor->LineEdit()->alignment(), Qt::AlignRight | Qt::AlignVCenter);
    editor->setTextColor(QColor(10, 20, 30));
    EXPECT_EQ(editor->textColor(), QColor(10, 20, 30));
    EXPECT_EQ(editor->KeyboardKind(), 0);

    LineEditWrapper multi(nullptr, false);
    EXPECT_EQ(multi.LineEdit(), nullptr);
    EXPECT_EQ(multi.placeholderTextAlpha(), 128);
    EXPECT_EQ(multi.alignment(), Qt::Alignment());
    multi.SetText("two\nlines");
    EXPECT_EQ(multi.Text(), "two\nlines");
    multi.SetCursorPosition(3);
    EXPECT_EQ(multi.CursorPosition(), 3);
}

TEST_F(LineEditTest, NumericPatterns)
{
    struct Case
    {
        int decimals;
        bool unsignedOnly;
        const char* input;
        QValidator::State state;
    };
    const Case cases[] = {
        {2, false, "-1.25", QValidator::Acceptable}, {2, false, "1.2", QValidator::Intermediate},
        {2, false, "1.255", QValidator::Invalid},    {2, true, "-1.25", QValidator::Invalid},
        {0, true, "42", QValidator::Acceptable},     {0, true, "4.2", QValidator::Invalid},
        {-1, false, "-3.14159", QValidator::Acceptable},
    };
    for (const Case& c : cases) {
        auto* field = Add(new NumericTextEdit(nullptr, c.decimals, c.unsignedOnly, "Number", "", false));
        EXPECT_EQ(field->Editor()->KeyboardKind(), 1);
        QString input = c.input;
        int position = input.size();
        EXPECT_EQ(field->Editor()->LineEdit()->validator()->validate(input, position), c.state)
            << c.decimals << " " << c.unsignedOnly << " " << c.input;
        delete field;
    }
    NumTextEdit numbers("7", true, "Numbers");
    EXPECT_EQ(numbers.Editor()->KeyboardKind(), 1);
    EXPECT_EQ(numbers.Text(), "7");
}

} // namespace
