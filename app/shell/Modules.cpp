// The application's twenty-seven modules. They are all constructed here, in this order, so the
// global module list (and with it the Init order) does not depend on how the libraries link.
#include "app/shell/Modules.h"

#include "app/screens/AboutFrame.h"
#include "app/screens/CityChoiceFrame.h"
#include "app/screens/CityDeleteFrame.h"
#include "app/screens/CityOpeningFrame.h"
#include "app/screens/ComplexGroupFrame.h"
#include "app/screens/DialerPromo.h"
#include "app/screens/DirectoriesFrame.h"
#include "app/shell/InternalLinkOpener.h"
#include "app/screens/LanguageChoiceFrame.h"
#include "app/screens/MainMenuFrame.h"
#include "app/screens/NotificationConsole.h"
#include "app/screens/SettingsFrame.h"
#include "cartography/screen/frame/CartoFrame2.h"
#include "cartography/callout/GraphicsActiveObjectFactory.h"
#include "cartography/e3d/CartographyListClickProcessor.h"
#include "cartography/e3d/DynamicLayerPriorityManager.h"
#include "cartography/e3d/E3DObjectsManagerComponent.h"
#include "cartography/e3d/E3DObjectsStorage.h"
#include "cartography/geocoder/Geocoder.h"
#include "cartography/objects/CartoObjectFactory.h"
#include "core/services/BackgroundServiceManager.h"
#include "core/services/EasterEggsNewYear.h"
#include "core/services/TempFilesCleaner.h"
#include "core/services/WhatsNewController.h"
#include "app/shell/UISettingsComponent.h"
#include "core/coordinates/CoordinateTransformation.h"
#include "core/indoor/IndoorController.h"
#include "core/indoor/IndoorData.h"
#include "core/indoor/IndoorGuiData.h"
#include "core/datafiles/DataFile.h"
#include "core/feedback/FeedbackSender.h"
#include "core/localisation/LanguageChangeSignalEmitter.h"
#include "core/packages/PackageManager.h"
#include "core/settings/Settings.h"
#include "core/services/SystemInfoStatRegister.h"
#include "location/device/DeviceManager.h"
#include "location/device/InputDevices.h"
#include "location/device/MessageSenderMeeGo.h"
#include "location/device/NotificationManager.h"
#include "location/device/PhoneDialerMeeGo.h"
#include "directory/lists/DirectoryComponents.h"
#include "directory/manager/DirectoryManager.h"
#include "location/position/LocationModule.h"
#include "location/position/Orientation.h"
#include "network/http/HttpClient.h"
#include "network/http/KXHttp.h"
#include "core/services/Actions.h"
#include "statistics/PackagesListKeeper.h"
#include "system/objects/ActiveObjectId.h"
#include "ui/system/FontManager.h"
#include "system/objects/IActiveObject.h"
#include "system/registry/Resolve.h"
#include "system/strings/UIString.h"
#include "ui/system/WebOpenerQt.h"
#include "search/filters/FilterEngine.h"
#include "ui/connection/ConnectionDialogs.h"
#include "ui/framework/ActionOverflowStdButtonsRegistrator.h"
#include "ui/toolkit/look/BackgroundManager.h"
#include "ui/toolkit/look/ImageManager.h"
#include "ui/manager/GraphicsActiveObjectFactoryDefault.h"
#include "ui/manager/HtmlDialog.h"
#include "ui/framework/ImageTransformationAlgorithms.h"
#include "ui/manager/HtmlFrame.h"
#include "cartography/edges/CartoEdges.h"
#include "cartography/edges/CompassButton.h"
#include "cartography/geocoder/Geocoder.h"
#include "cartography/map/CartoData.h"
#include "cartography/map/CartoDynamics.h"
#include "cartography/objects/CartoObjectFactory.h"
#include "cartography/screen/ReferencePointImpl.h"
#include "cartography/widgets/CartoHelp.h"
#include "ui/framework/IScreenManager.h"

#include <QList>
#include <QMetaType>

#include <QTimer>

