#include "tests/support/TempHome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace TestSupport {

TempHome::TempHome()
    : old_home_(qgetenv("HOME"))
    , old_config_(qgetenv("XDG_CONFIG_HOME"))
{
    qputenv("HOME", dir_.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", dir_.filePath(".config").toLocal8Bit());
}

TempHome::~TempHome()
{
    qputenv("HOME", old_home_);
    qputenv("XDG_CONFIG_HOME", old_config_);
}

QString TempHome::Write(const QString& relative, const QByteArray& content) const
{
    const QString path = dir_.filePath(relative);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(content);
    return path;
}

} // namespace TestSupport
