// The client's permission machine where the user is asked: a client whose permission the test
// sets, and fake dialogs standing in for the screens.
#include "network/http/IConnectionDialogs.h"
#include "tests/network/http/ConfigurableClient.h"
#include "tests/network/http/HttpFixture.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <vector>

namespace {

using Network::ConnectionPermission;
using Network::HttpResultPtr;
using TestSupport::LoopbackHttpServer;
using TestSupport::Outcome;
using TestSupport::WaitUntil;

// A dialog as the screens make it: the test presses its buttons by emitting its signals.
class FakeDialog : public QObject
{
    Q_OBJECT
signals:
    void LeftBtn();
    void RightBtn();
    void DecisionMade(Network::ConnectionPermission p);
};

class FakeDialogs : public System::QZComponentBase, public Network::IConnectionDialogs
{
    Q_OBJECT
    Q_INTERFACES(Network::IConnectionDialogs)
public:
    FakeDialogs() : QZComponentBase("FakeDialogs") {}
    void Initialize() override {}
    void Register() override
    {
        RegisterComponent();
        System::ComponentPrivate::RegisterInterface<Network::IConnectionDialogs>(this);
    }
    bool CanAsk() override { return screen; }
    QObject* OpenConnectionRequest(const System::UIString& reason) override
    {
        reasons.push_back(reason.toString());
        return Open();
    }
    QObject* OpenForcedConnect() override
    {
        ++forced;
        return Open();
    }
    FakeDialog* Last() { return opened.empty() ? nullptr : opened.back(); }

