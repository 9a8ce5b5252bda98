#pragma once

namespace Statistics {

// Keeps, in the settings, the city packages present during this month and the last list of the
// previous month. Found through the component registry; callable from any thread.
class IPackagesListKeeper
{
public:
    virtual ~IPackagesListKeeper() = default;
    // Told after a city data file was deleted: forms the lists again from the files present now.
    virtual void OnDataFileRemoved() = 0;
};

} // namespace Statistics
