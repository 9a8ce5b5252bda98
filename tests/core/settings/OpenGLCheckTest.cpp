#include "core/settings/BuildFlags.h"
#include "core/settings/OpenGLCheck.h"
#include "platform/OpenGLInfo.h"

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

using Platform::FakeOpenGLInfo;
using Platform::OpenGLInfo;
using ScopedGL = Platform::ScopedService<OpenGLInfo, Platform::IOpenGLInfo>;

// A paint device whose engine reports a chosen engine type.
class TypedEngine : public QPaintEngine
{
public:
    explicit TypedEngine(Type type) : type_(type) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    Type type() const override { return type_; }

private:
    Type type_;
};

class TypedDevice : public QPaintDevice
{
public:
    explicit TypedDevice(QPaintEngine::Type type) : engine_(type) {}
    ~TypedDevice() override = default;
    QPaintEngine* paintEngine() const override { return const_cast<TypedEngine*>(&engine_); }

protected:
    int metric(PaintDeviceMetric m) const override { return m == PdmDepth ? 32 : 100; }

private:
    TypedEngine engine_;
};

bool GLBuild() { return true; }

class OpenGLCheck : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Core::OpenGLCheckTesting::Reset();
        Core::OpenGLCheckTesting::SetOpenGLBuildProbe(&GLBuild);
    }
    void TearDown() override
    {
        Core::OpenGLCheckTesting::SetOpenGLBuildProbe(nullptr);
        Core::OpenGLCheckTesting::Reset();
    }
    void Verify(QPaintEngine::Type type)
    {
        TypedDevice device(type);
        QPainter painter(&device);
        Core::VerifyQtOpenGLRenderEngineInitialization(&painter);
    }

    std::shared_ptr<FakeOpenGLInfo> gl_ = std::make_shared<FakeOpenGLInfo>();
    ScopedGL scoped_{gl_};
};

TEST_F(OpenGLCheck, WithoutTheBuildFlagNoGLCallIsMade)
{
    Core::OpenGLCheckTesting::SetOpenGLBuildProbe(nullptr);
    gl_->version = "OpenGL ES 2.0";
    gl_->renderer = "Adreno 205";
    Verify(QPaintEngine::Raster);
    QString version = "untouched";
    EXPECT_FALSE(Core::IsOpenGLCartoUsable(&version));
    EXPECT_TRUE(version.isEmpty());
    EXPECT_EQ(gl_->stringQueries, 0);
    EXPECT_FALSE(Core::IsOpenGLDisabled());
    EXPECT_FALSE(Core::IsOpenGLMapDisabled());
}

TEST_F(OpenGLCheck, VersionDecision)
{
    const struct { const char* version; int flags; bool usable; } cases[] = {
        {"OpenGL ES 2.0", 0x800, true},
        {"OpenGL ES 1.1", 0x800, false},
        {"2.1 NVIDIA 390", 0x40, true},
        {"2.0 build 7", 0x40, false},
        {"3.3 (Core Profile) Mesa 22.3.6", 0x40, false},
        {"1.0", 0, true},
        {"garbage", 0x40, false},
        {"", 0x800, false},
    };
    for (const auto& c : cases) {
        Core::OpenGLCheckTesting::Reset();
        gl_->version = c.version;
        gl_->versionFlags = c.flags;
        QString version;
        EXPECT_EQ(Core::IsOpenGLCartoUsable(&version), c.usable) << c.version;
        EXPECT_EQ(version, QString(c.version));
    }
}

TEST_F(OpenGLCheck, NullVersionIsAskedAgain)
{
    QString version = "untouched";
    EXPECT_FALSE(Core::IsOpenGLCartoUsable(&version));
    EXPECT_EQ(version, QString("untouched"));
    gl_->version = "OpenGL ES 2.0";
    gl_->versionFlags = 0x800;
    EXPECT_TRUE(Core::IsOpenGLCartoUsable(&version));
    gl_->version = "OpenGL ES 1.0";   // the decision is kept once made
    EXPECT_TRUE(Core::IsOpenGLCartoUsable());
    Core::DisableOpenGLMap();
    EXPECT_FALSE(Core::IsOpenGLCartoUsable());
}

TEST_F(OpenGLCheck, Renderers)
{
    const struct { QByteArray renderer; bool mapDisabled; } cases[] = {
        {"Adreno 205", true}, {"VideoCore IV", true}, {"Adreno 220", false},
        {"adreno 205", false}, {"", false}, {QByteArray(), false}};
    for (const auto& c : cases) {
        Core::OpenGLCheckTesting::Reset();
        gl_->renderer = c.renderer;
        gl_->version = "OpenGL ES 2.0";
        gl_->versionFlags = 0x800;
        Verify(QPaintEngine::OpenGL2);
        EXPECT_EQ(Core::IsOpenGLMapDisabled(), c.mapDisabled) << c.renderer.constData();
        EXPECT_EQ(Core::OpenGLRendererString(), QString::fromLatin1(c.renderer));
        EXPECT_FALSE(Core::IsOpenGLDisabled());
    }
}

TEST_F(OpenGLCheck, PaintEngines)
{
    const struct { QPaintEngine::Type type; bool shaders; bool mapDisabled; bool glDisabled; } cases[] = {
        {QPaintEngine::OpenGL2, true, false, false},
        {QPaintEngine::OpenGL2, false, true, false},
        {QPaintEngine::OpenGL, true, true, false},
        {QPaintEngine::Raster, true, true, true}};
    for (const auto& c : cases) {
        Core::OpenGLCheckTesting::Reset();
        gl_->renderer = "Good GPU";
        gl_->version = "OpenGL ES 2.0";
        gl_->versionFlags = 0x800;
        gl_->shaders = c.shaders;
        Verify(c.type);
        EXPECT_EQ(Core::IsOpenGLMapDisabled(), c.mapDisabled) << c.type;
        EXPECT_EQ(Core::IsOpenGLDisabled(), c.glDisabled) << c.type;
    }
    Core::VerifyQtOpenGLRenderEngineInitialization(nullptr);
}

TEST(OpenGLMarkers, EmptyMarkerPathsMeanOff)
{
    EXPECT_FALSE(Core::IsOpenGLSwitchedOff());
    EXPECT_FALSE(Core::AreOpenGLBlacklistsOff());
}

} // namespace
