// What the user sees of the screen manager's frame, bars, menus and dialogs, compared with
// reviewed pictures in tests/ui/manager/screens/<case>/expected.png. QZ_UPDATE_GOLDEN=1 writes
// them anew; look at each before committing it.
#include "system/registry/Resolve.h"
#include "tests/support/ui/UiFakes.h"
#include "tests/ui/manager/ScreenManagerFixture.h"
#include "ui/framework/SimpleButton.h"
#include "ui/manager/MainSceneViewManager.h"
#include "ui/toolkit/primitives/GraphicsTextPrimitive.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGraphicsView>
#include <QImage>
#include <QPainter>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

namespace {

// Pixels whose channels differ by more than this count as changed; a picture may have up to
// kChangedShare of its pixels changed (font hinting of another machine) and still match.
constexpr int kChannelTolerance = 24;
constexpr double kChangedShare = 0.002;

QString ComparePicture(const QImage& actual, const QString& caseName)
{
    const QString folder = QStringLiteral(QZ_TEST_SOURCE_DIR "/tests/ui/manager/screens/") + caseName;
    const QString expectedPath = folder + "/expected.png";
    if (qEnvironmentVariableIntValue("QZ_UPDATE_GOLDEN") == 1) {
        QDir().mkpath(folder);
        return actual.save(expectedPath, "PNG") ? QString() : "cannot write " + expectedPath;
    }
    const QImage expected = QImage(expectedPath).convertToFormat(QImage::Format_ARGB32);
    if (expected.isNull())
        return "no expected picture " + expectedPath + " (QZ_UPDATE_GOLDEN=1 writes it)";
    int changed = expected.size() == actual.size() ? 0 : actual.width() * actual.height();
    QImage diff(actual.size(), QImage::Format_ARGB32);
    diff.fill(Qt::black);
    for (int y = 0; changed == 0 && y < actual.height(); ++y) {
        for (int x = 0; x < actual.width(); ++x) {
            const QRgb a = actual.pixel(x, y);
            const QRgb b = expected.pixel(x, y);
            const bool same = std::abs(qRed(a) - qRed(b)) <= kChannelTolerance
                              && std::abs(qGreen(a) - qGreen(b)) <= kChannelTolerance
                              && std::abs(qBlue(a) - qBlue(b)) <= kChannelTolerance;
            if (!same)
                diff.setPixel(x, y, qRgb(255, 0, 0));
        }
    }
    for (int y = 0; y < diff.height(); ++y)
        for (int x = 0; x < diff.width(); ++x)
            changed += diff.pixel(x, y) == qRgb(255, 0, 0);
    if (changed <= kChangedShare * actual.width() * actual.height())
        return QString();
    const QString base = QCoreApplication::applicationDirPath() + "/screens/" + caseName;
    QDir().mkpath(base);
    actual.save(base + "/actual.png", "PNG");
    diff.save(base + "/diff.png", "PNG");
    return QStringLiteral("%1 pixels differ from %2; see %3/actual.png and diff.png")
        .arg(changed)
        .arg(expectedPath, base);
}

class PictureFrame : public TestSupport::TestFrame
{
public:
    PictureFrame(const std::string& name, const QString& caption) : TestFrame({name}), caption_(caption) {}
    System::UIString GetCaption() override { return System::UIString(caption_); }
    QGraphicsWidget* GetWidget() override
    {
        QGraphicsWidget* widget = TestFrame::GetWidget();
        if (widget && widget->childItems().isEmpty()) {
            auto* text = new GraphicsTextPrimitive(System::UIString(caption_ + " content"), widget);
            text->setGeometry(QRectF(20, 20, 300, 30));
        }
        return widget;
    }

private:
    QString caption_;
};

class ScreenPicturesTest : public TestSupport::ScreenManagerFixture
{
protected:
    ScreenPicturesTest() : ScreenManagerFixture(QSize(480, 854)) {}
    void SetUp() override
    {
        ScreenManagerFixture::SetUp();
        Show(Add(first_));
        Show(Add(second_));   // so that back is offered
    }
    void AddButton(const std::string& name, const std::string& key, const std::string& group, const QString& caption)
    {
        System::SimpleButton::Params params;
        params.componentName = name;
        params.orderKey = key;
        params.groups = {group};
        params.caption = System::UIString(caption);
        Add(new System::SimpleButton(nullptr, nullptr, params));
    }
    QImage Picture()
    {
        Settle();
        QGraphicsScene* scene = manager_->GetScene();
        QImage image(scene->sceneRect().size().toSize(), QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        scene->render(&painter, QRectF(image.rect()), scene->sceneRect());
        return image;
    }

    PictureFrame* first_ = new PictureFrame("first", QStringLiteral("Start"));
    PictureFrame* second_ = new PictureFrame("second", QStringLiteral("Places"));
};

TEST_F(ScreenPicturesTest, AFrameUnderItsTitleBarAboveTheBottomBarWithBack)
{
    EXPECT_EQ(ComparePicture(Picture(), "frame_with_bars").toStdString(), "");
}

TEST_F(ScreenPicturesTest, TheContextMenuOverTheFrame)
{
    AddButton("share", "a", second_->GetContextCategory(), QStringLiteral("Share"));
    AddButton("bookmark", "b", second_->GetContextCategory(), QStringLiteral("Add to bookmarks"));
    manager_->OpenContextMenu();
    EXPECT_EQ(ComparePicture(Picture(), "context_menu").toStdString(), "");
}

TEST_F(ScreenPicturesTest, TheOverflowMenuUnderTheTitleBar)
{
    AddButton("settings", "a", second_->GetActionOverflowNames().back(), QStringLiteral("Settings"));
    AddButton("about", "b", second_->GetActionOverflowNames().back(), QStringLiteral("About"));
    manager_->OpenActionOverflowMenu();
    EXPECT_EQ(ComparePicture(Picture(), "overflow_menu").toStdString(), "");
}

TEST_F(ScreenPicturesTest, BackLeadsToTheEarlierFrame)
{
    manager_->OnBack(false);
    EXPECT_EQ(ComparePicture(Picture(), "after_back").toStdString(), "");
}

} // namespace
