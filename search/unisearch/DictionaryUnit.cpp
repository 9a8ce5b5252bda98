#include "search/unisearch/DictionaryUnit.h"

#include "data/langservice/LangServiceOp.h"
#include "data/langservice/LangServiceOpFactory.h"
#include "search/unisearch/DictData.h"
#include "search/unisearch/DictionarySearcher.h"
#include "search/unisearch/utilities/PhraseSplitter.h"

#include <boost/make_shared.hpp>

#include <map>

namespace UniSearch { namespace Dictionary {

namespace Impl {

DictionaryUnit::DictionaryUnit(boost::shared_ptr<DictDataAccessor> accessor, const WordSearchParams& params,
                               const std::wstring& languageCode, boost::shared_ptr<WordHitObserver> observer)
    : head_(accessor->head), accessor_(std::move(accessor)),
      language_(LangService::LangServiceOpFactory::GetLangServiceOp(languageCode))
{
    metadata_ = boost::make_shared<Metadata>(accessor_->View(), accessor_->HeaderBlock(HeaderMetadata));
    translator_ = boost::make_shared<RecordTranslator>(accessor_->GetDruidMapAccessor(), metadata_.get());
    searcher_ = boost::make_shared<DictionarySearcher>(*metadata_, *translator_, *accessor_,
                                                       accessor_->HeaderBlock(HeaderSettings), params, language_,
                                                       std::move(observer));
    adjuster_ = boost::make_shared<TableSetAdjuster>(metadata_->GetTableSet());
}

DictionaryUnit::~DictionaryUnit() = default;

TableSet DictionaryUnit::GetTables() const
{
    return metadata_->GetTableSet();
}

boost::shared_ptr<WordSearchResults> DictionaryUnit::Search(const TableSet& tables, const std::wstring& word,
                                                            uint32_t wordIndex, uint32_t flags) const
{
    return searcher_->Search(adjuster_->Adjust(tables), word, wordIndex, flags);
}

std::pair<const Table*, RecordId> DictionaryUnit::GetRecord(Druid druid) const
{
    const auto record = translator_->Translate(druid);
    if (!record.first || (record.first->GetFlags() & TableHidden))
        return {nullptr, RecordId(0)};
    return record;
}

namespace {

// A zero-terminated run of 32-bit code units at `pos`; moves `pos` past the terminator.
std::wstring ReadText(const Binary::SectionView& view, uint64_t& pos)
{
    std::wstring text;
    for (;;) {
        if (!view.Has(pos, 4))
            Binary::ThrowCorrupted();
        const uint32_t unit = view.U32(pos);
        pos += 4;
        if (unit == 0)
            return text;
        text.push_back(wchar_t(unit));
    }
}

std::vector<std::pair<std::wstring, std::wstring>> ReadList(const Binary::SectionView& view, uint32_t list)
{
    std::vector<std::pair<std::wstring, std::wstring>> result;
    if (list == 0)
        return result;
    const uint32_t count = view.U32(list);
    uint64_t pos = uint64_t(list) + 4;
    for (uint32_t i = 0; i < count; ++i) {
        std::wstring key = ReadText(view, pos);
        result.emplace_back(std::move(key), ReadText(view, pos));
    }
    return result;
}

} // namespace

DictSettings ReadSettings(const Binary::SectionView& view, uint32_t settingsBlock)
{
    DictSettings settings;
    if (settingsBlock == 0)
        return settings;
    if (!view.Has(settingsBlock, 16))
        Binary::ThrowCorrupted();
    settings.properties = ReadList(view, view.Block(settingsBlock + 8, 4));
    settings.pairs = ReadList(view, view.Block(settingsBlock + 12, 4));
    return settings;
}

} // namespace Impl

boost::shared_ptr<WordSearcher> CreateMemoryWordSearcher(const void* address, uint32_t length,
                                                         const std::wstring& languageCode,
                                                         const Impl::WordSearchParams& params,
                                                         boost::shared_ptr<WordHitObserver> observer)
{
    auto accessor = boost::make_shared<Impl::DictDataAccessorMemory>(address, length);
    return boost::make_shared<Impl::DictionaryUnit>(accessor, params, languageCode, std::move(observer));
}

boost::shared_ptr<WordSearcher> CreateFileWordSearcher(boost::shared_ptr<Impl::DictDataReader> reader,
                                                       const std::wstring& languageCode,
                                                       const Impl::WordSearchParams& params,
                                                       boost::shared_ptr<WordHitObserver> observer)
{
    auto accessor = boost::make_shared<Impl::DictDataAccessorFile>(std::move(reader));
    return boost::make_shared<Impl::DictionaryUnit>(accessor, params, languageCode, std::move(observer));
}

boost::shared_ptr<Utilities::PhraseSplitter> CreatePhraseSplitter(const void* address, uint32_t length,
                                                                  const std::wstring& languageCode)
{
    Binary::SectionView view{static_cast<const uint8_t*>(address), length};
    if (view.U32(Impl::HeaderSize) < Impl::HeaderLength || view.U32(Impl::HeaderSize) > length)
        Binary::ThrowCorrupted();
    view.size = view.U32(Impl::HeaderSize);
    const Impl::DictSettings settings = Impl::ReadSettings(view, view.Block(Impl::HeaderSettings));
    std::map<std::wstring, std::wstring> properties;
    for (const auto& property : settings.properties)
        properties[property.first] = property.second;
    return Utilities::MakeEuropeanPhraseSplitter(LangService::LangServiceOpFactory::GetLangServiceOp(languageCode),
                                                 settings.pairs, properties[L"BlendChars"], properties[L"Hyphens"],
                                                 properties[L"Letters"]);
}

}} // namespace UniSearch::Dictionary
