// Splits arbitrary text with character sets taken from its head: the first three lines give the
// hyphens, the blend characters and the extra letters, the rest is the phrase (UTF-8, decoded
// leniently). Every word is non-empty, no (word, flag) comes more than three times, and the
// count before the first comma never exceeds the words.
#include "data/langservice/LangServiceOpFactory.h"
#include "search/unisearch/utilities/PhraseSplitter.h"

#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), int(size));
    const QStringList parts = text.split(QLatin1Char('\n'));
    auto part = [&parts](int i) { return i < parts.size() ? parts[i].toStdWString() : std::wstring(); };
    const std::wstring phrase = parts.size() > 3 ? text.section(QLatin1Char('\n'), 3).toStdWString() : part(0);
    const auto splitter = UniSearch::Utilities::MakeEuropeanPhraseSplitter(
        LangService::LangServiceOpFactory::GetRussianLangServiceOp(), {{L"north", L"west"}, {part(2), part(1)}},
        part(1), part(0), part(2));
    std::vector<UniSearch::Utilities::SplitWord> words;
    int main_count = -1;
    splitter->Split(phrase, words, main_count);
    std::map<UniSearch::Utilities::SplitWord, int> seen;
    for (const auto& word : words)
        if (word.first.empty() || ++seen[word] > 3)
            std::abort();
    if (main_count < 0 || std::size_t(main_count) > words.size())
        std::abort();
    return 0;
}
