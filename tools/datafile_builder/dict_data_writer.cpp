#include "tools/datafile_builder/dict_data_writer.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <set>
#include <stdexcept>

namespace datafile_builder {
namespace dict_data {

namespace {

using buffer = std::vector<unsigned char>;

void put32(buffer& out, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back((v >> (8 * i)) & 0xFF);
}

void set32(buffer& out, std::size_t pos, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out[pos + i] = (v >> (8 * i)) & 0xFF;
}

// A self-relative offset at `field` naming `target`.
void link(buffer& out, std::size_t field, std::size_t target)
{
    set32(out, field, std::uint32_t(std::int64_t(target) - std::int64_t(field)));
}

void put_varint(buffer& out, std::uint32_t v)
{
    do {
        unsigned char byte = v & 0x7F;
        v >>= 7;
        if (v)
            byte |= 0x80;
        out.push_back(byte);
    } while (v);
}

void put_signed_varint(buffer& out, std::int32_t v)
{
    const bool negative = v < 0;
    std::uint32_t magnitude = negative ? ~std::uint32_t(v) : std::uint32_t(v);
    unsigned char byte = (negative ? 1 : 0) | ((magnitude & 0x3F) << 1);
    magnitude >>= 6;
    if (magnitude)
        byte |= 0x80;
    out.push_back(byte);
    while (magnitude) {
        byte = magnitude & 0x7F;
        magnitude >>= 7;
        if (magnitude)
            byte |= 0x80;
        out.push_back(byte);
    }
}

void put_text(buffer& out, const std::wstring& text)
{
    for (wchar_t ch : text)
        put32(out, std::uint32_t(ch));
    put32(out, 0);
}

void align4(buffer& out)
{
    while (out.size() % 4)
        out.push_back(0);
}

// The trie of the automaton's words.
struct node
{
    bool end = false;
    bool alternative_end = false;
    std::map<std::int32_t, std::unique_ptr<node>> children; // by character, signed order
    std::uint32_t index = 0;
    std::uint32_t words = 0;
};

void insert(node& root, const std::wstring& word)
{
    node* at = &root;
    for (std::size_t i = 0; i < word.size(); ++i) {
        if (word[i] == alternative_end && i + 1 == word.size()) {
            at->alternative_end = true;
            return;
        }
        auto& child = at->children[std::int32_t(word[i])];
        if (!child)
            child.reset(new node);
        at = child.get();
    }
    at->end = true;
}

// Numbers the states in pre-order and the words in automaton order.
void number(node& n, std::vector<node*>& order, std::wstring& prefix, std::uint32_t& counter,
            std::map<std::wstring, std::uint32_t>& numbers)
{
    n.index = std::uint32_t(order.size());
    order.push_back(&n);
    n.words = 0;
    if (n.end) {
        numbers[prefix] = counter++;
        ++n.words;
    }
    if (n.alternative_end) {
        numbers[prefix + alternative_end] = counter++;
        ++n.words;
    }
    for (auto& child : n.children) {
        prefix.push_back(wchar_t(child.first));
        number(*child.second, order, prefix, counter, numbers);
        prefix.pop_back();
        n.words += child.second->words;
    }
}

struct label_coder
{
    width w;
    std::map<std::int32_t, std::uint32_t> symbols; // symbol -> label, when a table is written

