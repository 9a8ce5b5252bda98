#include "core/resources/ResourceVortMobile.h"

#include "core/resources/ResourceFile.h"
#include "core/resources/ResourceRoot.h"
#include "system/logging/Logger.h"

#include <QByteArray>
#include <QLocale>

namespace Resources {

const QString ResourceVortMobile::prefix = QStringLiteral("vortmobile:");

namespace {

// zlib cannot expand a stream by more than about 1032 to 1; a larger claimed size is corrupt.
const qint64 kMaxInflateRatio = 1032;

QByteArray Uncompress(const QByteArray& block, const QString& path)
{
    if (block.size() < 4)
        return QByteArray();
    const uchar* p = reinterpret_cast<const uchar*>(block.constData());
    const qint64 claimed = (qint64(p[0]) << 24) | (p[1] << 16) | (p[2] << 8) | p[3];
    if (claimed > (block.size() - 4) * kMaxInflateRatio + 64) {
        QZ_LOG(1, "load", QStringLiteral("Resource [%1] claims an impossible uncompressed size").arg(path));
        return QByteArray();
    }
    return qUncompress(block);
}

} // namespace

class ResourceVortMobilePrivate
{
public:
    explicit ResourceVortMobilePrivate(ResourceVortMobile* q) : q_ptr(q) {}
    ~ResourceVortMobilePrivate() { clear(); }

    void clear();
    void ensureInitialized(bool with_data);
    void ensureChildren();
    void load(const QString& path, bool with_data);

    QString file_name;
    QString absolute_file_path;
    QList<ResourceRoot*> related;  // each holds a reference
    bool container = false;
    QByteArray data;
    QStringList children;
    ResourceVortMobile* q_ptr;
};

void ResourceVortMobilePrivate::clear()
{
    if (!related.isEmpty()) {
        QMutexLocker lock(&ResourceMutex());
        for (ResourceRoot* root : qAsConst(related))
            root->deref();
    }
    related.clear();
    container = false;
    data.clear();
    children.clear();
}

void ResourceVortMobilePrivate::ensureInitialized(bool with_data)
{
    if (!related.isEmpty() && !(with_data && data.isEmpty()))
        return;
    if (with_data && !related.isEmpty() && container)
        return;
    if (file_name == ResourceVortMobile::prefix)
        file_name += QLatin1Char('/');
    const bool prefixed = file_name.startsWith(ResourceVortMobile::prefix, Qt::CaseInsensitive);
    absolute_file_path = prefixed ? file_name : ResourceVortMobile::prefix + file_name;
    const QString path = prefixed ? file_name.mid(ResourceVortMobile::prefix.size()) : file_name;
    if (!path.startsWith(QLatin1Char('/'))) {
        QZ_LOG(2, "ensureInitialized",
               QStringLiteral("ResourceVortMobilePrivate::ensureInitialized: paths must be absolute "
                              "(start with /) [%1]")
                   .arg(path));
        return;
    }
    load(path, with_data);
}

void ResourceVortMobilePrivate::load(const QString& path, bool with_data)
{
    QMutexLocker lock(&ResourceMutex());
    for (ResourceRoot* root : qAsConst(related))
        root->deref();
    related.clear();
    const QString cleaned = CleanResourcePath(path);
    const QLocale locale;
    for (ResourceRoot* root : qAsConst(ResourceList())) {
        const int node = root->findNode(cleaned, locale);
        if (node < 0)
            continue;
        const bool directory = root->flags(node) & ResourceRoot::Directory;
        if (related.isEmpty()) {
            container = directory;
            data.clear();
            if (with_data && !directory) {
                data = root->data(node);
                if (root->flags(node) & ResourceRoot::Compressed)
                    data = Uncompress(data, cleaned);
            }
        } else if (directory != container) {
            QZ_LOG(2, "load",
                   QStringLiteral("ResourceInfo: ResourceVortMobilePrivate [%1] has both data and children!")
                       .arg(QString::fromLatin1(cleaned.toLatin1())));
        }
        root->ref();
        related.append(root);
    }
}

void ResourceVortMobilePrivate::ensureChildren()
{
    if (!children.isEmpty() || !container || related.isEmpty())
        return;
    const QString path = CleanResourcePath(absolute_file_path.mid(ResourceVortMobile::prefix.size()));
    const QLocale locale;
    QMutexLocker lock(&ResourceMutex());
    for (ResourceRoot* root : qAsConst(related)) {
        for (const QString& name : root->children(root->findNode(path, locale))) {
            if (!children.contains(name))
                children.append(name);
        }
    }
}

ResourceVortMobile::ResourceVortMobile(const QString& file)
    : d(new ResourceVortMobilePrivate(this))
{
    d->file_name = file;
}

ResourceVortMobile::~ResourceVortMobile() = default;

void ResourceVortMobile::setFileName(const QString& file)
{
    d->clear();
    d->file_name = file;
}

QString ResourceVortMobile::fileName() const
{
    d->ensureInitialized(false);
    return d->file_name;
}

QString ResourceVortMobile::absoluteFilePath() const
{
    d->ensureInitialized(false);
    return d->absolute_file_path;
}

bool ResourceVortMobile::isValid() const
{
    d->ensureInitialized(false);
    return !d->related.isEmpty();
}

bool ResourceVortMobile::isDir() const
{
    d->ensureInitialized(false);
    return d->container;
}

const uchar* ResourceVortMobile::data() const
{
    d->ensureInitialized(true);
    return d->data.isEmpty() ? nullptr : reinterpret_cast<const uchar*>(d->data.constData());
}

qint64 ResourceVortMobile::size() const
{
    d->ensureInitialized(true);
    return d->data.size();
}

QStringList ResourceVortMobile::children() const
{
    d->ensureInitialized(false);
    d->ensureChildren();
    return d->children;
}

} // namespace Resources
