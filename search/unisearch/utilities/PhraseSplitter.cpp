#include "search/unisearch/utilities/PhraseSplitter.h"

#include "data/langservice/LangServiceOp.h"

#include <QChar>

#include <boost/container/small_vector.hpp>
#include <boost/make_shared.hpp>

#include <algorithm>
#include <map>

namespace UniSearch { namespace Utilities {

// The working state of one Split: a small queue of scanned tokens, as positions in the phrase.
class SplitState
{
public:
    enum Kind
    {
        None = 0,
        Word = 1,
        Number = 2,
        Dot = 3,
        Comma = 4,
        Hyphen = 5,
        Blend = 6
    };
    struct Token
    {
        int kind;
        int start;
        int end;
    };

    SplitState(const EuropeanPhraseSplitter& splitter, const std::wstring& phrase) : splitter_(splitter), phrase_(phrase)
    {
    }

    // Appends the words to `words`, which holds none yet.
    void Run(std::vector<SplitWord>& words, int& main_count);

private:
    bool NextToken();
    // The kind of the i-th queued token, scanning as far as needed; None past the phrase.
    int KindAt(std::size_t i);
    std::wstring Text(const Token& token) const
    {
        return phrase_.substr(std::size_t(token.start), std::size_t(token.end - token.start));
    }
    void Drop(std::size_t count) { queue_.erase(queue_.begin(), queue_.begin() + std::ptrdiff_t(count)); }
    bool IsFollowedByWordOrNumber(std::size_t i)
    {
        const int kind = KindAt(i);
        return kind == Word || kind == Number;
    }
    bool Abbreviation(std::vector<SplitWord>& words);
    bool Compound(std::vector<SplitWord>& words);
    bool NumberRange(std::vector<SplitWord>& words);
    void Plain(std::vector<SplitWord>& words);

