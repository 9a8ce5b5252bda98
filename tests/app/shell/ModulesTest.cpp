// The application's module list and the shell modules' components.
#include "app/screens/CityChoiceFrame.h"
#include "app/screens/DialerPromo.h"
#include "app/shell/Modules.h"
#include "location/device/DeviceManager.h"
#include "location/device/IInputDevices.h"
#include "location/device/IMailSender.h"
#include "location/device/INotificationManager.h"
#include "location/device/IPhoneDialer.h"
#include "location/device/ISmsSender.h"
#include "location/position/Orientation.h"
#include "system/registry/ComponentRegistry.h"
#include "system/registry/Resolve.h"
#include "ui/framework/IImageCustomTransformationAlgorithm.h"
#include "ui/framework/IScreenFrame.h"
#include "ui/framework/SimpleButton.h"

#include <gtest/gtest.h>

namespace {

QObject* ObjectOf(const boost::shared_ptr<System::ComponentHolder>& holder)
{
    auto found = ResolveList<System::IQZComponent>(std::string(), 1, holder->GetId());
    return found.empty() ? nullptr : dynamic_cast<QObject*>(found.front().get());
}

TEST(Modules, TheListHoldsTheTwentySevenModulesInOrder)
{
    const std::vector<std::string> expected = {
        "VortMobileOnly", "VortMobileCityDelete", "VortMobileDirectories", "VortMobile", "System", "Core",
        "VortGui", "Cartography", "CartographyStreetInfo", "CartographyMobile", "Directory", "Network",
        "NetworkMobile", "Mine", "MineBookmarks", "Location", "Advertisement", "Search", "Statistics",
        "Mobility", "PublicTransport", "Traffic", "JamV1", "Routing", "PublicRouting", "CarRouting",
        "PedestrianRouting"};
    std::vector<std::string> names;
    for (System::Module* module : System::GlobalModuleList())
        names.push_back(module->GetName());
    EXPECT_EQ(names, expected);
}

TEST(Modules, ShellModuleMakesElevenComponentsAndReleasesThemOnce)
{
    System::Module* module = Modules::FindModule("VortMobile");
    ASSERT_TRUE(module);
    module->Init();
    ASSERT_EQ(module->Holders().size(), 11u);
    EXPECT_TRUE(qobject_cast<CityChoiceFrame*>(ObjectOf(module->Holders().front())));
    EXPECT_TRUE(qobject_cast<DialerPromo*>(ObjectOf(module->Holders().back())));
    EXPECT_TRUE(System::ResolveByName<System::IScreenFrame>("startup_screen"));

    module->ReleaseComponents();
    EXPECT_TRUE(module->Holders().empty());
    EXPECT_FALSE(System::ResolveByName<System::IScreenFrame>("startup_screen"));
    module->ReleaseComponents();
    EXPECT_TRUE(module->Holders().empty());
}

// The class names of a module's components, in the order of its list.
std::vector<std::string> ClassesOf(System::Module* module)
{
    std::vector<std::string> classes;
    for (const auto& holder : module->Holders()) {
        QObject* object = ObjectOf(holder);
        classes.push_back(object ? object->metaObject()->className() : "?");
    }
    return classes;
}

// The map part's components that have landed, in their fixed order.
TEST(Modules, CartographyModuleMakesTheMapComponentsInOrder)
{
    System::Module* module = Modules::FindModule("Cartography");
    ASSERT_TRUE(module);
    module->Init();
    EXPECT_EQ(ClassesOf(module),
              (std::vector<std::string>{"Cartography::CartoObjectFactory", "Cartography::Geocoder",
                                        "Cartography::ReferencePointImpl", "Cartography::GraphicsActiveObjectFactory",
                                        "Cartography::CartoHelp", "Cartography::CartoData", "Cartography::CartoDynamics",
                                        "Cartography::CartoEdges",
                                        "Cartography::DynamicLayerPriorityManager",
                                        "Cartography::CartographyListClickProcessor",
                                        "Cartography::CompassButtonComponent",
                                        "Cartography::E3DObjectsManagerComponent", "Cartography::E3DObjectsStorage"}));
    module->ReleaseComponents();
}

TEST(Modules, InterfaceModuleMakesThePictureAlgorithmAndTheTextFrame)
{
    System::Module* module = Modules::FindModule("VortGui");
    ASSERT_TRUE(module);
    module->Init();
    EXPECT_EQ(ClassesOf(module), (std::vector<std::string>{"System::BackgroundManager", "System::ImageManager",
                                                           "System::ImagePrimaryTransformationAlgorithm", "HtmlFrame"}));
    EXPECT_TRUE(System::ResolveByName<System::IImageCustomTransformationAlgorithm>("TransformationAlgorithm:Tile"));
    module->ReleaseComponents();
    EXPECT_FALSE(System::ResolveByName<System::IImageCustomTransformationAlgorithm>("TransformationAlgorithm:Tile"));
}

TEST(Modules, CoreModuleMakesItsComponentsInTheirFixedOrder)
{
    System::Module* module = Modules::FindModule("Core");
    ASSERT_TRUE(module);
    module->Init();
    const std::vector<std::string> expected = {
        "Core::DataFile", "Core::Settings", "Core::CoordinateTransformation", "Core::PackageManager",
        "Core::BackgroundServiceManager", "Core::TempFilesCleaner", "Core::LanguageChangeSignalEmitter",
        "Core::FilterEngine", "Core::EasterEggsNewYear", "Core::FeedbackSender", "Core::ActionOverflowStdButtonsRegistrator",
        "Core::SystemInfoStatRegister", "Core::IndoorController", "Core::IndoorData", "Core::IndoorGuiData",
        "Core::WhatsNewController"};
    int lastId = 0;
    for (const auto& holder : module->Holders()) {
        EXPECT_GT(holder->GetId(), lastId);
        lastId = holder->GetId();
    }
    EXPECT_EQ(ClassesOf(module), expected);
    module->ReleaseComponents();
    EXPECT_TRUE(module->Holders().empty());
}

TEST(Modules, MainMenuFrameIsFoundByItsName)
{
    System::Module* module = Modules::FindModule("VortMobileOnly");
    ASSERT_TRUE(module);
    module->Init();
    EXPECT_TRUE(System::ResolveByName<System::IScreenFrame>("main_menu_frame"));
    module->ReleaseComponents();
}

TEST(Modules, CartographyMobileModuleMakesTheMapScreenWithItsMainMenuEntry)
{
    System::Module* module = Modules::FindModule("CartographyMobile");
    ASSERT_TRUE(module);
    module->Init();
    EXPECT_EQ(ClassesOf(module), (std::vector<std::string>{"Cartography::CartoFrame2"}));
    EXPECT_TRUE(System::ResolveByName<System::IScreenFrame>("map_and_navigation_settings"));
    EXPECT_TRUE(System::ResolveByName<System::ISimpleButton>("main_menu"));
    module->ReleaseComponents();
    EXPECT_FALSE(System::ResolveByName<System::ISimpleButton>("main_menu"));
}

TEST(Modules, MobilityModuleMakesTheDeviceServicesInOrder)
{
    System::Module* module = Modules::FindModule("Mobility");
    ASSERT_TRUE(module);
    module->Init();
    ASSERT_EQ(module->Holders().size(), 6u);
    EXPECT_TRUE(qobject_cast<Mobility::DeviceManager*>(ObjectOf(module->Holders().front())));
    // the compass service comes last
    EXPECT_TRUE(qobject_cast<Mobility::Orientation*>(ObjectOf(module->Holders().back())));
    EXPECT_EQ(ResolveList<Mobility::IDeviceManager>().size(), 1u);
    EXPECT_EQ(ResolveList<System::IMemoryManagment>().size(), 1u);
    EXPECT_EQ(ResolveList<Mobility::IPhoneModelProvider>().size(), 1u);
    EXPECT_EQ(ResolveList<Mobility::ISystemToaster>().size(), 1u);
    EXPECT_TRUE(Resolve<Core::IInputDevices>());
    EXPECT_TRUE(Resolve<Mobility::INotificationManager>());
    EXPECT_TRUE(Resolve<Mobility::IPhoneDialer>());
    EXPECT_TRUE(Resolve<Mobility::IMailSender>());
    const auto sms = ResolveList<Mobility::ISmsSender>();
    ASSERT_EQ(sms.size(), 1u);
    EXPECT_FALSE(sms.front()->IsSmsAvailable());
    module->ReleaseComponents();
    EXPECT_FALSE(Resolve<Mobility::IDeviceManager>());
}

} // namespace
