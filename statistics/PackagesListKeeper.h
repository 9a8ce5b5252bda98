#pragma once

#include "statistics/IPackagesListKeeper.h"
#include "system/registry/QZComponentBase.h"

#include <QDateTime>
#include <QRecursiveMutex>

#include <functional>

namespace Statistics {

// The packages-list keeper component ("PackagesListKeeper"). Its lists live in the settings
// group "Statistics" (global scope); without a settings entry it does nothing. Any thread.
class PackagesListKeeper : public System::QZComponentBase, public IPackagesListKeeper
{
    Q_OBJECT
public:
    using Clock = std::function<QDateTime()>;

    // `now` gives the local time the lists are dated with; empty: the system clock.
    explicit PackagesListKeeper(Clock now = Clock());

    void Initialize() override {}
    void Register() override;

    void OnDataFileRemoved() override;

private:
    // Writes the packages present now as this month's list; when the stored list is of another
    // month, that list and its date become the previous month's first.
    void UpdateLists();

    QRecursiveMutex mutex_;   // guards the lists in the settings
    Clock now_;
};

} // namespace Statistics
