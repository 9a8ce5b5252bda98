// The developer frame-rate overlay: the rates from frame intervals and the view's texts.

#include "cartography/widgets/FPSStatView.h"

#include <QApplication>
#include <QGraphicsScene>

#include <gtest/gtest.h>

namespace FPSStatTest {

using Cartography::FPSController;
using Cartography::FPSStatView;

constexpr unsigned long long ms = 1000000ull;

struct FPSFixture : ::testing::Test
{
    QGraphicsScene scene;
    FPSStatView* view = new FPSStatView(nullptr);
    FPSController controller;

    FPSFixture()
    {
        scene.addItem(view);
        SetActive(true);
        controller.SetStatView(view);
        controller.OnRestart();
    }
    void SetActive(bool active)
    {
        QEvent event(active ? QEvent::WindowActivate : QEvent::WindowDeactivate);
        QApplication::sendEvent(&scene, &event);
    }
    void Feed(std::initializer_list<unsigned long long> intervals)
    {
        for (unsigned long long interval : intervals)
            controller.AddFPSValue(interval);
    }
};

TEST_F(FPSFixture, TheFirstFiveFramesAfterARestartAreDropped)
{
    EXPECT_EQ(view->Texts(), QStringList({"0", "0", "0"}));
    Feed({0, 10 * ms, 10 * ms, 10 * ms, 10 * ms, 0, 10 * ms}); // zeros use up nothing
    EXPECT_EQ(view->Texts(), QStringList({"0", "0", "0"}));
    Feed({20 * ms});
    EXPECT_EQ(view->Texts(), QStringList({"50", "50", "50"}));
    Feed({50 * ms});
    EXPECT_EQ(view->Texts(), QStringList({"20", "20", "47"}));
    // A click restarts the measurement.
    QObject::connect(view, &FPSStatView::SignalRestartFPSCollection, &controller, &FPSController::OnRestart);
    view->Click();
    EXPECT_EQ(view->Texts(), QStringList({"0", "0", "0"}));
}

TEST_F(FPSFixture, UpdatesWaitForTheActiveScene)
{
    Feed({1, 1, 1, 1, 1});
    SetActive(false);
    Feed({20 * ms});
    EXPECT_EQ(view->Texts(), QStringList({"0", "0", "0"}));
    SetActive(true);
    Feed({25 * ms});
    EXPECT_EQ(view->Texts(), QStringList({"40", "40", "49"}));
}

} // namespace FPSStatTest
