// The directories screen: rows from the settings, choosers, and the write-back on leaving.
#include "app/screens/DirectoriesFrame.h"
#include "core/settings/ISettings.h"
#include "system/registry/Resolve.h"
#include "tests/app/screens/ScreenFakes.h"
#include "tests/core/settings/SettingsFixture.h"
#include "ui/framework/SimpleButton.h"
#include "ui/manager/SelectFsDlg.h"
#include "ui/toolkit/primitives/GraphicsTextPrimitive.h"
#include "ui/toolkit/buttons/GraphicsAdvButtonPrimitive.h"

#include <QCoreApplication>
#include <QDir>

#include <gtest/gtest.h>

namespace {

class Directories : public TestSupport::SettingsComponentHome
{
protected:
    void SetUp() override
    {
        SettingsComponentHome::SetUp();
        manager_ = Add(new TestSupport::MenuScreenManager);
        frame_ = Add(new DirectoriesFrame);
    }
    void TearDown() override
    {
        manager_->dialogs.clear();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SettingsComponentHome::TearDown();
    }
    DirsWidget* Widget() { return static_cast<DirsWidget*>(frame_->GetWidget()); }
    // The texts of the list's rows, labels and buttons alike.
    QStringList Rows()
    {
        QStringList rows;
        for (int i = 0; i < Widget()->Count(); ++i) {
            QGraphicsVortWidget* item = Widget()->ItemAt(i);
            if (auto* label = qobject_cast<GraphicsTextPrimitive*>(item))
                rows << label->text().toString();
            else if (auto* button = qobject_cast<GraphicsTextButtonPrimitive*>(item))
                rows << button->Text().toString();
        }
        return rows;
    }
    void Leave()
    {
        frame_->OnHidden({});
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    Core::ISettings& Settings() { return *Resolve<Core::ISettings>(); }

    TestSupport::MenuScreenManager* manager_ = nullptr;
    DirectoriesFrame* frame_ = nullptr;
};

TEST_F(Directories, RowsComeFromTheSettingsAndLeavingWritesThemBack)
{
    const QString home = QDir::toNativeSeparators(DefaultHome());
    frame_->OnShowing({});
    // No temporary directory of its own: four rows; no city directory stored: the home shown.
    EXPECT_EQ(Rows(), (QStringList{"Home directory", home, "City directory", home}));
    EXPECT_EQ(frame_->GetConfirmButtonText().toString(), QStringLiteral("OK"));
    Leave();
    EXPECT_EQ(Settings().HomeDir(), home);
    EXPECT_EQ(Settings().CityDir(), home);
    const auto entry = Core::GetSettingEntry(QStringLiteral("Core"), 1);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->GetString(QStringLiteral("CityDir"), QString()), home);
}

TEST_F(Directories, AChoiceShowsAtOnceAndIsStoredOnlyOnLeaving)
{
    const QString cities = QDir::toNativeSeparators(home_->File(QStringLiteral("cities")));
    QDir().mkpath(cities);
    frame_->OnShowing({});
    Widget()->OnCityDir();
    Widget()->OnCityDir();   // a second tap while the chooser opens
    ASSERT_EQ(manager_->dialogs.size(), 1u);
    auto* chooser = dynamic_cast<SelectFsDlg*>(manager_->dialogs.front().get());
    ASSERT_TRUE(chooser);
    EXPECT_EQ(chooser->GetCaption().toString(), QStringLiteral("Select city directory"));
    emit chooser->Selected(cities);
    EXPECT_EQ(Rows().at(3), cities);
    EXPECT_NE(Settings().CityDir(), cities);
    Leave();
    EXPECT_EQ(Settings().CityDir(), cities);
}

TEST(DirectoriesWithoutSettings, ShowEmptyRowsAndWriteNothing)
{
    auto* frame = new DirectoriesFrame;
    const auto holder = System::MakeComponentHolder(frame);
    frame->OnShowing({});
    auto* widget = static_cast<DirsWidget*>(frame->GetWidget());
    EXPECT_EQ(widget->Count(), 4);
    widget->OnTempDir();
    EXPECT_NO_THROW(frame->OnHidden({}));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace
