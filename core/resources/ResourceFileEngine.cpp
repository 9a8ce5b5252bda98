#include "core/resources/ResourceFileEngine.h"

#include "system/logging/Logger.h"

#include <QDateTime>
#include <cstring>

namespace Resources {

class ResourceFileEnginePrivate : public QAbstractFileEnginePrivate
{
public:
    ~ResourceFileEnginePrivate() override = default;

    qint64 offset = 0;
    ResourceVortMobile resource;
};

namespace {

// The part of `name` before its last "/", or `whole` when it has none.
QString BeforeLastSlash(const QString& name, const QString& whole)
{
    const int slash = name.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? whole : name.left(slash);
}

// Created at static initialisation so that "vortmobile:" paths work before registration.
const ResourceFileEngineHandler& g_static_handler = ResourceFileEngineHandler::instance();

} // namespace

// ---------------------------------------------------------------------------------------------
// ResourceFileEngine

ResourceFileEngine::ResourceFileEngine(const QString& file)
    : QAbstractFileEngine(*new ResourceFileEnginePrivate)
{
    Q_D(ResourceFileEngine);
    d->resource.setFileName(file);
}

ResourceFileEngine::~ResourceFileEngine() = default;

bool ResourceFileEngine::open(QIODevice::OpenMode mode)
{
    Q_D(ResourceFileEngine);
    if (d->resource.fileName().isEmpty()) {
        QZ_LOG(2, "open", QStringLiteral("ResourceFileEngine::open: Missing file name"));
        return false;
    }
    if (mode & QIODevice::WriteOnly)
        return false;
    return d->resource.isValid();
}

bool ResourceFileEngine::close()
{
    Q_D(ResourceFileEngine);
    d->offset = 0;
    return true;
}

bool ResourceFileEngine::flush() { return false; }

qint64 ResourceFileEngine::size() const
{
    Q_D(const ResourceFileEngine);
    return d->resource.isValid() ? d->resource.size() : 0;
}

qint64 ResourceFileEngine::pos() const
{
    Q_D(const ResourceFileEngine);
    return d->offset;
}

bool ResourceFileEngine::atEnd() const
{
    Q_D(const ResourceFileEngine);
    return !d->resource.isValid() || d->offset == d->resource.size();
}

bool ResourceFileEngine::seek(qint64 pos)
{
    Q_D(ResourceFileEngine);
    if (!d->resource.isValid() || pos > d->resource.size())
        return false;
    d->offset = pos;
    return true;
}

bool ResourceFileEngine::isSequential() const { return false; }
bool ResourceFileEngine::remove() { return false; }
bool ResourceFileEngine::copy(const QString&) { return false; }
bool ResourceFileEngine::rename(const QString&) { return false; }
bool ResourceFileEngine::link(const QString&) { return false; }
bool ResourceFileEngine::mkdir(const QString&, bool) const { return false; }
bool ResourceFileEngine::rmdir(const QString&, bool) const { return false; }
bool ResourceFileEngine::setSize(qint64) { return false; }
bool ResourceFileEngine::caseSensitive() const { return true; }
bool ResourceFileEngine::isRelativePath() const { return false; }
bool ResourceFileEngine::setPermissions(uint) { return false; }
uint ResourceFileEngine::ownerId(FileOwner) const { return uint(-2); }
QString ResourceFileEngine::owner(FileOwner) const { return QString(); }
QDateTime ResourceFileEngine::fileTime(FileTime) const { return QDateTime(); }
qint64 ResourceFileEngine::write(const char*, qint64) { return -1; }
QAbstractFileEngine::Iterator* ResourceFileEngine::endEntryList() { return nullptr; }

QAbstractFileEngine::FileFlags ResourceFileEngine::fileFlags(FileFlags type) const
{
    Q_D(const ResourceFileEngine);
    FileFlags flags;
    if (!d->resource.isValid())
        return flags;
    if (type & PermsMask)
        flags |= ReadOwnerPerm | ReadUserPerm | ReadGroupPerm | ReadOtherPerm;
    if (type & TypesMask)
        flags |= d->resource.isDir() ? DirectoryType : FileType;
    if (type & FlagsMask)
        flags |= ExistsFlag;
    return flags;
}

QString ResourceFileEngine::fileName(FileName file) const
{
    Q_D(const ResourceFileEngine);
    const QString name = d->resource.fileName();
    switch (file) {
    case BaseName:
        return name.mid(name.lastIndexOf(QLatin1Char('/')) + 1);
    case PathName:
        return BeforeLastSlash(name, name);
    case AbsolutePathName:
        return BeforeLastSlash(d->resource.absoluteFilePath(), name);
    case CanonicalName:
        return d->resource.absoluteFilePath();
    case CanonicalPathName: {
        const QString absolute = d->resource.absoluteFilePath();
        return BeforeLastSlash(absolute, absolute);
    }
    default:
        return name;
    }
}

void ResourceFileEngine::setFileName(const QString& file)
{
    Q_D(ResourceFileEngine);
    d->resource.setFileName(file);
}

QAbstractFileEngine::Iterator* ResourceFileEngine::beginEntryList(QDir::Filters filters,
                                                                  const QStringList& name_filters)
{
    return new ResourceFileEngineIterator(filters, name_filters);
}

qint64 ResourceFileEngine::read(char* data, qint64 maxlen)
{
    Q_D(ResourceFileEngine);
    const qint64 length = qMin(maxlen, d->resource.size() - d->offset);
    if (length <= 0)
        return 0;
    std::memcpy(data, d->resource.data() + d->offset, size_t(length));
    d->offset += length;
    return length;
}

bool ResourceFileEngine::extension(Extension extension, const ExtensionOption* option,
                                   ExtensionReturn* output)
{
    Q_D(ResourceFileEngine);
    if (extension == UnMapExtension)
        return true;
    if (extension != MapExtension || !option || !output)
        return false;
    const auto* map = static_cast<const MapExtensionOption*>(option);
    auto* result = static_cast<MapExtensionReturn*>(output);
    result->address = nullptr;
    if (map->offset < 0 || map->size <= 0 || !d->resource.isValid()
        || map->offset + map->size > d->resource.size()) {
        setError(QFile::UnspecifiedError, QString());
        return false;
    }
    result->address = const_cast<uchar*>(d->resource.data()) + map->offset;
    return true;
}

bool ResourceFileEngine::supportsExtension(Extension extension) const
{
    return extension == MapExtension || extension == UnMapExtension;
}

// ---------------------------------------------------------------------------------------------
// ResourceFileEngineIterator

ResourceFileEngineIterator::ResourceFileEngineIterator(QDir::Filters filters,
                                                       const QStringList& name_filters)
    : QAbstractFileEngineIterator(filters, name_filters)
{
}

ResourceFileEngineIterator::~ResourceFileEngineIterator() = default;

bool ResourceFileEngineIterator::hasNext() const
{
    if (index_ == -1) {
        const ResourceVortMobile resource(path());
        if (!resource.isValid())
            return false;
        entries_ = resource.children();
        index_ = 0;
    }
    return index_ < entries_.size();
}

QString ResourceFileEngineIterator::next()
{
    if (!hasNext())
        return QString();
    ++index_;
    return currentFilePath();
}

QString ResourceFileEngineIterator::currentFileName() const
{
    if (index_ <= 0 || index_ > entries_.size())
        return QString();
    return entries_.at(index_ - 1);
}

// ---------------------------------------------------------------------------------------------
// ResourceFileEngineHandler

ResourceFileEngineHandler& ResourceFileEngineHandler::instance()
{
    // Never destroyed: Qt may still ask for engines while the process exits.
    static ResourceFileEngineHandler* handler = new ResourceFileEngineHandler;
    return *handler;
}

ResourceFileEngineHandler::~ResourceFileEngineHandler() = default;

QAbstractFileEngine* ResourceFileEngineHandler::create(const QString& file_name) const
{
    if (file_name.isEmpty() || !file_name.startsWith(QLatin1String("vortmobile:"), Qt::CaseInsensitive))
        return nullptr;
    return new ResourceFileEngine(file_name);
}

} // namespace Resources
