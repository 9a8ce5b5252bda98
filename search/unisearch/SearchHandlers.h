#pragma once

#include "search/unisearch/SearchBuffers.h"

namespace UniSearch { namespace Structural { namespace Impl {

// 16.16 product: the 64-bit product shifted right by 16, truncated to 32 bits.
inline uint32_t Mul16(uint32_t a, uint32_t b)
{
    return uint32_t((uint64_t(a) * b) >> 16);
}

// Ranks every reported record by its words' similarities and by where the words sit in the
// record texts. Leaves its scratch state as it found it after every hit.
class PositionalSearchHandler : public PhraseSearchHandler
{
public:
    PositionalSearchHandler(const PhraseSearcher& searcher, const PhraseSearchResults& results,
                            boost::shared_ptr<LegacySearchBuffer> buffer, const PositionalSearchParams& params);
    void Handle(uint32_t node) override;

    struct WordLink
    {
        uint32_t word;
        uint32_t position;
        uint32_t next;
    };
    struct ScoreHalf
    {
        uint32_t leadingList;
        uint32_t tailList;
        uint32_t boundary;
        uint32_t total;
    };
    struct NodeScoreState
    {
        ScoreHalf plain;
        ScoreHalf subRecord;
        uint8_t hasPlainWord;
        uint8_t hasFlag10Word;
    };
    struct Pair
    {
        uint32_t x;
        uint32_t y;
    };

    void PrepareWordLists();
    void NormalizePositions(ScoreHalf& half);
    Pair WordScore(uint32_t k, uint32_t head);
    Pair HalfScore(ScoreHalf& half, uint32_t u, uint32_t v);
    uint32_t PositionalScore(uint32_t node);

private:
    NodeScoreState InitialState() const;

    boost::shared_ptr<LegacySearchBuffer> buffer_;
    const PositionalSearchParams& params_;
    ArrayView<const TableNode> nodes_;
    ArrayView<const NodeRecord* const> nodeRecords_;
    ArrayView<const WordMatch* const> wordMatches_;
    std::vector<WordLink> links_;
    std::vector<NodeScoreState> states_;
    uint8_t namedObjectNode_ = 0;
};

// Ranks every reported record by its weakest word and by the words' order in the text.
class SuggestedSearchHandler : public PhraseSearchHandler
{
public:
    SuggestedSearchHandler(const PhraseSearcher& searcher, const PhraseSearchResults& results,
                           boost::shared_ptr<LegacySearchBuffer> buffer);
    void Handle(uint32_t node) override;

private:
    boost::shared_ptr<LegacySearchBuffer> buffer_;
    ArrayView<const TableNode> nodes_;
    ArrayView<const NodeRecord* const> nodeRecords_;
    ArrayView<const WordMatch* const> wordMatches_;
};

}}} // namespace UniSearch::Structural::Impl
