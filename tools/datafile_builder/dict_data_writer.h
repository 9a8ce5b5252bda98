#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

// Writes the full-text dictionary section of a city data file from a small model of tables,
// records and words, for the tests, the fuzz seeds and the demo city.
namespace datafile_builder {
namespace dict_data {

// The symbol of an alternative word end; a word whose last character is this symbol ends there
// by an alternative end.
constexpr wchar_t alternative_end = wchar_t(0x80000001u);

struct table
{
    std::string name;
    std::uint8_t fluid = 0;
    std::uint8_t master = 0;   // id of the master table, 0 = none
    std::uint8_t extended = 0; // id of the table this one extends, 0 = none
    std::uint8_t flags = 0;
};

// A record of a table. Its druid comes right after the druids before it; its slaves follow it.
// A slave that is a sub-record lists its words under its master's table, standing for the
// master's group; any other slave lists them under its own table. Slaves have no slaves.
struct record
{
    std::uint8_t fluid = 0;
    std::uint32_t row = 0;
    std::vector<std::wstring> words; // the text, upper case; word i sits at position i + 1
    std::uint8_t leading = 0;        // words of the leading part, 0 = the whole text
    bool sub_record = false;
    std::vector<record> slaves;
};

// The transition record width of the automaton.
enum class width { w8_24, w16_16, w32_32 };

struct model
{
    std::vector<table> tables;
    std::vector<record> records;
    // Words that match a table as a whole: (word, table id).
    std::vector<std::pair<std::wstring, std::uint8_t>> table_words;
    // Paradigms: the forms of each, form i being flexia i + 1. Forms need not occur in records.
    std::vector<std::vector<std::wstring>> paradigms;
    // Extra automaton words without records.
    std::vector<std::wstring> extra_words;

    std::uint32_t word_info_version = 3; // 0: automaton numbers are the keys, no paradigms
    std::uint32_t hash_page_words = 64;
    std::uint32_t paradigm_page_size = 16;
    std::uint32_t druid_map_page_size = 4096;
    width automaton_width = width::w32_32;
    bool symbol_table = false;
    std::vector<std::pair<std::wstring, std::wstring>> properties;
    std::vector<std::pair<std::wstring, std::wstring>> pairs;
    std::vector<unsigned char> normalization_table; // opaque, empty = none
    std::vector<unsigned char> translit_table;       // opaque, empty = none
};

// The section and where its parts lie, for tests that damage it.
struct image
{
    std::vector<unsigned char> data;
    std::uint32_t metadata = 0, druid_info = 0, settings = 0, automaton = 0, states = 0, word_info = 0,
                  druid_map = 0, wruid_pool = 0;
    // Automaton number of every word; the first word (number 1) is the reserved cut-off word.
    std::map<std::wstring, std::uint32_t> word_numbers;
    // Druid of every record, in the order of the model (slaves after their master).
    std::vector<std::uint32_t> druids;

    void put_u32(std::uint32_t pos, std::uint32_t value);
    std::uint32_t get_u32(std::uint32_t pos) const;
};

// Throws std::invalid_argument for a model the format cannot hold (a label or target too wide
// for the width, slaves of slaves, more than 31 words in a text).
image write(const model& m);

} // namespace dict_data
} // namespace datafile_builder
