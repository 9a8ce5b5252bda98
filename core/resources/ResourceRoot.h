#pragma once

#include <QAtomicInt>
#include <QByteArray>
#include <QLocale>
#include <QString>
#include <QStringList>

namespace Resources {

// The string hash that names in a resource tree are sorted by (the classic Qt 4 string hash over
// UTF-16 code units). Its values fit in 28 bits.
uint ResourceNameHash(const QString& name);
uint ResourceNameHash(const QChar* name, int length);

// The root of one in-memory resource tree in the resource-collection layout, version 1.
// Reference counted: the registered list holds one reference, every handle that found the root
// another; the root deletes itself when the last one is released. Lookups are read-only and may
// run on any thread (callers hold ResourceMutex()). Every offset, count and index read from the
// tree is checked against the sections in memory: a node outside them is "not found" (-1).
class ResourceRoot
{
public:
    enum Flags { Compressed = 0x01, Directory = 0x02 };

    ResourceRoot() = default;
    virtual ~ResourceRoot() = default;
    ResourceRoot(const ResourceRoot&) = delete;
    ResourceRoot& operator=(const ResourceRoot&) = delete;

    // Every tree is mounted at the top of the scheme.
    virtual QString mappingRoot() const { return QString(); }
    virtual int type() const { return 0; }
    // The payload stored at `offset` of the payload section; empty when it cannot be read.
    virtual QByteArray readData(quint32 offset) const = 0;

    // Index of the node of a cleaned absolute path for `locale`, or -1.
    int findNode(const QString& path, const QLocale& locale = QLocale()) const;
    // Flags of a node; 0 for -1 or a node outside the tree.
    int flags(int node) const;
    // The stored payload of a file node, still compressed when flags() says so; empty otherwise.
    QByteArray data(int node) const;
    // Names of the children of a directory node in tree order; empty for a file or -1.
    QStringList children(int node) const;

    void ref() { ref_.ref(); }
    // Drops one reference; deletes the root and returns true when it was the last.
    bool deref();

    // Whether every node's name, children and payload offset lie inside the sections, every name
    // names an entry of its own (not empty, ".", ".." or holding "/") and no directory lists
    // itself or a directory that contains it.
    bool isWellFormed(QString* problem) const;

protected:
    // Points the root at its sections; the memory stays owned by the caller (the derived root).
    void setSections(const uchar* tree, quint32 tree_size, const uchar* names, quint32 names_size,
                     quint32 payload_size);

private:
    bool validNode(int node) const { return node >= 0 && node < node_count_; }
    const uchar* nodeAt(int node) const { return tree_ + 14 * node; }
    bool nameRange(int node, quint32* offset, quint16* length) const;
    QString name(int node) const;
    uint hash(int node) const;
    bool childRange(int node, quint32* count, quint32* first) const;
    // No directory reachable from the root lists itself or a directory that contains it.
    bool hasNoCycles(QString* problem) const;
    int findChild(quint32 first, quint32 count, const QStringRef& segment, bool last,
                  const QLocale& locale) const;

    const uchar* tree_ = nullptr;   // node 0
    const uchar* names_ = nullptr;  // names section
    quint32 names_size_ = 0;
    quint32 payload_size_ = 0;
    int node_count_ = 0;
    QAtomicInt ref_;
};

// A resource tree read from a resource file. Only the names and tree sections stay in memory;
// payloads are read from the file on demand, each read with its own file object.
class FileResourceRoot : public ResourceRoot
{
public:
    explicit FileResourceRoot(const QString& mapping_root);

    int type() const override { return 1; }
    QByteArray readData(quint32 offset) const override;

    // Reads and checks the header, names and tree of `file`. False with `problem` set when the
    // file is missing, short, of another kind or version, or its offsets do not fit the file.
    bool registerSelf(const QString& file, QString* problem);

    QString mappingRootPath() const { return mapping_root_; }
    QString fileName() const { return file_name_; }

private:
    QString mapping_root_;
    QByteArray buffer_;  // names offset .. end of file
    qint32 tree_offset_ = 0;
    qint32 names_offset_ = 0;
    qint32 payload_offset_ = 0;
    QString file_name_;
};

} // namespace Resources
