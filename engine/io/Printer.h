#pragma once

#include "engine/io/tmString.h"

#include <atomic>

namespace tme {
namespace tmos {

// Where the engine's log lines go once a sink is installed. Levels: 0 problems with files and
// objects, 2 archive errors.
class ILogSink
{
public:
    virtual ~ILogSink() = default;
    virtual void log(const char* text, int level) = 0;
    virtual void log(const char* text, const char* hint, int level) = 0;
    virtual void log(const wchar_t* text, int level) = 0;
};

// The engine log hook: every form forwards to the installed sink and does nothing while none is
// installed (the application installs none). Any thread; the sink must outlive its installation.
class Printer
{
public:
    // Guarded by being atomic; null until a sink is installed.
    static std::atomic<ILogSink*> Logger;

    static void log(const char* text, int level);
    static void log(const char* text, const char* hint, int level);
    static void log(const char* text, const string<char>& hint, int level);
    static void log(const wchar_t* text, int level);
};

} // namespace tmos
} // namespace tme
