#pragma once

#include "core/packages/PackageDescription.h"
#include "core/common/PackageVersion.h"

#include <QMap>
#include <QString>
#include <QtGlobal>

#include <boost/shared_ptr.hpp>

namespace Core {

// A package file to download: 1 plain, 2 LZMA, 3 and 4 delta; 0 when none. Size -1: unknown.
struct PackageFile
{
    int format = 0;
    QString fileName;
    qint64 size = -1;

    // Formats 1, 2: the name starts with the version's text form and "."; 3, 4: with the text
    // form and "-from-". Case-sensitive; false for other formats.
    static bool Matches(const PackageFile& file, const PackageVersion& version);
};

// The shared record of one package (held by boost::shared_ptr): its description plus its
// state on this device. The statics name package files; paths are built only for names that
// stay inside the temporary directory.
class PackageInfo : public PackageDescription
{
public:
    // Description "No data", versions of the empty text, no path, no download file.
    PackageInfo();
    // A record without XML (the shell, city packages found on disk).
    PackageInfo(const QStringList& features, const QMap<QString, QString>& categories,
                const PackageVersion& installed, const QString& installedPath);

    // The name, and "~" + qualifier when the qualifier is not empty ("tuvoMobile~meego").
    static QString Key(const PackageVersion& version);
    // The number texts joined with ".".
    static QString NumbersText(const VersionNumbers& numbers);
    // Key, "-", numbers text, and "~" + suffix when there is one; the record of the empty
    // text prints as "-".
    static QString ToString(const PackageVersion& version);

    // Display texts, in the display language of the description.
    static QString CityTitle(const PackageInfo& info);
    static bool TitleLess(const PackageInfo& a, const PackageInfo& b);
    static QString Author(const PackageInfo& info);
    static QString Issue(const PackageInfo& info);
    static QString Description(const PackageInfo& info);
    static QMap<QString, QString> Categories(const PackageInfo& info);
    // The categories hold "VortMobileCity".
    static bool IsCityPackage(const PackageInfo& info);
    // Sets the category in every language entry.
    static void SetCategory(PackageDescription& description, const QString& id, const QString& text);

    static PackageFile MakeDownloadFile(const PackageVersion& version, const PackageInfo& info);
    static PackageFile MakeLzmaFile(const PackageVersion& version, const PackageDescription& description);
    static PackageFile MakePlainFile(const PackageVersion& version, const PackageDescription& description);
    // "<target>-from-<installed numbers>.delta.lzma".
    static QString DeltaFileName(const PackageVersion& target, const VersionNumbers& installed);

    // The temporary directory, the native separator and the name. Empty (logged) when the name
    // is not a plain file name or there is no temporary directory.
    static QString PackagePath(const QString& fileName);
    static QString DownloadPath(const PackageInfo& info);
    // PackagePath + ".kxpkgtmp": the name a file is downloaded under.
    static QString TempPath(const QString& fileName);
    static QString TempDownloadPath(const PackageInfo& info);
    // Bytes already at TempDownloadPath; 0 when there is no file.
    static qint64 DownloadedSize(const PackageInfo& info);
    static QString HashPath(const PackageInfo& info);

    // A plain file name: not empty, no "/", "\", "..", NUL, not absolute. Refusals are logged.
    static bool IsSafeFileName(const QString& name);
    // The path lies inside the city directory or the temporary directory (after resolving
    // links and ".."); false without a settings component.
    static bool IsInsidePackageDirs(const QString& path);

    PackageVersion availableVersion;
    PackageVersion installedVersion;
    // The installed file (a city data file; empty for the shell).
    QString installedPath;
    PackageFile downloadFile;
};

} // namespace Core
