#include "core/resources/ResourceFile.h"

#include "core/resources/ResolvePath.h"
#include "core/resources/ResourceFileEngine.h"
#include "core/resources/ResourceRoot.h"
#include "system/logging/Logger.h"

#include <QDir>

#ifndef QZ_RESOURCE_PATH
#define QZ_RESOURCE_PATH "/opt/Vellumark/bin/tuvoMobile.qzres"
#endif

namespace Resources {

namespace {
const QLatin1String kPrefix("vortmobile:");
} // namespace

QString ResourceFilePath() { return QStringLiteral(QZ_RESOURCE_PATH); }

QRecursiveMutex& ResourceMutex()
{
    static QRecursiveMutex mutex;
    return mutex;
}

QList<ResourceRoot*>& ResourceList()
{
    static QList<ResourceRoot*> list;  // guarded by ResourceMutex()
    return list;
}

QString FixResourceRoot(const QString& root)
{
    QString fixed = root;
    if (fixed.startsWith(kPrefix, Qt::CaseInsensitive))
        fixed.remove(0, kPrefix.size());
    if (!fixed.isEmpty())
        fixed = QDir::cleanPath(fixed);
    return fixed;
}

QString CleanResourcePath(const QString& path)
{
    QString cleaned = QDir::cleanPath(path);
    if (cleaned.startsWith(QLatin1String("//")))
        cleaned.remove(0, 1);
    return cleaned;
}

bool RegisterResourceFile(const QString& file)
{
    UnpackedResourceDir();
    return RegisterResource(file, QString());
}

bool UnregisterResourceFile(const QString& file) { return UnregisterResource(file, QString()); }

bool RegisterResource(const QString& file, const QString& root)
{
    ResourceFileEngineHandler::instance();
    const QString fixed = FixResourceRoot(root);
    if (!fixed.isEmpty() && !fixed.startsWith(QLatin1Char('/'))) {
        QZ_LOG(2, "RegisterResource",
               QStringLiteral("RegisterResource: registering a resource [%1] must be rooted in an "
                              "absolute path (start with /) [%2]")
                   .arg(file, fixed));
        return false;
    }
    auto* resource = new FileResourceRoot(fixed);
    QString problem;
    if (!resource->registerSelf(file, &problem)) {
        delete resource;
        QZ_LOG(1, "RegisterResource",
               QStringLiteral("RegisterResource: cannot use resource file [%1]: %2").arg(file, problem));
        return false;
    }
    resource->ref();
    QMutexLocker lock(&ResourceMutex());
    ResourceList().append(resource);
    return true;
}

bool UnregisterResource(const QString& file, const QString& root)
{
    const QString fixed = FixResourceRoot(root);
    QMutexLocker lock(&ResourceMutex());
    QList<ResourceRoot*>& list = ResourceList();
    for (int i = 0; i < list.size(); ++i) {
        if (list.at(i)->type() != 1)
            continue;
        auto* resource = static_cast<FileResourceRoot*>(list.at(i));
        if (resource->fileName() == file && resource->mappingRootPath() == fixed) {
            list.removeAt(i);
            return resource->deref();
        }
    }
    return false;
}

} // namespace Resources
