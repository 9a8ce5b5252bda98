// Feeds arbitrary bytes to the resource file reader as a registered resource file and walks
// whatever tree it accepts, reading every entry directly and through the file engine.
#include "core/resources/ResourceFile.h"
#include "system/logging/Logger.h"
#include "tests/core/resources/ResourceWalker.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

namespace {

void Silent(QtMsgType, const QMessageLogContext&, const QString&) {}

System::LoggerSettings QuietLogger()
{
    System::LoggerSettings settings;
    settings.level = 0;  // refusals are expected here by the thousand
    return settings;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    qInstallMessageHandler(Silent);
    System::Logger::SetSettingsSource(QuietLogger);
    System::Logger::Instance().ApplyConfiguredLevel();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("input.qzres"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        file.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    if (!Resources::RegisterResource(path, QString()))
        return 0;
    TestSupport::WalkResourceTree(QStringLiteral("vortmobile:/"), 500);
    const QStringList top = QDir(QStringLiteral("vortmobile:/")).entryList(QDir::AllEntries);
    for (const QString& name : top.mid(0, 8)) {
        QFile entry(QStringLiteral("vortmobile:/") + name);
        if (entry.open(QIODevice::ReadOnly))
            entry.readAll();
    }
    if (!Resources::UnregisterResource(dir.filePath(QStringLiteral("input.qzres")), QString()))
        __builtin_trap();  // the walk must have released every reference
    return 0;
}
