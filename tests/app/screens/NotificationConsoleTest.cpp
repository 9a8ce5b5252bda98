// The notification console: queue, ticks, removal, closing and its text widget.
#include "app/screens/NotificationConsole.h"
#include "ui/framework/IConsoleGraphicsWidget.h"
#include "ui/toolkit/primitives/GraphicsTextPrimitive.h"

#include <QCoreApplication>
#include <QGraphicsWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

using Note = Core::INotificationConsole::Notification;

Note Message(const char* text, int minimum, int seconds)
{
    return Note(System::UIString(QString::fromLatin1(text)), minimum, seconds, std::string());
}

// A console whose signals are written down as "status", "opened", "closed" and "show <text>".
class ConsoleProbe
{
public:
    ConsoleProbe()
    {
        console.Initialize();
        QObject::connect(&console, &NotificationConsole::SignalStatusChanged, [this] { log << "status"; });
        QObject::connect(&console, &NotificationConsole::SignalConsoleOpened, [this] { log << "opened"; });
        QObject::connect(&console, &NotificationConsole::SignalConsoleClosed, [this] { log << "closed"; });
        QObject::connect(&console, &NotificationConsole::SignalNewNotification,
                         [this](System::UIString text) { log << "show " + text.toString(); });
    }
    // The queued first tick of an idle console.
    void FirstTick() { QCoreApplication::processEvents(); }
    // What the next tick shows or does: the texts newly shown, "empty" when it resets.
    QString Tick()
    {
        log.clear();
        console.OnTimeout();
        return Summary();
    }
    QString Summary() const
    {
        QStringList shown;
        for (const QString& line : log)
            if (line.startsWith(QLatin1String("show ")))
                shown << line.mid(5);
        if (console.CurrentId() == -1 && !console.IsOpen())
            shown << QStringLiteral("empty");
        return shown.join(QLatin1Char(','));
    }

    NotificationConsole console;
    QStringList log;
};

TEST(NotificationConsoleTest, EachMessageLeavesOnItsTick)
{
    struct Case
    {
        const char* what;
        std::vector<Note> notes;
        std::vector<const char*> ticks;   // what tick 1, 2, ... shows; "" for nothing new
    };
    const Case cases[] = {
        {"seconds 5: shown at once, gone on the fifth tick", {Message("a", 3, 5)}, {"a", "", "", "", "empty"}},
        {"seconds 0: the minimum decides", {Message("a", 3, 0)}, {"a", "", "empty"}},
        {"seconds 2 are raised to the minimum 3", {Message("a", 3, 2)}, {"a", "", "empty"}},
        {"seconds 1 with minimum 1 leaves on the tick that shows it", {Message("a", 1, 1)}, {"a,empty"}},
        {"the next one is shown in the tick that removes the first",
         {Message("a", 3, 0), Message("b", 2, 0)}, {"a", "", "b", "empty"}},
        {"seconds -1 and below stay", {Message("a", 3, -1), Message("b", 3, -2)}, {"a", "", "", "", "", ""}},
    };
    for (const Case& c : cases) {
        ConsoleProbe probe;
        for (const Note& note : c.notes)
            probe.console.AddNotification(note);
        probe.log.clear();
        probe.FirstTick();
        QStringList ticks{probe.Summary()};
        while (ticks.size() < int(c.ticks.size()))
            ticks << probe.Tick();
        QStringList expected;
        for (const char* tick : c.ticks)
            expected << QString::fromLatin1(tick);
        EXPECT_EQ(ticks, expected) << c.what;
    }
}

TEST(NotificationConsoleTest, OpensClosesAndAClosingSecondCanBeCancelled)
{
    ConsoleProbe probe;
    EXPECT_EQ(probe.console.AddNotification(Message("a", 3, 5)), 1);
    EXPECT_EQ(probe.log, QStringList{"status"});   // open at once, shown when the loop turns
    EXPECT_TRUE(probe.console.IsOpen());
    probe.log.clear();
    probe.FirstTick();
    EXPECT_EQ(probe.log, (QStringList{"show a", "status", "opened"}));
    for (int tick = 2; tick <= 5; ++tick)
        probe.Tick();
    EXPECT_FALSE(probe.console.IsOpen());
    EXPECT_TRUE(probe.log.isEmpty());   // the closing signals come a second later
    probe.console.OnTimeToDie();
    EXPECT_EQ(probe.log, (QStringList{"status", "closed"}));

    // A message in the closing second reopens the console without closing signals.
    probe.console.Clear();
    probe.log.clear();
    EXPECT_EQ(probe.console.AddNotification(Message("b", 3, 0)), 2);
    probe.console.OnTimeToDie();
    probe.FirstTick();
    EXPECT_EQ(probe.log, (QStringList{"status", "show b", "status", "opened"}));

    // Clear closes even an idle console, and ids are never reused.
    probe.console.Clear();
    probe.console.OnTimeToDie();
    probe.log.clear();
    probe.console.Clear();
    probe.console.OnTimeToDie();
    EXPECT_EQ(probe.log, (QStringList{"status", "closed"}));
    EXPECT_EQ(probe.console.AddNotification(Message("c", 3, 0)), 3);
}

TEST(NotificationConsoleTest, RemovingMessages)
{
    ConsoleProbe probe;
    const int held = probe.console.AddNotification(Message("held", 2, -1));
    const int waiting = probe.console.AddNotification(Message("waiting", 3, 0));
    const int last = probe.console.AddNotification(Message("last", 3, 5));
    probe.FirstTick();
    EXPECT_EQ(probe.console.CurrentId(), held);

    // Not shown yet: dropped without a signal; -1 and unknown ids are ignored.
    probe.log.clear();
    probe.console.RemoveNotification(waiting);
    probe.console.RemoveNotification(-1);
    probe.console.RemoveNotification(99);
    EXPECT_TRUE(probe.log.isEmpty());

    // The held message's minimum has run out: removing it shows the next one at once.
    EXPECT_EQ(probe.Tick(), QString());
    probe.log.clear();
    probe.console.RemoveNotification(held);
    EXPECT_EQ(probe.Summary(), QStringLiteral("last"));
    EXPECT_EQ(probe.console.CurrentId(), last);
}

TEST(NotificationConsoleTest, RemovingAHeldMessageLetsItsMinimumRunOut)
{
    ConsoleProbe probe;
    const int held = probe.console.AddNotification(Message("held", 3, -1));
    probe.console.AddNotification(Message("next", 3, 0));
    probe.FirstTick();   // minimum 3 -> 2
    probe.log.clear();
    probe.console.RemoveNotification(held);   // that extra tick counts 2 -> 1: it stays
    EXPECT_EQ(probe.Summary(), QString());
    EXPECT_EQ(probe.Tick(), QStringLiteral("next"));
}

TEST(NotificationConsoleTest, ANewWidgetShowsTheHeadMessage)
{
    ConsoleProbe probe;
    QGraphicsWidget parent;
    probe.console.AddNotification(Message("hint", 3, 0));
    probe.FirstTick();
    std::unique_ptr<QGraphicsVortWidget> widget(probe.console.CreateWidget(&parent));
    ASSERT_TRUE(widget);
    auto* text = qobject_cast<GraphicsTextPrimitive*>(widget.get());
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text().toString(), QStringLiteral("hint"));
    EXPECT_EQ(probe.console.CurrentId(), 1);

    probe.console.AddNotification(Message("second", 3, 0));
    probe.Tick();
    probe.Tick();
    EXPECT_EQ(text->text().toString(), QStringLiteral("second"));
}

} // namespace
