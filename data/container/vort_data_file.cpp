#include "data/container/vort_data_file.h"

#include "data/container/database.h"

#include <stdexcept>

namespace VortData {

const unsigned char* vort_data_file::magic_ = data_file_magic;
const std::string vort_data_file::database_block_name_ = "data";
const std::string vort_data_file::options_block_name_ = "opt";
const std::string vort_data_file::car_routing_graph_block_name_ = "crg";
const std::string vort_data_file::city_transport_data_block_name_ = "ctxdata";
const std::string vort_data_file::city_transport_matrix_block_name_ = "ctrmt";
const std::string vort_data_file::vort_ui_block_name_ = "VortUI";
const std::string vort_data_file::map_block_name_ = "map";
const std::string vort_data_file::map3d_block_name_ = "map3d";
const std::string vort_data_file::map3d_map_block_name_ = "map3d_map";
const std::string vort_data_file::map3d_style_block_name_ = "_GRAPHLIB_NG";
const std::string vort_data_file::map3d_models_block_name_ = "_MODELS";
const std::string vort_data_file::map3d_version_block_name_ = "map3d_version";
const std::string vort_data_file::map3d_view_block_name_ = "map3d_view";
const std::string vort_data_file::field_data_block_name_ = "data";
const std::string vort_data_file::field_dir_block_name_ = "dir";
const std::string vort_data_file::field_idir_block_name_ = "idir";
const std::string vort_data_file::field_xdir_block_name_ = "xdir";
const std::string vort_data_file::meta_block_name_ = ".meta";

namespace {

const int kMeta = 0, kMain = 1, kQuick = 2, kAligned = 3;

// Presents the checks of several sections to the caller as one rising range.
class combined_progress : public i_progress
{
public:
    explicit combined_progress(i_progress* outer) : outer_(outer) {}
    void set_range(std::uint64_t, std::uint64_t) override {}
    void set_position(std::uint64_t position) override
    {
        if (outer_ != nullptr) {
            outer_->set_position(base + position);
        }
    }
    bool is_cancelled() override { return outer_ != nullptr && outer_->is_cancelled(); }

