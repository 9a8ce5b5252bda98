// Package description reader: any bytes must give a description or an error, never a crash.
#include "core/packages/PackageInfo.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray xml(reinterpret_cast<const char*>(data), static_cast<int>(size));
    Core::PackageInfo info;
    static_cast<Core::PackageDescription&>(info) = Core::PackageDescription(xml.constData());
    info.Matches(QStringLiteral("mo"));
    info.SettlementTitles(0, -1);
    Core::PackageInfo::CityTitle(info);
    Core::PackageInfo::IsCityPackage(info);
    Core::PackageInfo::MakeDownloadFile(Core::PackageVersion::Parse(info.fullName), info);
    return 0;
}
