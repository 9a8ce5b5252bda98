#pragma once

#include <QObject>
#include <QTimer>

#include <boost/function.hpp>

// Tells a short press of a button or key from a long one: a press starts a one-shot timer, and a
// press still held when it expires is long. Empty callbacks are skipped. GUI thread only.
class LongTap : public QObject
{
    Q_OBJECT
public:
    enum State
    {
        Undecided,
        Short,
        Long,
    };

    // An interval of 0 never makes a press long.
    explicit LongTap(int intervalMs);
    ~LongTap() override;

    void Press();
    // Stops the timer; a long press ends with onLongTapRelease, any other with onRelease.
    void Release();
    State GetState() const { return state_; }

    boost::function<void()> onPress;
    boost::function<void()> onRelease;
    boost::function<void()> onLongTap;
    boost::function<void()> onLongTapRelease;

public slots:
    void OnTimeout();

private:
    QTimer timer_;
    State state_ = Undecided;
};
