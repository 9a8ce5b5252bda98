#include "search/unisearch/SearchHandlers.h"

#include <algorithm>
#include <cmath>

namespace UniSearch { namespace Structural {

namespace {
const uint32_t kDefaultConstants[7] = {0x0CCC, 0x1999, 0xE666, 0xE666, 0x4CCC, 0xE666, 0xE666};
const uint32_t kDefaultWeights[10] = {0x10000, 0xCF5C, 0xA3D7, 0x8000, 0x6147, 0x47AE, 0x3333, 0x23D7, 0x1C28, 0x1999};
constexpr uint32_t kOne = 0x10000;
constexpr uint32_t kThird = 0x5555;
constexpr uint32_t kTwoThirds = 0xAAAA;
} // namespace

PositionalSearchParams PositionalSearchParams::Build(const uint32_t (&constants)[7], const uint32_t* weights,
                                                     size_t count)
{
    PositionalSearchParams params{constants[0], constants[1], constants[2], constants[3],
                                  constants[4], constants[5], constants[6], {}};
    params.weightSums.reserve(count + 1);
    uint32_t sum = 0;
    params.weightSums.push_back(0);
    for (size_t i = 0; i < count; ++i)
        params.weightSums.push_back(sum += weights[i]);
    return params;
}

const PositionalSearchParams PositionalSearchParams::defaults_ =
    PositionalSearchParams::Build(kDefaultConstants, kDefaultWeights, 10);

uint32_t PositionalSearchParams::WeightSum(uint32_t n) const
{
    const size_t size = weightSums.size();
    if (n < size)
        return weightSums[n];
    if (size < 2)
        return size ? weightSums.back() : 0;
    const uint32_t last = weightSums[size - 1], before = weightSums[size - 2];
    return last + Impl::Mul16(uint32_t((uint64_t(n) + 1 - size) << 16), last - before);
}

uint32_t PositionalSearchParams::Weight(uint32_t d) const
{
    if (weightSums.size() < 2)
        return 0;
    const size_t k = std::min<size_t>(d, weightSums.size() - 2);
    return weightSums[k + 1] - weightSums[k];
}

uint32_t PositionalSearchParams::Weight(int64_t a, int64_t b) const
{
    const int64_t d = a > b ? a - b : b - a;
    return Weight(uint32_t(std::min<int64_t>(d, 0xFFFFFFFF)));
}

namespace Impl {

PositionalSearchHandler::PositionalSearchHandler(const PhraseSearcher& searcher, const PhraseSearchResults& results,
                                                 boost::shared_ptr<LegacySearchBuffer> buffer,
                                                 const PositionalSearchParams& params)
    : buffer_(std::move(buffer)), params_(params), nodes_(searcher.GetTableNodes()),
      nodeRecords_(results.GetNodeRecords()), wordMatches_(results.GetWordMatches())
{
    const uint32_t W = wordMatches_.count;
    links_.assign(W, WordLink{0, 0, W});
    states_.assign(nodes_.count, InitialState());
}

PositionalSearchHandler::NodeScoreState PositionalSearchHandler::InitialState() const
{
    const uint32_t W = wordMatches_.count;
    return NodeScoreState{{W, W, 0, 0}, {W, W, 0, 0}, 0, 0};
}

void PositionalSearchHandler::Handle(uint32_t s)
{
    const uint32_t W = wordMatches_.count;
    SearchHit hit{nodeRecords_[s] ? nodeRecords_[s]->druid : 0, 0, 0, 0, 0, 0, 0};
    uint32_t min = 250;
    uint64_t sum = 0;
    for (uint32_t w = 0; w < W; ++w) {
        const WordMatch& m = *wordMatches_[w];
        min = std::min(min, m.similarity);
        sum += m.similarity;
        hit.flags |= m.flags;
        if (m.textWords == 0 || m.node >= nodes_.count)
            continue;
        NodeScoreState& e = states_[m.node];
        if (m.subRecord == 0)
            e.hasPlainWord = 1;
        else if (m.node == s)
            hit.subRecord = m.subRecord;
        if (m.flags & 0x10)
            e.hasFlag10Word = 1;
        if (m.flags & 0x6)
            ++hit.inexactWords;
        ScoreHalf& half = m.subRecord ? e.subRecord : e.plain;
        half.total = m.textWords;
        half.boundary = m.leadingWords ? m.leadingWords : m.textWords;
    }
    // The similarity sum is kept whole, so any number of words ranks right.
    hit.rankPrimary = W ? uint32_t((sum << 16) / (uint64_t(250) * W)) : 0;
    PrepareWordLists();
    hit.rankSecondary = PositionalScore(s);
    hit.minSimilarity = W ? uint32_t((uint64_t(min & 0xFFFF) << 16) / 250) : 0;
    buffer_->Add(hit, nodes_[s].table);
}

void PositionalSearchHandler::PrepareWordLists()
{
    const uint32_t W = wordMatches_.count;
    for (uint32_t w = W; w-- > 0;) {
        const WordMatch& m = *wordMatches_[w];
        if (m.node >= nodes_.count)
            continue;
        NodeScoreState& e = states_[m.node];
        ScoreHalf& half = m.textWords == 0 ? (e.hasPlainWord ? e.plain : e.subRecord)
                                           : (m.subRecord ? e.subRecord : e.plain);
        uint32_t& list = m.position > half.boundary ? half.tailList : half.leadingList;
        links_[w] = {w, m.position, list};
        list = w;
    }
}

void PositionalSearchHandler::NormalizePositions(ScoreHalf& half)
{
    const uint32_t W = wordMatches_.count;
    if (half.leadingList == W)
        return;
    uint32_t q = half.leadingList, c = 0;
    for (uint32_t p = half.leadingList; p != W; p = links_[p].next) {
        if (links_[p].position == 0) {
            std::swap(links_[p].word, links_[q].word);
            links_[p].position = c++;
            q = links_[q].next;
        }
    }
    half.total += c;
    half.boundary += c;
    for (uint32_t r = q; r != W; r = links_[r].next)
        links_[r].position += c - 1;
}

PositionalSearchHandler::Pair PositionalSearchHandler::WordScore(uint32_t k, uint32_t head)
{
    const uint32_t W = wordMatches_.count;
    const WordLink& L = links_[k];
    const WordMatch& m = *wordMatches_[k];
    uint32_t x = params_.Weight(int64_t(L.position), int64_t(L.word) - int64_t(head));
    const uint32_t y = params_.Weight(L.position);
    for (uint32_t j = head; j != W; j = links_[j].next) {
        if (j != k)
            x += params_.Weight(int64_t(links_[j].position) + L.word, int64_t(links_[j].word) + L.position);
    }
    if (m.textWords == 0)
        x = Mul16(x, params_.tableLevelPenalty);
    const uint32_t inexactMask = namedObjectNode_ ? 0x8 : 0xA;
    if (m.flags & inexactMask)
        x = Mul16(x, params_.inexactPenalty);
    return {x, y};
}

PositionalSearchHandler::Pair PositionalSearchHandler::HalfScore(ScoreHalf& half, uint32_t u, uint32_t v)
{
    const uint32_t W = wordMatches_.count;
    if (half.total == 0)
        return {0, 0};
    NormalizePositions(half);
    uint32_t ideal = params_.WeightSum(half.boundary);
    if (half.tailList != W)
        ideal = Mul16(kOne - params_.tailWeight, ideal) + Mul16(params_.tailWeight, params_.WeightSum(half.total));
    if (half.boundary < half.total)
        ideal += params_.tailAllowance;
    Pair acc{0, 0};
    for (uint32_t k = half.leadingList; k != W; k = links_[k].next) {
        const Pair score = WordScore(k, half.leadingList);
        acc.x += score.x;
        acc.y += score.y;
    }
    for (uint32_t k = half.tailList; k != W; k = links_[k].next) {
        const Pair score = WordScore(k, half.tailList);
        acc.x += Mul16(params_.tailWeight, score.x);
        acc.y += Mul16(params_.tailWeight, score.y);
    }
    // Words placed better than the ideal leave nothing missing.
    const uint32_t missing = ideal > acc.y ? ideal - acc.y : 0;
    const uint32_t X = Mul16(u, missing) + Mul16(v, acc.x);
    return {X, missing + acc.x - X};
}

uint32_t PositionalSearchHandler::PositionalScore(uint32_t node)
{
    Pair acc{0, 0};
    uint32_t d = kOne;
    for (uint32_t a = node; a < nodes_.count; a = nodes_[a].parent) {
        const uint32_t flags = nodes_[a].tableFlags;
        namedObjectNode_ = (flags & Dictionary::TableNamedObject) ? 1 : 0;
        const uint32_t u = namedObjectNode_ ? kTwoThirds : kThird;
        const uint32_t v = namedObjectNode_ ? kOne : kTwoThirds;
        const bool address = flags & Dictionary::TableAddressElement;
        NodeScoreState& state = states_[a];
        const uint32_t weight = state.hasFlag10Word ? kOne : params_.subRecordWeight;
        const Pair plain = HalfScore(state.plain, u, v);
        const Pair sub = HalfScore(state.subRecord, address ? 0 : u, address ? kThird : v);
        acc.x += Mul16(d, plain.x + Mul16(weight, sub.x));
        acc.y += Mul16(d, plain.y + Mul16(weight, sub.y));
        state = InitialState();
        d = Mul16(d, params_.levelDecay);
        namedObjectNode_ = 0;
    }
    const uint32_t t = acc.x + acc.y + params_.scoreSmoothing;
    return t == 0 ? 0 : uint32_t((uint64_t(acc.x) << 16) / t);
}

SuggestedSearchHandler::SuggestedSearchHandler(const PhraseSearcher& searcher, const PhraseSearchResults& results,
                                               boost::shared_ptr<LegacySearchBuffer> buffer)
    : buffer_(std::move(buffer)), nodes_(searcher.GetTableNodes()), nodeRecords_(results.GetNodeRecords()),
      wordMatches_(results.GetWordMatches())
{
}

void SuggestedSearchHandler::Handle(uint32_t s)
{
    const uint32_t W = wordMatches_.count;
    SearchHit hit{nodeRecords_[s] ? nodeRecords_[s]->druid : 0, 0, 0, 0, 0, 0, 0};
    int32_t min = 250;
    for (uint32_t w = 0; w < W; ++w) {
        min = std::min(min, int32_t(wordMatches_[w]->similarity));
        hit.flags |= wordMatches_[w]->flags;
    }
    const uint32_t capped = uint32_t(std::min(min, 250));
    double product = 1.0;
    for (uint32_t i = 0; i < W; ++i) {
        const double simI = wordMatches_[i]->similarity;
        const double posI = wordMatches_[i]->position;
        double sum = std::exp(-0.5 * std::fabs(double(i) - posI));
        for (uint32_t j = 0; j < W; ++j) {
            if (j == i)
                continue;
            const double posJ = wordMatches_[j]->position;
            sum += wordMatches_[j]->similarity * std::exp(-0.5 * std::fabs((posI - posJ) - (double(i) - double(j))));
        }
        product *= (simI / 62500.0) * sum;
    }
    // A product past what 16.16 holds saturates.
    if (product >= 65536.0) {
        hit.rankSecondary = 0xFFFFFFFF;
    } else {
        const uint32_t whole = uint32_t(product);
        hit.rankSecondary = (whole << 16) | (uint32_t((product - whole) * 65536.0) & 0xFFFF);
    }
    hit.rankPrimary = uint32_t((uint64_t(uint32_t(min) & 0xFFFF) << 16) / 250);
    hit.minSimilarity = W ? uint32_t((uint64_t(capped) << 16) / 250) : 0;
    buffer_->Add(hit, nodes_[s].table);
}

} // namespace Impl
}} // namespace UniSearch::Structural
