// The modal dialog base: button handling, closing and the frame the screen manager shows.
#include "system/registry/ComponentRegistry.h"
#include "ui/manager/MainSceneViewManager.h"
#include "ui/manager/ModalDialogBase.h"
#include "ui/manager/ModalDialogFrame.h"
#include "ui/widgets/QGraphicsVortWidget.h"

#include <QCoreApplication>
#include <QPointer>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// A dialog that writes down what happens, in order.
class JournalDialog : public ModalDialogT<QGraphicsVortWidget>
{
public:
    JournalDialog(bool closeOnLeft, bool closeOnRight)
        : ModalDialogT<QGraphicsVortWidget>(System::UIString(QStringLiteral("Caption")), System::UIString(QStringLiteral("Left")),
                                            System::UIString(QStringLiteral("Right")), closeOnLeft, closeOnRight)
    {
        connect(this, &ModalDialogBase::SignalWantClose, [this] { journal.push_back("close"); });
        connect(this, &ModalDialogBase::LeftBtn, [this] { journal.push_back("left"); });
        connect(this, &ModalDialogBase::RightBtn, [this] { journal.push_back("right"); });
    }
    void Press(PanelButton button) { emit SignalButtonClicked(this, button); }
    std::vector<std::string> journal;

protected:
    void ButtonClicked(PanelButton button) override { journal.push_back("hook" + std::to_string(button)); }
};

TEST(ModalDialogBase, ButtonsCloseBeforeTheirSignalOnlyWhenAskedTo)
{
    struct Case
    {
        bool closeOnLeft, closeOnRight;
        System::IModalDialog::PanelButton button;
        std::vector<std::string> journal;
    };
    const Case cases[] = {
        {true, false, System::IModalDialog::LeftButton, {"close", "left", "hook0"}},
        {true, false, System::IModalDialog::RightButton, {"right", "hook1"}},
        {false, true, System::IModalDialog::RightButton, {"close", "right", "hook1"}},
        {false, false, System::IModalDialog::LeftButton, {"left", "hook0"}},
    };
    for (const Case& c : cases) {
        JournalDialog dialog(c.closeOnLeft, c.closeOnRight);
        dialog.Press(c.button);
        EXPECT_EQ(dialog.journal, c.journal) << c.closeOnLeft << c.closeOnRight << c.button;
    }
    JournalDialog dialog(false, false);
    EXPECT_EQ(dialog.GetButtonText(5).toString(), QStringLiteral("Right"));
    EXPECT_EQ(dialog.GetButtonText(System::IModalDialog::LeftButton).toString(), QStringLiteral("Left"));
}

TEST(ModalDialogBase, OpenDialogLeavesTheScreenWhenItClosesAndIsDeletedLater)
{
    QWidget host;
    host.resize(480, 800);
    auto* manager = new MainSceneViewManager(&host);
    const auto holder = System::MakeComponentHolder(manager);
    auto* dialog = new JournalDialog(false, true);
    QPointer<QObject> alive(dialog);
    manager->OpenModalDialog(System::MakeModalDialogPtr(dialog));
    auto* frame = dynamic_cast<ModalDialogFrame*>(dialog->GetDialogWidget());
    ASSERT_TRUE(frame);
    EXPECT_EQ(dialog->GetWidget()->parentItem(), frame);

    // Emptying a button's text takes the button off the open dialog at once.
    EXPECT_TRUE(frame->Button(System::IModalDialog::LeftButton));
    dialog->SetLeftButtonText(ModalDialogBase::NoText());
    EXPECT_FALSE(frame->Button(System::IModalDialog::LeftButton));

    dialog->Press(System::IModalDialog::RightButton);
    EXPECT_TRUE(manager->Dialogs().empty());
    EXPECT_TRUE(alive);   // deleted through the event loop
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(alive);
}

} // namespace