    std::uint32_t label(std::int32_t symbol) const
    {
        std::int64_t value = symbol;
        if (!symbols.empty())
            value = symbol == 0 ? 0 : symbols.at(symbol);
        const std::int64_t top = w == width::w8_24 ? 0xFF : w == width::w16_16 ? 0xFFFF : -1;
        if (top > 0 && (value < 0 || value > top))
            throw std::invalid_argument("dict_data: label too wide for the automaton width");
        return std::uint32_t(value);
    }
    void put(buffer& out, std::int32_t symbol, std::uint32_t target) const
    {
        const std::uint32_t l = label(symbol);
        if (w == width::w8_24) {
            if (target > 0xFFFFFF)
                throw std::invalid_argument("dict_data: target too wide");
            put32(out, l | target << 8);
        } else if (w == width::w16_16) {
            if (target > 0xFFFF)
                throw std::invalid_argument("dict_data: target too wide");
            put32(out, l | target << 16);
        } else {
            put32(out, l);
            put32(out, target);
        }
    }
};

void write_automaton(buffer& out, image& result, const model& m, node& root)
{
    std::vector<node*> order;
    std::wstring prefix;
    std::uint32_t counter = 1;
    number(root, order, prefix, counter, result.word_numbers);

    label_coder coder{m.automaton_width, {}};
    std::set<std::int32_t> used;
    for (const node* n : order) {
        for (const auto& child : n->children)
            used.insert(child.first);
        if (n->alternative_end)
            used.insert(std::int32_t(alternative_end));
    }
    result.automaton = std::uint32_t(out.size());
    put32(out, 0); // root
    put32(out, m.automaton_width == width::w8_24 ? 0x180008 : m.automaton_width == width::w16_16 ? 0x100010 : 0x200020);
    put32(out, 0);
    put32(out, 0);
    if (m.symbol_table) {
        link(out, result.automaton + 8, out.size());
        put32(out, std::uint32_t(used.size()));
        std::uint32_t next = 1;
        for (std::int32_t symbol : used) {
            put32(out, std::uint32_t(symbol));
            coder.symbols[symbol] = next++;
        }
    }
    result.states = std::uint32_t(out.size());
    link(out, result.automaton + 12, result.states);
    const std::uint32_t count = std::uint32_t(order.size());
    put32(out, count);
    const std::size_t records = out.size();
    out.resize(out.size() + 8 * (std::size_t(count) + 1), 0);
    for (std::uint32_t i = 0; i < count; ++i) {
        const node* n = order[i];
        link(out, records + 8 * i, out.size());
        set32(out, records + 8 * i + 4, n->words);
        if (n->end)
            coder.put(out, 0, 0);
        if (n->alternative_end)
            coder.put(out, std::int32_t(alternative_end), 0);
        for (const auto& child : n->children)
            coder.put(out, child.first, child.second->index);
    }
    link(out, records + 8 * std::size_t(count), out.size());
}

struct flat_record
{
    const record* r;
    std::uint32_t druid;
    std::uint32_t master; // 0 for a record that is no slave
    std::uint32_t end;    // end of its range
};

void flatten(const std::vector<record>& records, std::vector<flat_record>& out, std::uint32_t& next)
{
    for (const record& r : records) {
        const std::uint32_t druid = next++;
        const std::size_t at = out.size();
        out.push_back({&r, druid, 0, 0});
        for (const record& slave : r.slaves) {
            if (!slave.slaves.empty())
                throw std::invalid_argument("dict_data: slaves of slaves");
            out.push_back({&slave, next++, druid, 0});
            out.back().end = out.back().druid + 1;
        }
        out[at].end = next;
    }
}

void write_word_info(buffer& out, image& result, const model& m,
                     const std::map<std::uint32_t, std::vector<std::pair<std::uint32_t, std::uint32_t>>>& forms_of,
                     std::uint32_t word_count)
{
    result.word_info = std::uint32_t(out.size());
    put32(out, m.word_info_version);
    out.insert(out.end(), {'r', 'u', 0, 0});
    out.resize(out.size() + 36, 0);
    if (m.word_info_version == 0)
        return;
    const std::uint32_t wi = result.word_info;
    buffer data;
    // Hash pages: word number a has hash a.
    const std::uint32_t holey = word_count + 1;
    const std::uint32_t npages = std::max<std::uint32_t>(1, (word_count + m.hash_page_words - 1) / m.hash_page_words);
    const std::uint32_t per_page = (holey + npages - 1) / npages;
    buffer hash_table;
    for (std::uint32_t page = 0; page < npages; ++page) {
        const std::uint32_t first = page * per_page;
        const std::uint32_t pos = std::uint32_t(data.size());
        std::uint32_t entries = 0, paradigm = 0, hash = 0;
        for (std::uint32_t a = first + 1; a <= std::min(word_count, first + per_page); ++a) {
            const auto forms = forms_of.find(a);
            if (forms == forms_of.end()) {
                data.push_back(16);
                put_signed_varint(data, std::int32_t(a - hash));
                hash = a;
                ++entries;
                continue;
            }
            bool again = false;
            for (const auto& form : forms->second) {
                const std::uint32_t flexia = form.second;
                unsigned char status = 2 | 8 | (again ? 1 : 0);
                if (flexia < 8)
                    status |= flexia << 5;
                data.push_back(status);
                put_signed_varint(data, std::int32_t(form.first - paradigm));
                paradigm = form.first;
                if (flexia >= 8)
                    put_varint(data, flexia);
                again = true;
                ++entries;
            }
        }
        for (std::uint32_t v : {pos, first, 0u, 0u, entries})
            put32(hash_table, v);
    }
    // Paradigm pages.
    const std::uint32_t paradigms = std::uint32_t(m.paradigms.size());
    const std::uint32_t ppages = paradigms ? (paradigms + m.paradigm_page_size - 1) / m.paradigm_page_size : 0;
    const std::uint32_t per_ppage = ppages ? (paradigms + ppages - 1) / ppages : 0;
    buffer paradigm_table;
    for (std::uint32_t page = 0; page < ppages; ++page) {
        const std::uint32_t pos = std::uint32_t(data.size());
        std::uint32_t entries = 0, current = page * per_ppage, hash = 0;
        for (std::uint32_t p = page * per_ppage + 1; p <= std::min(paradigms, (page + 1) * per_ppage); ++p) {
            const auto& forms = m.paradigms[p - 1];
            for (std::size_t f = 0; f < forms.size(); ++f) {
                const std::uint32_t word_hash = result.word_numbers.at(forms[f]);
                put_varint(data, p - current);
                current = p;
                put_varint(data, std::uint32_t(f + 1));
                put_signed_varint(data, std::int32_t(word_hash - hash));
                hash = word_hash;
                ++entries;
            }
        }
        for (std::uint32_t v : {pos, page * per_ppage, 0u, entries})
            put32(paradigm_table, v);
    }
    set32(out, wi + 8, holey);
    set32(out, wi + 12, npages);
    link(out, wi + 16, out.size());
    out.insert(out.end(), hash_table.begin(), hash_table.end());
    set32(out, wi + 24, paradigms);
    set32(out, wi + 28, ppages);
    if (ppages) {
        link(out, wi + 32, out.size());
        out.insert(out.end(), paradigm_table.begin(), paradigm_table.end());
    }
    link(out, wi + 40, out.size());
    out.insert(out.end(), data.begin(), data.end());
    align4(out);
}

} // namespace

void image::put_u32(std::uint32_t pos, std::uint32_t value)
{
    set32(data, pos, value);
}

std::uint32_t image::get_u32(std::uint32_t pos) const
{
    return std::uint32_t(data[pos]) | std::uint32_t(data[pos + 1]) << 8 | std::uint32_t(data[pos + 2]) << 16 |
           std::uint32_t(data[pos + 3]) << 24;
}

namespace {

void write_metadata(buffer& out, image& result, const model& m)
{
    result.metadata = std::uint32_t(out.size());
    link(out, 12, result.metadata);
    put32(out, 8);
    put32(out, std::uint32_t(m.tables.size()));
    const std::size_t first_table = out.size();
    out.resize(out.size() + 8 * m.tables.size(), 0);
    for (std::size_t i = 0; i < m.tables.size(); ++i) {
        const table& t = m.tables[i];
        const std::size_t rec = first_table + 8 * i;
        link(out, rec, out.size());
        out.insert(out.end(), t.name.begin(), t.name.end());
        out.push_back(0);
        out[rec + 4] = t.fluid;
        out[rec + 5] = t.master;
        out[rec + 6] = t.extended;
        out[rec + 7] = t.flags;
    }
    align4(out);
}

void write_druid_info(buffer& out, image& result, const std::vector<flat_record>& flat)
{
    result.druid_info = std::uint32_t(out.size());
    link(out, 16, result.druid_info);
    put32(out, 4);
    for (const flat_record& f : flat) {
        if (f.r->words.size() > 31)
            throw std::invalid_argument("dict_data: more than 31 words in a text");
        out.push_back(f.r->leading);
        out.push_back(std::uint8_t(f.r->words.size()));
    }
    align4(out);
}

void write_settings(buffer& out, image& result, const model& m)
{
    result.settings = std::uint32_t(out.size());
    link(out, 20, result.settings);
    out.resize(out.size() + 16, 0);
    const auto put_blob = [&](std::uint32_t field, const std::vector<unsigned char>& blob) {
        if (blob.empty())
            return;
        link(out, field, out.size());
        out.insert(out.end(), blob.begin(), blob.end());
        align4(out);
    };
    put_blob(result.settings, m.normalization_table);
    put_blob(result.settings + 4, m.translit_table);
    const auto put_list = [&](std::uint32_t field, const std::vector<std::pair<std::wstring, std::wstring>>& list) {
        if (list.empty())
            return;
        link(out, field, out.size());
        put32(out, std::uint32_t(list.size()));
        for (const auto& entry : list) {
            put_text(out, entry.first);
            put_text(out, entry.second);
        }
    };
    put_list(result.settings + 8, m.properties);
    put_list(result.settings + 12, m.pairs);
}

// The automaton over every word, led by the reserved cut-off word.
void write_words(buffer& out, image& result, const model& m, const std::vector<flat_record>& flat)
{
    node root;
    insert(root, std::wstring(1, wchar_t(1)));
    for (const flat_record& f : flat)
        for (const std::wstring& w : f.r->words)
            insert(root, w);
    for (const auto& tw : m.table_words)
        insert(root, tw.first);
    for (const auto& forms : m.paradigms)
        for (const std::wstring& w : forms)
            insert(root, w);
    for (const std::wstring& w : m.extra_words)
        insert(root, w);
    write_automaton(out, result, m, root);
    link(out, 24, result.automaton);

    std::map<std::uint32_t, std::vector<std::pair<std::uint32_t, std::uint32_t>>> forms_of;
    if (m.word_info_version != 0) {
        for (std::size_t p = 0; p < m.paradigms.size(); ++p)
            for (std::size_t f = 0; f < m.paradigms[p].size(); ++f)
                forms_of[result.word_numbers.at(m.paradigms[p][f])].push_back({std::uint32_t(p + 1), std::uint32_t(f + 1)});
    }
    write_word_info(out, result, m, forms_of, std::uint32_t(result.word_numbers.size()));
    link(out, 36, result.word_info);
}

// One entry per druid.
void write_druid_map(buffer& out, image& result, const model& m, const std::vector<flat_record>& flat)
{
    result.druid_map = std::uint32_t(out.size());
    link(out, 28, result.druid_map);
    const std::uint32_t per_page = std::max<std::uint32_t>(1, m.druid_map_page_size / 16);
    const std::uint32_t entries = std::uint32_t(flat.size());
    const std::uint32_t index_count = (entries + per_page - 1) / per_page;
    put32(out, m.druid_map_page_size);
    put32(out, 0);
    put32(out, index_count);
    put32(out, 0);
    put32(out, entries);
    for (std::uint32_t k = 0; k < index_count; ++k)
        put32(out, flat[k * per_page].druid);
    link(out, result.druid_map + 12, out.size());
    for (const flat_record& f : flat) {
        put32(out, f.druid);
        put32(out, f.master ? f.master : f.end);
        out.push_back(f.r->fluid);
        out.push_back(f.master ? 1 : 0);
        out.push_back(0);
        out.push_back(0);
        put32(out, f.r->row);
    }
}

// Per word hash and table, the sorted druid codes.
void write_word_lists(buffer& out, image& result, const model& m, const std::vector<flat_record>& flat)
{
    std::map<std::uint32_t, std::map<std::uint8_t, std::vector<std::uint32_t>>> lists;
    for (const flat_record& f : flat) {
        const bool sub = f.master && f.r->sub_record;
        const std::uint8_t fluid = sub ? flat[f.master - 1].r->fluid : f.r->fluid;
        const bool has_slaves = !f.master && f.end > f.druid + 1;
        for (std::size_t i = 0; i < f.r->words.size(); ++i) {
            const std::uint32_t code = f.druid << 7 | std::uint32_t(i + 1) << 2 | (sub ? 2 : 0) | (has_slaves ? 1 : 0);
            lists[result.word_numbers.at(f.r->words[i])][fluid].push_back(code);
        }
    }
    for (const auto& tw : m.table_words)
        lists[result.word_numbers.at(tw.first)][tw.second].push_back(0);
    const std::uint32_t word_count = std::uint32_t(result.word_numbers.size());
    result.wruid_pool = std::uint32_t(out.size());
    link(out, 32, result.wruid_pool);
    put32(out, 8);
    put32(out, word_count);
    const std::size_t list_table = out.size();
    out.resize(out.size() + 4 * (std::size_t(word_count) + 1), 0);
    std::vector<std::pair<std::size_t, const std::vector<std::uint32_t>*>> pending;
    for (std::uint32_t hash = 1; hash <= word_count; ++hash) {
        link(out, list_table + 4 * (hash - 1), out.size());
        const auto found = lists.find(hash);
        if (found == lists.end())
            continue;
        for (auto& per_table : found->second) {
            std::sort(per_table.second.begin(), per_table.second.end());
            pending.push_back({out.size(), &per_table.second});
            put32(out, per_table.first);
        }
        pending.push_back({out.size(), nullptr});
        put32(out, 0);
    }
    link(out, list_table + 4 * std::size_t(word_count), out.size());
    for (const auto& entry : pending) {
        const std::uint32_t offset = std::uint32_t(out.size() - entry.first);
        set32(out, entry.first, (offset << 8) | out[entry.first]);
        if (entry.second)
            for (std::uint32_t code : *entry.second)
                put32(out, code);
    }
}

} // namespace

image write(const model& m)
{
    image result;
    buffer& out = result.data;
    out.resize(40, 0);
    set32(out, 0, 0x20130125);
    set32(out, 4, m.druid_map_page_size);
    std::vector<flat_record> flat;
    std::uint32_t next = 1;
    flatten(m.records, flat, next);
    for (const flat_record& f : flat)
        result.druids.push_back(f.druid);
    write_metadata(out, result, m);
    write_druid_info(out, result, flat);
    write_settings(out, result, m);
    write_words(out, result, m, flat);
    write_druid_map(out, result, m, flat);
    write_word_lists(out, result, m, flat);
    set32(out, 8, std::uint32_t(out.size()));
    return result;
}

} // namespace dict_data
} // namespace datafile_builder
