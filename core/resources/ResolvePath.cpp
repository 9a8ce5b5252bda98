#include "core/resources/ResolvePath.h"

#include "core/resources/ResourceVortMobile.h"
#include "system/strings/UIString.h"

#include <QFileInfo>
#include <QMap>
#include <QRecursiveMutex>

namespace System {
const char* const UnpackedResourceDirName = "qzres";
} // namespace System

namespace Resources {

namespace {

QRecursiveMutex g_resolve_mutex;
QMap<QString, QString> g_resolve_cache;  // guarded by g_resolve_mutex; null string: a miss

} // namespace

QDir UnpackedResourceDir()
{
    static const QDir dir(QDir::toNativeSeparators(
        QDir::currentPath() + QLatin1Char('/') + QLatin1String(System::UnpackedResourceDirName)));
    return dir;
}

QString ResolvePath(const QString& path, bool* found)
{
    QMutexLocker lock(&g_resolve_mutex);
    const auto cached = g_resolve_cache.constFind(path);
    if (cached != g_resolve_cache.constEnd()) {
        const bool hit = !cached->isEmpty();
        if (found)
            *found = hit;
        return hit ? *cached : path;
    }

    QString candidate = path;
    const QString parent = QFileInfo(path).dir().path();
    if (parent.size() >= 3 && parent.startsWith(QLatin1Char(':'))) {
        const QString relative = path.mid(2);
        const QDir unpacked = UnpackedResourceDir();
        const QDir packed(ResourceVortMobile::prefix + QLatin1Char('/'));
        if (unpacked.exists(relative))
            candidate = QDir::toNativeSeparators(unpacked.absolutePath() + QLatin1Char('/') + relative);
        else if (packed.exists(relative))
            candidate = ResourceVortMobile::prefix + QLatin1Char('/') + relative;
    }

    const bool exists = QFileInfo(candidate).exists();
    g_resolve_cache.insert(path, exists ? candidate : QString());
    if (found)
        *found = exists;
    return exists ? candidate : path;
}

QString ResolveLocalizedPath(const System::UIString& text, bool* found)
{
    bool exists = false;
    const QString translated = ResolvePath(text.toString(), &exists);
    if (exists) {
        if (found)
            *found = true;
        return translated;
    }
    return ResolvePath(text.SourceText(), found);
}

} // namespace Resources
