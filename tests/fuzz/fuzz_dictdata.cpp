// Opens arbitrary bytes as a full-text dictionary section, runs a few phrase and word searches
// and dumps its word information. A damaged section fails with the engine's own exception when
// it opens; an opened one answers every search without reading outside the bytes.
#include "data/langservice/LangServiceOpFactory.h"
#include "data/unicore/exception.h"
#include "search/unisearch/DictData.h"
#include "search/unisearch/DictionaryUnit.h"
#include "search/unisearch/utilities/PhraseSplitter.h"
#include "search/unisearch/Structural.h"
#include "search/unisearch/WordInfo.h"

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace UniSearch;
    // The section in a buffer of its own size, so that any read past it is caught.
    const std::vector<std::uint8_t> section(data, data + size);
    try {
        const auto words = Dictionary::CreateMemoryWordSearcher(section.data(), std::uint32_t(section.size()), L"ru",
                                                                Dictionary::Impl::DefaultWordSearchParams, nullptr);
        const auto splitter = Dictionary::CreatePhraseSplitter(section.data(), std::uint32_t(section.size()), L"ru");
        Structural::TableOptionMap options;
        for (const auto* table : words->GetTables())
            options[table] = table->GetName() == "inf:address_elem" ? Structural::TableOptionNeedsParent : 0;
        const auto legacy = Structural::CreateLegacySearcher(
            options, LangService::LangServiceOpFactory::GetLangServiceOp(L"ru"), words, splitter);
        const Structural::LegacySearchParams params{19, 100, 0x20000};
        for (const wchar_t* phrase : {L"lenina 12", L"cafe moskva", L"12", L"a", L"ulitsa lenina 14a"}) {
            legacy->Search(phrase, params, &Structural::PositionalSearchParams::defaults_, nullptr);
            legacy->Search(phrase, Structural::LegacySearchParams{19, 0, 3}, nullptr, nullptr);
        }
        words->Search(words->GetTables(), L"", 1, 23);
        Dictionary::Impl::DictDataAccessorMemory accessor(section.data(), std::uint32_t(section.size()));
        std::wostringstream dump;
        Dictionary::Impl::DumpWordInfo(dump, accessor.View(), accessor.HeaderBlock(Dictionary::Impl::HeaderWordInfo));
    } catch (const unicore::exception&) {
    }
    return 0;
}
