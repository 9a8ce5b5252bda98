#pragma once

#include "data/container/data_file_header.h"
#include "data/container/data_file_meta.h"
#include "data/container/i_progress.h"
#include "data/container/lazy_member.h"
#include "data/container/named_block_list.h"
#include "data/container/options.h"

#include <boost/optional.hpp>
#include <boost/shared_ptr.hpp>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace LangService {
class LangServiceOp;
}

namespace VortData {

class database;

// One open city data file. The constructor reads and checks the header and throws when it is
// bad; every section is opened (and, with `verify`, checked against its CRC) on first need.
// Every accessor may be called from any thread: each lazy member is built once under its own
// lock, and a failed build leaves it unbuilt so the next call tries again. Views handed out
// share the file and outlive this object. Missing mandatory blocks throw std::runtime_error
// "unavailable part requested: " + name.
class vort_data_file
{
public:
    vort_data_file(const std::wstring& path, bool verify,
                   const boost::shared_ptr<LangService::LangServiceOp>& language);
    // Over a file already open (an in-memory stream, for instance); `path` stays empty.
    vort_data_file(const unicore::data_file& file, bool verify,
                   const boost::shared_ptr<LangService::LangServiceOp>& language);
    ~vort_data_file();
    vort_data_file(const vort_data_file&) = delete;
    vort_data_file& operator=(const vort_data_file&) = delete;

    static const unsigned char* magic_;
    static const std::string database_block_name_;
    static const std::string options_block_name_;
    static const std::string car_routing_graph_block_name_;
    static const std::string city_transport_data_block_name_;
    static const std::string city_transport_matrix_block_name_;
    static const std::string vort_ui_block_name_;
    static const std::string map_block_name_;
    static const std::string map3d_block_name_;
    static const std::string map3d_map_block_name_;
    static const std::string map3d_style_block_name_;
    static const std::string map3d_models_block_name_;
    static const std::string map3d_version_block_name_;
    static const std::string map3d_view_block_name_;
    static const std::string field_data_block_name_;
    static const std::string field_dir_block_name_;
    static const std::string field_idir_block_name_;
    static const std::string field_xdir_block_name_;
    static const std::string meta_block_name_;

    // Opens the main directory and the aligned section if not yet open; `progress` may be null.
    // Throws data_check_exception when a check fails or is cancelled.
    void ensure_data_opened(i_progress* progress);
    // Never null on return.
    data_file_meta* meta();
    VortData::database* database();
    VortData::options* options();
    const named_block_list& directory();

    unicore::data_view car_routing_graph_block();
    unicore::data_view city_transport_data_block();
    unicore::data_view city_transport_matrix_block();
    unicore::data_view vort_ui_block();
    unicore::data_view map_block();
    // Throws "aligneddata block is absent" without a section 4.
    unicore::data_view aligned_data();

    // The "map3d" block's directory; a file without "map3d" throws.
    const named_block_list& map3d_directory();
    unicore::data_view map3d_map_block();
    unicore::data_view map3d_style_block();
    boost::optional<unicore::data_view> map3d_models_block();
    boost::optional<unicore::data_view> map3d_version_block();
    boost::optional<unicore::data_view> map3d_view_block();
    std::vector<named_block> map3d_blocks();

    // Opened in checking mode and every part the file holds has been read (and so checked): the
    // meta header, the main directory, the quick directory unless `quickdata_optional`, and the
    // aligned section when the file has one. Never throws and opens nothing.
    bool is_verified(bool quickdata_optional);
    // The same question under the name the data-file marks ask it by.
    bool fully_verified(bool quickdata_optional) { return is_verified(quickdata_optional); }

    // The database of the "quickdata" section; "quickdata block is absent" without one.
    VortData::database* quick_database();
    // Drops the quick database and directory; callers make sure nobody still uses them.
    void release_quick_data();

    const std::wstring& path() const { return path_; }
    // The open file: mapped whole when it was opened by path and could be mapped.
    const unicore::data_file& file() const { return file_; }

private:
    unicore::data_view section_view(int index) const;
    unicore::data_view main_block(const std::string& name);
    boost::optional<unicore::data_view> optional_map3d_block(const std::string& name);

    std::wstring path_;
    bool verify_;
    unicore::data_file file_;
    data_file_sections sections_;             // the quick section is cleared under quick_mutex_
    std::unique_ptr<named_block_list> directory_;        // guarded by open_mutex_, never dropped
    lazy_member<data_file_meta> meta_;
    lazy_member<VortData::database> database_;
    lazy_member<VortData::options> options_;
    std::unique_ptr<named_block_list> quick_directory_;  // guarded by quick_mutex_
    std::unique_ptr<VortData::database> quick_database_; // guarded by quick_mutex_
    std::unique_ptr<unicore::data_view> aligned_data_;   // guarded by open_mutex_, never dropped
    lazy_member<named_block_list> map3d_directory_;
    std::mutex open_mutex_;    // guards directory_ and aligned_data_ while they are opened
    std::mutex quick_mutex_;   // guards the quick pair
    boost::shared_ptr<LangService::LangServiceOp> language_;
};

} // namespace VortData
