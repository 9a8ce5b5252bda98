#include "system/objects/MapPoint.h"

#include <QEventLoop>
#include <QList>
#include <QMetaType>
#include <QObject>
#include <QThread>
#include <QTimer>
#include <QVariant>

#include <gtest/gtest.h>

using System::MapPoint;

namespace {

// Lives on a worker thread: re-emits every point it is handed.
class PointRelay : public QObject
{
    Q_OBJECT
public:
    QThread* ranOn = nullptr;
signals:
    void SignalPoint(System::MapPoint point);
public slots:
    void OnSend(System::MapPoint point)
    {
        ranOn = QThread::currentThread();
        emit SignalPoint(point);
    }
};

class PointSink : public QObject
{
    Q_OBJECT
public:
    QList<MapPoint> points;
    QList<QThread*> threads;
signals:
    void SignalGotAll();
public slots:
    void OnPoint(System::MapPoint point)
    {
        points << point;
        threads << QThread::currentThread();
        if (points.size() == expected)
            emit SignalGotAll();
    }

public:
    int expected = 0;
};

MapPoint Point(std::int32_t x, std::int32_t y, std::int32_t z)
{
    MapPoint p;
    p.x = x;
    p.y = y;
    p.z = z;
    return p;
}

} // namespace

TEST(MapPoint, KnownByItsNameBeforeFirstUse)
{
    // Looked up by name only: nothing in this executable has asked for the type before.
    const int byName = QMetaType::type("System::MapPoint");
    ASSERT_NE(byName, int(QMetaType::UnknownType));
    EXPECT_EQ(byName, qMetaTypeId<MapPoint>());

    const MapPoint p = Point(-5, 7, 3);
    const QVariant copy(byName, &p);
    EXPECT_EQ(copy.value<MapPoint>(), p);
    const MapPoint unset;
    EXPECT_FALSE(unset.IsValid());
    EXPECT_EQ(QVariant::fromValue(unset).value<MapPoint>(), unset);
}

TEST(MapPoint, TravelsThroughQueuedCallsAndSignalsBetweenThreads)
{
    QThread worker;
    PointRelay relay;
    relay.moveToThread(&worker);
    PointSink sink;
    // Connected by signature text, as the components connect their signals.
    ASSERT_TRUE(QObject::connect(&relay, SIGNAL(SignalPoint(System::MapPoint)), &sink,
                                 SLOT(OnPoint(System::MapPoint))));
    worker.start();

    const QList<MapPoint> sent = {MapPoint(), Point(0, 0, 0), Point(-2147483647 - 1, 2147483647, -1),
                                  Point(123456, -654321, 42)};
    sink.expected = sent.size();
    QEventLoop loop;
    QObject::connect(&sink, &PointSink::SignalGotAll, &loop, &QEventLoop::quit);
    QTimer::singleShot(10000, &loop, &QEventLoop::quit); // guard only: the points arrive at once
    for (const MapPoint& p : sent)
        ASSERT_TRUE(QMetaObject::invokeMethod(&relay, "OnSend", Qt::QueuedConnection, Q_ARG(System::MapPoint, p)));
    if (sink.points.size() < sent.size())
        loop.exec();
    worker.quit();
    worker.wait();

    EXPECT_EQ(relay.ranOn, &worker);
    ASSERT_EQ(sink.points.size(), sent.size());
    for (int i = 0; i < sent.size(); ++i) {
        EXPECT_EQ(sink.points[i], sent[i]) << i;
        EXPECT_EQ(sink.threads[i], QThread::currentThread()) << i;
    }
}

#include "MapPointTest.moc"
