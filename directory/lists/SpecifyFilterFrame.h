#pragma once

#include "directory/navigation/DirectoryScreens.h"
#include "system/jobs/Job.h"
#include "ui/framework/ScreenFrame.h"

#include <boost/optional.hpp>
#include <boost/shared_ptr.hpp>

namespace Core {
class FiltersWrapper;
}

namespace Directory {

class ISpecifyFilterWidget;

// The screen on which the user refines the shown list: its filters (shared with the list) and
// its sort order. The list reads the outcome back from the Result of this screen's context when
// it becomes active again, however the screen was left. A wrapper without a filter list gets it
// built on the global thread pool while the screen shows "Loading filters...". GUI thread only.
class SpecifyFilterFrame : public System::ScreenFrame
{
    Q_OBJECT

public:
    // What a list hands to the screen and reads back.
    struct Result
    {
        boost::shared_ptr<Core::FiltersWrapper> filters;
        SortOrder sortOrder;
        boost::optional<bool> distanceSortAllowed;
    };
    // The frame context's record: one Result shared by everybody who reads the context.
    struct InternalData : public System::IFrameInternalData
    {
        boost::shared_ptr<Result> result;
    };
    // The loading job's result: nothing; the job builds the wrapper's filter list.
    struct LoadingResult
    {
    };

    SpecifyFilterFrame();
    ~SpecifyFilterFrame() override;

    void Register() override;
    System::UIString GetCaption() override;
    System::UIString GetConfirmButtonText() override;
    System::AnimationSettings GetAnimationSettings() override;
    QGraphicsWidget* GetWidget() override;
    // The confirm button: the widget applies the choice, unless the filters still load. Handled
    // in every case.
    bool OnBack() override;

    // Opens the screen for a list with a copy of `result`.
    void Show(const Result& result);
    // The Result of the current context; null without a context or when the context holds none.
    boost::shared_ptr<Result> GetResult() const;
    // The fields of the current Result; empty and the default order without one, and the
    // setters then change nothing.
    boost::shared_ptr<Core::FiltersWrapper> GetFilters() const;
    void SetFilters(const boost::shared_ptr<Core::FiltersWrapper>& filters);
    SortOrder GetSortOrder() const;
    void SetSortOrder(const SortOrder& order);
    // Back to the list.
    void GoBack();

    bool IsLoading() const { return loading_; }
    ISpecifyFilterWidget* Widget() const { return widget_; }

    // The job's work: builds the wrapper's filter list when a loaded result is stored in it.
    static bool LoadFilters(int id, const bool& cancel, boost::shared_ptr<LoadingResult>& result,
                            const boost::shared_ptr<Core::FiltersWrapper>& filters);

public slots:
    void OnFilterToggled(const QString& filterId, const QString& switchId, bool on);
    void OnLoadingFinished(int id);

protected:
    void OnShowing(const System::SwitchFrameContextPtr& record) override;
    void OnShown(const System::SwitchFrameContextPtr& record) override;
    void OnHidden(const System::SwitchFrameContextPtr& record) override;
    void PassLocalData(System::IFrameContextContainer<System::IFrameLocalData>& from,
                       System::IFrameContextContainer<System::IFrameLocalData>& to) override;

private:
    // Hands the widget a copy of the Result and whether sorting by distance is offered.
    void ShowFilters();

    ISpecifyFilterWidget* widget_ = nullptr; // owned through its graphics widget, for one visit
    System::ThreadJobImpl<System::JobImplQt, boost::shared_ptr<LoadingResult>> job_;
    bool loading_ = false;
};

} // namespace Directory
