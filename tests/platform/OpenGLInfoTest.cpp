#include "platform/OpenGLInfo.h"
#include "platform/UrlOpener.h"

#include <QDesktopServices>
#include <QOffscreenSurface>
#include <QOpenGLContext>

#include <gtest/gtest.h>

#include "tests/support/UrlCatcher.h"

namespace {

TEST(OpenGLInfo, WithoutContextTheDriverGivesNothing)
{
    ASSERT_EQ(QOpenGLContext::currentContext(), nullptr);
    Platform::OpenGLInfoQt gl;
    EXPECT_TRUE(gl.RendererString().isNull());
    EXPECT_TRUE(gl.VersionString().isNull());
    EXPECT_EQ(gl.VersionFlags(), 0);
    EXPECT_FALSE(gl.HasShaders());
}

TEST(OpenGLInfo, WithAContextTheStringsAreRead)
{
    QOpenGLContext context;
    QOffscreenSurface surface;
    surface.create();
    if (!context.create() || !context.makeCurrent(&surface))
        GTEST_SKIP() << "no OpenGL on this display";
    Platform::OpenGLInfoQt gl;
    EXPECT_FALSE(gl.RendererString().isEmpty());
    EXPECT_FALSE(gl.VersionString().isEmpty());
    context.doneCurrent();
}

TEST(OpenGLInfo, ServiceTakesAFake)
{
    auto fake = std::make_shared<Platform::FakeOpenGLInfo>();
    fake->renderer = "Fake";
    {
        Platform::ScopedService<Platform::OpenGLInfo, Platform::IOpenGLInfo> scoped(fake);
        EXPECT_EQ(Platform::OpenGLInfo::Get().RendererString(), QByteArray("Fake"));
    }
    EXPECT_NE(&Platform::OpenGLInfo::Get(), fake.get());
}

TEST(UrlOpener, HandsTheAddressToTheSchemeHandler)
{
    UrlCatcher catcher;
    QDesktopServices::setUrlHandler("qztest", &catcher, "Catch");
    EXPECT_TRUE(Platform::UrlOpener::Get().OpenUrl(QUrl("qztest:one")));
    QDesktopServices::unsetUrlHandler("qztest");
    EXPECT_EQ(catcher.urls, QList<QUrl>{QUrl("qztest:one")});
}

} // namespace
