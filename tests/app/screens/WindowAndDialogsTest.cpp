// The main window's platform property and the language question.
#include "app/screens/LanguageChoiceDialog.h"
#include "app/shell/MainWindow.h"
#include "core/localisation/Localisation.h"
#include "core/resources/ResourceFile.h"
#include "tests/core/settings/SettingsFixture.h"

#include <QX11Info>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

TEST(MainWindowTest, TellsTheX11WindowManagerItsOrientation)
{
    if (!QX11Info::isPlatformX11())
        GTEST_SKIP() << "no X11 display";
    MainWindow window;
    EXPECT_EQ(window.objectName(), QStringLiteral("MainWindow"));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Tuvo"));
    Display* display = QX11Info::display();
    const Atom property = XInternAtom(display, "_MEEGOTOUCH_ORIENTATION_ANGLE", True);
    ASSERT_NE(property, static_cast<Atom>(None));
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    ASSERT_EQ(XGetWindowProperty(display, static_cast<Window>(window.winId()), property, 0, 1, False, XA_CARDINAL,
                                 &type, &format, &count, &remaining, &data),
              Success);
    ASSERT_EQ(count, 1u);
    EXPECT_EQ(type, XA_CARDINAL);
    EXPECT_EQ(format, 32);
    EXPECT_EQ(*reinterpret_cast<long*>(data), 270);
    XFree(data);
}

// The dialog reads the shipped translations from the resource file, which the application
// registers before any dialog exists (path resolution remembers misses for the whole run).
class LanguageQuestionTest : public TestSupport::SettingsComponentHome
{
protected:
    static void SetUpTestSuite() { Resources::RegisterResourceFile(QStringLiteral(QZ_TEST_RESOURCE_FILE)); }
    static void TearDownTestSuite() { Resources::UnregisterResourceFile(QStringLiteral(QZ_TEST_RESOURCE_FILE)); }
};

TEST_F(LanguageQuestionTest, PickingALanguageStoresItAndSignalsDone)
{
    LanguageChoiceDialog dialog(System::UIString("MainWindow", "Choose Language"), System::UIString("MainWindow", "Exit"),
                                System::UIString::null, true, true);
    ASSERT_TRUE(dialog.Languages().contains(QStringLiteral("en")));
    int done = 0;
    int closed = 0;
    QObject::connect(&dialog, &LanguageChoiceDialog::SignalDone, [&] { ++done; });
    QObject::connect(&dialog, &ModalDialogBase::SignalWantClose, [&] { ++closed; });

    EXPECT_FALSE(dialog.Choose(QStringLiteral("xx")));
    EXPECT_EQ(done, 0);
    EXPECT_TRUE(dialog.Choose(QStringLiteral("en")));
    EXPECT_EQ(done, 1);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(Core::GetUserLanguage(), QStringLiteral("en"));
    EXPECT_FALSE(dialog.Choose(QStringLiteral("en")));   // closed
}

TEST_F(LanguageQuestionTest, OffersEveryInterfaceLanguageTheResourceFileShips)
{
    const QStringList shipped = LanguageChoiceDialog::InterfaceLanguages();
    EXPECT_EQ(shipped, QStringList({"cs", "en", "es", "hy", "it", "ru"}));
    // The keyboard's input layouts are no interface languages.
    EXPECT_FALSE(shipped.contains(QStringLiteral("numbers")));
}

} // namespace
