#include "cartography/widget/MapKeys.h"

#include <QKeyEvent>

#include <gtest/gtest.h>

namespace {

TEST(TranslateMapKeyEvent, KeysAndLettersOnBothLayouts)
{
    const struct
    {
        int key;
        const char16_t* text;
        int code;
    } cases[] = {
        // The system's codes come first.
        {Qt::Key_Left, u"", 1}, {Qt::Key_Right, u"", 2}, {Qt::Key_Up, u"", 3}, {Qt::Key_Down, u"", 4},
        {Qt::Key_Return, u"\r", 14}, {Qt::Key_Plus, u"+", 15}, {Qt::Key_Minus, u"-", 16},
        {Qt::Key_PageUp, u"", 15}, {Qt::Key_PageDown, u"", 16},
        // The map's letters by key code.
        {Qt::Key_W, u"w", 3}, {Qt::Key_A, u"a", 1}, {Qt::Key_S, u"s", 4}, {Qt::Key_D, u"d", 2},
        {Qt::Key_E, u"e", 15}, {Qt::Key_I, u"i", 15}, {Qt::Key_U, u"u", 15},
        {Qt::Key_J, u"j", 16}, {Qt::Key_K, u"k", 16}, {Qt::Key_NumberSign, u"#", 16},
        {Qt::Key_Z, u"z", 17}, {Qt::Key_C, u"c", 18}, {Qt::Key_X, u"x", 19}, {Qt::Key_Period, u".", 19},
        {Qt::Key_T, u"t", 20},
        // A Russian layout: Qt reports the Cyrillic letter, the text decides.
        {0x0446, u"\u0446", 3}, {0x0426, u"\u0426", 3}, {0x0444, u"\u0444", 1}, {0x044b, u"\u044b", 4},
        {0x0432, u"\u0432", 2}, {0x0433, u"\u0433", 15}, {0x0448, u"\u0448", 15}, {0x043e, u"\u043e", 16},
        {0x043b, u"\u043b", 16}, {0x044f, u"\u044f", 17}, {0x0447, u"\u0447", 19}, {0x0441, u"\u0441", 18},
        {0x0435, u"\u0435", 20},
        // Anything else means nothing to the map.
        {Qt::Key_B, u"b", 0}, {Qt::Key_F5, u"", 0}, {0x0431, u"\u0431", 0},
    };
    for (const auto& c : cases) {
        QKeyEvent event(QEvent::KeyPress, c.key, Qt::NoModifier, QString::fromUtf16(c.text));
        EXPECT_EQ(Cartography::TranslateMapKeyEvent(&event), c.code) << std::hex << c.key;
    }
}

struct AcceleratorClock
{
    std::int64_t now = 1000;
    Cartography::MillisecondClock clock()
    {
        return [this] { return now; };
    }
};

TEST(KeyRepeatAccelerator, RampsOnlyAfterAPauseAndDecaysInPauses)
{
    AcceleratorClock time;
    Cartography::KeyRepeatAccelerator accelerator(10.0f, 2500.0f, 700.0f, 350.0f, time.clock());
    // From the first press on, a repeating key keeps 1 until a pause has started the ramp.
    EXPECT_FLOAT_EQ(accelerator.Next(false), 1.0f);
    for (int i = 0; i < 5; ++i) {
        time.now += 100;
        EXPECT_FLOAT_EQ(accelerator.Next(false), 1.0f);
    }
    time.now += 400; // a pause: the ramp starts here
    EXPECT_FLOAT_EQ(accelerator.Next(false), 1.0f);
    time.now += 250;
    EXPECT_FLOAT_EQ(accelerator.Next(false), 1.0f + 250.0f / 2500.0f * 9.0f);
    for (int i = 0; i < 11; ++i) {
        time.now += 250;
        accelerator.Next(false);
    }
    time.now += 250; // 3 s into the ramp: capped
    EXPECT_FLOAT_EQ(accelerator.Next(false), 10.0f);
    time.now += 700; // a pause of the decay time takes it all back
    EXPECT_FLOAT_EQ(accelerator.Next(false), 1.0f);
}

TEST(KeyRepeatAccelerator, ResetGivesOneButKeepsTheRamp)
{
    AcceleratorClock time;
    Cartography::KeyRepeatAccelerator accelerator(10.0f, 2500.0f, 700.0f, 350.0f, time.clock());
    accelerator.Next(false);
    time.now += 500;
    accelerator.Next(false); // the ramp starts
    for (int i = 0; i < 10; ++i) {
        time.now += 300;
        accelerator.Next(false);
    }
    // Another direction: 1 for that press, and its first repeat is already at the top.
    time.now += 300;
    EXPECT_FLOAT_EQ(accelerator.Next(true), 1.0f);
    time.now += 300;
    EXPECT_FLOAT_EQ(accelerator.Next(false), 10.0f);
}

} // namespace