    std::uint64_t base = 0;

private:
    i_progress* outer_;
};

} // namespace

vort_data_file::vort_data_file(const std::wstring& path, bool verify,
                               const boost::shared_ptr<LangService::LangServiceOp>& language)
    : vort_data_file(unicore::data_file(path.c_str()), verify, language)
{
    path_ = path;
}

vort_data_file::vort_data_file(const unicore::data_file& file, bool verify,
                               const boost::shared_ptr<LangService::LangServiceOp>& language)
    : verify_(verify), file_(file), sections_(read_data_file_header(file_)), language_(language)
{
}

vort_data_file::~vort_data_file() = default;

unicore::data_view vort_data_file::section_view(int index) const
{
    const data_file_section& s = sections_.section[index];
    return unicore::data_view(file_, s.offset, s.length);
}

void vort_data_file::ensure_data_opened(i_progress* progress)
{
    std::lock_guard<std::mutex> lock(open_mutex_);
    const std::uint32_t s2 = sections_.section[kMain].length;
    const std::uint32_t s4 = sections_.section[kAligned].length;
    if (directory_ && (aligned_data_ || s4 == 0)) {
        return;
    }
    const std::uint64_t total = (directory_ ? 0 : std::uint64_t(s2)) + (aligned_data_ ? 0 : std::uint64_t(s4));
    if (progress != nullptr) {
        progress->set_range(0, total);
    }
    const std::uint32_t ada = meta()->ada;
    const std::uint32_t alignment = ada == 0 ? 4 : ada;
    combined_progress combined(progress);
    if (!directory_) {
        const unicore::data_view payload = open_section_payload(section_view(kMain), 1, verify_, &combined);
        directory_.reset(new named_block_list(payload));
        combined.set_position(s2);
        combined.base += s2;
    }
    if (!aligned_data_ && s4 != 0) {
        aligned_data_.reset(new unicore::data_view(
            open_section_payload(section_view(kAligned), alignment, verify_, &combined)));
        if (progress != nullptr) {
            progress->set_position(combined.base + s4);
        }
    }
}

data_file_meta* vort_data_file::meta()
{
    return meta_.get([this] {
        return new data_file_meta(open_section_payload(section_view(kMeta), 1, verify_, nullptr));
    });
}

const named_block_list& vort_data_file::directory()
{
    ensure_data_opened(nullptr);
    return *directory_;
}

VortData::database* vort_data_file::database()
{
    return database_.get([this] {
        return new VortData::database(directory().get(database_block_name_).view, language_);
    });
}

VortData::options* vort_data_file::options()
{
    return options_.get([this] {
        const named_block* block = directory().find(options_block_name_);
        return block != nullptr ? new VortData::options(block->view) : new VortData::options();
    });
}

unicore::data_view vort_data_file::main_block(const std::string& name)
{
    return directory().get(name).view;
}

unicore::data_view vort_data_file::car_routing_graph_block() { return main_block(car_routing_graph_block_name_); }
unicore::data_view vort_data_file::city_transport_data_block() { return main_block(city_transport_data_block_name_); }
unicore::data_view vort_data_file::city_transport_matrix_block() { return main_block(city_transport_matrix_block_name_); }
unicore::data_view vort_data_file::vort_ui_block() { return main_block(vort_ui_block_name_); }
unicore::data_view vort_data_file::map_block() { return main_block(map_block_name_); }

unicore::data_view vort_data_file::aligned_data()
{
    ensure_data_opened(nullptr);
    if (!aligned_data_) {
        throw std::runtime_error("aligneddata block is absent");
    }
    return *aligned_data_;
}

const named_block_list& vort_data_file::map3d_directory()
{
    ensure_data_opened(nullptr);
    return *map3d_directory_.get([this] { return new named_block_list(main_block(map3d_block_name_)); });
}

unicore::data_view vort_data_file::map3d_map_block() { return map3d_directory().get(map3d_map_block_name_).view; }
unicore::data_view vort_data_file::map3d_style_block() { return map3d_directory().get(map3d_style_block_name_).view; }

boost::optional<unicore::data_view> vort_data_file::optional_map3d_block(const std::string& name)
{
    const named_block* block = map3d_directory().find(name);
    return block != nullptr ? boost::optional<unicore::data_view>(block->view) : boost::none;
}

boost::optional<unicore::data_view> vort_data_file::map3d_models_block() { return optional_map3d_block(map3d_models_block_name_); }
boost::optional<unicore::data_view> vort_data_file::map3d_version_block() { return optional_map3d_block(map3d_version_block_name_); }
boost::optional<unicore::data_view> vort_data_file::map3d_view_block() { return optional_map3d_block(map3d_view_block_name_); }

std::vector<named_block> vort_data_file::map3d_blocks()
{
    const named_block_list& list = map3d_directory();
    std::vector<named_block> blocks;
    blocks.reserve(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
        blocks.push_back(list.at(i));
    }
    return blocks;
}

bool vort_data_file::is_verified(bool quickdata_optional)
{
    bool quick_read = false;
    {
        std::lock_guard<std::mutex> lock(quick_mutex_);
        quick_read = quick_directory_ != nullptr;
    }
    std::lock_guard<std::mutex> lock(open_mutex_);
    return verify_ && meta_.peek() != nullptr && directory_ && (quick_read || quickdata_optional) &&
           (sections_.section[kAligned].length == 0 || aligned_data_);
}

VortData::database* vort_data_file::quick_database()
{
    std::lock_guard<std::mutex> lock(quick_mutex_);
    if (!quick_directory_) {
        if (sections_.section[kQuick].length == 0) {
            throw std::runtime_error("quickdata block is absent");
        }
        try {
            quick_directory_.reset(new named_block_list(open_section_payload(section_view(kQuick), 1, verify_, nullptr)));
        } catch (...) {
            sections_.section[kQuick] = data_file_section();
            throw;
        }
    }
    if (!quick_database_) {
        quick_database_.reset(new VortData::database(quick_directory_->get(database_block_name_).view, language_));
    }
    return quick_database_.get();
}

void vort_data_file::release_quick_data()
{
    std::lock_guard<std::mutex> lock(quick_mutex_);
    quick_database_.reset();
    quick_directory_.reset();
}

} // namespace VortData
