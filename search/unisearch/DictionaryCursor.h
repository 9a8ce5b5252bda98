#pragma once

#include "search/unisearch/DictBinary.h"

#include <cstddef>
#include <vector>

namespace UniSearch { namespace Dictionary {

// One match of a searched word: the druid range of the record group, the slave druid the entry
// named (0 when none), the entry's word position, the leading and total word counts of the
// entry druid's text, and the score and flags of the word.
struct DictionaryMatch
{
    uint32_t druidBegin;
    uint32_t druidEnd;
    uint32_t slaveDruid;
    uint32_t matchCode;
    uint32_t druidLowByte;
    uint32_t druidHighByte;
    uint32_t listValueA;
    uint32_t listValueB;
};

// The occurrences of one searched word in the records of one table, group by group in
// ascending order; moves forward only. `Current` stays valid until the iterator moves.
class MatchIterator
{
public:
    virtual ~MatchIterator() = default;
    // Null when exhausted or just past the last entry of a group.
    virtual const DictionaryMatch* Current() const = 0;
    // The first entry beyond the current group.
    virtual const DictionaryMatch* NextGroup() = 0;
    // The next entry of the current group; null at its end.
    virtual const DictionaryMatch* NextInGroup() = 0;
    // The first group that reaches beyond `druid`.
    virtual const DictionaryMatch* SkipTo(uint32_t druid) = 0;
};

namespace Impl {

class RecordTranslator;

// A run of druid codes of one word in one table with its score and hit flags.
struct RecordRun
{
    const uint8_t* records;
    uint32_t count;
    uint8_t mark;
    uint32_t score;
    uint32_t flags;
};

// The 16-bit value of every druid: low byte the leading word count, high byte the word count
// of its text. Druids beyond the table read 0.
class DruidInfoTable
{
public:
    DruidInfoTable() = default;
    // `block` is the position of the table's offset word, 0 when the section has none.
    DruidInfoTable(const Binary::SectionView& view, uint32_t block);
    uint16_t Get(uint32_t druid) const
    {
        return druid != 0 && druid <= count_ ? Binary::LoadU16(values_ + 2 * size_t(druid - 1)) : 0;
    }

private:
    const uint8_t* values_ = nullptr;
    uint32_t count_ = 0;
};

// Shared group arithmetic of both cursors.
class CursorBase : public MatchIterator
{
public:
    const DictionaryMatch* Current() const override { return valid_ ? &match_ : nullptr; }

protected:
    CursorBase(const RecordTranslator* translator, const DruidInfoTable* druidInfo)
        : translator_(translator), druidInfo_(druidInfo)
    {
    }
    // Fills the whole match from an entry.
    void Fill(uint32_t code, uint32_t a, uint32_t b);
    // Fills every field but the group's range.
    void Refill(uint32_t code, uint32_t a, uint32_t b);
    // The end of the entry's own range.
    uint32_t OwnRangeEnd(uint32_t code) const;
    // The end of the group the entry opens.
    uint32_t GroupEnd(uint32_t code) const;

    const RecordTranslator* translator_;
    const DruidInfoTable* druidInfo_;
    DictionaryMatch match_ = {};
    bool valid_ = false;
};

// Merges the runs in place through a heap of run positions.
class DictionaryCursor : public CursorBase
{
public:
    DictionaryCursor(const std::vector<RecordRun>& runs, const RecordTranslator* translator,
                     const DruidInfoTable* druidInfo);
    const DictionaryMatch* NextGroup() override;
    const DictionaryMatch* NextInGroup() override;
    const DictionaryMatch* SkipTo(uint32_t druid) override;

private:
    struct Position
    {
        const uint8_t* next;
        const uint8_t* end;
        uint32_t a;
        uint32_t b;
        bool Exhausted() const { return next >= end; }
        uint32_t Code() const { return Binary::LoadU32(next); }
    };
    bool Above(const Position& x, const Position& y) const;
    void SiftDown(size_t i);
    void MakeHeap();
    void Load();
    bool Step();
    void LeaveGroup();

    std::vector<Position> heap_;
};

// Copies all entries into one sorted array.
class SimpleDictionaryCursor : public CursorBase
{
public:
    SimpleDictionaryCursor(const std::vector<RecordRun>& runs, const RecordTranslator* translator,
                           const DruidInfoTable* druidInfo);
    const DictionaryMatch* NextGroup() override;
    const DictionaryMatch* NextInGroup() override;
    const DictionaryMatch* SkipTo(uint32_t druid) override;

private:
    struct Entry
    {
        uint32_t code;
        uint16_t a;
        uint16_t b;
    };
    static constexpr size_t None = size_t(-1);
    const DictionaryMatch* Enter(size_t index);

    std::vector<Entry> entries_;
    size_t index_ = None;
    uint32_t groupEnd_ = 0;
};

} // namespace Impl
}} // namespace UniSearch::Dictionary
