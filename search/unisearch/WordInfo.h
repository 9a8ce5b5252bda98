#pragma once

#include "search/unisearch/DictBinary.h"

#include <iosfwd>

namespace UniSearch { namespace Dictionary { namespace Impl {

// Variable-length integers of the word information; reading stops at `end` (missing bytes
// count as zero).
uint32_t ReadVarint(const uint8_t*& p, const uint8_t* end);
int32_t ReadSignedVarint(const uint8_t*& p, const uint8_t* end);

// Hit flags of words and record runs.
enum HitFlag : uint32_t { HitOtherForm = 2, HitCompletion = 4, HitAlternativeEnd = 8, HitTableFlag = 16 };

// The best scores of one word hash: direct, and reached through another form of its paradigm.
struct WordHit
{
    uint32_t variant_score = 0;
    uint32_t variant_flags = 0;
    uint32_t score = 0;
    uint32_t flags = 0;

    static WordHit Create(uint32_t score, uint32_t flags);
    void Update(uint32_t score, uint32_t flags);
    // False when there is no pair (direct only and no direct score).
    bool Best(bool directOnly, uint32_t& score, uint32_t& flags) const;
};

// The word-information block: automaton word numbers to word hashes, through paradigms.
// Construction throws "Corrupted dictionary" for page tables outside the section; entries are
// decoded within the section. Keeps a cursor, so one reader serves one search.
class WordInfoReader
{
public:
    // `block` 0: no block, read as version 0.
    WordInfoReader(const Binary::SectionView& view, uint32_t block);

    uint32_t Version() const { return version_; }
    // The entry of word `a` (the next entry of the same word when `resume` is false and the
    // cursor stands on one of its entries).
    bool Lookup(uint32_t a, bool resume, uint32_t& paradigm, uint32_t& value);

    struct Form
    {
        uint32_t flexia;
        uint32_t wordHash;
    };
    // Calls `visit(form)` for every form of paradigm `p` with a word hash.
    template <class Visit>
    void ForEachForm(uint32_t p, Visit visit) const;

    struct HashPage
    {
        uint32_t pos, first_holey_hash, first_paradigm, first_word_hash, count;
    };
    struct ParadigmPage
    {
        uint32_t pos, first_paradigm, first_word_hash, count;
    };
    uint32_t HoleyHashes() const { return holeyHashes_; }
    uint32_t HashPages() const { return hashPages_; }
    uint32_t Paradigms() const { return paradigms_; }
    uint32_t ParadigmPages() const { return paradigmPages_; }
    HashPage GetHashPage(uint32_t i) const;
    ParadigmPage GetParadigmPage(uint32_t i) const;
    const uint8_t* DataAt(uint32_t pos) const { return pos < dataLength_ ? data_ + pos : data_ + dataLength_; }
    const uint8_t* DataEnd() const { return data_ + dataLength_; }
    uint32_t DefaultValue() const { return version_ < 2 ? 0 : 0xFFFFFFFF; }
    const char* Language() const { return language_; }

    // Running values of hash entries.
    struct HashState
    {
        uint32_t status = 0, holey = 0, paradigm = 0, flexia = 0, wordHash = 0;
        uint32_t Value(uint32_t defaultValue) const;
        void Decode(const uint8_t*& p, const uint8_t* end);
    };

private:
    const Binary::SectionView* view_;
    uint32_t version_ = 0;
    char language_[5] = {};
    uint32_t holeyHashes_ = 0, hashPages_ = 0, hashTable_ = 0;
    uint32_t paradigms_ = 0, paradigmPages_ = 0, paradigmTable_ = 0;
    const uint8_t* data_ = nullptr;
    uint32_t dataLength_ = 0;

    struct Cursor
    {
        bool valid = false;
        uint32_t page = 0, index = 0;
        const uint8_t* next = nullptr;
        HashState state;
    } cursor_;
};

template <class Visit>
void WordInfoReader::ForEachForm(uint32_t p, Visit visit) const
{
    if (p == 0 || paradigmPages_ == 0)
        return;
    const uint32_t perPage = uint32_t((uint64_t(paradigms_) + paradigmPages_ - 1) / paradigmPages_);
    const uint32_t pageIndex = perPage ? (p - 1) / perPage : paradigmPages_;
    if (pageIndex >= paradigmPages_)
        return;
    const ParadigmPage page = GetParadigmPage(pageIndex);
    const uint8_t* q = DataAt(page.pos);
    uint32_t paradigm = page.first_paradigm, wordHash = page.first_word_hash;
    for (uint32_t i = 0; i < page.count && q < DataEnd(); ++i) {
        paradigm += ReadVarint(q, DataEnd());
        const uint32_t flexia = ReadVarint(q, DataEnd());
        wordHash += uint32_t(ReadSignedVarint(q, DataEnd()));
        if (paradigm > p)
            break;
        if (paradigm == p && wordHash != 0)
            visit(Form{flexia, wordHash});
    }
}

// Writes the word-information block as text, one line per value and entry.
void DumpWordInfo(std::wostream& out, const Binary::SectionView& view, uint32_t block);

}}} // namespace UniSearch::Dictionary::Impl
