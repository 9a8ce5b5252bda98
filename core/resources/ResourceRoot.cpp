#include "core/resources/ResourceRoot.h"

#include "system/logging/Logger.h"

#include <QFile>
#include <QFileInfo>
#include <QVector>

#include <vector>

namespace Resources {

namespace {

const int kHeaderSize = 20;
const int kNodeSize = 14;

quint16 Read16(const uchar* p) { return quint16((p[0] << 8) | p[1]); }
quint32 Read32(const uchar* p)
{
    return (quint32(p[0]) << 24) | (quint32(p[1]) << 16) | (quint32(p[2]) << 8) | quint32(p[3]);
}

} // namespace

uint ResourceNameHash(const QChar* name, int length)
{
    uint h = 0;
    for (int i = 0; i < length; ++i) {
        h = (h << 4) + name[i].unicode();
        h ^= (h & 0xf0000000) >> 23;
        h &= 0x0fffffff;
    }
    return h;
}

uint ResourceNameHash(const QString& name) { return ResourceNameHash(name.constData(), name.size()); }

// ---------------------------------------------------------------------------------------------
// ResourceRoot

void ResourceRoot::setSections(const uchar* tree, quint32 tree_size, const uchar* names,
                               quint32 names_size, quint32 payload_size)
{
    tree_ = tree;
    names_ = names;
    names_size_ = names_size;
    payload_size_ = payload_size;
    node_count_ = int(qMin<quint32>(tree_size / kNodeSize, 0x7fffffff));
}

bool ResourceRoot::deref()
{
    if (ref_.deref())
        return false;
    delete this;
    return true;
}

bool ResourceRoot::nameRange(int node, quint32* offset, quint16* length) const
{
    if (!validNode(node))
        return false;
    const quint32 at = Read32(nodeAt(node));
    if (names_size_ < 6 || at > names_size_ - 6)
        return false;
    const quint16 len = Read16(names_ + at);
    if (quint64(at) + 6 + 2 * quint64(len) > names_size_)
        return false;
    *offset = at;
    *length = len;
    return true;
}

QString ResourceRoot::name(int node) const
{
    quint32 at = 0;
    quint16 len = 0;
    if (!nameRange(node, &at, &len))
        return QString();
    QString result(len, Qt::Uninitialized);
    const uchar* p = names_ + at + 6;
    for (int i = 0; i < len; ++i)
        result[i] = QChar(Read16(p + 2 * i));
    return result;
}

uint ResourceRoot::hash(int node) const
{
    quint32 at = 0;
    quint16 len = 0;
    if (node == 0 || !nameRange(node, &at, &len))
        return 0;
    return Read32(names_ + at + 2);
}

bool ResourceRoot::childRange(int node, quint32* count, quint32* first) const
{
    if (!validNode(node) || !(Read16(nodeAt(node) + 4) & Directory))
        return false;
    *count = Read32(nodeAt(node) + 6);
    *first = Read32(nodeAt(node) + 10);
    return quint64(*first) + *count <= quint64(node_count_);
}

int ResourceRoot::flags(int node) const
{
    return validNode(node) ? Read16(nodeAt(node) + 4) : 0;
}

int ResourceRoot::findChild(quint32 first, quint32 count, const QStringRef& segment, bool last,
                            const QLocale& locale) const
{
    const int h = int(ResourceNameHash(segment.constData(), segment.size()));
    // Binary search by hash; hashes fit in 28 bits, so the signed order is the unsigned one.
    quint32 l = 0, r = count - 1, m = (l + r + 1) / 2;
    while (r != l) {
        const int mh = int(hash(int(first + m)));
        if (h == mh)
            break;
        if (h < mh)
            r = m - 1;
        else
            l = m;
        m = (l + r + 1) / 2;
    }
    if (int(hash(int(first + m))) != h)
        return -1;
    while (m > 0 && int(hash(int(first + m - 1))) == h)
        --m;

    int candidate = -1;
    for (; m < count && int(hash(int(first + m))) == h; ++m) {
        const int child = int(first + m);
        quint32 at = 0;
        quint16 len = 0;
        if (!nameRange(child, &at, &len) || len != segment.size())
            continue;
        const uchar* p = names_ + at + 6;
        bool equal = true;
        for (int i = 0; equal && i < len; ++i)
            equal = Read16(p + 2 * i) == segment.at(i).unicode();
        if (!equal)
            continue;
        const bool directory = flags(child) & Directory;
        if (!last)
            return directory ? child : -2;
        if (directory)
            return child;
        const int country = Read16(nodeAt(child) + 6);
        const int language = Read16(nodeAt(child) + 8);
        if (country == locale.country() && language == locale.language())
            return child;
        if (country == QLocale::AnyCountry && language == locale.language())
            candidate = child;
        else if (country == QLocale::AnyCountry && language == QLocale::C && candidate == -1)
            candidate = child;
    }
    return candidate;
}

int ResourceRoot::findNode(const QString& path, const QLocale& locale) const
{
    if (node_count_ == 0)
        return -1;
    if (path == QLatin1String("/"))
        return 0;
    quint32 count = 0, first = 0;
    if (!childRange(0, &count, &first))
        return -1;
    const QVector<QStringRef> segments = path.splitRef(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (int i = 0; i < segments.size() && count > 0; ++i) {
        const bool last = i == segments.size() - 1;
        const int child = findChild(first, count, segments.at(i), last, locale);
        if (last || child < 0)
            return child < 0 ? -1 : child;
        if (!childRange(child, &count, &first))
            return -1;
    }
    return -1;
}

QByteArray ResourceRoot::data(int node) const
{
    const int f = flags(node);
    if (!validNode(node) || (f & Directory))
        return QByteArray();
    return readData(Read32(nodeAt(node) + 10));
}

QStringList ResourceRoot::children(int node) const
{
    quint32 count = 0, first = 0;
    QStringList result;
    if (!childRange(node, &count, &first))
        return result;
    result.reserve(int(count));
    for (quint32 i = 0; i < count; ++i)
        result.append(name(int(first + i)));
    return result;
}

bool ResourceRoot::isWellFormed(QString* problem) const
{
    if (node_count_ == 0 || !(flags(0) & Directory)) {
        *problem = QStringLiteral("the tree has no root directory");
        return false;
    }
    for (int node = 0; node < node_count_; ++node) {
        quint32 at = 0, count = 0, first = 0;
        quint16 len = 0;
        if (node != 0 && !nameRange(node, &at, &len)) {
            *problem = QStringLiteral("the name of node %1 lies outside the names").arg(node);
            return false;
        }
        if (flags(node) & Directory) {
            if (!childRange(node, &count, &first)) {
                *problem = QStringLiteral("the children of node %1 lie outside the tree").arg(node);
                return false;
            }
        } else if (payload_size_ < 4 || Read32(nodeAt(node) + 10) > payload_size_ - 4) {
            *problem = QStringLiteral("the payload of node %1 lies outside the payloads").arg(node);
            return false;
        }
        // A name that a path resolves to the folder itself or its parent ("", ".", "..", "/")
        // would let a walk of the tree list one folder inside itself for ever.
        const QString own = node != 0 ? name(node) : QString();
        if (node != 0 && (own.isEmpty() || own == QLatin1String(".") || own == QLatin1String("..") ||
                          own.contains(QLatin1Char('/')))) {
            *problem = QStringLiteral("node %1 has the name \"%2\", which names no entry of its own").arg(node).arg(own);
            return false;
        }
    }
    return hasNoCycles(problem);
}

bool ResourceRoot::hasNoCycles(QString* problem) const
{
    // Depth-first from the root: a child that is a directory still being walked is an ancestor.
    enum : char { Unvisited, OnPath, Done };
    std::vector<char> state(std::size_t(node_count_), Unvisited);
    struct Frame
    {
        int node;
        quint32 next, count, first;
    };
    std::vector<Frame> path;
    quint32 count = 0, first = 0;
    childRange(0, &count, &first);
    state[0] = OnPath;
    path.push_back({0, 0, count, first});
    while (!path.empty()) {
        Frame& frame = path.back();
        if (frame.next == frame.count) {
            state[std::size_t(frame.node)] = Done;
            path.pop_back();
            continue;
        }
        const int child = int(frame.first + frame.next++);
        if (state[std::size_t(child)] == OnPath) {
            *problem = QStringLiteral("node %1 lists node %2, which contains it").arg(frame.node).arg(child);
            return false;
        }
        if (state[std::size_t(child)] == Done || !(flags(child) & Directory)) {
            state[std::size_t(child)] = Done;
            continue;
        }
        childRange(child, &count, &first);
        state[std::size_t(child)] = OnPath;
        path.push_back({child, 0, count, first});
    }
    return true;
}

// ---------------------------------------------------------------------------------------------
// FileResourceRoot

FileResourceRoot::FileResourceRoot(const QString& mapping_root)
    : mapping_root_(mapping_root)
{
}

bool FileResourceRoot::registerSelf(const QString& file, QString* problem)
{
    const QFileInfo info(file);
    if (!info.exists()) {
        *problem = QStringLiteral("no such file");
        return false;
    }
    file_name_ = info.absoluteFilePath();
    QFile in(file_name_);
    if (!in.open(QIODevice::ReadOnly)) {
        *problem = in.errorString();
        return false;
    }
    const QByteArray header = in.read(kHeaderSize);
    if (header.size() < kHeaderSize) {
        *problem = QStringLiteral("the header is short");
        return false;
    }
    const uchar* h = reinterpret_cast<const uchar*>(header.constData());
    if (h[0] != 'q' || h[1] != 'r' || h[2] != 'e' || h[3] != 's') {
        *problem = QStringLiteral("not a resource file");
        return false;
    }
    if (Read32(h + 4) != 1) {
        *problem = QStringLiteral("unsupported version %1").arg(Read32(h + 4));
        return false;
    }
    const quint32 tree = Read32(h + 8), payload = Read32(h + 12), names = Read32(h + 16);
    const qint64 size = in.size();
    // Header, payloads, names and tree, in this order, the tree running to the end of the file.
    if (payload < kHeaderSize || names < payload || tree < names || qint64(tree) > size
        || size > 0x7fffffff || (size - tree) % kNodeSize != 0) {
        *problem = QStringLiteral("the section offsets do not fit the file (truncated?)");
        return false;
    }
    tree_offset_ = qint32(tree);
    payload_offset_ = qint32(payload);
    names_offset_ = qint32(names);
    if (!in.seek(names_offset_)) {
        *problem = QStringLiteral("cannot seek to the names");
        return false;
    }
    buffer_ = in.read(size - names_offset_);
    if (buffer_.size() != size - names_offset_) {
        *problem = QStringLiteral("short read of the names and tree");
        return false;
    }
    const uchar* block = reinterpret_cast<const uchar*>(buffer_.constData());
    setSections(block + (tree - names), quint32(size - tree), block, tree - names, names - payload);
    return isWellFormed(problem);
}

QByteArray FileResourceRoot::readData(quint32 offset) const
{
    const quint32 section = quint32(names_offset_ - payload_offset_);
    if (section < 4 || offset > section - 4)
        return QByteArray();
    QFile in(file_name_);
    if (!in.open(QIODevice::ReadOnly) || !in.seek(qint64(payload_offset_) + offset))
        return QByteArray();
    const QByteArray head = in.read(4);
    if (head.size() != 4)
        return QByteArray();
    const quint32 length = Read32(reinterpret_cast<const uchar*>(head.constData()));
    if (length == 0)
        return QByteArray();
    if (length > section - offset - 4) {
        QZ_LOG(1, "readData", QStringLiteral("Resource payload at %1 of %2 runs past its section")
                                  .arg(offset).arg(file_name_));
        return QByteArray();
    }
    const QByteArray result = in.read(length);
    return result.size() == int(length) ? result : QByteArray();
}

} // namespace Resources
