#include "data/container/data_file_meta.h"

#include "data/container/data_file_header.h"
#include "data/container/named_block_list.h"
#include "data/unicore/view_cursor.h"

#include <stdexcept>

namespace VortData {

namespace {

class meta_reader
{
public:
    explicit meta_reader(const named_block_list& list) : list_(list) {}

    double date(const char* key) const
    {
        const unicore::data_view& view = list_.get(key).view;
        return unicore::view_cursor(view).read_uint();
    }
    bool date(const char* key, double& out) const
    {
        const named_block* block = list_.find(key);
        if (block != nullptr) {
            out = unicore::view_cursor(block->view).read_uint();
        }
        return block != nullptr;
    }
    void wide(const char* key, std::wstring& out, bool required = false) const
    {
        const named_block* block = required ? &list_.get(key) : list_.find(key);
        if (block != nullptr) {
            out = unicore::view_cursor(block->view).read_wstring();
        }
    }
    void bytes(const char* key, std::string& out) const
    {
        if (const named_block* block = list_.find(key)) {
            out = unicore::view_cursor(block->view).read_string();
        }
    }
    template <class T>
    void raw(const char* key, T& out, bool required = false) const
    {
        const named_block* block = required ? &list_.get(key) : list_.find(key);
        if (block != nullptr) {
            unsigned char b[sizeof(T)];
            block->view.read_front(b, sizeof b);
            T value = 0;
            for (std::size_t i = sizeof b; i-- > 0;) {
                value = static_cast<T>(value << 8 | b[i]);
            }
            out = value;
        }
    }
    void whole(const char* key, std::vector<unsigned char>& out) const
    {
        const named_block* block = list_.find(key);
        if (block == nullptr || block->view.size() == 0) {
            return;
        }
        out.assign(block->view.size(), 0);
        block->view.read_front(out.data(), out.size());
    }
    void words(const char* key, std::vector<std::uint32_t>& out) const
    {
        const named_block* block = list_.find(key);
        if (block == nullptr) {
            return;
        }
        unicore::view_cursor cursor(block->view);
        while (cursor.pos() < block->view.size()) {
            out.push_back(cursor.read_u32());
        }
    }

private:
    const named_block_list& list_;
};

} // namespace

data_file_meta::data_file_meta(const unicore::data_view& payload)
{
    unicore::view_cursor cursor(payload);
    unsigned char version[2];
    cursor.read(version, 1);
    if (version[0] != 1) {
        throw std::runtime_error("unsupported header version");
    }
    cursor.read(version + 1, 1);
    const unicore::data_view rest = payload.sub_view(2, payload.size() - 2);
    const named_block_list list(open_section_payload(rest, 1, true, nullptr));
    const meta_reader read(list);

    bd = read.date("bd");
    bvd = bd;
    read.date("bvd", bvd);
    mpd = read.date("mpd");
    read.wide("name", name, true);
    read.raw("arch", arch, true);
    read.date("uad", uad);
    ed = read.date("ed");
    if (!read.date("ewd", ewd)) {
        ewd = ed - 14.0;
    }
    read.whole("ic16", ic16);
    read.whole("ic32", ic32);
    read.wide("cpt", cpt);
    read.wide("fbn", fbn);
    read.words("cset", cset);
    read.wide("minfo", minfo);
    read.wide("lang", lang);
    read.wide("stat", stat);
    read.raw("ada", ada);
    read.bytes("nen", nen);
    read.bytes("cntren", cntren);
    read.raw("sstat", sstat);
}

} // namespace VortData
