#include "core/settings/ConfFormat.h"
#include "core/settings/Theme.h"
#include "tests/support/TempHome.h"
#include "ui/manager/SceneItemReport.h"
#include "ui/toolkit/primitives/QGraphicsVortWidget.h"

#include <QGraphicsRectItem>
#include <QTextCodec>

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

namespace {

TEST(SceneItemReport, DetailedReportNumbersItemsAndDescribesParentsAndProperties)
{
    QGraphicsRectItem plain;
    QGraphicsWidget parent;
    parent.setObjectName("Panel");
    auto* widget = new QGraphicsVortWidget(&parent);
    widget->setObjectName("Row");
    widget->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    QList<QGraphicsItem*> items{&plain, nullptr, widget};
    std::vector<std::unique_ptr<QGraphicsRectItem>> more;
    for (int i = 0; i < 8; ++i) {
        more.push_back(std::make_unique<QGraphicsRectItem>());
        items << more.back().get();
    }

    const QString report = DumpItemsDetailed(items);
    EXPECT_TRUE(report.startsWith("\n" + QString(57, '*') + "\n\n"));
    EXPECT_TRUE(report.contains(QStringLiteral("01) class \"\", addr=0x")));
    EXPECT_TRUE(report.contains(QStringLiteral("02) class \"QGraphicsVortWidget\", name = \"Row\", addr=0x")));
    EXPECT_TRUE(report.contains(QStringLiteral("   -> Parent object: class \"QGraphicsWidget\", name = \"Panel\", addr=0x%1\n")
                                    .arg(quintptr(static_cast<QGraphicsItem*>(&parent)), 8, 16, QLatin1Char('0'))));
    EXPECT_TRUE(report.contains(QStringLiteral("    * objectName = \"Row\"\n")));
    EXPECT_TRUE(report.contains(QStringLiteral("    * sizePolicy = (H=Preferred, V=Fixed)\n")));
    EXPECT_TRUE(report.contains(QStringLiteral("10) class \"\"")));
    EXPECT_FALSE(report.contains(QStringLiteral("11) ")));
}

TEST(SceneItemReport, BriefTextsNameTheThemeValuesThatApply)
{
    TestSupport::TempHome home;
    Core::Theme::instance_ = boost::make_shared<Core::Theme>(
        Core::ConfSettingsFormat(), QTextCodec::codecForName("UTF-8"),
        QList<boost::shared_ptr<Core::ConfigFile>>{boost::make_shared<Core::ConfigFile>(
            home.Write("theme.conf", "[css]\nQGraphicsVortWidget/Row/margins=@Margins(1 2 3 4)\nQGraphicsVortWidget/Row/buttonSize=@Size(5 6)\n"), false)});
    QGraphicsVortWidget widget;
    widget.setObjectName("Row");
    QGraphicsRectItem plain;
    const QStringList texts = DumpItemsBrief({&widget, nullptr, &plain});
    Core::Theme::instance_.reset();
    ASSERT_EQ(texts.size(), 2);
    EXPECT_TRUE(texts[0].startsWith(QStringLiteral("QGraphicsVortWidget \"Row\"")));
    EXPECT_TRUE(texts[0].contains(QStringLiteral("margins = 1, 2, 3, 4"))) << texts[0].toStdString();
    EXPECT_TRUE(texts[0].contains(QStringLiteral("buttonSize = 5 x 6"))) << texts[0].toStdString();
}

TEST(SceneItemReport, SizePolicyNames)
{
    const std::pair<int, const char*> names[] = {{0, "Fixed"},     {1, "Minimum"},   {3, "MinimumExpanding"},
                                                 {4, "Maximum"},   {5, "Preferred"}, {7, "Expanding"},
                                                 {13, "Ignored"},  {2, "Unknown"},   {-1, "Unknown"}};
    for (const auto& n : names)
        EXPECT_EQ(SizePolicyName(n.first), QString(n.second)) << n.first;
}

} // namespace
