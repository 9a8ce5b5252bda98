#include "core/settings/ISettings.h"
#include "core/localisation/LanguageChangeSignalEmitter.h"
#include "system/registry/ComponentRegistry.h"
#include "system/registry/Resolve.h"
#include "system/strings/UIString.h"
#include "tests/support/ui/ThemeSettingsFake.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> g_events;

class Receiver : public QObject
{
    Q_OBJECT
public slots:
    void OnLanguageChanged() { g_events.push_back("slot"); }
};

// Settings that record each theme reload.
class FakeSettings : public TestSupport::ThemeSettingsFake
{
    Q_OBJECT
public:
    FakeSettings() : ThemeSettingsFake(QString()) {}
    void LoadTheme() override { g_events.push_back("theme"); }
};

TEST(LanguageChangeSignalEmitter, NotifiesQueuedAfterRaisingTheCounterAndReloadingTheTheme)
{
    g_events.clear();
    const auto settings = System::MakeComponentHolder(new FakeSettings);
    const auto holder = System::MakeComponentHolder(new Core::LanguageChangeSignalEmitter);
    const boost::shared_ptr<Core::ILanguageChangeSignalEmitter> emitter = Resolve<Core::ILanguageChangeSignalEmitter>();
    ASSERT_TRUE(emitter);

    Receiver receiver;
    EXPECT_FALSE(emitter->Connect(nullptr, SLOT(OnLanguageChanged())));
    EXPECT_FALSE(emitter->Connect(&receiver, nullptr));
    ASSERT_TRUE(emitter->Subscribe(&receiver, SLOT(OnLanguageChanged())));

    const int before = g_translation_session.loadAcquire();
    emitter->NotifyLanguageChanged();
    emitter->NotifyLanguageChanged();
    EXPECT_EQ(g_translation_session.loadAcquire(), before + 2);
    EXPECT_EQ(g_events, (std::vector<std::string>{"theme", "theme"}));   // slots wait for the event loop
    QCoreApplication::processEvents();
    EXPECT_EQ(g_events, (std::vector<std::string>{"theme", "theme", "slot", "slot"}));
}

} // namespace

#include "LanguageChangeSignalEmitterTest.moc"
