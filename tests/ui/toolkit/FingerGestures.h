#pragma once

#include "ui/toolkit/scroll/GraphicsKineticScroll.h"
#include "ui/toolkit/scroll/GraphicsScrollArea.h"

#include <QAnimationDriver>
#include <QCoreApplication>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>

// A finger on a scroll area: press, moves and release go through the scene as a view delivers
// them, timed on a manual clock that the area reads instead of the wall clock.
class Finger
{
public:
    Finger(QGraphicsScene& scene, GraphicsScrollArea* area) : scene_(scene)
    {
        area->SetClock([this] { return now_; });
    }

    void Press(const QPointF& scenePos)
    {
        at_ = scenePos;
        Send(QEvent::GraphicsSceneMousePress, Qt::LeftButton, Qt::LeftButton);
    }
    // Moves by `dy` scene pixels `ms` milliseconds after the previous event.
    void Move(qreal dy, qint64 ms)
    {
        now_ += ms;
        at_.ry() += dy;
        Send(QEvent::GraphicsSceneMouseMove, Qt::NoButton, Qt::LeftButton);
    }
    void Release(qint64 ms = 0)
    {
        now_ += ms;
        Send(QEvent::GraphicsSceneMouseRelease, Qt::LeftButton, Qt::NoButton);
    }
    // A whole gesture: press, one move of `dy` over `ms`, release at once (a flick of
    // -dy * 1000 / ms pixels per second along the offset when ms is short).
    void Swipe(const QPointF& from, qreal dy, qint64 ms)
    {
        Press(from);
        Move(dy, ms);
        Release();
    }
    // Waits `ms` milliseconds on the clock.
    void Rest(qint64 ms) { now_ += ms; }
    qint64 Now() const { return now_; }

private:
    void Send(QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons buttons)
    {
        QGraphicsSceneMouseEvent event(type);
        event.setButton(button);
        event.setButtons(buttons);
        event.setScenePos(at_);
        event.setScreenPos(at_.toPoint());
        if (button != Qt::NoButton)
            event.setButtonDownScenePos(button, at_);
        QCoreApplication::sendEvent(&scene_, &event);
    }

    QGraphicsScene& scene_;
    QPointF at_;
    qint64 now_ = 1000;
};

// Runs Qt's animations on a manual clock while it lives; Advance moves them on.
class ManualAnimationClock : public QAnimationDriver
{
public:
    // Pending stops of animations that ended before it are carried out first, so that no wall
    // time of those leaks into the new clock.
    ManualAnimationClock()
    {
        QCoreApplication::processEvents();
        install();
    }
    ~ManualAnimationClock() override { uninstall(); }
    void Advance(qint64 ms)
    {
        // New animations reach the driver through two queued calls of the event loop.
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        elapsed_ += ms;
        advance();
    }
    // Time since the animation system last started the driver, as Qt expects.
    qint64 elapsed() const override { return elapsed_ - started_; }

protected:
    void start() override
    {
        started_ = elapsed_;
        QAnimationDriver::start();
    }

private:
    qint64 elapsed_ = 0;
    qint64 started_ = 0;
};

// Runs the event loop until what the last round posted is handled too: layout passes, relayout
// requests they cause, synthetic clicks.
inline void RunEventLoop()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

// Steps a running kinetic movement for `ms` milliseconds of the finger's clock, one step of the
// kinetic timer (15 ms) at a time, until it ends.
inline void RunFlick(GraphicsScrollArea* area, Finger& finger, int ms = 3000)
{
    for (int t = 0; t < ms && area->kineticScroll()->IsMoving(); t += 15) {
        finger.Rest(15);
        area->kineticScroll()->animator();
    }
}
