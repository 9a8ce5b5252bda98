#pragma once

#include "core/settings/ISettingEntry.h"
#include "core/common/PackageVersion.h"

#include <QString>

#include <boost/shared_ptr.hpp>

#include <vector>

namespace Core {

class PackageInfo;

// One package installation as the settings group "DelayedPkgs" keeps it (one child group per
// record, named by `key`). A value record.
struct PackageInstallInfo
{
    QString key;    // the settings group's name
    QString file;   // the file name the package is installed under
    QString dnl;    // the downloaded file
    QString cur;    // the installed file; empty when none
    PackageVersion package;
    int fmt = 0;    // numbered as PackageFile::format
    int size = 0;

    // Reads the record from the entry's current group: false (at once) when "file", "dnl",
    // "cur" or "fmt" is missing, else whether "size" exists.
    bool Read(const ISettingEntryPtr& entry);
    void Write(const ISettingEntryPtr& entry) const;
    // The record of a city package whose download was interrupted; false when the package is
    // not a city package, has a broken installed version, or no partial download exists.
    bool InitFromDownload(const PackageInfo& info);
};

// The file handed to the platform's installer at shut-down; empty: none. GUI thread only.
extern QString DelayedInstallPath;

// Writes the records into "DelayedPkgs", one child group each.
void SaveDelayedPackages(const std::vector<PackageInstallInfo>& records);
// Moves every record out of "DelayedPkgs" into `records` (emptied first). A record that does
// not read is dropped and its downloaded file deleted (only inside the city or temporary
// directory).
void LoadDelayedPackages(std::vector<PackageInstallInfo>& records);
// Removes every record of "DelayedPkgs"; deletes no file.
void ClearDelayedPackages();
// Renames the downloaded shell package to its file name and records it with the waiting
// records for installation at shut-down; false (nothing recorded) when the rename failed or
// the names do not stay inside the temporary directory.
bool DelayShellInstall(const boost::shared_ptr<PackageInfo>& package,
                       const std::vector<PackageInstallInfo>& records);
// The start-up step: drops a recorded shell package (deleting it when it was installed,
// setting it back as a partial download when not); true when waiting records remain for the
// installation screen. Touches files only inside the city and temporary directories.
bool ProcessDelayedPackages();

} // namespace Core

// The shut-down step: opens the recorded package with the platform (its installer); false
// when nothing was recorded. A refusal is logged. GUI thread.
bool RunDelayedInstall();
