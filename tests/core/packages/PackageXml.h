#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

namespace TestSupport {

// A package description fixture from tests/core/fixtures/packages ("city.xml": a complete
// city package in format "3" with two languages, primary and secondary settlements and map
// bounds given with the corners swapped). Empty when the file is missing.
inline QByteArray PackageXml(const char* name = "city.xml")
{
    QFile file(QStringLiteral(QZ_TEST_SOURCE_DIR "/tests/core/fixtures/packages/") + QLatin1String(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace TestSupport
