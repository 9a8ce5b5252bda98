// Usage actions reach the collector only when the application declares them.
#include "statistics/Actions.h"
#include "tests/core/settings/SettingsFakes.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class RecordingCollector : public TestSupport::FakeComponent<Statistics::IStatisticsCollector>
{
public:
    RecordingCollector() : FakeComponent("StatisticsCollector") {}
    bool RecordAction(int action, const QString& group, const QMap<QString, QString>&, bool) override
    {
        recorded.push_back(QString::number(action) + QLatin1Char(':') + group);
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
        int action;
        const char* group;
        bool recorded;
    };
    const Case cases[] = {
        {1, "License", true},
        {3, "HappyNewYear", true},   // the New Year greeting
        {3, "License", false},
        {2, "HappyNewYear", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.group);
        EXPECT_EQ(Statistics::Actions::AddAction(c.action, QLatin1String(c.group), {}, false), c.recorded);
    }
    EXPECT_EQ(collector->recorded, (std::vector<QString>{QStringLiteral("1:License"), QStringLiteral("3:HappyNewYear")}));
}

} // namespace
