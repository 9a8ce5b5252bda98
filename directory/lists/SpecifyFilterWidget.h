#pragma once

#include "directory/lists/SpecifyFilterFrame.h"
#include "ui/framework/WidgetFactory.h"
#include "ui/toolkit/lists/GraphicsListBaseWidget.h"
#include "ui/toolkit/buttons/GraphicsRadioButton.h"

#include <QPointer>

class GlassDlgWidget;

namespace Directory {

// The specify-filter screen's widget. GUI thread only.
class ISpecifyFilterWidget
{
public:
    // A copy of the frame's Result (its filters are the list's wrapper) and whether sorting by
    // distance is offered.
    struct Content
    {
        boost::shared_ptr<SpecifyFilterFrame::Result> result;
        bool distanceSortAllowed = false;
    };

    virtual ~ISpecifyFilterWidget() = default;
    virtual QGraphicsWidget* GetWidget() = 0;
    virtual void ShowLoading() = 0;
    virtual void HideLoading() = 0;
    // Builds the sorting and the filters sections anew.
    virtual void Fill(const Content& content) = 0;
    // The confirm step: back to the list, once a distance sort has a position.
    virtual void Apply() = 0;
    virtual void Leave() {}
};

// The sorting section ("Sort by name A-Z", "Sort by range" when offered) and the filters of the
// list's wrapper. A sort choice is written into the frame's Result at once; confirming a sort by
// distance without a position asks for one first.
class SpecifyFilterWidget : public GraphicsListWidget,
                            public ISpecifyFilterWidget,
                            public WidgetFactoryItem<ISpecifyFilterWidget, SpecifyFilterWidget, SpecifyFilterFrame>
{
    Q_OBJECT

public:
    explicit SpecifyFilterWidget(SpecifyFilterFrame* frame);

    QGraphicsWidget* GetWidget() override { return this; }
    void ShowLoading() override;
    void HideLoading() override;
    void Fill(const Content& content) override;
    void Apply() override;

    GraphicsRadioButton* ByNameButton() const { return byName_; }
    GraphicsRadioButton* ByRangeButton() const { return byRange_; }
    GlassDlgWidget* LoadingPanel() const { return loading_; }
    // The wrapper whose filters the section shows; empty before Fill.
    boost::shared_ptr<Core::FiltersWrapper> PanelFilters() const { return panelFilters_; }

signals:
    void SignalFilterToggled(const QString& filterId, const QString& switchId, bool on);

public slots:
    void OnByCaptionClicked();
    void OnByRangeClicked();
    void OnDetermineLocation(bool ok);

private:
    void ClearContent();
    void AddSortingSection(const Content& content);
    void AddFiltersSection(const Content& content);
    void StoreFiltersAndReturn();

    SpecifyFilterFrame* const frame_;
    QPointer<GraphicsRadioButton> byName_;
    QPointer<GraphicsRadioButton> byRange_;
    GlassDlgWidget* loading_ = nullptr;
    // The filter panel of this wrapper is the toolkit's; the section keeps the wrapper.
    boost::shared_ptr<Core::FiltersWrapper> panelFilters_;
};

} // namespace Directory
