#include "directory/lists/SpecifyFilterWidget.h"

#include "directory/lists/FrameSupport.h"

#include "cartography/screen/CurrentLocationPoint.h"
#include "location/position/ILocationService.h"
#include "location/position/Magic.h"
#include "system/registry/Resolve.h"
#include "ui/location/IDetermineLocDlg.h"
#include "ui/manager/GlassDlg.h"
#include "ui/toolkit/primitives/GraphicsTextPrimitive.h"
#include "ui/toolkit/buttons/GraphicsRadioButton.h"

#include <QObject>

QZ_WIDGET_FACTORY_ITEM(Directory::ISpecifyFilterWidget, Directory::SpecifyFilterWidget, Directory::SpecifyFilterFrame);

namespace Directory {

namespace {

QObject* DetermineLocationDialog()
{
    return dynamic_cast<QObject*>(Resolve<Location::IDetermineLocDlg>().get());
}

} // namespace

SpecifyFilterWidget::SpecifyFilterWidget(SpecifyFilterFrame* frame)
    : GraphicsListWidget(nullptr, Qt::Vertical, Qt::AlignTop), frame_(frame)
{
    ApplyTheme();
}

void SpecifyFilterWidget::ShowLoading()
{
    if (loading_ == nullptr)
        loading_ = new GlassDlgWidget(System::UIString("SpecifyFilterWidget", "Loading filters..."),
                                      QStringLiteral("Loading"), QString());
    loading_->setVisible(true);
    loading_->setParentItem(this);
    loading_->setGeometry(0, 0, static_cast<int>(size().width()), static_cast<int>(size().height() / 2));
}

void SpecifyFilterWidget::HideLoading()
{
    if (loading_ == nullptr)
        return;
    loading_->setVisible(false);
    loading_->deleteLater();
    loading_ = nullptr;
}

void SpecifyFilterWidget::ClearContent()
{
    Clear();
    byName_ = nullptr;
    byRange_ = nullptr;
}

void SpecifyFilterWidget::Fill(const Content& content)
{
    ClearContent();
    AddSortingSection(content);
    AddFiltersSection(content);
}

void SpecifyFilterWidget::AddSortingSection(const Content& content)
{
    AddItem(new GraphicsTextPrimitive(QStringLiteral("filter_widget_text"), System::UIString("SpecifyFilterWidget", "Sorting"),
                                      CentredWrappedText),
            0);
    byName_ = new GraphicsRadioButton(QStringLiteral("sort_type"), System::UIString("SpecifyFilterWidget", "Sort by name A-Z"),
                                      CentredWrappedText);
    connect(byName_.data(), SIGNAL(SignalClicked()), this, SLOT(OnByCaptionClicked()));
    AddItem(byName_, 0);
    if (content.distanceSortAllowed) {
        byRange_ = new GraphicsRadioButton(QStringLiteral("sort_type"), System::UIString("SpecifyFilterWidget", "Sort by range"),
                                           CentredWrappedText);
        connect(byRange_.data(), SIGNAL(SignalClicked()), this, SLOT(OnByRangeClicked()));
        AddItem(byRange_, 0);
    }
    if (!content.result || content.result->sortOrder.defaultOrder != 0)
        return;
    if (content.result->sortOrder.type == 1)
        byName_->setChecked(true);
    else if (content.result->sortOrder.type == 2 && byRange_)
        byRange_->setChecked(true);
}

void SpecifyFilterWidget::AddFiltersSection(const Content& content)
{
    panelFilters_.reset();
    if (!content.result)
        return;
    AddItem(new GraphicsTextPrimitive(QStringLiteral("filter_widget_text"), System::UIString("SpecifyFilterWidget", "Filters"),
                                      CentredWrappedText),
            0);
    panelFilters_ = content.result->filters;
}

void SpecifyFilterWidget::OnByCaptionClicked()
{
    if (frame_ != nullptr)
        frame_->SetSortOrder({1, 1, 0});
    if (byName_)
        byName_->setChecked(true);
}

void SpecifyFilterWidget::OnByRangeClicked()
{
    if (!Cartography::HasPosition()) {
        if (const auto service = Resolve<Location::ILocationService>())
            service->Start();
    }
    if (frame_ != nullptr)
        frame_->SetSortOrder({2, 1, 0});
    if (byRange_)
        byRange_->setChecked(true);
}

void SpecifyFilterWidget::Apply()
{
    if (frame_ == nullptr)
        return;
    if (frame_->GetSortOrder().type != 2 || Cartography::HasPosition()) {
        StoreFiltersAndReturn();
        return;
    }
    const auto dialog = Resolve<Location::IDetermineLocDlg>();
    if (!dialog) {
        StoreFiltersAndReturn();
        return;
    }
    if (QObject* object = DetermineLocationDialog())
        connect(object, SIGNAL(SignalClosed(bool, int)), this, SLOT(OnDetermineLocation(bool)), Qt::UniqueConnection);
    const Location::Magic& magic = Location::Magic::instance();
    dialog->Start(System::UIString("DetermineLocDlg", "Positioning"), magic.goodAccuracyMeters,
                  magic.determineLocationTimeoutSec, Location::LocationDependentActionPtr());
}

void SpecifyFilterWidget::OnDetermineLocation(bool ok)
{
    if (QObject* object = DetermineLocationDialog())
        disconnect(object, SIGNAL(SignalClosed(bool, int)), this, SLOT(OnDetermineLocation(bool)));
    if (ok && Cartography::MakeCurrentLocationPoint(Location::Magic::instance().goodAccuracyMeters)) {
        StoreFiltersAndReturn();
        return;
    }
    if (frame_ != nullptr)
        frame_->SetSortOrder(SortOrder());
    if (byRange_)
        byRange_->ClearGroupSelection();
}

void SpecifyFilterWidget::StoreFiltersAndReturn()
{
    if (frame_ == nullptr)
        return;
    if (panelFilters_)
        frame_->SetFilters(panelFilters_);
    frame_->GoBack();
}

} // namespace Directory
