#include "app/screens/DialerPromo.h"

#include "core/common/IDeviceManager.h"
#include "core/services/Actions.h"
#include "core/settings/Directories.h"
#include "core/settings/ISettings.h"
#include "core/settings/Theme.h"
#include "system/build/BuildInfo.h"
#include "system/logging/Logger.h"
#include "system/registry/ComponentRegistry.h"
#include "system/registry/Resolve.h"
#include "system/services/IWebOpener.h"
#include "ui/framework/IModalDialog.h"
#include "ui/framework/IScreenManager.h"
#include "ui/toolkit/primitives/GraphicsImagePrimitive.h"
#include "ui/toolkit/primitives/GraphicsPanelPrimitive.h"
#include "ui/toolkit/primitives/GraphicsTextPrimitive.h"
#include "ui/toolkit/buttons/GraphicsAdvButtonPrimitive.h"

#include <QMetaObject>
#include <QMutexLocker>

#include <boost/optional.hpp>

namespace {

constexpr int kPromoTextAlignment = Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextWordWrap;
constexpr int kDialerActions = 11;
boost::optional<bool> g_promo_required;   // the answer of this run; GUI thread only

// A "<TESTING>" trace of the component's steps.
void Trace(const char* category, const QString& text)
{
    if (!Core::IsTestability())
        return;
    QMutexLocker lock(&System::g_LoggerMutex);
    System::Logger& logger = System::Logger::Instance();
    const QString name = QLatin1String(category);
    if (logger.Passes(-1, name))
        logger.Write(-1, name, QStringLiteral("<DialerPromo> ") + text);
}

void Report(const char* action)
{
    Statistics::Actions::AddAction(kDialerActions, QLatin1String(action), QMap<QString, QString>(), false);
}

bool ReadPromoFlag()
{
    const QString conf = Core::AdditionalConfPath();
    if (!conf.isEmpty()) {
        if (const auto entry = Core::MakeFileSettingEntry(conf, QString())) {
            entry->BeginGroup(QStringLiteral("Core"));
            bool read = false;
            const bool value = entry->GetBool(QStringLiteral("AlwaysShowDialerPromo"), false, &read);
            if (entry->Contains(QStringLiteral("AlwaysShowDialerPromo")) && read)
                return value;
            entry->EndGroup();
        }
    }
    const auto settings = Core::GetSettingEntry(QStringLiteral("Core"), 0);
    bool read = false;
    const bool value = settings ? settings->GetBool(QStringLiteral("AlwaysShowDialerPromo"), false, &read) : false;
    return read && value;
}

} // namespace

DialerPromo::DialerPromo()
    : QZComponentBase("DialerPromo")
{
    Trace("DialerPromo", QStringLiteral("construction"));
}

void DialerPromo::Register()
{
    RegisterComponent();
    System::RegisterComponentNames(this, "start_up");
}

void DialerPromo::Initialize()
{
    Trace("InitializeComponent", QStringLiteral("initialize"));
    if (const auto device = Resolve<Mobility::IDeviceManager>())
        if (auto* object = dynamic_cast<QObject*>(device.get()))
            connect(object, SIGNAL(SignalActivate(bool)), this, SLOT(OnApplicationActivate(bool)));
    if (const auto manager = Resolve<System::IScreenManager>())
        if (auto* object = dynamic_cast<QObject*>(manager.get()))
            connect(object, SIGNAL(SignalFirstFrameShown()), this, SLOT(OnFirstFrameShown()));
}

bool DialerPromo::IsPromoRequired()
{
    if (BuildInfo::IsEditionA() || BuildInfo::IsEditionB())
        return false;
    if (!g_promo_required)
        g_promo_required = ReadPromoFlag();
    return *g_promo_required;
}

void DialerPromo::ForgetAnswerForTesting()
{
    g_promo_required.reset();
}

QString DialerPromo::InstallLink()
{
    return QStringLiteral("http://go.vellumark.example/"
                          "d1aL3r-Pr0m0_c4mpa1gn-t0k3n-0123456789abcdefghijklmnopqrstuvwxyz-ABCDEFGHIJKLMNOP"
                          "QRSTUVWXYZ_0123456789abcde");
}

void DialerPromo::OnFirstFrameShown()
{
    Trace("OnFirstFrameShown", QStringLiteral("OnFirstFrameShown"));
    QMetaObject::invokeMethod(this, "OnApplicationActivate", Qt::QueuedConnection, Q_ARG(bool, true));
}

void DialerPromo::OnApplicationActivate(bool active)
{
    if (!active) {
        Trace("OnApplicationActivate", QStringLiteral("OnApplicationActivate: deactivated"));
        return;
    }
    if (!IsPromoRequired())
        return;
    Trace("OnApplicationActivate", QStringLiteral("OnApplicationActivate: try to show"));
    if (ShowPromoMessage()) {
        Trace("OnApplicationActivate", QStringLiteral("OnApplicationActivate: yes"));
        MarkPromoShown();
    }
}

bool DialerPromo::ShowPromoMessage()
{
    Trace("ShowPromoMessage", QStringLiteral("ShowPromoMessage: offering the dialer"));
    auto* dialog = new GlassDlgPromo(new PromoWidget, System::UIString("Tuvo Dialer"),
                                     System::UIString("ShowPromoDialerMessage", "Close"),
                                     System::UIString("ShowPromoDialerMessage", "Install"));
    connect(dialog, &ModalDialogBase::LeftBtn, this, &DialerPromo::OnDialogClosed);
    connect(dialog, &ModalDialogBase::RightBtn, this, &DialerPromo::OnLoad);
    connect(dialog, &GlassDlgPromo::SignalLoad, this, &DialerPromo::OnLoad);
    const auto manager = Resolve<System::IScreenManager>();
    if (!manager) {
        delete dialog;
        return false;
    }
    manager->OpenModalDialog(System::MakeModalDialogPtr(dialog));
    return true;
}

void DialerPromo::MarkPromoShown()
{
    Trace("PromoMessageWasShown", QStringLiteral("PromoMessageWasShown"));
    if (const auto entry = Core::GetSettingEntry(QStringLiteral("Core"), 1))
        entry->SetBool(QStringLiteral("DialerPromoShown"), true);
    Report("DialerShow");
}

void DialerPromo::OnDialogClosed()
{
    Report("DialerClose");
}

void DialerPromo::OnLoad()
{
    if (const auto web = Resolve<System::IWebOpener>())
        web->OpenUrl(InstallLink());
    Report("DialerInstall");
}

PromoWidget::PromoWidget()
    : GraphicsListWidget(nullptr, Qt::Vertical, Qt::AlignTop)
    , image_(new GraphicsImagePrimitive(this))
    , text_(new GraphicsTextPrimitive(System::UIString("ShowPromoDialerMessage", "Promo text"), kPromoTextAlignment))
    , button_(new GraphicsTextButtonPrimitive(System::UIString("ShowPromoDialerMessage", "Load"), kPromoTextAlignment))
    , panel_(new GraphicsPanelPrimitive(Qt::Vertical, this))
{
    SetObjectNameAndApplyTheme(image_, QStringLiteral("ModalDialogDialerPromo"));
    panel_->AddItem(image_, GraphicsPanelPrimitive::StretchPreferred);
    SetObjectNameAndApplyTheme(text_, QStringLiteral("TextDialerPromo"));
    panel_->AddItem(text_, GraphicsPanelPrimitive::StretchPreferred);
    SetObjectNameAndApplyTheme(button_, QStringLiteral("ButtonDialerPromo"));
    panel_->AddItem(button_, GraphicsPanelPrimitive::StretchPreferred);
    connect(button_, &GraphicsButtonPrimitive::SignalClicked, this, &PromoWidget::SignalLoad);
    AddItem(panel_, 0);
    Core::Theme::ApplyWidgetStyle(this, false);
    Core::Theme::ApplyWidgetStyle(button_, false);
}

QString PromoWidget::fontStyleName() const
{
    return text_->fontStyleName();
}

void PromoWidget::setFontStyleName(const QString& name)
{
    text_->setFontStyleName(name);
}

void PromoWidget::resizeEvent(QGraphicsSceneResizeEvent*)
{
    panel_->setMinimumSize(size());
    UpdateItemsGeometry();
}

void PromoWidget::LanguageChanged()
{
    resizeEvent(nullptr);
}

GlassDlgPromo::GlassDlgPromo(PromoWidget* widget, const System::UIString& caption, const System::UIString& leftText,
                             const System::UIString& rightText)
    : ModalDialogBase(caption, leftText, rightText, true, false)
    , widget_(widget)
{
    if (widget_) {
        widget_->setParent(this);
        widget_->setFocusPolicy(Qt::StrongFocus);
        connect(widget_, &PromoWidget::SignalLoad, this, &GlassDlgPromo::SignalLoad);
    }
    Core::Theme::ApplyStyle(this, nullptr, false);
}

QString GlassDlgPromo::GetBackgroundName() const
{
    return widget_ ? widget_->backgroundName() : QString();
}