    bool screen = true;
    std::vector<QString> reasons;
    int forced = 0;
    std::vector<FakeDialog*> opened;   // children of this component

private:
    FakeDialog* Open()
    {
        opened.push_back(new FakeDialog);
        opened.back()->setParent(this);
        return opened.back();
    }
};

using TestSupport::ConfigurableClient;

class ConnectionPermissionTest : public TestSupport::HttpHome
{
protected:
    Network::HttpClient* MakeClient() override { return client = new ConfigurableClient; }
    void SetUp() override
    {
        HttpHome::SetUp();
        dialogs = Add(new FakeDialogs);
        server_.Route("/ok", LoopbackHttpServer::Response(200, "OK", "fine"));
        client->set.clear();
    }
    Network::IHttpRequestPrivatePtr Submit(Outcome& outcome, const char* reason = nullptr)
    {
        Network::HttpRequestInfo info;
        info.url = QUrl(QString::fromLatin1(server_.Url("/ok")));
        if (reason)
            info.reason = System::UIString(QString::fromLatin1(reason));
        const auto request = client->CreateRequest(info, {});
        QObject::connect(request->AsQObject(), SIGNAL(requestFinished(Network::HttpResultPtr)), &outcome,
                         SLOT(OnFinished(Network::HttpResultPtr)));
        client->Get(request);
        return request;
    }
    ConfigurableClient* client = nullptr;
    FakeDialogs* dialogs = nullptr;
};

TEST_F(ConnectionPermissionTest, RequestsWaitForTheAnswerAndAreSentTogether)
{
    Outcome first, second;
    Submit(first, "Downloading the city list");
    Submit(second);
    // One question, with the first request's reason; both requests wait for it.
    ASSERT_EQ(dialogs->opened.size(), 1u);
    EXPECT_EQ(dialogs->reasons, std::vector<QString>{QStringLiteral("Downloading the city list")});
    QCoreApplication::processEvents();
    EXPECT_TRUE(first.finals.empty());
    EXPECT_TRUE(server_.Requests().isEmpty());

    // The dialog changed the permission, then asks the client to check again.
    client->permission = Network::AllowedForSession;
    emit dialogs->Last()->RightBtn();
    ASSERT_TRUE(WaitUntil([&] { return !first.finals.empty() && !second.finals.empty(); }));
    EXPECT_EQ(first.Final()->GetError(), Network::NoError);
    EXPECT_EQ(second.Final()->GetError(), Network::NoError);
    EXPECT_EQ(server_.Requests().size(), 2);
}

TEST_F(ConnectionPermissionTest, AnswersThatRefuse)
{
    // "Cancel" puts the connection off for the session; "Forbid" refuses it; either way the
    // waiting requests fail with ConnectionForbidden and nothing is sent.
    struct Case
    {
        const char* name;
        bool cancel;
        std::vector<ConnectionPermission> expectedSet;
    };
    const Case cases[] = {
        {"cancel", true, {Network::DeniedForSession}},
        {"forbid", false, {Network::Never}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        client->permission = Network::Ask;
        client->set.clear();
        Outcome outcome;
        Submit(outcome);
        FakeDialog* dialog = dialogs->Last();
        ASSERT_TRUE(dialog);
        if (c.cancel) {
            emit dialog->LeftBtn();
        } else {
            client->SetConnectionPermission(Network::Never, false);   // what the dialog does
            emit dialog->RightBtn();
        }
        ASSERT_EQ(outcome.finals.size(), 1u);
        EXPECT_EQ(outcome.Final()->GetError(), Network::ConnectionForbidden);
        EXPECT_EQ(client->set, c.expectedSet);
    }
    EXPECT_TRUE(server_.Requests().isEmpty());
}

TEST_F(ConnectionPermissionTest, AnsweredQuestionLetsTheNextRequestAskAgain)
{
    Outcome first;
    Submit(first);
    emit dialogs->Last()->RightBtn();   // answered without changing the permission
    // Still Ask: the request is asked about again rather than left waiting for a closed dialog.
    EXPECT_EQ(dialogs->opened.size(), 2u);
    emit dialogs->Last()->LeftBtn();
    ASSERT_EQ(first.finals.size(), 1u);
    EXPECT_EQ(first.Final()->GetError(), Network::ConnectionForbidden);
    Outcome second;
    Submit(second);
    EXPECT_EQ(dialogs->opened.size(), 2u);   // DeniedForSession now: refused without a question
    EXPECT_EQ(second.Final()->GetError(), Network::ConnectionForbidden);
}

TEST_F(ConnectionPermissionTest, WithoutAScreenTheRequestIsRefused)
{
    dialogs->screen = false;
    Outcome outcome;
    Submit(outcome);
    EXPECT_TRUE(dialogs->opened.empty());
    ASSERT_EQ(outcome.finals.size(), 1u);
    EXPECT_EQ(outcome.Final()->GetError(), Network::ConnectionForbidden);
}

TEST_F(ConnectionPermissionTest, ForceConnectAsksWhileNever)
{
    client->permission = Network::Never;
    std::vector<bool> decided;
    int aboutToShow = 0;
    QObject::connect(client, &Network::HttpClient::ForcedConnectDecided, [&](bool allowed) { decided.push_back(allowed); });
    QObject::connect(client, &Network::HttpClient::SignalAboutToShowConnectDlg, [&] {
        EXPECT_EQ(dialogs->forced, aboutToShow);   // announced before the dialog is made
        ++aboutToShow;
    });

    client->ForceConnect();
    EXPECT_EQ(aboutToShow, 1);
    ASSERT_EQ(dialogs->forced, 1);
    EXPECT_TRUE(decided.empty());   // waits for the user
    emit dialogs->Last()->DecisionMade(Network::Automatically);
    EXPECT_EQ(decided, std::vector<bool>{true});
    EXPECT_EQ(client->set, std::vector<ConnectionPermission>{Network::Automatically});

    client->permission = Network::Never;
    client->ForceConnect();
    EXPECT_EQ(aboutToShow, 2);
    emit dialogs->Last()->DecisionMade(Network::Never);
    EXPECT_EQ(decided, (std::vector<bool>{true, false}));

    // No screen to ask on: the caller may go on.
    dialogs->screen = false;
    client->ForceConnect();
    EXPECT_EQ(dialogs->forced, 2);
    EXPECT_EQ(decided, (std::vector<bool>{true, false, true}));
}

TEST_F(ConnectionPermissionTest, ForceConnectInsideASessionAllowsWithoutAsking)
{
    std::vector<bool> decided;
    QObject::connect(client, &Network::HttpClient::ForcedConnectDecided, [&](bool allowed) { decided.push_back(allowed); });
    for (ConnectionPermission p : {Network::DeniedForSession, Network::Ask, Network::AllowedForSession}) {
        client->permission = p;
        client->ForceConnect();
    }
    EXPECT_EQ(dialogs->forced, 0);
    EXPECT_EQ(decided, (std::vector<bool>{true, true, true}));
    EXPECT_EQ(client->permission, Network::AllowedForSession);
}

} // namespace

#include "ConnectionPermissionTest.moc"
