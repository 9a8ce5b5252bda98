#include "core/settings/OpenGLCheck.h"

#include "core/settings/BuildFlags.h"
#include "platform/OpenGLInfo.h"
#include "system/logging/Logger.h"

#include <QFile>
#include <QPaintEngine>
#include <QPainter>
#include <QRecursiveMutex>

#include <boost/optional.hpp>

#include <cstdio>

namespace Core {

namespace {

QRecursiveMutex g_openGLMutex;                // guards the three values below
QString g_rendererString;
QString g_versionString;
boost::optional<bool> g_mapDecision;
bool (*g_openGLBuild)() = &IsOpenGLBuild;     // replaced by tests only, before any check runs

const char* const kBadRenderers[] = {
    "Adreno",          "Adreno 200",   "Adreno 203",  "Adreno 205", "Adreno (TM) 200",
    "Adreno (TM) 203", "Adreno (TM) 205", "GC800 core", "GC800",    "GC1000 core",
    "GC1000",          "Broadcom VideoCore IV", "VideoCore IV"};

bool MarkerFileExists(const QString& path)
{
    return !path.isEmpty() && QFile::exists(path);
}

void CheckRenderer()
{
    const QByteArray renderer = Platform::OpenGLInfo::Get().RendererString();
    if (renderer.isNull()) {
        g_rendererString.clear();
        QZ_LOG(1, "VerifyQtOpenGLRenderEngineInitialization", QStringLiteral("OpenGL: null renderer string."));
    } else {
        g_rendererString = QString::fromLatin1(renderer);
    }
    if (g_rendererString.isEmpty()) {
        QZ_LOG(2, "VerifyQtOpenGLRenderEngineInitialization",
               QStringLiteral("OpenGL: can't check - renderer string is empty."));
        return;
    }
    if (AreOpenGLBlacklistsOff()) {
        QZ_LOG(2, "VerifyQtOpenGLRenderEngineInitialization",
               QStringLiteral("OpenGL: skipping the check - the blacklists are turned off."));
        return;
    }
    for (const char* bad : kBadRenderers) {
        if (g_rendererString == QLatin1String(bad)) {
            QZ_LOG(2, "VerifyQtOpenGLRenderEngineInitialization",
                   QStringLiteral("OpenGL: found known bad renderer \"%1\", disabling OpenGL map.")
                       .arg(g_rendererString));
            DisableOpenGLMap();
            return;
        }
    }
}

void CheckPaintEngine(int type)
{
    const int openGL = QPaintEngine::OpenGL;
    const int openGL2 = QPaintEngine::OpenGL2;
    if (type != openGL2) {
        if (IsOpenGLCartoUsable()) {
            QZ_LOG(2, "VerifyQtOpenGLRenderEngineInitialization",
                   QStringLiteral("Disabling map GL because Qt paint engine is not OpenGL2 "
                                  "(expected: %1; found: %2).").arg(openGL2).arg(type));
            DisableOpenGLMap();
        }
        if (type != openGL && g_openGLBuild()) {
            QZ_LOG(2, "VerifyQtOpenGLRenderEngineInitialization",
                   QStringLiteral("Disabling GL because Qt paint engine is not OpenGL or OpenGL2 "
                                  "(expected: %1 or %2; found: %3).").arg(openGL).arg(openGL2).arg(type));
            DisableOpenGL();
        }
    } else if (!Platform::OpenGLInfo::Get().HasShaders()) {
        QZ_LOG(2, "VerifyQtOpenGLRenderEngineInitialization",
               QStringLiteral("Disabling map GL because paint engine does not support shaders."));
        DisableOpenGLMap();
    }
}

// The decision for a version string: at least the version the context's flags require,
// and not Mesa's software rasterizer. Unset when the string could not be parsed.
bool VersionDecision(const QString& version, int flags)
{
    int requiredMajor = 1, requiredMinor = 0;
    if (flags & 0x40) {
        requiredMajor = 2; requiredMinor = 1;
    } else if (flags & 0x800) {
        requiredMajor = 2; requiredMinor = 0;
    }
    QString rest = version;
    if (rest.startsWith(QLatin1String("OpenGL")))
        rest = rest.mid(6);
    if (rest.startsWith(QLatin1String(" ES ")))
        rest = rest.mid(4);
    int major = 0, minor = 0;
    bool decision = false;
    if (std::sscanf(rest.toLatin1().constData(), "%d.%d", &major, &minor) == 2) {
        decision = major > requiredMajor || (major == requiredMajor && minor >= requiredMinor);
    } else {
        QZ_LOG(1, "UseOpenGLCarto",
               QStringLiteral("OpenGL: version string could not be parsed: \"%1\".").arg(version));
    }
    return decision && !version.contains(QLatin1String("Mesa"));
}

} // namespace

void VerifyQtOpenGLRenderEngineInitialization(QPainter* painter)
{
    if (!g_openGLBuild())
        return;
    QMutexLocker lock(&g_openGLMutex);
    CheckRenderer();
    if (painter && painter->paintEngine())
        CheckPaintEngine(painter->paintEngine()->type());
}

bool IsOpenGLCartoUsable(QString* version)
{
    QMutexLocker lock(&g_openGLMutex);
    if (!g_mapDecision) {
        if (!g_openGLBuild()) {
            g_mapDecision = false;
        } else {
            Platform::IOpenGLInfo& gl = Platform::OpenGLInfo::Get();
            const QByteArray text = gl.VersionString();
            if (text.isNull()) {
                QZ_LOG(1, "UseOpenGLCarto", QStringLiteral("OpenGL: null OpenGL version string."));
                return false;
            }
            g_versionString = QString::fromLatin1(text);
            g_mapDecision = VersionDecision(g_versionString, gl.VersionFlags());
        }
    }
    if (version)
        *version = g_versionString;
    if (IsOpenGLDisabled() || IsOpenGLMapDisabled())
        return false;
    return *g_mapDecision;
}

QString OpenGLRendererString()
{
    QMutexLocker lock(&g_openGLMutex);
    return g_rendererString;
}

bool IsOpenGLSwitchedOff()
{
    return MarkerFileExists(OpenGLSwitchOffFile());
}

bool AreOpenGLBlacklistsOff()
{
    return MarkerFileExists(OpenGLBlacklistOffFile());
}

namespace OpenGLCheckTesting {

void SetOpenGLBuildProbe(bool (*probe)())
{
    QMutexLocker lock(&g_openGLMutex);
    g_openGLBuild = probe ? probe : &IsOpenGLBuild;
}

void Reset()
{
    QMutexLocker lock(&g_openGLMutex);
    g_rendererString.clear();
    g_versionString.clear();
    g_mapDecision.reset();
    DisableOpenGL(false);
    DisableOpenGLMap(false);
}

} // namespace OpenGLCheckTesting

} // namespace Core