namespace Modules {

// A module whose components are created by its own area's code as that area lands.
class AreaModule : public System::Module
{
public:
    using Module::Module;
    void Init() override {}
};

namespace {

// The New Year greeting's view of the screens and the usage statistics.
void InstallNewYearGreetingShell()
{
    Core::NewYearGreetingShell shell;
    shell.screenManager = []() -> QObject* {
        const auto managers = ResolveList<System::IScreenManager>(std::string(), 1);
        return managers.empty() ? nullptr : dynamic_cast<QObject*>(managers.front().get());
    };
    shell.openDialog = [](const Core::NewYearGreetingDialog& greeting) {
        const auto managers = ResolveList<System::IScreenManager>(std::string(), 1);
        if (managers.empty())
            return false;
        auto* dialog = new HtmlDialog(greeting.caption, 0, System::UIString::null, greeting.leftButton);
        dialog->SetText(greeting.text, false);
        managers.front()->OpenModalDialog(System::MakeModalDialogPtr(dialog));
        return true;
    };
    shell.recordGreeting = [] {
        const int easterEggs = 3;
        Statistics::Actions::AddAction(easterEggs, QStringLiteral("HappyNewYear"), {}, false);
    };
    Core::SetNewYearGreetingShell(shell);
}

} // namespace

class MVortMobileOnly : public System::Module
{
public:
    MVortMobileOnly() : Module("VortMobileOnly") {}
    void Init() override { AddComponent(new MainMenuFrame); }
};

class MVortMobileCityDelete : public System::Module
{
public:
    MVortMobileCityDelete() : Module("VortMobileCityDelete") {}
    void Init() override { AddComponent(new CityDeleteFrame); }
};

class MVortMobileDirectories : public System::Module
{
public:
    MVortMobileDirectories() : Module("VortMobileDirectories") {}
    void Init() override { AddComponent(new DirectoriesFrame); }
};

class MVortMobile : public System::Module
{
public:
    MVortMobile() : Module("VortMobile") {}
    void Init() override
    {
        AddComponent(new CityChoiceFrame);
        AddComponent(new CityOpeningFrame);
        AddComponent(new AboutFrame);
        AddComponent(new SettingsFrame);
        AddComponent(new NotificationConsole);
        AddComponent(new GraphicsActiveObjectFactoryDefault);
        AddComponent(new ComplexGroupFrame);
        AddComponent(new LanguageChoiceFrame);
        AddComponent(new UISettingsComponent);
        AddComponent(new InternalLinkOpener);
        AddComponent(new DialerPromo);
    }
};

class MSystem : public System::Module
{
public:
    MSystem() : Module("System") {}
    void Init() override
    {
        qRegisterMetaType<System::IActiveObjectPtr>("System::IActiveObjectPtr");
        qRegisterMetaType<QList<System::ActiveObjectId>>("QList<System::ActiveObjectId>");
        qRegisterMetaType<System::UIString>("System::UIString");
        AddComponent(new System::FontManager);
        AddComponent(new System::WebOpenerQt);
    }
};

class MCore : public System::Module
{
public:
    MCore() : Module("Core") {}
    // The core components in their fixed order; none is initialised here.
    void Init() override
    {
        InstallNewYearGreetingShell();
        AddComponent(new Core::DataFile);
        AddComponent(new Core::Settings);
        AddComponent(new Core::CoordinateTransformation);
        AddComponent(new Core::PackageManager);
        AddComponent(new Core::BackgroundServiceManager);
        AddComponent(new Core::TempFilesCleaner);
        AddComponent(new Core::LanguageChangeSignalEmitter);
        AddComponent(new Core::FilterEngine);
        AddComponent(new Core::EasterEggsNewYear);
        AddComponent(new Core::FeedbackSender);
        AddComponent(new Core::ActionOverflowStdButtonsRegistrator);
        AddComponent(new Core::SystemInfoStatRegister);
        AddComponent(new Core::IndoorController);
        AddComponent(new Core::IndoorData);
        AddComponent(new Core::IndoorGuiData);
        AddComponent(new Core::WhatsNewController);
    }
};

class MVortGui : public System::Module
{
public:
    MVortGui() : Module("VortGui") {}
    void Init() override
    {
        AddComponent(new System::BackgroundManager);
        AddComponent(new System::ImageManager);
        AddComponent(new System::ImagePrimaryTransformationAlgorithm);
        AddComponent(new HtmlFrame);
    }
};

class MNetwork : public System::Module
{
public:
    MNetwork() : Module("Network") {}
    void Init() override
    {
        AddComponent(new Network::HttpClient);
        AddComponent(new Network::KXHttp);
        AddComponent(new Network::ConnectionDialogs);
    }
};

class MMobility : public System::Module
{
public:
    MMobility() : Module("Mobility") {}
    void Init() override
    {
        AddComponent(new Mobility::DeviceManager);
        AddComponent(new Mobility::InputDevices);
        AddComponent(new Mobility::NotificationManager);
        AddComponent(new Mobility::PhoneDialerMeeGo);
        AddComponent(new Mobility::MessageSenderMeeGo);
        AddComponent(new Mobility::Orientation);
    }
};

class MStatistics : public System::Module
{
public:
    MStatistics() : Module("Statistics") {}
    void Init() override { AddComponent(new Statistics::PackagesListKeeper); }
};

// The map part's components in their fixed order; those of areas still to come join as they
// land.
class MCartography : public System::Module
{
public:
    MCartography() : Module("Cartography") {}
    void Init() override
    {
        AddComponent(new Cartography::CartoObjectFactory);
        AddComponent(new Cartography::Geocoder);
        AddComponent(new Cartography::ReferencePointImpl);
        AddComponent(new Cartography::GraphicsActiveObjectFactory);
        AddComponent(new Cartography::CartoHelp);
        AddComponent(new Cartography::CartoData);
        AddComponent(new Cartography::CartoDynamics);
        AddComponent(new Cartography::CartoEdges);
        AddComponent(new Cartography::DynamicLayerPriorityManager);
        AddComponent(new Cartography::CartographyListClickProcessor);
        AddComponent(new Cartography::CompassButtonComponent);
        AddComponent(new Cartography::E3DObjectsManagerComponent);
        AddComponent(new Cartography::E3DObjectsStorage);
    }
};

#define QZ_AREA_MODULE(Class, Name)                  \
    class Class : public AreaModule                  \
    {                                                \
    public:                                          \
        Class() : AreaModule(Name) {}                \
    }

QZ_AREA_MODULE(MCartographyStreetInfo, "CartographyStreetInfo");
QZ_AREA_MODULE(MNetworkMobile, "NetworkMobile");
QZ_AREA_MODULE(MMine, "Mine");
QZ_AREA_MODULE(MMineBookmarks, "MineBookmarks");
QZ_AREA_MODULE(MAdvertisement, "Advertisement");
QZ_AREA_MODULE(MSearch, "Search");
QZ_AREA_MODULE(MPublicTransport, "PublicTransport");
QZ_AREA_MODULE(MTraffic, "Traffic");
QZ_AREA_MODULE(MJamV1, "JamV1");
QZ_AREA_MODULE(MRouting, "Routing");
QZ_AREA_MODULE(MPublicRouting, "PublicRouting");
QZ_AREA_MODULE(MCarRouting, "CarRouting");
QZ_AREA_MODULE(MPedestrianRouting, "PedestrianRouting");

#undef QZ_AREA_MODULE

class MCartographyMobile : public System::Module
{
public:
    MCartographyMobile() : Module("CartographyMobile") {}
    // The map screen; the traffic control joins it when it lands.
    void Init() override { AddComponent(new Cartography::CartoFrame2); }
};

class MDirectory : public System::Module
{
public:
    MDirectory() : Module("Directory") {}
    void Init() override
    {
        Directory::CreateDirectoryComponents([this](System::QZComponentBase* component) { AddComponent(component); });
        // The manager's set-up (its data-file connection, its low-memory handler) belongs to the
        // GUI thread: resolve it there once the event loop runs, before any background lookup.
        QTimer::singleShot(0, [] { Resolve<Directory::DirectoryManager>(); });
    }
};

class MLocation : public System::Module
{
public:
    MLocation() : Module("Location") {}
    void Init() override
    {
        Location::CreateLocationComponents([this](System::QZComponentBase* component) { AddComponent(component); });
    }
};

// Construction order is the order of the module list.
MVortMobileOnly g_vort_mobile_only;
MVortMobileCityDelete g_vort_mobile_city_delete;
MVortMobileDirectories g_vort_mobile_directories;
MVortMobile g_vort_mobile;
MSystem g_system;
MCore g_core;
MVortGui g_vort_gui;
MCartography g_cartography;
MCartographyStreetInfo g_cartography_street_info;
MCartographyMobile g_cartography_mobile;
MDirectory g_directory;
MNetwork g_network;
MNetworkMobile g_network_mobile;
MMine g_mine;
MMineBookmarks g_mine_bookmarks;
MLocation g_location;
MAdvertisement g_advertisement;
MSearch g_search;
MStatistics g_statistics;
MMobility g_mobility;
MPublicTransport g_public_transport;
MTraffic g_traffic;
MJamV1 g_jam_v1;
MRouting g_routing;
MPublicRouting g_public_routing;
MCarRouting g_car_routing;
MPedestrianRouting g_pedestrian_routing;

System::Module* FindModule(const std::string& name)
{
    for (System::Module* module : System::GlobalModuleList())
        if (module->GetName() == name)
            return module;
    return nullptr;
}

} // namespace Modules
