#include "tests/data/container/DataFileWalker.h"

#include "data/container/meta_block.h"
#include "data/container/vort_data_file.h"
#include "data/container/database.h"
#include "data/unicore/view_cursor.h"

#include <exception>

namespace {

// Reads a block as every encoding might: bytes, integers, texts, and a nested directory.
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
        VortData::meta_block(list).text();
        for (std::size_t i = 0; i < list.size(); ++i) {
            visited += walk_block(list.at(i).view, depth - 1);
        }
    } catch (const std::exception&) {
    }
    return visited;
}

template <class Step>
void attempt(Step step)
{
    try {
        step();
    } catch (const std::exception&) {
    }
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
