#include "tests/data/container/DataFileWalker.h"

#include "data/container/meta_block.h"
#include "data/container/vort_data_file.h"
#include "data/container/database.h"
#include "data/query/srv_field_grouped_val_file.h"
#include "data/query/srv_field_separate_val_file.h"
#include "data/unicore/view_cursor.h"

#include <algorithm>
#include <exception>
#include <vector>

namespace {

template <class Step>
void attempt(Step step)
{
    try {
        step();
    } catch (const std::exception&) {
    }
}

// Rows read from each column: enough for several segments, few enough for a damaged row count.
const std::uint32_t kColumnRows = 64;

// Reads the first rows of a column with reader R, in order and then backwards; a small read
// cache makes the readers refill often.
template <class R, class D>
void read_rows(const D& file)
{
    attempt([&] {
        R reader(file, 16);
        const std::uint32_t rows = std::min(reader.row_count(), kColumnRows);
        for (std::uint32_t row = 0; row < rows; ++row) {
            if (reader.seek(row)) {
                reader.value();
            }
        }
        for (std::uint32_t row = rows; row-- > 0;) {
            if (reader.seek(row)) {
                reader.value();
            }
        }
    });
}

// Reads a field block ("dir" and "data", with "idir" when indexed) as each value type and
// storage would, and looks values up through its value index.
void walk_column(const VortData::named_block_list& field)
{
    using namespace VortData;
    using fld = srv_fld_data_file_gen::data_file;
    using ifld = srv_ifld_data_file_gen::data_file;
    attempt([&] {
        const fld file = srv_fld_data_file_gen(field).get_data_file();
        read_rows<srv_field_separate_val_file<unsigned int, fld>>(file);
        read_rows<srv_field_separate_val_file<int, fld>>(file);
        read_rows<srv_field_separate_val_file<const wchar_t*, fld>>(file);
        read_rows<srv_field_separate_val_file<const char*, fld>>(file);
        read_rows<srv_field_separate_val_file<std::vector<unsigned char>, fld>>(file);
        read_rows<srv_field_grouped_val_file<unsigned int, fld>>(file);
        read_rows<srv_field_grouped_val_file<const wchar_t*, fld>>(file);
    });
    attempt([&] {
        const ifld file = srv_ifld_data_file_gen(field).get_data_file();
        srv_field_grouped_val_file<unsigned int, ifld> reader(file, 16);
        for (std::uint32_t value = 0; value < kColumnRows; ++value) {
            attempt([&] {
                if (reader.seek_value(value * 7)) {
                    reader.value();
                }
            });
        }
    });
}

// Reads a block as every encoding might: bytes, integers, texts, a nested directory, and a
// column when the directory is a field block.
std::size_t walk_block(const unicore::data_view& view, int depth)
{
    std::size_t visited = 1;
    try {
        unicore::view_cursor cursor(view);
        cursor.read_uint();
        unicore::view_cursor(view).read_wstring();
        unicore::view_cursor(view).read_string();
    } catch (const std::exception&) {
    }
    if (depth == 0) {
        return visited;
    }
    try {
        const VortData::named_block_list list(view);
        if (list.find("dir") != nullptr && list.find("data") != nullptr) {
            walk_column(list);
        }
        VortData::meta_block(list).text();
        for (std::size_t i = 0; i < list.size(); ++i) {
            visited += walk_block(list.at(i).view, depth - 1);
        }
    } catch (const std::exception&) {
    }
    return visited;
}

} // namespace

std::size_t walk_data_file(const unicore::data_file& file, bool verify)
{
    std::size_t visited = 0;
    std::unique_ptr<VortData::vort_data_file> opened;
    try {
        opened.reset(new VortData::vort_data_file(file, verify, boost::shared_ptr<LangService::LangServiceOp>()));
    } catch (const std::exception&) {
        return 0;
    }
    VortData::vort_data_file& data = *opened;
    attempt([&] { data.meta(); });
    attempt([&] { data.ensure_data_opened(nullptr); });
    attempt([&] { visited += walk_block(data.database()->directory().get("city").view, 3); });
    attempt([&] {
        const VortData::named_block_list& dir = data.database()->directory();
        for (std::size_t i = 0; i < dir.size(); ++i) visited += walk_block(dir.at(i).view, 3);
    });
    attempt([&] { data.options(); });
    attempt([&] { visited += walk_block(data.aligned_data(), 0); });
    attempt([&] { visited += walk_block(data.map_block(), 2); });
    attempt([&] { visited += data.map3d_blocks().size(); });
    attempt([&] { data.map3d_view_block(); });
    attempt([&] { visited += data.quick_database()->directory().size(); });
    attempt([&] {
        const VortData::named_block_list& dir = data.directory();
        for (std::size_t i = 0; i < dir.size(); ++i) visited += walk_block(dir.at(i).view, 3);
    });
    data.fully_verified(true);
    return visited;
}
