// The dialer promotion: when it is offered, what its buttons do and what it leaves behind.
#include "app/screens/DialerPromo.h"
#include "core/settings/ISettings.h"
#include "system/registry/Resolve.h"
#include "system/services/IWebOpener.h"
#include "tests/app/screens/ScreenFakes.h"
#include "tests/core/settings/SettingsFixture.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace {

class CountingWebOpener : public System::QZComponentBase, public System::IWebOpener
{
public:
    CountingWebOpener() : QZComponentBase("CountingWebOpener") {}
    void Initialize() override {}
    void Register() override
    {
        RegisterComponent();
        System::ComponentPrivate::RegisterInterface<System::IWebOpener>(this);
    }
    bool Open(const QString& address) override
    {
        opened << address;
        return true;
    }
    QStringList opened;
};

class Promo : public TestSupport::SettingsComponentHome
{
protected:
    void SetUp() override
    {
        SettingsComponentHome::SetUp();
        DialerPromo::ForgetAnswerForTesting();
        manager_ = Add(new TestSupport::MenuScreenManager);
        web_ = Add(new CountingWebOpener);
    }
    void TearDown() override
    {
        manager_->dialogs.clear();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        DialerPromo::ForgetAnswerForTesting();
        SettingsComponentHome::TearDown();
    }
    void SetFlag(bool on) { Core::GetSettingEntry(QStringLiteral("Core"), 0)->SetBool(QStringLiteral("AlwaysShowDialerPromo"), on); }
    bool Shown() { return Core::GetSettingEntry(QStringLiteral("Core"), 1)->GetBool(QStringLiteral("DialerPromoShown"), false); }

    TestSupport::MenuScreenManager* manager_ = nullptr;
    CountingWebOpener* web_ = nullptr;
};

TEST_F(Promo, WithoutTheFlagNothingIsOffered)
{
    for (const bool stored : {false, true}) {   // absent, then stored as false
        DialerPromo::ForgetAnswerForTesting();
        if (stored)
            SetFlag(false);
        DialerPromo promo;
        promo.OnFirstFrameShown();
        QCoreApplication::processEvents();
        promo.OnApplicationActivate(true);
        EXPECT_TRUE(manager_->dialogs.empty()) << stored;
        EXPECT_FALSE(Shown()) << stored;
    }
}

TEST_F(Promo, WithTheFlagEveryActivationOffersItAndInstallKeepsTheDialogOpen)
{
    SetFlag(true);
    DialerPromo promo;
    promo.OnFirstFrameShown();
    EXPECT_TRUE(manager_->dialogs.empty());   // once the current event is over
    QCoreApplication::processEvents();
    ASSERT_EQ(manager_->dialogs.size(), 1u);
    EXPECT_TRUE(Shown());
    promo.OnApplicationActivate(false);
    promo.OnApplicationActivate(true);
    ASSERT_EQ(manager_->dialogs.size(), 2u);   // also over the one still open

    auto* dialog = dynamic_cast<GlassDlgPromo*>(manager_->dialogs.back().get());
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->GetCaption().toString(), QStringLiteral("Tuvo Dialer"));
    emit dialog->SignalButtonClicked(dialog, System::IModalDialog::RightButton);
    emit dialog->SignalLoad();   // the content's "Load"
    EXPECT_EQ(web_->opened, QStringList({DialerPromo::InstallLink(), DialerPromo::InstallLink()}));
    EXPECT_FALSE(dialog->IsClosed());
    emit dialog->SignalButtonClicked(dialog, System::IModalDialog::LeftButton);
    EXPECT_TRUE(dialog->IsClosed());
    EXPECT_EQ(DialerPromo::InstallLink().section('/', -1).size(), 107);
}

TEST_F(Promo, TheAnswerIsReadOncePerRun)
{
    SetFlag(true);
    EXPECT_TRUE(DialerPromo::IsPromoRequired());
    SetFlag(false);
    EXPECT_TRUE(DialerPromo::IsPromoRequired());
}

} // namespace
