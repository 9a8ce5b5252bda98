#include "app/screens/AboutFrame.h"

#include "app/screens/CityFileNames.h"
#include "app/screens/FrameSupport.h"
#include "core/common/IDataFile.h"
#include "core/common/IDeviceManager.h"
#include "core/common/IHtmlFrame.h"
#include "core/common/IPhoneModelProvider.h"
#include "core/localisation/LanguageChangeSignalEmitter.h"
#include "core/localisation/LocaleFormats.h"
#include "core/resources/ResolvePath.h"
#include "core/services/IWhatsNewController.h"
#include "core/settings/BuildFlags.h"
#include "core/settings/Directories.h"
#include "core/settings/ISettings.h"
#include "core/settings/OpenGLCheck.h"
#include "data/container/data_file_meta.h"
#include "data/container/vort_data_file.h"
#include "location/device/IMailSender.h"
#include "system/build/AppConstants.h"
#include "system/build/IDisplayResolution.h"
#include "system/logging/Logger.h"
#include "system/registry/Resolve.h"
#include "system/services/IWebOpener.h"
#include "ui/framework/SimpleButton.h"

#include <QStringList>

namespace {

const char* const kContext = "AboutFrame";

QString YesNo(bool on)
{
    return on ? QStringLiteral("YES") : QStringLiteral("NO");
}

QString CpuAbiName()
{
    const auto device = Resolve<Mobility::IDeviceManager>();
    return device ? device->GetCpuArchitectureName() : QString();
}

// The package identity as one text: name, "~" qualifier, "-", the version, "~" suffix.
QString PackageText(const Core::PackageVersion& package)
{
    QStringList numbers;
    for (const QString& part : package.numbers.texts)
        numbers << part;
    QString text = package.name;
    if (!package.qualifier.isEmpty())
        text += QLatin1Char('~') + package.qualifier;
    text += QLatin1Char('-') + numbers.join(QLatin1Char('.'));
    if (!package.suffix.isEmpty())
        text += QLatin1Char('~') + package.suffix;
    return text;
}

// The open city's entry and its publisher text; the entry's result 0 when no usable city is open.
Core::IDataFileList::FileInfo OpenCity(QString* publisher)
{
    const auto dataFile = Resolve<Core::IDataFile>();
    if (!dataFile)
        return {};
    Core::IDataFileList::FileInfo info = dataFile->GetDataFileInfo();
    const auto file = dataFile->GetDataFile();
    if (info.status == 0 || !file)
        return {};
    if (publisher)
        *publisher = QString::fromStdWString(file->meta()->minfo);
    return info;
}

std::pair<QString, QString> LinkOr(const Core::IDataFile::ExternalLink& link, const System::UIString& fallback)
{
    if (!link.link.isEmpty())
        return {link.text, link.link};
    return {fallback.toString(), fallback.toString()};
}

void ShowLegalText(const System::UIString& title, const System::UIString& path)
{
    if (const auto html = Resolve<IHtmlFrame>())
        html->ShowFile(title, Resources::ResolveLocalizedPath(path), true, false, false);
}

} // namespace

AboutFrame::AboutFrame()
    : ScreenFrame("AboutFrame")
{
}

void AboutFrame::Initialize()
{
    if (const auto emitter = Resolve<Core::ILanguageChangeSignalEmitter>())
        emitter->Subscribe(this, SLOT(OnLanguageChangeRequest()));
}

void AboutFrame::Register()
{
    ScreenFrame::Register();
    RegisterNames("tabbat_mine");
    System::ScreenActivatorButton::Params button;
    button.componentName = "about";
    button.caption = System::UIString(kContext, "About");
    button.orderKey = "zzz";
    button.groups = {"mine_panel", "control_panel"};
    button.targetFrameId = GetId();
    AddOwnedComponent(new System::ScreenActivatorButton(button));
}

System::UIString AboutFrame::GetCaption()
{
    return System::UIString(kContext, "About tuvoMobile");
}

System::AnimationSettings AboutFrame::GetAnimationSettings()
{
    System::AnimationSettings settings;
    settings.searchPanel = 1;
    settings.option10 = 1;
    return settings;
}

QGraphicsWidget* AboutFrame::GetWidget()
{
    return AppScreens::FactoryWidget(widget_, this);
}

void AboutFrame::OnShowing(const System::SwitchFrameContextPtr&)
{
    GetWidget();
    FillList();
}

void AboutFrame::OnHidden(const System::SwitchFrameContextPtr&)
{
    AppScreens::ReleaseWidget(widget_);
}

void AboutFrame::OnLanguageChangeRequest()
{
    if (widget_)
        FillList();
}

