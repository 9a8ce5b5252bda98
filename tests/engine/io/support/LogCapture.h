#pragma once

#include "engine/io/Printer.h"

#include <string>
#include <vector>

namespace iotest {

// Installs itself as the engine log sink for its lifetime and keeps every line, the hint after
// a "|" and wide texts narrowed to their low bytes.
class LogCapture : public tme::tmos::ILogSink
{
public:
    LogCapture() { tme::tmos::Printer::Logger = this; }
    ~LogCapture() override { tme::tmos::Printer::Logger = nullptr; }
    void log(const char* text, int level) override { lines.push_back(std::to_string(level) + ":" + text); }
    void log(const char* text, const char* hint, int level) override
    {
        lines.push_back(std::to_string(level) + ":" + text + "|" + hint);
    }
    void log(const wchar_t* text, int level) override
    {
        std::string narrow;
        for (; *text; ++text)
            narrow += char(*text);
        lines.push_back(std::to_string(level) + ":" + narrow);
    }
    std::vector<std::string> lines;
};

} // namespace iotest
