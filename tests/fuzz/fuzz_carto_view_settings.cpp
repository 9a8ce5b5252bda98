// Any text as a built-in view_settings document: a group or a runtime_error, nothing else.
#include "carto/view/ViewSettings.h"

#include "engine/data/ViewSettingsSection.h"

#include <cstdint>
#include <stdexcept>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        const tme::tmrender::DrawingVersionGroup group = Carto::parse_drawing_version_group(text);
        Carto::to_tme_drawing_version_group(group.name, Carto::to_carto_drawing_version_group(group));
    } catch (const std::runtime_error&) {
    }
    return 0;
}
