#include "cartography/widget/MapKeys.h"

#include "ui/framework/TranslateKeyEvent.h"

#include <QElapsedTimer>
#include <QKeyEvent>

#include <algorithm>

namespace Cartography {

std::int64_t MonotonicMilliseconds()
{
    static const QElapsedTimer start = [] {
        QElapsedTimer timer;
        timer.start();
        return timer;
    }();
    return start.elapsed();
}

namespace {

int MapKeyByCode(int key)
{
    switch (key) {
    case 0x23: case 0x4A: case 0x4B: return 16;
    case 0x2A: case 0x45: case 0x49: case 0x55: return 15;
    case 0x2E: case 0x58: return 19;
    case 0x41: return 1;
    case 0x43: return 18;
    case 0x44: return 2;
    case 0x53: return 4;
    case 0x54: return 20;
    case 0x57: return 3;
    case 0x5A: return 17;
    default: return 0;
    }
}

int MapKeyByText(const QString& text)
{
    static const struct
    {
        const char16_t* text;
        int code;
    } table[] = {
        {u"i", 15}, {u"u", 15}, {u"\u0433", 15}, {u"\u0443", 15}, {u"\u0448", 15},
        {u"k", 16}, {u"j", 16}, {u"\u043e", 16}, {u"\u043b", 16},
        {u"w", 3},  {u"\u0446", 3},
        {u"a", 1},  {u"\u0444", 1},
        {u"s", 4},  {u"\u044b", 4},
        {u"d", 2},  {u"\u0432", 2},
        {u"z", 17}, {u"\u044f", 17},
        {u"x", 19}, {u"\u0447", 19},
        {u"c", 18}, {u"\u0441", 18},
        {u"t", 20}, {u"\u0435", 20},
    };
    const QString lower = text.toLower();
    for (const auto& entry : table)
        if (lower == QString::fromUtf16(entry.text))
            return entry.code;
    return 0;
}

} // namespace

int TranslateMapKeyEvent(const QKeyEvent* event)
{
    if (const int code = System::TranslateKeyEvent(event))
        return code;
    if (const int code = MapKeyByCode(event->key()))
        return code;
    return MapKeyByText(event->text());
}

KeyRepeatAccelerator::KeyRepeatAccelerator(float maximum, float rampMs, float decayMs, float gapMs,
                                           const MillisecondClock& clock)
    : clock_(clock), maximum_(maximum), ramp_(rampMs), decay_(decayMs), gap_(gapMs)
{
}

float KeyRepeatAccelerator::Next(bool reset)
{
    const std::int64_t now = clock_();
    if (!hasLastStep_ || reset) {
        current_ = 1.0f;
    } else {
        const float elapsed = float(now - lastStep_);
        if (elapsed > gap_) {
            current_ -= elapsed / decay_ * (maximum_ - 1.0f);
            rampStart_ = now;
            hasRampStart_ = true;
        } else {
            const float ramped = hasRampStart_ ? float(now - rampStart_) : 0.0f;
            current_ = 1.0f + ramped / ramp_ * (maximum_ - 1.0f);
        }
    }
    current_ = std::max(std::min(current_, maximum_), 1.0f);
    lastStep_ = now;
    hasLastStep_ = true;
    return current_;
}

} // namespace Cartography
