#include "cartography/widgets/CartoSettingsWidget.h"

#include "core/common/ICartoFrameSettings.h"
#include "core/common/IDeviceManager.h"
#include "core/settings/ISettingEntry.h"
#include "core/settings/ISettings.h"
#include "system/registry/Resolve.h"
#include "system/strings/UIString.h"
#include "ui/toolkit/buttons/GraphicsRadioButton.h"
#include "ui/toolkit/primitives/GraphicsTextPrimitive.h"
#include "ui/toolkit/input/GraphicsSwitchButton.h"
#include "ui/toolkit/input/GraphicsSwitchTextPanel.h"

namespace Cartography {

namespace {

const char* const context = "CartoSettingsWidget";
const QString group = QStringLiteral("EntryCartoViewFrame");
constexpr int user_scope = 1;
constexpr int city_scope = 2;
// Centred both ways, wrapped.
constexpr int option_text_flags = Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextWordWrap;

boost::shared_ptr<Core::ISettingEntry> Entry(int scope)
{
    const auto settings = Resolve<Core::ISettings>();
    return settings ? settings->GetEntry(group, scope) : nullptr;
}

bool StoredBigFonts()
{
    const auto entry = Entry(user_scope);
    return entry && entry->GetBool(QStringLiteral("BigFonts"), false);
}

} // namespace

CartoSettingsWidget::CartoSettingsWidget(ICartoFrameSettings* frame)
    : GraphicsPanelPrimitive(Qt::Vertical), frame_(frame)
{
    setSpacing(0);
    ApplyTheme();
    AddCaption("Map mode");
    auto* modes = new GraphicsPanelPrimitive(Qt::Vertical, this);
    mode3D_ = AddOption(modes, "3D");
    mode2D_ = AddOption(modes, "2D");
    AddItem(modes, StretchPreferred);
    AddCaption("When to keep the screen on");
    auto* backlight = new GraphicsPanelPrimitive(Qt::Vertical, this);
    whenFollowing_ = AddOption(backlight, "When following");
    alwaysOnMap_ = AddOption(backlight, "Always when on map");
    AddItem(backlight, StretchPreferred);
    AddCaption("Interface Settings");
    bigFonts_ = new GraphicsSwitchTextPanel(System::UIString(context, "Use big fonts on map"), this);
    SetObjectNameAndApplyTheme(bigFonts_, QStringLiteral("use_big_fonts"));
    AddItem(bigFonts_, StretchPreferred);
    LoadState();
    connect(bigFonts_->SwitchButton(), &GraphicsSwitchButton::SignalToggled, this,
            &CartoSettingsWidget::OnBigFontsButtonToggled);
}

void CartoSettingsWidget::AddCaption(const char* text)
{
    auto* caption = new GraphicsTextPrimitive(QStringLiteral("CartoSettingsWidget_SwitchCaption"), this);
    caption->setText(System::UIString(context, text));
    AddItem(caption, StretchPreferred);
}

GraphicsRadioButton* CartoSettingsWidget::AddOption(GraphicsPanelPrimitive* pair, const char* text)
{
    auto* option = new GraphicsRadioButton(QStringLiteral("CartoSettingsWidget_SwitchOption"),
                                           System::UIString(context, text), option_text_flags, pair);
    pair->AddItem(option, StretchPreferred);
    return option;
}

void CartoSettingsWidget::LoadState()
{
    int projection = frame_ ? frame_->GetProjection() : 3;
    if (const auto entry = Entry(city_scope))
        projection = entry->GetInt(QStringLiteral("Projection"), projection);
    if (projection == 2) {
        mode2D_->setChecked(true);
        mode3D_->setChecked(false);
    } else {
        mode2D_->setChecked(false);
        mode3D_->setChecked(true);
    }
    if (const auto settings = Resolve<ICartoFrameSettings>()) {
        const bool always = settings->GetMapKeepsBacklight();
        whenFollowing_->setChecked(!always);
        alwaysOnMap_->setChecked(always);
    }
    bigFonts_->SwitchButton()->SetChecked(StoredBigFonts());
}

void CartoSettingsWidget::Apply()
{
    const int projection = mode2D_->IsChecked() ? 2 : 3;
    if (const auto entry = Entry(city_scope))
        entry->SetInt(QStringLiteral("Projection"), projection);
    if (frame_)
        frame_->SetProjection(projection);
    if (const auto settings = Resolve<ICartoFrameSettings>())
        settings->SetMapKeepsBacklight(alwaysOnMap_->IsChecked());
}

QString CartoSettingsWidget::GetPriority()
{
    return priority_.isEmpty() ? QStringLiteral("b") : priority_;
}

void CartoSettingsWidget::OnBigFontsButtonToggled(bool checked)
{
    if (StoredBigFonts() == checked)
        return;
    if (const auto entry = Entry(user_scope))
        entry->SetBool(QStringLiteral("BigFonts"), checked);
    if (const auto toaster = Resolve<Mobility::ISystemToaster>())
        toaster->ShowToast(System::UIString(context, "Please, restart application to apply settings").toString(),
                           false);
}

} // namespace Cartography
