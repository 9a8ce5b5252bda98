#include "directory/lists/MetaRubricFrame.h"

#include "core/common/IDataFile.h"
#include "data/container/data_file_meta.h"
#include "data/container/vort_data_file.h"
#include "data/tables/directory/tbl_fil.h"
#include "data/tables/directory/tbl_rub3.h"
#include "directory/lists/FrameSupport.h"
#include "directory/manager/DirectoryManager.h"
#include "directory/objects/DirectoryServices.h"
#include "statistics/KXBusinessStat.h"
#include "system/objects/IActiveObjectFactory.h"
#include "system/registry/Resolve.h"
#include "ui/manager/ScreenButtonsGraphicsWidget.h"
#include "ui/toolkit/buttons/GraphicsAdvButtonPrimitive.h"

#include <QCoreApplication>

#include <algorithm>
#include <array>
#include <cmath>

QZ_WIDGET_FACTORY_ITEM(Directory::IMetaRubricWidget, Directory::MetaRubricWidget, Directory::MetaRubricFrame);

namespace Directory {

namespace {

const std::array<const char*, 9> metarubricKeyOrder = {"lunch", "club",        "hotel", "pharmacy", "atm",
                                                       "bank",  "gas_station", "car",   "taxi"};

int MetarubricKeyRank(const QString& key)
{
    for (std::size_t i = 0; i < metarubricKeyOrder.size(); ++i)
        if (key == QLatin1String(metarubricKeyOrder[i]))
            return static_cast<int>(i);
    return static_cast<int>(metarubricKeyOrder.size());
}

// The open city's file; null when none is open.
boost::shared_ptr<VortData::vort_data_file> OpenCityFile()
{
    const boost::shared_ptr<Core::IDataFile> component = Resolve<Core::IDataFile>();
    return component ? component->GetDataFile() : boost::shared_ptr<VortData::vort_data_file>();
}

QList<boost::shared_ptr<IMetarubric>> LoadMetarubrics()
{
    QList<boost::shared_ptr<IMetarubric>> metarubrics;
    const System::IActiveObjectFactoryPtr factory =
        System::ResolveFirstFactoryByCategory(IMetarubric::ObjectType(), std::string());
    if (!factory)
        return metarubrics;
    for (const System::IActiveObjectPtr& object : factory->ListObjects(IMetarubric::ObjectType()))
        if (auto metarubric = boost::dynamic_pointer_cast<IMetarubric>(object))
            metarubrics.append(metarubric);
    return metarubrics;
}

} // namespace

QList<boost::shared_ptr<IMetarubric>> OrderMetarubrics(QList<boost::shared_ptr<IMetarubric>> metarubrics,
                                                       double fileDate)
{
    if (!(fileDate < MetarubricOrderChangeDate))
        return metarubrics;
    std::stable_sort(metarubrics.begin(), metarubrics.end(),
                     [](const boost::shared_ptr<IMetarubric>& a, const boost::shared_ptr<IMetarubric>& b) {
                         return MetarubricKeyRank(a->GetTag()) < MetarubricKeyRank(b->GetTag());
                     });
    return metarubrics;
}

QString DirectoryStatisticsText(int organizations, int categories)
{
    return QStringLiteral("%1 %2").arg(
        QCoreApplication::translate("Locale-Plural", "%n organization(s)", nullptr, organizations),
        QCoreApplication::translate("Locale-Plural", "in %n category(es)", nullptr, categories));
}

MetarubButtonsArea::MetarubButtonsArea(QGraphicsItem* parent)
    : GraphicsListWidget(parent, Qt::Vertical, Qt::AlignCenter)
{
    ApplyTheme();
    SetAttribute(AttributeMenuScrolling, true);
}

void MetarubButtonsArea::Clear()
{
    if (grid_ == nullptr)
        return;
    // Out of the list and deleted now: its buttons point at buttons the caller replaces.
    RemoveItem(grid_);
    delete grid_;
    grid_ = nullptr;
    UpdateItemsGeometry();
}

void MetarubButtonsArea::SetButtons(const QList<boost::shared_ptr<MetaRubricButton>>& buttons)
{
    Clear();
    grid_ = new ScreenButtonsGraphicsWidget(this);
    grid_->setObjectName(QStringLiteral("Metarubrics"));
    grid_->ApplyTheme();
    grid_->SetButtonCount(buttons.size());
    for (int i = 0; i < buttons.size(); ++i) {
        auto* button = new ScreenButtonsGraphicsWidget::Button(grid_, i, buttons[i].get());
        button->resize(grid_->GetButtonSize());
    }
    AddItem(grid_, 0);
    grid_->Relayout();
    UpdateItemsGeometry();
}

MetaRubricWidget::MetaRubricWidget(MetaRubricFrame* frame) : GraphicsPanelPrimitive(Qt::Vertical), frame_(frame)
{
    buttons_area_ = new MetarubButtonsArea(this);
    AddItem(buttons_area_, StretchExpanding);
    auto* statsPanel = new GraphicsPanelPrimitive(QStringLiteral("MetaRubricWidget_stats_panel"), Qt::Horizontal, this);
    stats_button_ = new GraphicsAdvButtonPrimitive(QStringLiteral("MetaRubricWidget_stats_button"), statsPanel,
                                                   new GraphicsTextPrimitive(), StretchExpanding,
                                                   new GraphicsImagePrimitive(), StretchPreferred);
    connect(stats_button_, SIGNAL(SignalClicked()), this, SLOT(OnStatsButtonClicked()));
    statsPanel->AddItem(stats_button_, StretchExpanding);
    AddItem(statsPanel, StretchPreferred);
    ApplyTheme();
}

void MetaRubricWidget::RestoreState(boost::any& state)
{
    if (const int* offset = boost::any_cast<int>(&state))
        buttons_area_->setOffset(*offset);
    else
        buttons_area_->setOffset(buttons_area_->minimumOffset());
}

void MetaRubricWidget::SaveState(boost::any& state)
{
    state = static_cast<int>(std::trunc(static_cast<double>(buttons_area_->offset())));
}

void MetaRubricWidget::Fill()
{
    const boost::shared_ptr<VortData::vort_data_file> file = OpenCityFile();
    QList<boost::shared_ptr<IMetarubric>> metarubrics = LoadMetarubrics();
    if (file && file->meta() != nullptr)
        metarubrics = OrderMetarubrics(metarubrics, file->meta()->bd);
    QList<boost::shared_ptr<MetaRubricButton>> buttons;
    for (const boost::shared_ptr<IMetarubric>& metarubric : metarubrics)
        buttons.append(boost::make_shared<MetaRubricButton>(metarubric));
    buttons_area_->SetButtons(buttons);
    buttons_ = buttons;
    UpdateLayout();
    VortData::database* base = file ? OpenCityDatabase() : nullptr;
    if (base == nullptr)
        return;
    const VortData::tbl_rub3* rubrics = base->get_table<VortData::tbl_rub3>();
    const VortData::tbl_fil* filials = base->get_table<VortData::tbl_fil>();
    category_count_ = rubrics != nullptr ? static_cast<int>(rubrics->row_count()) : 0;
    organization_count_ = filials != nullptr ? static_cast<int>(filials->row_count()) : 0;
    SetStatisticsText();
}

void MetaRubricWidget::OnStatsButtonClicked()
{
    if (const boost::shared_ptr<DirectoryManager> manager = Resolve<DirectoryManager>())
        manager->ShowRubric0Frame();
}

void MetaRubricWidget::LanguageChanged()
{
    GraphicsPanelPrimitive::LanguageChanged();
    SetStatisticsText();
}

void MetaRubricWidget::SetStatisticsText()
{
    stats_button_->SetText(System::UIString(DirectoryStatisticsText(organization_count_, category_count_)));
}

MetaRubricFrame::MetaRubricFrame() : FilledOnceScreenFrame("MetaRubricFrame") {}

void MetaRubricFrame::Register()
{
    FilledOnceScreenFrame::Register();
    System::ComponentPrivate::RegisterInterface<MetaRubricFrame>(this);
    RegisterNames("rubrics_frame", "tabbar_directory", "frame_has_search_panel");
    System::ScreenActivatorButton::Params params;
    params.componentName = "directory";
    params.imageName = QStringLiteral("directory");
    params.orderKey = "1";
    params.groups = {"main_menu"};
    params.caption = System::UIString("MetaRubricFrame", "Directory");
    params.targetFrameId = GetId();
    AddOwnedComponent(new System::ScreenActivatorButton(params));
}

System::UIString MetaRubricFrame::GetCaption() { return System::UIString("MetaRubricFrame", "Directory"); }

System::AnimationSettings MetaRubricFrame::GetAnimationSettings()
{
    System::AnimationSettings settings;
    settings.searchPanel = 2;
    return settings;
}

QGraphicsWidget* MetaRubricFrame::GetWidget()
{
    IMetaRubricWidget* widget = EnsureScreenWidget(widget_, this);
    return widget != nullptr ? widget->GetWidget() : nullptr;
}

void MetaRubricFrame::OnContextSet()
{
    RestoreScreenState<InternalData>(widget_, GetContext(), loaded_);
}

void MetaRubricFrame::OnContextTaken()
{
    SaveScreenState<InternalData>(widget_, GetContext());
}

boost::shared_ptr<Statistics::KXBusinessStat::Context> MetaRubricFrame::MakeBusinessContext()
{
    return boost::make_shared<Statistics::KXBusinessStat::MetaRubricContext>();
}

} // namespace Directory
