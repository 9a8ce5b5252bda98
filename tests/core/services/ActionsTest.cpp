// Usage actions reach the collector only when the application declares them.
#include "core/services/Actions.h"
#include "tests/core/settings/SettingsFakes.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class RecordingCollector : public TestSupport::FakeComponent<Statistics::IStatisticsCollector>
{
public:
    RecordingCollector() : FakeComponent("StatisticsCollector") {}
    bool RecordAction(int group, const QString& action, const QMap<QString, QString>&, bool) override
    {
        recorded.push_back(QString::number(group) + QLatin1Char(':') + action);
        return true;
    }
    std::vector<QString> recorded;
};

TEST(StatisticsActions, DeclaredActionsAreRecordedOthersDropped)
{
    auto* collector = new RecordingCollector;
    const auto holder = System::MakeComponentHolder(collector);
    struct Case
    {
        int group;
        const char* action;
        bool recorded;
    };
    const Case cases[] = {
        {1, "License", true},
        {3, "HappyNewYear", true},   // the New Year greeting
        {3, "License", false},
        {2, "HappyNewYear", false},
        {0, "SettingsFrame", true},   // every frame switch is recorded by the frame's name
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        EXPECT_EQ(Statistics::Actions::AddAction(c.group, QLatin1String(c.action), {}, false), c.recorded);
    }
    EXPECT_EQ(collector->recorded, (std::vector<QString>{QStringLiteral("1:License"), QStringLiteral("3:HappyNewYear"),
                                                         QStringLiteral("0:SettingsFrame")}));
}

} // namespace
