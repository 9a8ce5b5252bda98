#include "search/filters/FiltersInitData.h"

#include <QEventLoop>
#include <QMetaType>
#include <QObject>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Emits the loaded objects the way a list loader does.
class Loader : public QObject
{
    Q_OBJECT
signals:
    void SignalLoaded(Core::FiltersInitData data);
};

// Keeps what arrives and the thread it arrived on.
class Receiver : public QObject
{
    Q_OBJECT
public:
    Core::FiltersInitData received;
    QThread* received_on = nullptr;
    int calls = 0;
signals:
    void SignalDone();
public slots:
    void OnLoaded(Core::FiltersInitData data)
    {
        received = data;
        received_on = QThread::currentThread();
        ++calls;
        emit SignalDone();
    }
};

// Nothing in this executable names the type through the template before this lookup, so only
// the library's own registration can make the name known.
TEST(FiltersInitDataTest, RegisteredUnderItsQualifiedName)
{
    const int by_name = QMetaType::type("Core::FiltersInitData");
    ASSERT_NE(by_name, int(QMetaType::UnknownType));
    EXPECT_EQ(by_name, qMetaTypeId<Core::FiltersInitData>());
}

TEST(FiltersInitDataTest, DefaultHoldsUnknownClassAndNoIds)
{
    const Core::FiltersInitData data;
    EXPECT_EQ(data.class_id, int(System::IActiveObject::UnknownId));
    EXPECT_TRUE(data.ids.isEmpty());
}

// The signature-based connection resolves the argument type by its name alone.
TEST(FiltersInitDataTest, TravelsThroughQueuedSignalFromAnotherThread)
{
    Loader loader;
    Receiver receiver;
    ASSERT_TRUE(QObject::connect(&loader, SIGNAL(SignalLoaded(Core::FiltersInitData)), &receiver,
                                 SLOT(OnLoaded(Core::FiltersInitData)), Qt::QueuedConnection));

    Core::FiltersInitData sent;
    sent.class_id = 7;
    sent.ids = {5, 3, 9};
    std::unique_ptr<QThread> worker(QThread::create([&] { emit loader.SignalLoaded(sent); }));
    worker->start();
    ASSERT_TRUE(worker->wait(10000));
    // The queued copy must not share the sender's value.
    sent.ids.clear();
    sent.class_id = 0;

    QEventLoop loop;
    QObject::connect(&receiver, &Receiver::SignalDone, &loop, &QEventLoop::quit);
    QTimer::singleShot(10000, &loop, &QEventLoop::quit); // guard only: never reached when delivered
    if (receiver.calls == 0)
        loop.exec();

    ASSERT_EQ(receiver.calls, 1);
    EXPECT_EQ(receiver.received_on, QThread::currentThread());
    EXPECT_EQ(receiver.received.class_id, 7);
    EXPECT_EQ(receiver.received.ids, (QList<int>{5, 3, 9}));
}

} // namespace

#include "FiltersInitDataTest.moc"
