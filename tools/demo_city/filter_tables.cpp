#include "tools/demo_city/demo_columns.h"
#include "tools/demo_city/table_groups.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

namespace demo_city {

namespace {

namespace db = datafile_builder;

// What a filial may offer; each feature is an extra attribute and a result filter at once.
struct feature
{
    const char* attribute;   // extra-attribute tag
    const char* filter;      // result-filter tag
    const char* value;       // a value for the attribute text, or null
};

const feature features[] = {
    {"card", "cd", nullptr},   {"cash", "cs", nullptr},    {"qr_pay", "qr", nullptr},
    {"wifi", "wf", nullptr},   {"parking", "pk", "40"},    {"terrace", "tr", nullptr},
    {"delivery", "dl", "60"},  {"takeaway", "tk", nullptr}, {"seats", nullptr, "120"},
};

// The extra-attribute field description; the categories point at third-level rubrics of the plan.
std::string extra_description(const city_plan& plan)
{
    const auto rub3 = [&](std::uint32_t n) { return std::to_string(std::min(n, plan.rubrics3)); };
    return "<extra>"
           "<category tag='payment' rub3='" + rub3(1) + "' name='\xd0\x9e\xd0\xbf\xd0\xbb\xd0\xb0\xd1\x82\xd0\xb0'/>"
           "<category tag='comfort' rub3='" + rub3(2) + "' name='Comfort'/>"
           "<category tag='service' rub3='" + rub3(3) +
           "' name='\xd0\xa3\xd1\x81\xd0\xbb\xd1\x83\xd0\xb3\xd0\xb8'/>"
           "<attr tag='card' name='\xd0\x9a\xd0\xb0\xd1\x80\xd1\x82\xd0\xbe\xd0\xb9'>"
           "<categories><category tag='payment'/></categories></attr>"
           "<attr tag='cash' name='Cash'><categories><category tag='payment'/></categories></attr>"
           "<attr tag='qr_pay' name='QR'><csvar key='icon' val='qr'/><categories><category tag='payment'/></categories></attr>"
           "<attr tag='wifi' name='Wi-Fi'><categories><category tag='comfort'/></categories></attr>"
           "<attr tag='parking' name='\xd0\x9f\xd0\xb0\xd1\x80\xd0\xba\xd0\xbe\xd0\xb2\xd0\xba\xd0\xb0'>"
           "<qformat val='%1 \xd0\xbc\xd0\xb5\xd1\x81\xd1\x82'/>"
           "<categories><category tag='comfort'/><category tag='service'/></categories></attr>"
           "<attr tag='terrace' name='\xd0\x92\xd0\xb5\xd1\x80\xd0\xb0\xd0\xbd\xd0\xb4\xd0\xb0 \xd1\x91'>"
           "<categories><category tag='comfort'/></categories></attr>"
           "<attr tag='delivery' name='Delivery'><qformat val='%1 min'/>"
           "<categories><category tag='service'/></categories></attr>"
           "<attr tag='takeaway' name='Takeaway'><categories><category tag='service'/></categories></attr>"
           "<attr tag='seats' name='\xd0\x9c\xd0\xb5\xd1\x81\xd1\x82\xd0\xb0'><qformat val='%1'/></attr>"
           "</extra>";
}

// The result-filter description: payment filters are alternatives, comfort filters must each
// hold, service filters are alternatives again; one category offers nothing and is left out.
const char* const xfilters_description =
    "<filters>"
    "<category sort_key='2' tag='comfort' name='Comfort' op='strict'>"
    "<attr tag='wf' sort_key='1' name='Wi-Fi'/>"
    "<attr tag='pk' sort_key='2' name='\xd0\x9f\xd0\xb0\xd1\x80\xd0\xba\xd0\xbe\xd0\xb2\xd0\xba\xd0\xb0'>"
    "<hlight attr='parking'/></attr>"
    "<attr tag='tr' sort_key='3' name='\xd0\x92\xd0\xb5\xd1\x80\xd0\xb0\xd0\xbd\xd0\xb4\xd0\xb0'/>"
    "</category>"
    "<category sort_key='1' tag='payment' name='\xd0\x9e\xd0\xbf\xd0\xbb\xd0\xb0\xd1\x82\xd0\xb0' op='any'>"
    "<csvar key='icon' val='wallet'/>"
    "<attr tag='cs' sort_key='2' name='Cash'/>"
    "<attr tag='cd' sort_key='1' name='\xd0\x9a\xd0\xb0\xd1\x80\xd1\x82\xd0\xbe\xd0\xb9' applied_name='By card'/>"
    "<attr tag='qr' sort_key='3' name='QR'/>"
    "</category>"
    "<category sort_key='3' name='Service'>"
    "<attr tag='dl' sort_key='1' name='Delivery'/><attr tag='tk' sort_key='2' name='Takeaway'/>"
    "</category>"
    "<category sort_key='4' tag='empty' name='Nothing yet'/>"
    "</filters>";

db::column_spec text_column(const char* name, const std::string& meta)
{
    db::column_spec spec = demo_column(name, db::value_type::narrow_text, db::storage_kind::grouped);
    spec.default_value = std::string();
    spec.meta_text = meta;
    return spec;
}

// The filial's attribute text and tag text, from one draw of its features.
std::pair<std::string, std::string> draw_features(std::mt19937& rng)
{
    std::string extra, tags;
    if (draw_between(rng, 0, 4) == 0)
        return {extra, tags};   // a filial without extra attributes
    for (const feature& f : features) {
        if (draw_between(rng, 0, 2) != 0)
            continue;
        extra += std::string("<") + f.attribute + (f.value != nullptr ? std::string(" v='") + f.value + "'" : "") + "/>";
        if (f.filter != nullptr)
            tags += f.filter;
    }
    return {extra, tags};
}

} // namespace

void add_filter_tables(const city_plan& plan, city_tables& tables)
{
    const db::table* filials = tables.find("fil");
    if (filials == nullptr)
        throw std::logic_error("the filter tables extend the filial table: add it first");
    std::mt19937 rng = plan.rng("filter");

    // The filial table again, with the two columns appended.
    std::vector<std::size_t> kept;
    db::table fil;
    for (std::size_t c = 0; c < filials->columns().size(); ++c) {
        const std::string& name = filials->columns()[c].name;
        if (name != "extra" && name != "xfilters") {
            fil.column(filials->columns()[c]);
            kept.push_back(c);
        }
    }
    fil.column(text_column("extra", extra_description(plan))).column(text_column("xfilters", xfilters_description));
    std::vector<std::vector<db::cell>> columns;
    for (const std::size_t c : kept)
        columns.push_back(filials->values(c));
    for (std::size_t row = 0; row < filials->row_count(); ++row) {
        std::vector<db::cell> cells;
        cells.reserve(columns.size() + 2);
        for (const auto& column : columns)
            cells.push_back(column[row]);
        const auto drawn = draw_features(rng);
        cells.push_back(drawn.first);
        cells.push_back(drawn.second);
        fil.row(cells);
    }
    tables.add("fil", fil);
}

} // namespace demo_city
