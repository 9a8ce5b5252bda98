#pragma once

#include <QString>
#include <QStringList>

#include <memory>

namespace Resources {

class ResourceVortMobilePrivate;

// The handle of one entry of the registered resource trees, named by a path of the scheme
// "vortmobile:" (the prefix is optional and matched in any case; the path after it must be
// absolute). The entry is looked up on the first question and its payload read and uncompressed
// on the first call to data() or size(); both are kept until setFileName() or destruction.
// Found roots stay alive while the handle refers to them. One thread at a time per handle.
// An entry that does not exist is invalid: not a directory, no data, size 0, no children.
class ResourceVortMobile
{
public:
    static const QString prefix;  // "vortmobile:"

    explicit ResourceVortMobile(const QString& file = QString());
    ~ResourceVortMobile();
    ResourceVortMobile(const ResourceVortMobile&) = delete;
    ResourceVortMobile& operator=(const ResourceVortMobile&) = delete;

    // Forgets everything looked up and names another entry.
    void setFileName(const QString& file);
    QString fileName() const;
    // The name with "vortmobile:" in front.
    QString absoluteFilePath() const;
    bool isValid() const;
    bool isDir() const;
    // The uncompressed contents (owned by the handle), or null.
    const uchar* data() const;
    qint64 size() const;
    // Entry names of a directory, first root first, each once.
    QStringList children() const;

private:
    std::unique_ptr<ResourceVortMobilePrivate> d;
};

} // namespace Resources
