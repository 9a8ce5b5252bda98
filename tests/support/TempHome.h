#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace TestSupport {

// A temporary home directory for one test: HOME and XDG_CONFIG_HOME point into it while
// the object lives, and the previous values come back when it is destroyed.
class TempHome
{
public:
    TempHome();
    ~TempHome();

    QString Path() const { return dir_.path(); }
    // Absolute path of a file or folder below the temporary home.
    QString File(const QString& relative) const { return dir_.filePath(relative); }
    // Writes a file below the home (folders are created); returns its absolute path.
    QString Write(const QString& relative, const QByteArray& content) const;

private:
    QTemporaryDir dir_;
    QByteArray old_home_;
    QByteArray old_config_;
};

} // namespace TestSupport
