#include "tests/core/resources/ResourcePacker.h"

#include <QFile>
#include <QMap>
#include <QProcess>

namespace TestSupport {

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString ResourcePacker::WriteRaw(const QString& name, const QByteArray& bytes)
{
    const QString path = dir_.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        return QString();
    return path;
}

QString ResourcePacker::Pack(const QVector<Entry>& entries, const QString& name)
{
    QMap<QString, QString> by_lang;  // lang -> <file> lines
    for (const Entry& entry : entries) {
        const QString source = WriteRaw(QStringLiteral("src%1").arg(next_++), entry.content);
        by_lang[entry.lang] += QStringLiteral("<file alias=\"%1\">%2</file>\n").arg(entry.path, source);
    }
    QByteArray qrc = "<RCC>\n";
    for (auto it = by_lang.cbegin(); it != by_lang.cend(); ++it) {
        const QString lang = it.key().isEmpty() ? QString() : QStringLiteral(" lang=\"%1\"").arg(it.key());
        qrc += QStringLiteral("<qresource prefix=\"/\"%1>\n%2</qresource>\n").arg(lang, it.value()).toUtf8();
    }
    qrc += "</RCC>\n";
    const QString qrc_path = WriteRaw(name + QStringLiteral(".qrc"), qrc);
    const QString output = dir_.filePath(name);
    QProcess rcc;
    rcc.start(QStringLiteral(QZ_TEST_RCC),
              {QStringLiteral("--binary"), QStringLiteral("--format-version"), QStringLiteral("1"),
               QStringLiteral("--compress-algo"), QStringLiteral("zlib"), QStringLiteral("-o"),
               output, qrc_path});
    if (!rcc.waitForFinished(60000) || rcc.exitStatus() != QProcess::NormalExit || rcc.exitCode() != 0)
        return QString();
    return output;
}

} // namespace TestSupport
