#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <QVector>

namespace TestSupport {

// Packs small resource trees with Qt's resource compiler (layout version 1) for tests.
// Every file lives in a temporary folder owned by the packer.
class ResourcePacker
{
public:
    struct Entry
    {
        QString path;        // inside the tree, without a leading "/"
        QByteArray content;
        QString lang;        // empty: any language
    };

    // Packs the entries; returns the absolute path of the packed file, empty when rcc failed.
    QString Pack(const QVector<Entry>& entries, const QString& name = QStringLiteral("tree.qzres"));
    // Writes raw bytes as a file of the packer's folder; returns its absolute path.
    QString WriteRaw(const QString& name, const QByteArray& bytes);

private:
    QTemporaryDir dir_;
    int next_ = 0;
};

QByteArray ReadAll(const QString& path);

} // namespace TestSupport
