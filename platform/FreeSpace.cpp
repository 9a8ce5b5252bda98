#include "platform/FreeSpace.h"

#include <QFile>

#include <sys/statvfs.h>

namespace Platform {

quint64 FreeSpaceReal::Available(const QString& path) const
{
    struct statvfs info {};
    if (statvfs(QFile::encodeName(path).constData(), &info) != 0)
        return 0;
    if (info.f_flag & ST_RDONLY)
        return 0;
    return static_cast<quint64>(info.f_bavail) * static_cast<quint64>(info.f_bsize);
}

} // namespace Platform