    const EuropeanPhraseSplitter& splitter_;
    const std::wstring& phrase_;
    std::size_t position_ = 0;
    boost::container::small_vector<Token, 8> queue_;
};

bool SplitState::NextToken()
{
    while (position_ < phrase_.size()) {
        const wchar_t c = phrase_[position_];
        if (c == L' ' || c == L'\t') {
            ++position_;
            continue;
        }
        Token token{None, int(position_), int(position_ + 1)};
        ++position_;
        if (splitter_.hyphens.find(c) != std::wstring::npos)
            token.kind = Hyphen;
        else if (splitter_.blend_chars.find(c) != std::wstring::npos)
            token.kind = Blend;
        else if (c == L'.')
            token.kind = Dot;
        else if (c == L',')
            token.kind = Comma;
        else if (splitter_.IsWordChar(c)) {
            token.kind = (c >= L'0' && c <= L'9') ? Number : Word;
            while (position_ < phrase_.size() && splitter_.IsWordChar(phrase_[position_])) {
                if (phrase_[position_] >= L'0' && phrase_[position_] <= L'9')
                    token.kind = Number;
                ++position_;
            }
            token.end = int(position_);
        } else {
            continue;
        }
        queue_.push_back(token);
        return true;
    }
    return false;
}

int SplitState::KindAt(std::size_t i)
{
    while (queue_.size() <= i)
        if (!NextToken())
            return None;
    return queue_[i].kind;
}

bool SplitState::Abbreviation(std::vector<SplitWord>& words)
{
    const Token head = queue_[0];
    const int length = head.end - head.start;
    if (head.kind != Word || length < 1 || length > 3 || KindAt(1) != Dot || queue_[1].start != head.end)
        return false;
    words.emplace_back(Text(head) + L".", false);
    Drop(1);
    return true;
}

bool SplitState::Compound(std::vector<SplitWord>& words)
{
    if (queue_[0].kind != Word || KindAt(1) != Hyphen || KindAt(2) != Word || KindAt(3) == Hyphen)
        return false;
    const std::wstring first = splitter_.Lower(Text(queue_[0]));
    const std::wstring second = splitter_.Lower(Text(queue_[2]));
    for (const auto& pair : splitter_.compounds)
        if (pair.first == first && pair.second == second) {
            words.emplace_back(first + Text(queue_[1]) + second, false);
            Drop(3);
            return true;
        }
    return false;
}

bool SplitState::NumberRange(std::vector<SplitWord>& words)
{
    if (queue_[0].kind != Number || KindAt(1) != Hyphen)
        return false;
    std::size_t end = 1;
    while (KindAt(end) == Hyphen && KindAt(end + 1) == Number)
        end += 2;
    if (end == 1)
        return false;
    std::wstring text;
    for (std::size_t i = 0; i < end; ++i)
        text += Text(queue_[i]);
    words.emplace_back(text, false);
    Drop(end);
    return true;
}

void SplitState::Plain(std::vector<SplitWord>& words)
{
    std::size_t run = 0;
    for (;;) {
        const int kind = KindAt(run + 1);
        if (kind != Hyphen && kind != Blend)
            break;
        ++run;
    }
    std::wstring text = Text(queue_[0]);
    bool joined = false;
    if (run == 0) {
        joined = queue_[0].kind == Hyphen && IsFollowedByWordOrNumber(1);
    } else {
        for (std::size_t i = 1; i < run; ++i)
            text += Text(queue_[i]);
        const Token& last = queue_[run];
        if (last.kind == Blend)
            text += Text(last);
        joined = last.kind == Hyphen && IsFollowedByWordOrNumber(run + 1);
    }
    words.emplace_back(text, joined);
    Drop(run + 1);
}

namespace {

// Drops each (word, flag) after its third occurrence, in place, keeping the order; returns the
// number of words kept among the first `head`. Short phrases compare with the words kept before,
// long ones count in a map.
int KeepAtMostThrice(std::vector<SplitWord>& words, std::size_t head)
{
    std::size_t write = 0;
    int kept_in_head = 0;
    std::map<SplitWord, int> seen;
    const bool counted = words.size() > 32;
    for (std::size_t i = 0; i < words.size(); ++i) {
        bool keep = true;
        if (counted) {
            keep = ++seen[words[i]] <= 3;
        } else if (write >= 3) {
            int before = 0;
            for (std::size_t j = 0; j < write && before < 3; ++j)
                before += words[j] == words[i] ? 1 : 0;
            keep = before < 3;
        }
        if (!keep)
            continue;
        if (i < head)
            ++kept_in_head;
        if (write != i)
            words[write] = std::move(words[i]);
        ++write;
    }
    words.resize(write);
    return kept_in_head;
}

} // namespace

void SplitState::Run(std::vector<SplitWord>& words, int& main_count)
{
    int comma_count = 0;
    while (KindAt(0) != None) {
        switch (queue_[0].kind) {
        case Comma:
            if (comma_count == 0 && !words.empty())
                comma_count = int(words.size());
            Drop(1);
            continue;
        case Dot:
            Drop(1);
            continue;
        default:
            break;
        }
        if (Abbreviation(words) || Compound(words) || NumberRange(words))
            continue;
        Plain(words);
    }
    // Each (word, flag) is kept at most three times; the count before the comma counts the
    // words kept there, so that it never exceeds the words.
    const int kept_before_comma = KeepAtMostThrice(words, std::size_t(comma_count));
    main_count = comma_count != 0 ? kept_before_comma : int(words.size());
}

EuropeanPhraseSplitter::EuropeanPhraseSplitter(const boost::shared_ptr<LangService::LangServiceOp>& language,
                                               const std::vector<std::pair<std::wstring, std::wstring>>& compounds,
                                               const std::wstring& blend_chars, const std::wstring& hyphens,
                                               const std::wstring& letters)
    : language(language), hyphens(hyphens), blend_chars(blend_chars), letters(letters)
{
    this->compounds.reserve(compounds.size());
    for (const auto& pair : compounds)
        this->compounds.emplace_back(Lower(pair.first), Lower(pair.second));
}

std::wstring EuropeanPhraseSplitter::Lower(const std::wstring& text) const
{
    return language ? language->ToLower(text) : text;
}

bool EuropeanPhraseSplitter::IsWordChar(wchar_t c) const
{
    // Latin and basic Cyrillic letters and the digits without asking Qt.
    if ((c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9') ||
        (c >= 0x0410 && c <= 0x044F) || c == 0x0401 || c == 0x0451)
        return true;
    return QChar(ushort(uint32_t(c) & 0xFFFFu)).isLetterOrNumber() || letters.find(c) != std::wstring::npos;
}

void EuropeanPhraseSplitter::Split(const std::wstring& phrase, std::vector<SplitWord>& words, int& main_count) const
{
    if (!words.empty()) {
        std::vector<SplitWord> more;
        Split(phrase, more, main_count);
        words.insert(words.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
        return;
    }
    words.reserve(std::min<std::size_t>(phrase.size() / 4 + 1, 16));
    SplitState state(*this, phrase);
    state.Run(words, main_count);
}

boost::shared_ptr<PhraseSplitter> MakeEuropeanPhraseSplitter(
    const boost::shared_ptr<LangService::LangServiceOp>& language,
    const std::vector<std::pair<std::wstring, std::wstring>>& compounds, const std::wstring& blend_chars,
    const std::wstring& hyphens, const std::wstring& letters)
{
    return boost::make_shared<EuropeanPhraseSplitter>(language, compounds, blend_chars, hyphens, letters);
}

}} // namespace UniSearch::Utilities
