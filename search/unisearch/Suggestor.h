#pragma once

#include "search/unisearch/DictionarySearcher.h"

namespace UniSearch {

namespace Binary {

// The packed transition records of the automaton, by label and target width.
template <unsigned LabelBits, unsigned TargetBits>
struct TransitionData;

template <>
struct TransitionData<8u, 24u>
{
    static constexpr uint32_t Size = 4;
    static constexpr uint32_t WidthCode = 0x180008;
    static int32_t Label(const uint8_t* p) { return p[0]; }
    static uint32_t Target(const uint8_t* p) { return LoadU32(p) >> 8; }
};

template <>
struct TransitionData<16u, 16u>
{
    static constexpr uint32_t Size = 4;
    static constexpr uint32_t WidthCode = 0x100010;
    static int32_t Label(const uint8_t* p) { return LoadU16(p); }
    static uint32_t Target(const uint8_t* p) { return LoadU16(p + 2); }
};

template <>
struct TransitionData<32u, 32u>
{
    static constexpr uint32_t Size = 8;
    static constexpr uint32_t WidthCode = 0x200020;
    static int32_t Label(const uint8_t* p) { return LoadI32(p); }
    static uint32_t Target(const uint8_t* p) { return LoadU32(p + 4); }
};

} // namespace Binary

namespace Dictionary { namespace Impl {

// The deepest word an automaton may hold.
constexpr uint32_t MaxAutomatonDepth = 1024;

// The automaton of one transition width. `TryCreate` answers none for another width or a
// missing state array, and throws "Corrupted dictionary" for states, transitions or targets
// outside the section, a cycle, or words deeper than MaxAutomatonDepth.
template <class Transition>
class SuggestorImpl;

template <class Transition>
boost::shared_ptr<DictionarySearcher::Suggestor> TryCreate(const Binary::SectionView& view, uint32_t header);

}} // namespace Dictionary::Impl
} // namespace UniSearch
