// The standard dialogs: the glass dialog's centred column and the two-text message dialog.
#include "ui/manager/GlassDlg.h"
#include "ui/toolkit/buttons/GraphicsAnimationPrimitive.h"
#include "ui/toolkit/primitives/GraphicsImagePrimitive.h"
#include "ui/toolkit/primitives/GraphicsTextPrimitive.h"

#include <QPointer>

#include <gtest/gtest.h>

namespace {

GlassDlgWidget* WidgetOf(GlassDlg& dialog)
{
    return dynamic_cast<GlassDlgWidget*>(dialog.GetWidget());
}

TEST(GlassDlgTest, TheTextAloneIsCentredVertically)
{
    GlassDlg dialog(System::UIString(QStringLiteral("Caption")), System::UIString(QStringLiteral("Saved")), QString(),
                    QString(), ModalDialogBase::OkText(), ModalDialogBase::NoText(), true, true);
    GlassDlgWidget* widget = WidgetOf(dialog);
    ASSERT_TRUE(widget);
    EXPECT_FALSE(widget->Picture());
    EXPECT_FALSE(widget->Animation());
    EXPECT_EQ(widget->parent(), &dialog);
    widget->resize(400, 300);
    dialog.OnTextChange(System::UIString(QStringLiteral("Saved")));   // the same text: laid out again
    const QRectF text = widget->Text()->geometry();
    EXPECT_EQ(text.width(), 400);
    EXPECT_NEAR(text.center().y(), 150, 1.5) << "centred vertically";
    EXPECT_EQ(dialog.GetButtonText(System::IModalDialog::RightButton).toString(), QString());
}

TEST(GlassDlgTest, AnimationsComeAndGoAndTheColumnFollows)
{
    GlassDlg dialog(System::UIString(QStringLiteral("Positioning")), System::UIString(QStringLiteral("Wait")),
                    GlassDlg::LoadingName(), GlassDlg::QuestionName(), ModalDialogBase::CancelText(),
                    ModalDialogBase::NoText(), true, true);
    GlassDlgWidget* widget = WidgetOf(dialog);
    ASSERT_TRUE(widget->Picture());
    EXPECT_EQ(widget->Picture()->objectName(), QStringLiteral("Question"));
    ASSERT_TRUE(widget->Animation());
    EXPECT_EQ(widget->Animation()->objectName(), QStringLiteral("Loading"));
    widget->Animation()->resize(0, 0);
    widget->Animation()->setMinimumSize(30, 30);
    widget->resize(400, 300);

    // The theme's picture series of the running animation is asked for again: kept.
    widget->Animation()->setImageName(QStringLiteral("Loading"));
    QPointer<GraphicsAnimationPrimitive> running = widget->Animation();
    dialog.OnChangeAnimation(QStringLiteral("Loading"));
    EXPECT_EQ(widget->Animation(), running.data());

    const qreal withAnimation = widget->Text()->geometry().top();
    dialog.OnChangeAnimation(QString());
    EXPECT_FALSE(widget->Animation());
    EXPECT_LT(widget->Text()->geometry().top(), withAnimation) << "the column closes up and re-centres";

    dialog.OnTextChange(System::UIString(QStringLiteral("Found")));
    EXPECT_EQ(widget->Text()->text().toString(), QStringLiteral("Found"));
}

TEST(MessageDlgTest, BothTextsAreAlwaysThere)
{
    MessageDlg dialog(System::UIString(QStringLiteral("Caption")), System::UIString(QStringLiteral("First")),
                      System::UIString(), ModalDialogBase::OkText(), ModalDialogBase::NoText(), true, true);
    auto* widget = dynamic_cast<MessageDlgWidget*>(dialog.GetWidget());
    ASSERT_TRUE(widget);
    ASSERT_EQ(widget->ItemCount(), 2);
    EXPECT_EQ(widget->ItemAt(0)->objectName(), QStringLiteral("text1"));
    EXPECT_EQ(widget->ItemAt(1)->objectName(), QStringLiteral("text2"));
    EXPECT_TRUE(static_cast<GraphicsTextPrimitive*>(widget->ItemAt(1))->text().isEmpty());
}

} // namespace
