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

TEST_F(LanguageQuestionTest, PickingALanguageStoresItClosesTheDialogAndSignalsDone)
{
    LanguageChoiceDialog dialog(System::UIString("MainWindow", "Choose Language"), System::UIString("MainWindow", "Exit"),
                                System::UIString::null, true, true);
    ASSERT_TRUE(dialog.Widget()->Codes().contains(QStringLiteral("en")));
    int done = 0;
    int closed = 0;
    QObject::connect(&dialog, &LanguageChoiceDialog::SignalDone, [&] { ++done; });
    QObject::connect(&dialog, &ModalDialogBase::SignalWantClose, [&] { ++closed; });

    dialog.Widget()->OnLanguageSelected(QStringLiteral("eng"));   // not a two-letter code
    EXPECT_EQ(done, 0);
    auto* english = qobject_cast<LanguageChoiceButton*>(
        dialog.Widget()->ItemAt(dialog.Widget()->Codes().indexOf(QStringLiteral("en"))));
    ASSERT_TRUE(english);
    english->Click();
    EXPECT_EQ(done, 1);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(Core::GetUserLanguage(), QStringLiteral("en"));
}

TEST_F(LanguageQuestionTest, OffersEveryShippedTranslationByItsName)
{
    LanguageChoiceWidget widget;
    widget.FillLanguages();
    // By English name: Czech, English, Italian, Russian, Spanish. The keyboard's input layouts
    // are no interface languages, and a translation whose code the language table lacks ("hy")
    // has no name to be offered under.
    EXPECT_EQ(widget.Codes(), QStringList({"cs", "en", "it", "ru", "es"}));
    auto* first = qobject_cast<LanguageChoiceButton*>(widget.ItemAt(0));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->FirstLine().toString(), QStringLiteral("Czech"));
}

} // namespace
