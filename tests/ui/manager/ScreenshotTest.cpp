// Screenshots: one file per screen, a new one per time-stamped press, nothing without a home.
#include "ui/manager/ScreenshotWriter.h"

#include <QDir>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(ScreenshotTest, TheSameScreenIsOverwrittenATimeStampedOneIsNewAndEmptyAreasAreClear)
{
    QTemporaryDir home;
    QGraphicsScene scene(0, 0, 100, 60);
    QGraphicsView view(&scene);
    view.setAttribute(Qt::WA_NoSystemBackground);
    view.setAutoFillBackground(false);
    view.resize(100, 60);

    const QString first = SaveScreenshotTo(home.path(), &view, QStringLiteral("SettingsFrame"), false);
    ASSERT_FALSE(first.isEmpty());
    EXPECT_TRUE(first.endsWith(QStringLiteral("/SettingsFrame.png"))) << first.toStdString();
    EXPECT_TRUE(QDir(home.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).first().startsWith(QStringLiteral("Screenshot_")));
    EXPECT_EQ(SaveScreenshotTo(home.path(), &view, QStringLiteral("SettingsFrame"), false), first);
    const QString stamped = SaveScreenshotTo(home.path(), &view, QStringLiteral("SettingsFrame"), true);
    EXPECT_TRUE(stamped.contains(QStringLiteral("SettingsFrame~"))) << stamped.toStdString();
    EXPECT_EQ(QFileInfo(first).dir().entryList(QDir::Files).size(), 2);

    const QImage picture(first);
    ASSERT_EQ(picture.size(), QSize(100, 60));
    EXPECT_EQ(qAlpha(picture.pixel(99, 59)), 0) << "nothing painted there: the picture is clear";

    EXPECT_TRUE(SaveScreenshotTo(home.filePath(QStringLiteral("missing")), &view, QStringLiteral("X"), false).isEmpty());
    EXPECT_FALSE(QDir(home.filePath(QStringLiteral("missing"))).exists());
}

} // namespace
