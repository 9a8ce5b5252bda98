// The connection permission dialogs on the offscreen platform: their contents, their answers,
// and the HTTP client asking the user through them over a real screen manager.
#include "network/http/HttpClient.h"
#include "network/http/HttpRequestPrivate.h"
#include "tests/network/http/ConfigurableClient.h"
#include "system/registry/ComponentRegistry.h"
#include "system/registry/Resolve.h"
#include "ui/connection/ConnectionDialogs.h"
#include "ui/connection/ForcedConnectDlg.h"
#include "ui/connection/InternetConnectionRequest.h"
#include "ui/manager/MainSceneViewManager.h"
#include "ui/manager/ModalDialogFrame.h"
#include "ui/toolkit/buttons/GraphicsAdvButtonPrimitive.h"
#include "ui/toolkit/buttons/GraphicsRadioButton.h"
#include "ui/toolkit/input/GraphicsSwitchButton.h"
#include "ui/toolkit/primitives/GraphicsTextPrimitive.h"
#include "tests/core/settings/SettingsFixture.h"

#include <QCoreApplication>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QPointer>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using Network::ConnectionPermission;

void RunEvents()
{
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

using RecordingClient = TestSupport::ConfigurableClient;

// Counts the final results of a request.
int* CountFinals(const Network::IHttpRequestPrivatePtr& request)
{
    auto* count = new int(0);
    auto own = boost::dynamic_pointer_cast<Network::HttpRequestPrivate>(request);
    QObject::connect(own.get(), &Network::HttpRequestPrivate::requestFinished, [count] { ++*count; });
    return count;
}

// A click as the user makes it: press and release inside the item.
void Click(QGraphicsWidget* item)
{
    ASSERT_TRUE(item);
    static QGraphicsScene* const looseItems = new QGraphicsScene;   // for dialogs not on a screen
    if (!item->scene()) {
        looseItems->addItem(item->topLevelItem());
        // a list clips its items: a dialog not on a screen gets the screen's size
        if (auto* top = dynamic_cast<QGraphicsWidget*>(item->topLevelItem()); top && top->size().isEmpty())
            top->resize(480, 800);
    }
    RunEvents();   // the lists lay out before the user sees them
    if (item->rect().isEmpty())
        item->resize(120, 40);   // not laid out yet
    QGraphicsSceneMouseEvent press(QEvent::GraphicsSceneMousePress);
    press.setButton(Qt::LeftButton);
    press.setPos(item->rect().center());
    item->scene()->sendEvent(item, &press);
    QGraphicsSceneMouseEvent release(QEvent::GraphicsSceneMouseRelease);
    release.setButton(Qt::LeftButton);
    release.setPos(item->rect().center());
    item->scene()->sendEvent(item, &release);
}

// A tap where the user sees `item` on the screen, dispatched by the scene.
void Tap(QGraphicsWidget* item)
{
    ASSERT_TRUE(item && item->scene());
    const QPointF where = item->mapToScene(item->rect().center());
    for (QEvent::Type type : {QEvent::GraphicsSceneMousePress, QEvent::GraphicsSceneMouseRelease}) {
        QGraphicsSceneMouseEvent event(type);
        event.setButton(Qt::LeftButton);
        event.setButtons(type == QEvent::GraphicsSceneMousePress ? Qt::LeftButton : Qt::NoButton);
        event.setScenePos(where);
        event.setButtonDownScenePos(Qt::LeftButton, where);
        QCoreApplication::sendEvent(item->scene(), &event);
    }
}

template <class T>
T* Named(GraphicsListWidget* list, const char* name)
{
    for (int i = 0; i < list->Count(); ++i)
        if (list->ItemAt(i)->objectName() == QLatin1String(name))
            return dynamic_cast<T*>(list->ItemAt(i));
    return nullptr;
}

class ConnectionDialogsTest : public TestSupport::SettingsComponentHome
{
protected:
    void SetUp() override
    {
        SettingsComponentHome::SetUp();
        host_ = std::make_unique<QWidget>();
        host_->resize(480, 800);
        manager_ = new MainSceneViewManager(host_.get());
        holders_.push_back(System::MakeComponentHolder(manager_));
        client_ = new RecordingClient;
        holders_.push_back(System::MakeComponentHolder(client_));
        holders_.push_back(System::MakeComponentHolder(new Network::ConnectionDialogs));
        Resolve<Network::IHttpClient>();   // initialises the client
        Resolve<System::IScreenManager>();  // builds the view
        manager_->setDefaultAnimationPeriod(0);
    }
    void TearDown() override
    {
        client_->Deinitialize();
        holders_.clear();
        RunEvents();
        host_.reset();
        SettingsComponentHome::TearDown();
    }
    // The dialog the screen manager shows on top, as a connection dialog of type D.
    template <class D>
    D* TopDialog()
    {
        if (manager_->DialogStack().empty())
            return nullptr;
        return dynamic_cast<D*>(manager_->DialogStack().back()->Dialog());
    }
    // The top dialog's frame.
    ModalDialogFrame* TopFrame() const
    {
        return manager_->DialogStack().empty() ? nullptr : manager_->DialogStack().back();
    }
    // The button of the top frame's bar; null when the dialog leaves it out.
    QGraphicsWidget* BarButton(System::IModalDialog::PanelButton button) const
    {
        const int side = button == System::IModalDialog::LeftButton ? 1 : 0;
        DialogControlPanel* bar = TopFrame() ? TopFrame()->ControlPanel() : nullptr;
        return bar && bar->IsButtonShown(side) ? bar->Button(side) : nullptr;
    }

    std::unique_ptr<QWidget> host_;
    MainSceneViewManager* manager_ = nullptr;
    RecordingClient* client_ = nullptr;
    std::vector<boost::shared_ptr<System::ComponentHolder>> holders_;
};

TEST_F(ConnectionDialogsTest, QuestionShowsItsReasonOnlyWhenThereIsOne)
{
    struct Case
    {
        QString reason;
        int items;
    };
    for (const Case& c : {Case{QString(), 3}, Case{QStringLiteral("Updating the city"), 4}}) {
        Network::InternetConnectionRequest dialog{System::UIString(c.reason)};
        GraphicsListWidget* list = dialog.Widget();
        ASSERT_TRUE(list);
        EXPECT_EQ(list->objectName(), QStringLiteral("InternetConnectionRequest_widget"));
        EXPECT_EQ(list->Count(), c.items);
        auto* reason = Named<GraphicsTextPrimitive>(list, "InternetConnectionRequest_TxtReason");
        EXPECT_EQ(reason != nullptr, !c.reason.isEmpty());
        if (reason)
            EXPECT_EQ(reason->text().toString(), c.reason);
        EXPECT_TRUE(Named<GraphicsTextPrimitive>(list, "InternetConnectionRequest_TxtCaption"));
        EXPECT_TRUE(Named<GraphicsAdvButtonPrimitive>(list, "InternetConnectionRequest_Auto"));
        EXPECT_TRUE(Named<GraphicsTextButtonPrimitive>(list, "InternetConnectionRequest_Button"));
        EXPECT_EQ(dialog.GetCaption().toString(), QStringLiteral("Vellumark message"));
        EXPECT_EQ(dialog.GetButtonText(System::IModalDialog::LeftButton).toString(), QStringLiteral("Cancel"));
        EXPECT_TRUE(dialog.GetButtonText(System::IModalDialog::RightButton).isEmpty());
    }
}

TEST_F(ConnectionDialogsTest, SwitchRowOnlyFlipsTheSwitch)
{
    Network::InternetConnectionRequest dialog{System::UIString::null};
    int answers = 0;
    QObject::connect(&dialog, &ModalDialogBase::LeftBtn, [&] { ++answers; });
    QObject::connect(&dialog, &ModalDialogBase::RightBtn, [&] { ++answers; });
    auto* row = Named<GraphicsAdvButtonPrimitive>(dialog.Widget(), "InternetConnectionRequest_Auto");
    ASSERT_TRUE(row);
    Click(row);
    EXPECT_TRUE(dialog.Switch()->IsChecked());
    Click(row);
    EXPECT_FALSE(dialog.Switch()->IsChecked());
    EXPECT_TRUE(client_->set.empty());
    EXPECT_EQ(answers, 0);
}

TEST_F(ConnectionDialogsTest, QuestionAnswers)
{
    // Each answer closes the dialog; those that decide pass the permission to the client
    // before RightBtn() makes it check again.
    struct Case
    {
        const char* name;
        bool switchOn;
        int action;   // 0 Cancel, 1 Forbid, 2 session connect
        std::vector<ConnectionPermission> set;
        int left, right;
    };
    const Case cases[] = {
        {"cancel", false, 0, {}, 1, 0},
        {"forbid", false, 1, {Network::Never}, 0, 1},
        {"connect for the session", false, 2, {Network::AllowedForSession}, 0, 1},
        {"connect and remember", true, 2, {Network::Automatically}, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        client_->set.clear();
        client_->permission = Network::Ask;
        Network::InternetConnectionRequest dialog{System::UIString::null};
        dialog.Switch()->SetChecked(c.switchOn);
        std::vector<ConnectionPermission> setBeforeRight;
        int closed = 0, left = 0, right = 0;
        QObject::connect(&dialog, &ModalDialogBase::SignalWantClose, [&] { ++closed; });
        QObject::connect(&dialog, &ModalDialogBase::LeftBtn, [&] { ++left; });
        QObject::connect(&dialog, &ModalDialogBase::RightBtn, [&] {
            ++right;
            setBeforeRight = client_->set;
        });
        if (c.action == 0)
            emit dialog.SignalButtonClicked(&dialog, System::IModalDialog::LeftButton);
        else if (c.action == 1)
            Click(Named<GraphicsTextButtonPrimitive>(dialog.Widget(), "InternetConnectionRequest_Button"));
        else
            dialog.OnSessionConnect();
        EXPECT_EQ(closed, 1);
        EXPECT_EQ(left, c.left);
        EXPECT_EQ(right, c.right);
        EXPECT_EQ(client_->set, c.set);
        if (c.right)
            EXPECT_EQ(setBeforeRight, c.set);
    }
}

TEST_F(ConnectionDialogsTest, ForcedConnectDecisions)
{
    struct Case
    {
        const char* name;
        bool checkAutomatically;
        System::IModalDialog::PanelButton button;
        ConnectionPermission decided;
    };
    const Case cases[] = {
        {"OK untouched", false, System::IModalDialog::RightButton, Network::Never},
        {"OK after choosing", true, System::IModalDialog::RightButton, Network::Automatically},
        {"Cancel after choosing", true, System::IModalDialog::LeftButton, Network::Never},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Network::ForcedConnectDlg dialog;
        GraphicsListWidget* list = dialog.Widget();
        auto* automatically = dynamic_cast<GraphicsRadioButton*>(list->ItemAt(1));
        auto* never = dynamic_cast<GraphicsRadioButton*>(list->ItemAt(2));
        ASSERT_TRUE(automatically && never);
        EXPECT_TRUE(never->IsChecked());
        EXPECT_FALSE(automatically->IsChecked());
        if (c.checkAutomatically) {
            Click(automatically);
            EXPECT_TRUE(automatically->IsChecked());
            EXPECT_FALSE(never->IsChecked());   // one group
        }
        std::vector<ConnectionPermission> decided;
        int closedBefore = 0, closed = 0;
        QObject::connect(&dialog, &ModalDialogBase::SignalWantClose, [&] { ++closed; });
        QObject::connect(&dialog, &Network::ForcedConnectDlg::DecisionMade, [&](ConnectionPermission p) {
            closedBefore = closed;
            decided.push_back(p);
        });
        emit dialog.SignalButtonClicked(&dialog, c.button);
        EXPECT_EQ(decided, std::vector<ConnectionPermission>{c.decided});
        EXPECT_EQ(closedBefore, 1);   // the dialog has closed itself when it decides
    }
}

TEST_F(ConnectionDialogsTest, ClientAsksThroughTheScreenManager)
{
    Network::HttpRequestInfo info;
    info.url = QUrl(QStringLiteral("http://127.0.0.1:9/never-sent"));
    info.reason = System::UIString(QStringLiteral("Checking for updates"));
    const auto request = client_->CreateRequest(info, {});
    std::unique_ptr<int> finished(CountFinals(request));
    client_->Get(request);

    auto* question = TopDialog<Network::InternetConnectionRequest>();
    ASSERT_TRUE(question);
    EXPECT_EQ(question->Reason().toString(), QStringLiteral("Checking for updates"));
    QPointer<QGraphicsWidget> frame = TopFrame();
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->scene(), manager_->GetScene());
    EXPECT_EQ(*finished, 0);

    // The user forbids the connection: the request fails, the dialog leaves the screen.
    Click(Named<GraphicsTextButtonPrimitive>(question->Widget(), "InternetConnectionRequest_Button"));
    ASSERT_EQ(*finished, 1);
    EXPECT_EQ(client_->set, std::vector<ConnectionPermission>{Network::Never});
    EXPECT_TRUE(manager_->DialogStack().empty());
    RunEvents();
    EXPECT_TRUE(frame.isNull());   // deleted with its dialog
}

TEST_F(ConnectionDialogsTest, TapsOnTheScreenReachTheDialog)
{
    const auto request = client_->CreateRequest(Network::HttpRequestInfo{}, {});
    std::unique_ptr<int> finished(CountFinals(request));
    client_->Get(request);
    auto* question = TopDialog<Network::InternetConnectionRequest>();
    ASSERT_TRUE(question);
    RunEvents();   // the list lays its items out
    question->Widget()->setClickDelay(0);   // the list replays a tap to its item from the event loop

    auto* row = Named<GraphicsAdvButtonPrimitive>(question->Widget(), "InternetConnectionRequest_Auto");
    Tap(row);
    RunEvents();
    EXPECT_TRUE(question->Switch()->IsChecked());
    Tap(Named<GraphicsTextButtonPrimitive>(question->Widget(), "InternetConnectionRequest_Button"));
    RunEvents();
    EXPECT_EQ(*finished, 1);
    EXPECT_EQ(client_->set, std::vector<ConnectionPermission>{Network::Never});
    EXPECT_TRUE(manager_->DialogStack().empty());
}

TEST_F(ConnectionDialogsTest, CancelInTheFrameButtonBarPutsTheConnectionOff)
{
    const auto request = client_->CreateRequest(Network::HttpRequestInfo{}, {});
    std::unique_ptr<int> finished(CountFinals(request));
    client_->Get(request);
    auto* question = TopDialog<Network::InternetConnectionRequest>();
    ASSERT_TRUE(question);
    ASSERT_TRUE(TopFrame());
    EXPECT_FALSE(BarButton(System::IModalDialog::RightButton));   // no right button
    Click(BarButton(System::IModalDialog::LeftButton));
    EXPECT_EQ(*finished, 1);
    EXPECT_EQ(client_->set, std::vector<ConnectionPermission>{Network::DeniedForSession});
    EXPECT_TRUE(manager_->DialogStack().empty());
}

TEST_F(ConnectionDialogsTest, ForceConnectThroughTheDialog)
{
    client_->permission = Network::Never;
    std::vector<bool> decided;
    QObject::connect(client_, &Network::HttpClient::ForcedConnectDecided, [&](bool allowed) { decided.push_back(allowed); });
    client_->ForceConnect();
    auto* dialog = TopDialog<Network::ForcedConnectDlg>();
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(decided.empty());
    Click(dialog->Widget()->ItemAt(1));   // "Connect automatically"
    Click(BarButton(System::IModalDialog::RightButton));
    EXPECT_EQ(decided, std::vector<bool>{true});
    EXPECT_EQ(client_->set, std::vector<ConnectionPermission>{Network::Automatically});
    EXPECT_TRUE(manager_->DialogStack().empty());
}

} // namespace
