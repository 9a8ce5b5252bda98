#include "app/screens/CityOpeningFrame.h"

#include "core/common/IDataFile.h"
#include "core/common/IDataLoaderOnCityOpen.h"
#include "system/logging/Logger.h"
#include "system/registry/Resolve.h"
#include "ui/framework/IScreenManager.h"
#include "ui/framework/WidgetFactory.h"

#include <exception>

namespace {

boost::shared_ptr<VortData::vort_data_file> OpenCity()
{
    const auto dataFile = Resolve<Core::IDataFile>();
    return dataFile ? dataFile->GetDataFile() : boost::shared_ptr<VortData::vort_data_file>();
}

int ComponentIdOf(const boost::shared_ptr<Core::IDataLoaderOnCityOpen>& loader)
{
    const auto* component = dynamic_cast<const System::IQZComponent*>(loader.get());
    return component ? component->GetId() : 0;
}

} // namespace

bool CityOpeningJob::FailedLoaders::Contains(int componentId)
{
    const auto city = OpenCity();
    std::lock_guard<std::mutex> lock(mutex_);
    if (ids_.empty())
        return false;
    if (!city || city != city_.lock()) {
        ids_.clear();
        return false;
    }
    return ids_.count(componentId) != 0;
}

void CityOpeningJob::FailedLoaders::Add(int componentId)
{
    const auto city = OpenCity();
    std::lock_guard<std::mutex> lock(mutex_);
    if (city != city_.lock())
        ids_.clear();
    city_ = city;
    ids_.insert(componentId);
}

bool CityOpeningJob::NeedsOpening()
{
    for (const auto& loader : ResolveList<Core::IDataLoaderOnCityOpen>())
        if (!failed_->Contains(ComponentIdOf(loader)) && loader->NeedLoad())
            return true;
    return false;
}

void CityOpeningJob::Start(std::function<void()> finished)
{
    finished_ = std::move(finished);
    const boost::shared_ptr<FailedLoaders> failed = failed_;
    jobId_ = job_.Start(
        [failed](int, const bool& cancel, OpeningDataFilesResult&) { return OpeningWorker(failed, cancel); }, this,
        SLOT(OnOpeningJobFinished(int)));
}

bool CityOpeningJob::OpeningWorker(const boost::shared_ptr<FailedLoaders>& failed, const bool& cancel)
{
    const auto loaders = ResolveList<Core::IDataLoaderOnCityOpen>();
    for (const auto& loader : loaders) {
        const int id = ComponentIdOf(loader);
        if (!failed->Contains(id)) {
            QString error;
            try {
                if (loader->NeedLoad()) {
                    loader->Load();
                    if (loader->NeedLoad())
                        error = QStringLiteral("still needs loading after its load");
                }
            } catch (const std::exception& e) {
                error = QString::fromLocal8Bit(e.what());
            } catch (...) {
                error = QStringLiteral("unknown exception");
            }
            if (!error.isEmpty()) {
                QZ_LOG(1, "CityOpeningJob",
                       QStringLiteral("City data loader %1 failed: %2; the city opens without it").arg(id).arg(error));
                failed->Add(id);
            }
        }
        if (cancel)
            return false;
    }
    return true;
}

void CityOpeningJob::OnOpeningJobFinished(int)
{
    if (finished_)
        finished_();
}

CityOpeningFrame::CityOpeningFrame()
    : ScreenFrame("CityOpeningFrame")
{
}

CityOpeningFrame::~CityOpeningFrame()
{
    delete item_.data();
}

void CityOpeningFrame::Register()
{
    ScreenFrame::Register();
    System::ComponentPrivate::RegisterInterface<ICityOpeningFrame>(this);
    RegisterNames("out_of_history");
}

System::UIString CityOpeningFrame::GetCaption()
{
    const auto dataFile = Resolve<Core::IDataFile>();
    return System::UIString(dataFile ? dataFile->GetDataFileName() : QString());
}

System::AnimationSettings CityOpeningFrame::GetAnimationSettings()
{
    System::AnimationSettings settings;
    settings.contextMenu = 2;
    settings.confirmButton = 2;
    settings.menuButton = 0;
    settings.option10 = 1;
    return settings;
}

void CityOpeningFrame::OnShown(const System::SwitchFrameContextPtr&)
{
    job_.Start([this] { OnCityOpenFinished(); });
}

QGraphicsWidget* CityOpeningFrame::GetWidget()
{
    if (!item_)
        widget_ = nullptr;   // its scene has deleted it
    if (!widget_) {
        widget_ = WFPrivate::WidgetFactoryInfo<ICityOpeningWidget, CityOpeningFrame>::Create(this);
        item_ = widget_ ? widget_->GetGraphicsWidget() : nullptr;
    }
    return widget_ ? widget_->GetGraphicsWidget() : nullptr;
}

void CityOpeningFrame::Show()
{
    const auto self = System::ResolveById<System::IScreenFrame>(GetId());
    const auto manager = Resolve<System::IScreenManager>();
    if (self && manager)
        manager->ShowScreenFrame(self, System::IFrameContextPtr(), 1, QVariant());
}

void CityOpeningFrame::OnCityOpenFinished()
{
    if (const auto manager = Resolve<System::IScreenManager>())
        manager->ShowMainMenu(false);
}