void AboutFrame::FillList()
{
    if (!widget_)
        return;
    widget_->Clear();
    const auto settings = Resolve<Core::ISettings>();
    widget_->AddItem(QStringLiteral("AboutWidget-website"), SLOT(OnWebClick()), BuildProgramVersionText(),
                     System::UIString(GetSiteLink().first), 0);
    if (!BuildInfo::IsEditionA() && !BuildInfo::IsEditionB()) {
        widget_->AddItem(QStringLiteral("AboutWidget-whatsnew"), SLOT(OnWhatsNewClick()),
                         System::UIString(kContext, "What's New"), System::UIString::null, 1);
        widget_->AddItem(QStringLiteral("AboutWidget-email"), SLOT(OnEmailClick()), System::UIString(kContext, "E-mail"),
                         System::UIString(GetSupportAddress()), 0);
        widget_->AddItem(QStringLiteral("AboutWidget-license"), SLOT(OnLicenseClick()),
                         System::UIString(kContext, "User Agreement"), System::UIString::null, 1);
        QString publisher;
        const Core::IDataFileList::FileInfo city = OpenCity(&publisher);
        if (city.status != 0) {
            QStringList version;
            for (const QString& part : city.package.numbers.texts)
                version << part;
            System::UIString subtitle(kContext, "%1 (%2, v%3)");
            subtitle.arg(city.name)
                .arg(Core::FormatMonthAndYear(AppScreens::ReleaseDate(city.baseDate)))
                .arg(version.join(QLatin1Char('.')));
            const bool hasPublisher = !publisher.trimmed().isEmpty();
            widget_->AddItem(QStringLiteral("AboutWidget-datafile"), hasPublisher ? SLOT(OnDataPublisherClick()) : nullptr,
                             System::UIString(kContext, "City data"), subtitle, hasPublisher ? 1 : 0);
        }
    }
    widget_->AddItem(QStringLiteral("AboutWidget-copyright"), SLOT(OnCopyrightClick()), AppConstants::GetCopyright(),
                     System::UIString(GetCompanyLink().first), 0);
    widget_->AddItem(QStringLiteral("AboutWidget-aboutFonts"), SLOT(OnFontsLicenseClick()),
                     System::UIString(kContext, "Roboto Fonts Information"), System::UIString::null, 1);
    if (settings && settings->HasDeviceId())
        widget_->AddItem(QStringLiteral("AboutWidget-serial"), nullptr,
                         System::UIString(kContext, "Serial: %1").arg(settings->DeviceCode()), System::UIString::null, 2);
    const bool extended = Core::IsDeveloperBuild() || Core::IsTestability();
    if (!extended && !Core::IsHiddenFeatures())
        return;
    widget_->AddItem(QStringLiteral("AboutWidget-aboutInternals"), nullptr,
                     BuildInternalsText(extended, QStringLiteral("\n")), System::UIString::null, 2);
    widget_->AddItem(QStringLiteral("AboutWidget-convertXStat"), SLOT(OnConvertXStatClick()),
                     System::UIString("Statistics: Convert xstat"), System::UIString::null, 0);
}

System::UIString AboutFrame::BuildProgramVersionText()
{
    System::UIString text("ProgramVersion", BuildInfo::ApplicationName());
    text.append(QStringLiteral(" ") + QString::fromLatin1(BuildInfo::Version()));
    if (AppConstants::IsBeta())
        text.append(QStringLiteral(" (") + QString::fromLatin1(AppConstants::GetBetaSuffix()) + QStringLiteral(")"));
    const QString codeName = QString::fromLatin1(AppConstants::GetReleaseCodeName());
    if ((Core::IsDeveloperBuild() || Core::IsHiddenFeatures()) && !codeName.isEmpty()) {
        const QString cpu = CpuAbiName();
        if (!cpu.isEmpty())
            text.append(QStringLiteral(" ") + cpu);
        text.append(QStringLiteral("\n") + codeName);
    }
    return text;
}

