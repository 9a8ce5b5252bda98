#pragma once

#include "system/jobs/Job.h"
#include "ui/framework/ICityOpeningFrame.h"
#include "ui/framework/ScreenFrame.h"

#include <QGraphicsWidget>
#include <QObject>
#include <QPointer>

#include <boost/make_shared.hpp>
#include <boost/weak_ptr.hpp>

#include <functional>
#include <mutex>
#include <set>

namespace VortData {
class vort_data_file;
}

// The "city is loading..." picture of the opening screen.
class ICityOpeningWidget
{
public:
    virtual ~ICityOpeningWidget() = default;
    virtual QGraphicsWidget* GetGraphicsWidget() = 0;
};

// Runs every component that needs to load data for the open city (Core::IDataLoaderOnCityOpen)
// as one job on the global thread pool, in registry order, and calls its finish callback on
// the GUI thread when the job has run to its end. A loader that throws, or that still needs
// loading after its Load, is logged and left out (of the job and of NeedsOpening) until another
// city is open, so the opening always ends. Starting again cancels the job held before; a
// cancelled worker stops after its current loader and reports nothing. GUI thread, except the
// worker.
class CityOpeningJob : public QObject
{
    Q_OBJECT
public:
    struct OpeningDataFilesResult
    {
    };

    CityOpeningJob() = default;

    bool NeedsOpening();
    void Start(std::function<void()> finished);
    int CurrentJobId() const { return jobId_; }

    // The loaders that failed for one city, shared by the job and its workers. Any thread.
    class FailedLoaders
    {
    public:
        // Whether the loader failed for the city open now; forgets the failures of another city.
        bool Contains(int componentId);
        void Add(int componentId);

    private:
        std::mutex mutex_;                                  // guards the two fields below
        std::set<int> ids_;                                 // component ids
        boost::weak_ptr<VortData::vort_data_file> city_;    // the city they failed for
    };

    // The worker: loads every loader that needs it, leaving out the failed ones; false when
    // cancelled.
    static bool OpeningWorker(const boost::shared_ptr<FailedLoaders>& failed, const bool& cancel);

public slots:
    void OnOpeningJobFinished(int id);

private:
    std::function<void()> finished_;
    System::ThreadJobImpl<System::JobImplQt, OpeningDataFilesResult> job_;
    int jobId_ = -1;
    boost::shared_ptr<FailedLoaders> failed_ = boost::make_shared<FailedLoaders>();
};

// The opening screen ("out_of_history"): the opened city's name over "city is loading...";
// when shown it starts the loading job and asks for the main menu at its end. Back is refused.
// GUI thread only.
class CityOpeningFrame : public System::ScreenFrame, public ICityOpeningFrame
{
    Q_OBJECT
public:
    CityOpeningFrame();
    ~CityOpeningFrame() override;

    void Register() override;
    System::UIString GetCaption() override;
    bool CanGoBack() override { return false; }
    System::AnimationSettings GetAnimationSettings() override;
    void OnShown(const System::SwitchFrameContextPtr& record) override;
    QGraphicsWidget* GetWidget() override;

    bool NeedsOpening() override { return job_.NeedsOpening(); }
    void Show() override;

    void OnCityOpenFinished();
    CityOpeningJob& Job() { return job_; }

private:
    ICityOpeningWidget* widget_ = nullptr;   // made on first use, kept with the frame
    QPointer<QGraphicsWidget> item_;          // the widget's item, deleted with the frame unless its scene was first
    CityOpeningJob job_;
};
