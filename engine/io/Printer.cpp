#include "engine/io/Printer.h"

namespace tme {
namespace tmos {

std::atomic<ILogSink*> Printer::Logger{nullptr};

void Printer::log(const char* text, int level)
{
    if (ILogSink* sink = Logger.load())
        sink->log(text, level);
}

void Printer::log(const char* text, const char* hint, int level)
{
    if (ILogSink* sink = Logger.load())
        sink->log(text, hint, level);
}

void Printer::log(const char* text, const string<char>& hint, int level)
{
    if (ILogSink* sink = Logger.load())
        sink->log(text, hint.c_str(), level);
}

void Printer::log(const wchar_t* text, int level)
{
    if (ILogSink* sink = Logger.load())
        sink->log(text, level);
}

} // namespace tmos
} // namespace tme