System::UIString AboutFrame::BuildInternalsText(bool extended, const QString& separator)
{
    System::UIString text;
    auto line = [&](System::UIString part) { text.append(part.append(separator)); };
    line(System::UIString(kContext, "Built: %1 %2").arg(AppConstants::GetBuildDate()).arg(AppConstants::GetBuildTime()));
    const QString cpu = CpuAbiName();
    if (!cpu.isEmpty())
        line(System::UIString(QStringLiteral("CPU ABI: ") + cpu));
    if (extended) {
        line(System::UIString(kContext, "Base Qt Version: %1").arg(QT_VERSION_STR));
        line(System::UIString(kContext, "Qt library version: %1").arg(qVersion()));
    }
    line(System::UIString(kContext, "Extended logs: STRIPPED"));
    line(System::UIString(kContext, "Logging level: %1").arg(System::Logger::Instance().Level()));
    if (const auto display = Resolve<System::IDisplayResolution>())
        line(System::UIString(kContext, "Screen resolution: %1 PPI").arg(double(display->GetDisplayResolution()), 0, 'g'));
    if (Core::IsOpenGLDisabled())
        text.append(System::UIString(kContext, "OpenGL is DISABLED%1").arg(separator));
    if (Core::IsOpenGLMapDisabled())
        text.append(System::UIString(kContext, "OpenGL map is DISABLED%1").arg(separator));
    const QString renderer = Core::OpenGLRendererString();
    text.append(System::UIString(kContext, "OpenGL renderer: %1%2")
                    .arg(renderer.isEmpty() ? QStringLiteral("(not detected)") : renderer)
                    .arg(separator));
    QString version = QStringLiteral("ERROR");
    const bool mapUsable = Core::IsOpenGLCartoUsable(&version);
    text.append(System::UIString(kContext, "OpenGL: %1, for map: %2%3")
                    .arg(YesNo(Core::IsOpenGLBuild()))
                    .arg(YesNo(mapUsable))
                    .arg(separator));
    text.append(System::UIString(kContext, "OpenGL version: %1%2")
                    .arg(version.isEmpty() ? QStringLiteral("(not detected)") : version)
                    .arg(separator));
    text.append(System::UIString(kContext, "Use label caching: %1%2").arg(YesNo(Core::IsLabelCachingEnabled())).arg(separator));
    const bool small = Core::ISettings::theme_prefix == Core::ISettings::theme_small_prefix;
    line(System::UIString(kContext, "Current theme: %1%2")
             .arg(Core::ISettings::theme_prefix)
             .arg(small ? QStringLiteral(" ") + System::UIString(kContext, "(small)").toString() : QString()));
    if (!extended)
        return text;
    if (const auto settings = Resolve<Core::ISettings>())
        line(System::UIString(kContext, "User Id: %1").arg(settings->UserId()));
    if (const auto phone = Resolve<Mobility::IPhoneModelProvider>()) {
        System::UIString hardware = System::UIString(kContext, "HW Id: %1").arg(phone->GetHardwareId());
        hardware.append(QStringLiteral(" "));
        hardware.append(System::UIString(kContext, "(stable)"));
        line(hardware);
    }
    return text;
}

QString AboutFrame::GetSupportAddress()
{
    const auto dataFile = Resolve<Core::IDataFile>();
    const QString address = dataFile ? dataFile->GetSupportEmail() : QString();
    return address.isEmpty() ? QString::fromLatin1(AppConstants::GetSupportEmail()) : address;
}

std::pair<QString, QString> AboutFrame::GetSiteLink()
{
    const auto dataFile = Resolve<Core::IDataFile>();
    return LinkOr(dataFile ? dataFile->GetSiteLink() : Core::IDataFile::ExternalLink(),
                  System::UIString(kContext, "http://www.vellumark.example/"));
}

std::pair<QString, QString> AboutFrame::GetCompanyLink()
{
    const auto dataFile = Resolve<Core::IDataFile>();
    return LinkOr(dataFile ? dataFile->GetCopyrightLink() : Core::IDataFile::ExternalLink(),
                  System::UIString(kContext, "http://company.vellumark.example/"));
}

void AboutFrame::OnWebClick()
{
    if (const auto web = Resolve<System::IWebOpener>())
        web->OpenUrl(GetSiteLink().second);
}

void AboutFrame::OnCopyrightClick()
{
    if (const auto web = Resolve<System::IWebOpener>())
        web->OpenUrl(GetCompanyLink().second);
}

void AboutFrame::OnWhatsNewClick()
{
    if (const auto controller = Resolve<Core::IWhatsNewController>())
        controller->ShowWhatsNew();
}

void AboutFrame::OnLicenseClick()
{
    ShowLegalText(System::UIString(kContext, "User Agreement"), System::UIString("VortResources", ":/license/tuvo_en.txt"));
}

void AboutFrame::OnFontsLicenseClick()
{
    ShowLegalText(System::UIString(kContext, "Roboto Font License"), System::UIString("VortResources", ":/license/font.txt"));
}

void AboutFrame::OnDataPublisherClick()
{
    QString publisher;
    if (OpenCity(&publisher).status == 0)
        return;
    if (const auto html = Resolve<IHtmlFrame>())
        html->ShowText(System::UIString(kContext, "City data"), System::UIString(publisher), false, true, false);
}

void AboutFrame::OnEmailClick()
{
    const auto mail = Resolve<Mobility::IMailSender>();
    if (!mail)
        return;
    QStringList body;
    if (const auto phone = Resolve<Mobility::IPhoneModelProvider>()) {
        body << QStringLiteral("-----------") << System::UIString(kContext, "My mobile device:").toString()
             << phone->GetPhoneModel();
        if (!phone->GetProductName().isEmpty())
            body << phone->GetProductName();
        body << BuildInternalsText(false, QStringLiteral("\n")).toString();
    }
    QString subject = BuildProgramVersionText().toString();
    const Core::IDataFileList::FileInfo city = OpenCity(nullptr);
    if (city.status != 0)
        subject += QStringLiteral(", ") + PackageText(city.package);
    mail->SendMail(GetSupportAddress(), subject, body.join(QLatin1Char('\n')));
}
