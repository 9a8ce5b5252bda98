#pragma once

#include "system/jobs/Job.h"

#include <QObject>
#include <QStringList>

#include <boost/function.hpp>

// Opens a city at start-up when no last city was recorded: checks every usable data file found
// in the data-file locations in the background, then opens the first that passed, records it
// as the last city and calls `opened`. A damaged file is marked by its check and stays closed.
// GUI thread; one run per object.
class StartupCityOpener : public QObject
{
    Q_OBJECT

public:
    explicit StartupCityOpener(boost::function<void()> opened, QObject* parent = nullptr);
    // False (nothing started) when there is no data-file component or no usable file.
    bool Start();

    // Per file checked, in order: whether it passed.
    struct Result
    {
        QStringList paths;
        QList<bool> valid;
    };

private slots:
    void OnValidated(int id);

private:
    boost::function<void()> opened_;
    System::ThreadJobImpl<System::JobImplQt, Result> job_;
};
