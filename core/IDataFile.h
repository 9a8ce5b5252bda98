#pragma once

#include <QList>
#include <QString>

#include <boost/shared_ptr.hpp>

#include <functional>

namespace VortData {
class vort_data_file;
}

namespace Core {

// The memory mapping of an open city data file; keeps the file alive while held.
class IMemoryMappedDataFile
{
public:
    virtual ~IMemoryMappedDataFile() = default;
    // The mapped city data file; empty when no city data file is open.
    virtual boost::shared_ptr<VortData::vort_data_file> DataFile() = 0;
};

// The data-file component: opens, checks and names the current city data file. Found through
// the component registry; safe from any thread.
class IDataFile
{
public:
    virtual ~IDataFile() = default;

    // Checks the city data file at path; true when it may be opened. Never throws.
    virtual bool ValidateDataFile(const QString& path, bool trustUnchecked, bool marksOnly,
                                  const bool& cancel, bool remember) = 0;
    // Opens the city data file at path; answers the open state afterwards, 1 meaning a city is
    // open. A bad file leaves no city open. Never throws.
    virtual int OpenDataFile(const QString& path) = 0;
    // The open city data file's name; a null string when no city is open.
    virtual QString DataFileName() = 0;
    // The mapping of the open city data file, made on first use and kept.
    virtual boost::shared_ptr<IMemoryMappedDataFile> MappedDataFile() = 0;
};

// The lists of found city data files and packages. Found through the component registry.
class IDataFileList
{
public:
    // One found city data file or package.
    struct FileInfo
    {
        QString path;
        QString name;
        QString package;   // package identity; entries of one package share it

        // Ordering of entries: packages from the greatest identity to the least; within one
        // package by name.
        static bool PkgSort(const FileInfo& a, const FileInfo& b);
    };
    using Ordering = std::function<bool(const FileInfo&, const FileInfo&)>;

    virtual ~IDataFileList() = default;

    // Drops the cached lists; the next query rebuilds them.
    virtual void ResetLists() = 0;
    // The found entries of a kind (1: installed packages), sorted with `order`; empty when none.
    virtual QList<FileInfo> GetFiles(int kind, const Ordering& order) = 0;
};

// Status of a city data file's dates against the accepted range: 3 too new (`newestDate`
// after 2014-12-15), else 2 too old (`oldestDate` before 2013-03-15), else 1. Dates are day
// numbers counted from 30 December 1899, with a fraction.
int CheckDataFileDates(double newestDate, double oldestDate);

// Sets aside the application package at path for installation when the application exits
// (empty: none). Safe from any thread.
void SetDelayedInstallPackage(const QString& path);

} // namespace Core

// Looks at (and removes) the packages set aside in the settings group "DelayedPkgs"; true
// when a start-up installation must run. Call once at start.
bool IsStartupInstallPending();

// Hands a package set aside for installation at exit to the platform to open; true when one
// was pending. A refusal is logged. GUI thread (shut-down).
bool RunDelayedInstall();
