#pragma once

// A screen manager in a phone-sized window, with its scene active, frames switched at once and
// helpers to show frames, press keys and let the event loop settle.
#include "system/registry/ComponentRegistry.h"
#include "system/registry/Resolve.h"
#include "tests/support/ui/UiFakes.h"
#include "ui/manager/MainSceneViewManager.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGraphicsScene>
#include <QKeyEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include <vector>

namespace TestSupport {

class ScreenManagerFixture : public ::testing::Test
{
protected:
    explicit ScreenManagerFixture(QSize window = QSize(480, 800)) { host_.resize(window); }
    void SetUp() override
    {
        ASSERT_TRUE(Resolve<System::IScreenManager>());
        manager_->setDefaultAnimationPeriod(0);
        QEvent activate(QEvent::WindowActivate);   // focus events need an active scene
        QCoreApplication::sendEvent(manager_->GetScene(), &activate);
    }
    void TearDown() override
    {
        holders_.clear();
        holder_.reset();
        manager_ = nullptr;
        Settle();
    }
    // Puts a component into the registry for the rest of the test.
    template <class C>
    C* Add(C* component)
    {
        holders_.push_back(System::MakeComponentHolder(component));
        return component;
    }
    void Show(TestFrame* frame)
    {
        manager_->ShowScreenFrame(System::ResolveById<System::IScreenFrame>(frame->GetId()), System::IFrameContextPtr(), 1,
                                  QVariant());
        Settle();
    }
    // Runs the event loop until a running switch has finished (at most a second).
    void Settle()
    {
        QElapsedTimer timer;
        timer.start();
        do {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        } while (manager_ && manager_->IsInputBlocked() && manager_->GetCurrentFrame() && timer.elapsed() < 1000);
    }
    void Key(int key, bool release = false)
    {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(manager_->GetScene(), &press);
        if (release) {
            QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier);
            QCoreApplication::sendEvent(manager_->GetScene(), &up);
        }
    }

    QWidget host_;
    MainSceneViewManager* manager_ = new MainSceneViewManager(&host_);
    boost::shared_ptr<System::ComponentHolder> holder_ = System::MakeComponentHolder(manager_);
    std::vector<boost::shared_ptr<System::ComponentHolder>> holders_;
};

} // namespace TestSupport
