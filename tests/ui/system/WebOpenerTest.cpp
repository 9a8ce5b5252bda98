#include "ui/system/WebOpenerQt.h"

#include <QDesktopServices>
#include <QTemporaryFile>
#include <QUrl>

#include <gtest/gtest.h>

#include "tests/support/UrlCatcher.h"

namespace {

const char* const kSchemes[] = {"http", "https", "tel", "mailto", "file", "ftp", "javascript", "data"};

class WebOpener : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (const char* scheme : kSchemes)
            QDesktopServices::setUrlHandler(scheme, &catcher_, "Catch");
    }
    void TearDown() override
    {
        for (const char* scheme : kSchemes)
            QDesktopServices::unsetUrlHandler(scheme);
    }

    UrlCatcher catcher_;
    System::WebOpenerQt opener_;
};

TEST_F(WebOpener, OpensWebTelephoneAndMailAddresses)
{
    const struct { const char* address; const char* opened; } cases[] = {
        {"example.com/path?q=1", "http://example.com/path?q=1"},
        {"https://example.com/a", "https://example.com/a"},
        {"HTTP://example.com", "http://example.com"},
        {"tel:+420123456789", "tel:+420123456789"},
        {"mailto:info@example.com", "mailto:info@example.com"},
    };
    for (const auto& c : cases) {
        catcher_.urls.clear();
        EXPECT_TRUE(opener_.Open(c.address)) << c.address;
        ASSERT_EQ(catcher_.urls.size(), 1) << c.address;
        EXPECT_EQ(catcher_.urls.first(), QUrl(c.opened)) << c.address;
    }
    catcher_.urls.clear();
    EXPECT_TRUE(opener_.OpenUrl("example.org"));
    EXPECT_EQ(catcher_.urls, QList<QUrl>{QUrl("http://example.org")});
}

TEST_F(WebOpener, RefusesOtherSchemes)
{
    const char* const refused[] = {"file:///etc/passwd", "javascript:alert(1)", "ftp://example.com/x",
                                   "data:text/html,<b>x</b>", "FILE:///tmp/a.html"};
    for (const char* address : refused)
        EXPECT_FALSE(opener_.Open(address)) << address;
    EXPECT_TRUE(catcher_.urls.isEmpty());
}

TEST_F(WebOpener, OpensExistingFilesOnly)
{
    QTemporaryFile package;
    ASSERT_TRUE(package.open());
    EXPECT_TRUE(opener_.OpenFile(package.fileName()));
    EXPECT_EQ(catcher_.urls, QList<QUrl>{QUrl(QStringLiteral("file://") + package.fileName())});

    catcher_.urls.clear();
    EXPECT_FALSE(opener_.OpenFile("/tmp/no/such/file.deb"));
    EXPECT_FALSE(opener_.OpenFile("/tmp"));
    EXPECT_TRUE(catcher_.urls.isEmpty());
}

TEST_F(WebOpener, ReportsThePlatformAnswer)
{
    QDesktopServices::unsetUrlHandler("tel");
    QDesktopServices::setUrlHandler("tel", &catcher_, "NoSuchSlot");
    EXPECT_FALSE(opener_.Open("tel:123"));
}

} // namespace
