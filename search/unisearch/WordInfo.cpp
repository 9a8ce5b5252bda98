#include "search/unisearch/WordInfo.h"

#include <iomanip>
#include <ostream>

namespace UniSearch { namespace Dictionary { namespace Impl {

using Binary::LoadU32;

uint32_t ReadVarint(const uint8_t*& p, const uint8_t* end)
{
    uint32_t value = 0;
    for (unsigned shift = 0; p < end; shift += 7) {
        const uint8_t byte = *p++;
        if (shift < 32)
            value |= uint32_t(byte & 0x7F) << shift;
        if (!(byte & 0x80))
            break;
    }
    return value;
}

int32_t ReadSignedVarint(const uint8_t*& p, const uint8_t* end)
{
    if (p >= end)
        return 0;
    uint8_t byte = *p++;
    const bool negative = byte & 1;
    uint32_t magnitude = (byte >> 1) & 0x3F;
    for (unsigned shift = 6; (byte & 0x80) && p < end; shift += 7) {
        byte = *p++;
        if (shift < 32)
            magnitude |= uint32_t(byte & 0x7F) << shift;
    }
    const uint32_t value = negative ? ~magnitude : magnitude;
    int32_t result;
    std::memcpy(&result, &value, 4);
    return result;
}

WordHit WordHit::Create(uint32_t score, uint32_t flags)
{
    WordHit hit;
    if (flags & HitOtherForm) {
        hit.variant_score = score;
        hit.variant_flags = flags;
    } else {
        hit.score = score;
        hit.flags = flags;
    }
    return hit;
}

void WordHit::Update(uint32_t newScore, uint32_t newFlags)
{
    if (newScore == 250 && (newFlags & HitOtherForm)) {
        variant_score = 250;
        variant_flags = newFlags;
    } else if (newScore > score) {
        score = newScore;
        flags = newFlags;
    }
}

bool WordHit::Best(bool directOnly, uint32_t& bestScore, uint32_t& bestFlags) const
{
    if (directOnly) {
        bestScore = score;
        bestFlags = flags;
        return score != 0;
    }
    if (variant_score >= score) {
        bestScore = variant_score;
        bestFlags = variant_flags;
    } else {
        bestScore = score;
        bestFlags = flags;
    }
    return true;
}

namespace {
constexpr uint32_t kWordInfoHeader = 44;
constexpr uint32_t kHashPageRecord = 20;
constexpr uint32_t kParadigmPageRecord = 16;
} // namespace

WordInfoReader::WordInfoReader(const Binary::SectionView& view, uint32_t block) : view_(&view)
{
    if (block == 0)
        return;
    if (!view.Has(block, kWordInfoHeader))
        Binary::ThrowCorrupted();
    version_ = view.U32(block);
    std::memcpy(language_, view.data + block + 4, 4);
    holeyHashes_ = view.U32(block + 8);
    hashPages_ = view.U32(block + 12);
    hashTable_ = view.Block(block + 16, uint64_t(hashPages_) * kHashPageRecord);
    paradigms_ = view.U32(block + 24);
    paradigmPages_ = view.U32(block + 28);
    paradigmTable_ = view.Block(block + 32, uint64_t(paradigmPages_) * kParadigmPageRecord);
    const uint32_t data = view.Block(block + 40);
    if ((hashPages_ && !hashTable_) || (paradigmPages_ && !paradigmTable_) || (hashPages_ + paradigmPages_ && !data))
        Binary::ThrowCorrupted();
    if (data) {
        data_ = view.data + data;
        dataLength_ = view.size - data;
    }
}

WordInfoReader::HashPage WordInfoReader::GetHashPage(uint32_t i) const
{
    const uint32_t at = hashTable_ + i * kHashPageRecord;
    return {view_->U32(at), view_->U32(at + 4), view_->U32(at + 8), view_->U32(at + 12), view_->U32(at + 16)};
}

WordInfoReader::ParadigmPage WordInfoReader::GetParadigmPage(uint32_t i) const
{
    const uint32_t at = paradigmTable_ + i * kParadigmPageRecord;
    return {view_->U32(at), view_->U32(at + 4), view_->U32(at + 8), view_->U32(at + 12)};
}

uint32_t WordInfoReader::HashState::Value(uint32_t defaultValue) const
{
    if (status & 16)
        return wordHash;
    if (status & 8)
        return flexia;
    return defaultValue;
}

void WordInfoReader::HashState::Decode(const uint8_t*& p, const uint8_t* end)
{
    status = p < end ? *p++ : 0;
    flexia = 0;
    if ((status & 2) && !(status & 4))
        paradigm += uint32_t(ReadSignedVarint(p, end));
    if (status & 8)
        flexia = status >= 32 ? status >> 5 : ReadVarint(p, end);
    if (!(status & 1))
        ++holey;
    if (status & 16)
        wordHash += uint32_t(ReadSignedVarint(p, end));
}

bool WordInfoReader::Lookup(uint32_t a, bool resume, uint32_t& paradigm, uint32_t& value)
{
    if (a == 0 || a >= holeyHashes_ || hashPages_ == 0)
        return false;
    auto answer = [&](const HashState& state) {
        paradigm = (state.status & 2) ? state.paradigm : 0;
        value = state.Value(DefaultValue());
        return true;
    };
    if (resume && cursor_.valid && cursor_.state.holey == a)
        return answer(cursor_.state);
    const uint32_t perPage = uint32_t((uint64_t(holeyHashes_) + hashPages_ - 1) / hashPages_);
    const uint32_t pageIndex = (a - 1) / perPage;
    if (pageIndex >= hashPages_)
        return false;
    const HashPage page = GetHashPage(pageIndex);
    Cursor walk;
    if (cursor_.valid && cursor_.page == pageIndex && cursor_.state.holey != 0 && cursor_.state.holey <= a) {
        walk = cursor_;
    } else {
        if (a < page.first_holey_hash)
            return false;
        walk.valid = true;
        walk.page = pageIndex;
        walk.index = 0;
        walk.next = DataAt(page.pos);
        walk.state.holey = page.first_holey_hash;
        walk.state.paradigm = page.first_paradigm;
        walk.state.wordHash = page.first_word_hash;
    }
    while (walk.index < page.count && walk.next < DataEnd()) {
        walk.state.Decode(walk.next, DataEnd());
        ++walk.index;
        if (walk.state.holey == a) {
            cursor_ = walk;
            return answer(walk.state);
        }
        if (walk.state.holey > a)
            break;
    }
    cursor_ = Cursor();
    return false;
}

void DumpWordInfo(std::wostream& out, const Binary::SectionView& view, uint32_t block)
{
    const WordInfoReader reader(view, block);
    auto line = [&out]() { out << out.widen('\n') << std::flush; };
    out << L"version : " << reader.Version();
    line();
    out << L"language : " << std::setw(4) << std::wstring(reader.Language(), reader.Language() + std::strlen(reader.Language()));
    line();
    out << L"holey hashes : " << reader.HoleyHashes();
    line();
    out << L"holey hashes npages: " << reader.HashPages();
    line();
    out << L"paradigms : " << reader.Paradigms();
    line();
    out << L"paradigms npages: " << reader.ParadigmPages();
    line();
    if (reader.HoleyHashes() == 0)
        return;
    out << L"hashes: #\npage: [pos, first_holey_hash, first_paradigm, first_word_hash, count]\n"
           L"          [status : cur_holey_hash : cur_paradigm : cur_flexia : cur_word_hash]";
    line();
    for (uint32_t i = 0; i < reader.HashPages(); ++i) {
        const auto page = reader.GetHashPage(i);
        out << L"  - " << i << L": [" << page.pos << L", " << page.first_holey_hash << L", " << page.first_paradigm
            << L", " << page.first_word_hash << L", " << page.count << L"], ";
        line();
        WordInfoReader::HashState state;
        state.holey = page.first_holey_hash;
        state.paradigm = page.first_paradigm;
        state.wordHash = page.first_word_hash;
        const uint8_t* p = reader.DataAt(page.pos);
        for (uint32_t k = 0; k < page.count && p < reader.DataEnd(); ++k) {
            state.Decode(p, reader.DataEnd());
            out << L"       - " << state.status << L":" << state.holey << L":" << state.paradigm << L":"
                << state.Value(0) << L":" << state.wordHash;
            line();
        }
        out << L"      ";
        line();
    }
    line();
    line();
    out << L"paradigms: #\npage: [pos, first_paradigm, first_word_hash, count]\n"
           L"        [cur_paradigm : cur_flexia : cur_word_hash]";
    line();
    for (uint32_t i = 0; i < reader.ParadigmPages(); ++i) {
        const auto page = reader.GetParadigmPage(i);
        out << L"  - " << i << L": [" << page.pos << L", " << page.first_paradigm << L", " << page.first_word_hash
            << L", " << page.count << L"], ";
        line();
        uint32_t paradigm = page.first_paradigm, wordHash = page.first_word_hash;
        const uint8_t* p = reader.DataAt(page.pos);
        for (uint32_t k = 0; k < page.count && p < reader.DataEnd(); ++k) {
            paradigm += ReadVarint(p, reader.DataEnd());
            const uint32_t flexia = ReadVarint(p, reader.DataEnd());
            wordHash += uint32_t(ReadSignedVarint(p, reader.DataEnd()));
            out << L"       - " << paradigm << L":" << flexia << L":" << wordHash;
            line();
        }
        out << L"      ";
        line();
    }
}

}}} // namespace UniSearch::Dictionary::Impl
