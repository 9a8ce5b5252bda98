// The phone dialer and the mail and SMS sender: the links they hand to the platform.
#include "location/device/MessageSenderMeeGo.h"
#include "location/device/PhoneDialerMeeGo.h"

#include "tests/support/UrlCatcher.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QTimerEvent>
#include <QUrlQuery>

#include <gtest/gtest.h>

namespace {

class Links : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QDesktopServices::setUrlHandler("tel", &catcher_, "Catch");
        QDesktopServices::setUrlHandler("mailto", &catcher_, "Catch");
    }
    void TearDown() override
    {
        QDesktopServices::unsetUrlHandler("tel");
        QDesktopServices::unsetUrlHandler("mailto");
        Mobility::PhoneDialerMeeGo::dialAllowed_ = true;
    }
    // What the 5 s guard timer does when it fires.
    static void FireGuard(Mobility::PhoneDialerMeeGo& dialer)
    {
        ASSERT_NE(dialer.GuardTimerId(), 0);
        QTimerEvent event(dialer.GuardTimerId());
        QCoreApplication::sendEvent(&dialer, &event);
    }

    UrlCatcher catcher_;
};

TEST_F(Links, ASecondCallWithinTheGuardIsRefusedAndOpensNothing)
{
    Mobility::PhoneDialerMeeGo dialer;
    EXPECT_EQ(dialer.GetDialerKind(), 2);
    EXPECT_TRUE(dialer.Dial(QStringLiteral("+7 (383) 123-45-67"), QStringLiteral("Firm"), 0));
    EXPECT_FALSE(dialer.Dial(QStringLiteral("112"), QString(), 0));
    ASSERT_EQ(catcher_.urls.size(), 1);
    EXPECT_EQ(catcher_.urls[0].scheme(), QStringLiteral("tel"));
    EXPECT_EQ(catcher_.urls[0].path(QUrl::FullyDecoded), QStringLiteral("+7 (383) 123-45-67"));   // unchanged
    FireGuard(dialer);
    EXPECT_TRUE(dialer.Dial(QStringLiteral("112"), QString(), 0));
    EXPECT_EQ(catcher_.urls.size(), 2);
}

TEST_F(Links, ARefusedCallStillArmsTheGuard)
{
    QDesktopServices::unsetUrlHandler("tel");
    QDesktopServices::setUrlHandler("tel", &catcher_, "NoSuchSlot");
    Mobility::PhoneDialerMeeGo dialer;
    EXPECT_FALSE(dialer.Dial(QStringLiteral("123"), QString(), 0));
    EXPECT_FALSE(Mobility::PhoneDialerMeeGo::dialAllowed_);
    FireGuard(dialer);
    EXPECT_TRUE(Mobility::PhoneDialerMeeGo::dialAllowed_);
}

TEST_F(Links, LinkCharactersInANumberStayInTheNumber)
{
    const QUrl url = Mobility::PhoneDialerMeeGo::CallUrl(QStringLiteral("123#45?x=1"));
    EXPECT_EQ(url.path(QUrl::FullyDecoded), QStringLiteral("123#45?x=1"));
    EXPECT_FALSE(url.hasFragment());
    EXPECT_FALSE(url.hasQuery());
}

TEST_F(Links, MailFieldsArePercentEncodedSoNoTextAddsRecipientsOrFields)
{
    const struct
    {
        const char* to;
        const char* subject;
        const char* body;
    } cases[] = {
        {"info@example.com", "Hello", "a&cc=x@y#z"},
        {"a@b.c?cc=evil@d.e", "x&bcc=f@g.h", "line 1\nline 2 = 100%"},
        {"", "Support: Привет", "+ sign"},
    };
    Mobility::MessageSenderMeeGo sender;
    for (const auto& c : cases) {
        catcher_.urls.clear();
        EXPECT_TRUE(sender.SendMail(QString::fromUtf8(c.to), QString::fromUtf8(c.subject), QString::fromUtf8(c.body)));
        ASSERT_EQ(catcher_.urls.size(), 1);
        const QUrl& url = catcher_.urls[0];
        EXPECT_EQ(url.scheme(), QStringLiteral("mailto"));
        EXPECT_EQ(url.path(QUrl::FullyDecoded), QString::fromUtf8(c.to));
        EXPECT_FALSE(url.hasFragment());
        EXPECT_TRUE(url.query(QUrl::FullyEncoded).startsWith(QStringLiteral("&subject=")));
        const QUrlQuery query(url);
        QStringList keys;
        for (const auto& item : query.queryItems())
            if (!item.first.isEmpty())
                keys.append(item.first);
        EXPECT_EQ(keys, (QStringList{"subject", "body"})) << url.toString().toStdString();
        EXPECT_EQ(query.queryItemValue("subject", QUrl::FullyDecoded), QString::fromUtf8(c.subject));
        EXPECT_EQ(query.queryItemValue("body", QUrl::FullyDecoded), QString::fromUtf8(c.body));
    }
}

TEST_F(Links, TheTwoFieldMailFormHasNoRecipient)
{
    Mobility::MessageSenderMeeGo sender;
    EXPECT_TRUE(sender.IsMailAvailable());
    EXPECT_TRUE(sender.SendMail(QStringLiteral("s"), QStringLiteral("b")));
    ASSERT_EQ(catcher_.urls.size(), 1);
    EXPECT_EQ(catcher_.urls[0].toString(QUrl::FullyEncoded), QStringLiteral("mailto:?&subject=s&body=b"));
}

TEST_F(Links, NoSmsServiceOnThisPlatform)
{
    Mobility::MessageSenderMeeGo sender;
    EXPECT_FALSE(sender.IsSmsAvailable());
    EXPECT_FALSE(sender.SendSms(QStringLiteral("+7 913"), QStringLiteral("hi")));
    EXPECT_TRUE(catcher_.urls.isEmpty());
}

} // namespace
