#include "data/container/options.h"

#include "data/container/named_block_list.h"
#include "data/unicore/view_cursor.h"
#include "data/unicore/view_stream.h"
#include "system/logging/Logger.h"

#include <exception>

namespace VortData {

const std::string options::block_map_aa_default_on_ = "maaon";
const std::string options::block_map_aa_laycount_ = "maalc";
const std::string options::block_map_pseudo3d_available_ = "mp3d";
const std::string options::block_dir_phone_callrules_ = "dphcr";
const std::string options::block_map_spatial_reference_ = "msref";
const std::string options::block_ad_article_autoopen_ = "aaao";
const std::string options::block_ad_banner_toolbar_changetimer_ = "abtct";
const std::string options::block_tr_route_change_cost_ = "trchc";
const std::string options::block_feedback_enabled_ = "fbon";
const std::string options::block_rubrics_on_startup_ = "rubon";
const std::string options::block_start_splash_auto_close_time_ = "ssact";
const std::string options::block_feedback_server_url_ = "u_fb";
const std::string options::block_hiding_phone_contacts_ = "p_hide";
const std::string options::block_route_graph_release_ = "rtrl";
const std::string options::block_rule_of_the_road_ = "rotr";
const std::string options::block_road_name_projection_layer_ = "rnprj";
const std::string options::block_default_carto_view_ = "dcw";
const std::string options::block_additional_copyright_ = "adcop";
const std::string options::block_city_transport_walk_speed_ = "ctrws";
const std::string options::block_discount_tuvo_comment_ = "dqzc";
const std::string options::block_dir_phone_substitutes_ = "dphsb";
const std::string options::block_tuvo_site_url_ = "u_tv";
const std::string options::block_support_email_ = "m_sup";
const std::string options::block_map_3d_screen_scale_ = "m3dss";
const std::string options::block_map_3d_printer_scale_ = "m3dps";
const std::string options::block_map_min_scale_ = "mmins";
const std::string options::block_map_indoor_mode_scale_ = "midms";
const std::string options::block_adriver_request_url_ = "adrv_req";
const std::string options::block_adriver_onclick_url_ = "adrv_clk";
const std::string options::block_map_project_bounding_box_ = "prjbx";
const std::string options::block_ad_rub_route_search_city_ = "advra";
const std::string options::block_ad_rub_route_search_auto_ = "advrc";
const std::string options::block_area_languages_ = "alng";
const std::string options::block_online_map_url_ = "omu";
const std::string options::block_external_links_ = "extlinks";
const std::string options::block_license_agreement_ = "licenseagr";
const std::string options::block_enable_lettes_in_phone_number_ = "lettersinphnum";
const std::string options::block_address_format_ = "addrformat";
const std::string options::block_work_week_format_ = "wwformat";
const std::string options::block_radius_of_parking_autoroute_search_in_meters_ = "parksearchr";
const std::string options::block_work_time_format_ = "wtformat";

const std::vector<std::string> options::text_options_names_ = {
    "rnprj", "dcw", "adcop", "dqzc", "u_tv", "m_sup", "adrv_req", "adrv_clk", "u_fb", "advra",
    "advrc", "alng", "omu", "mmins", "midms", "extlinks", "licenseagr", "addrformat", "wtformat"};

namespace {

// Settings of the maker's services, used when a city file names none.
const char* const kDefaultFeedbackUrl = "http://redirect.vellumark.example/v3/info";
const char* const kDefaultSiteUrl = "vellumark.example";
const char* const kDefaultSupportEmail = "support@vellumark.example";

bool read_pairs(const named_block& block, options::wide_pairs& out)
{
    try {
        unicore::view_stream stream(block.view);
        options::wide_pairs pairs;
        while (stream.pos() < block.view.size()) {
            std::wstring first = stream.read_wstring();
            pairs.emplace_back(std::move(first), stream.read_wstring());
        }
        out.swap(pairs);
        return true;
    } catch (const std::exception& error) {
        // A damaged rule list is left out; the rest of the options stay usable.
        QZ_LOG(2, "DataFile", QStringLiteral("options block \"%1\" skipped: %2")
                                  .arg(QString::fromStdString(block.name), QString::fromUtf8(error.what())));
        return false;
    }
}

} // namespace

options::options()
{
    texts = {{"rnprj", "UMLRULIC"}, {"dcw", "3D"}, {"adcop", ""}, {"dqzc", ""},
             {"u_tv", kDefaultSiteUrl}, {"m_sup", kDefaultSupportEmail}, {"adrv_req", ""},
             {"adrv_clk", ""}, {"u_fb", kDefaultFeedbackUrl}, {"advra", ""}, {"advrc", ""},
             {"alng", ""}, {"omu", ""}, {"mmins", "2000"}, {"midms", "2000"}, {"extlinks", ""},
             {"licenseagr", ""}, {"addrformat", "type:normal"}, {"wtformat", ""}};
}

options::options(const unicore::data_view& view) : options()
{
    parse(view);
}

void options::parse(const unicore::data_view& view)
{
    const named_block_list list(view);
    auto uint_of = [&list](const std::string& key, std::uint32_t& out) {
        if (const named_block* block = list.find(key)) {
            out = unicore::view_cursor(block->view).read_uint();
            return true;
        }
        return false;
    };
    auto bool_of = [&uint_of](const std::string& key, bool& out) {
        std::uint32_t value = 0;
        if (uint_of(key, value)) {
            out = value != 0;
        }
    };
    std::uint32_t value = 0;
    bool_of(block_map_aa_default_on_, map_aa_default_on);
    uint_of(block_map_aa_laycount_, map_aa_laycount);
    bool_of(block_map_pseudo3d_available_, map_pseudo3d_available);
    bool_of(block_ad_article_autoopen_, ad_article_autoopen);
    uint_of(block_ad_banner_toolbar_changetimer_, ad_banner_toolbar_changetimer);
    uint_of(block_tr_route_change_cost_, tr_route_change_cost);
    bool_of(block_feedback_enabled_, feedback_enabled);
    bool_of(block_rubrics_on_startup_, rubrics_on_startup);
    if (uint_of(block_start_splash_auto_close_time_, value)) {
        start_splash_auto_close_time = static_cast<std::int32_t>(value);
    }
    bool_of(block_hiding_phone_contacts_, hiding_phone_contacts);
    bool_of(block_route_graph_release_, route_graph_release);
    uint_of(block_city_transport_walk_speed_, city_transport_walk_speed);
    uint_of(block_map_3d_screen_scale_, map_3d_screen_scale);
    uint_of(block_map_3d_printer_scale_, map_3d_printer_scale);
    bool_of(block_enable_lettes_in_phone_number_, enable_lettes_in_phone_number);
    if (uint_of(block_work_week_format_, value) && value <= 1) {
        work_week_format = value;
    }
    uint_of(block_radius_of_parking_autoroute_search_in_meters_, radius_of_parking_autoroute_search_in_meters);

    if (const named_block* block = list.find(block_dir_phone_callrules_)) {
        read_pairs(*block, dir_phone_callrules);
    }
    if (const named_block* block = list.find(block_dir_phone_substitutes_)) {
        read_pairs(*block, dir_phone_substitutes);
    }
    if (const named_block* block = list.find(block_map_spatial_reference_)) {
        unicore::view_stream stream(block->view);
        map_spatial_reference.name = stream.read_string();
        for (std::uint32_t& v : map_spatial_reference.values) {
            v = stream.read_u32();
        }
    }
    if (const named_block* block = list.find(block_rule_of_the_road_)) {
        const std::string rule = unicore::view_cursor(block->view).read_string();
        if (rule == "l" || rule == "r") {
            rule_of_the_road = rule == "r" ? 1 : 0;
        }
    }
    if (const named_block* block = list.find(block_map_project_bounding_box_)) {
        unicore::view_cursor cursor(block->view);
        for (std::uint32_t& v : map_project_bounding_box) {
            v = cursor.read_u32();
        }
    }
    for (const std::string& key : text_options_names_) {
        std::string& text = texts[key];
        if (const named_block* block = list.find(key)) {
            text = unicore::view_cursor(block->view).read_string();
        }
    }
    address_format_kind = texts[block_address_format_] == "type:dubai" ? 2 : 1;
}

} // namespace VortData
