#pragma once

#include "core/resources/ResourceVortMobile.h"

#include <QtCore/private/qabstractfileengine_p.h>

namespace Resources {

class ResourceFileEnginePrivate;

// Serves entries of the registered resource trees to QFile, QFileInfo and QDir under the scheme
// "vortmobile:": read-only, mappable, listable. Nothing is read until a question needs it; the
// contents are kept for the engine's life. Used by the thread of the file object that owns it.
class ResourceFileEngine : public QAbstractFileEngine
{
public:
    explicit ResourceFileEngine(const QString& file);
    ~ResourceFileEngine() override;

    bool open(QIODevice::OpenMode mode) override;
    bool close() override;
    bool flush() override;
    qint64 size() const override;
    qint64 pos() const override;
    bool seek(qint64 pos) override;
    bool isSequential() const override;
    bool remove() override;
    bool copy(const QString& new_name) override;
    bool rename(const QString& new_name) override;
    bool link(const QString& new_name) override;
    bool mkdir(const QString& dir_name, bool create_parents) const override;
    bool rmdir(const QString& dir_name, bool recurse_parents) const override;
    bool setSize(qint64 size) override;
    bool caseSensitive() const override;
    bool isRelativePath() const override;
    FileFlags fileFlags(FileFlags type = FileInfoAll) const override;
    bool setPermissions(uint perms) override;
    QString fileName(FileName file = DefaultName) const override;
    uint ownerId(FileOwner owner) const override;
    QString owner(FileOwner owner) const override;
    QDateTime fileTime(FileTime time) const override;
    void setFileName(const QString& file) override;
    Iterator* beginEntryList(QDir::Filters filters, const QStringList& name_filters) override;
    Iterator* endEntryList() override;
    qint64 read(char* data, qint64 maxlen) override;
    qint64 write(const char* data, qint64 len) override;
    bool extension(Extension extension, const ExtensionOption* option = nullptr,
                   ExtensionReturn* output = nullptr) override;
    bool supportsExtension(Extension extension) const override;

    // Whether the read position is at the end (always, for an entry that does not exist).
    virtual bool atEnd() const;

private:
    Q_DECLARE_PRIVATE(ResourceFileEngine)
};

// Lists the children of one resource directory for QDir; QDir filters and sorts.
class ResourceFileEngineIterator : public QAbstractFileEngineIterator
{
public:
    ResourceFileEngineIterator(QDir::Filters filters, const QStringList& name_filters);
    ~ResourceFileEngineIterator() override;

    QString next() override;
    bool hasNext() const override;
    QString currentFileName() const override;

private:
    mutable QStringList entries_;
    mutable int index_ = -1;
};

// Claims every path that begins with "vortmobile:" (any case). One instance for the process,
// created on first use (and at static initialisation); stateless, so safe from any thread.
class ResourceFileEngineHandler : public QAbstractFileEngineHandler
{
public:
    static ResourceFileEngineHandler& instance();

    ~ResourceFileEngineHandler() override;
    QAbstractFileEngine* create(const QString& file_name) const override;

private:
    ResourceFileEngineHandler() = default;
};

} // namespace Resources
