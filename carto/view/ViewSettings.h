#pragma once

#include "carto/view/DrawingVersions.h"

#include <boost/optional.hpp>
#include <boost/shared_ptr.hpp>

#include <memory>
#include <string>
#include <vector>

namespace tme {
namespace tml {
class IReadFile;
}
namespace tmrender {
class IViewSettings;
struct DrawingVersionGroup;
} // namespace tmrender
} // namespace tme

namespace Carto {

class ICarto;

// The drawing-version groups of a map view, by name.
class IViewSettings
{
public:
    virtual ~IViewSettings() = default;
    // Empty when there is no group of exactly that name (or no engine view settings).
    virtual boost::optional<DrawingVersionGroup> get_drawing_version_group(const std::wstring& name) const = 0;
    // Replaces the entries of the group of that name in place, or adds the group; nothing without
    // engine view settings.
    virtual void set_drawing_version_group(const std::wstring& name, const DrawingVersionGroup& group) = 0;
};

class IViewSettingsPrivate
{
public:
    virtual ~IViewSettingsPrivate() = default;
    virtual void set_engine_view_settings(const boost::shared_ptr<tme::tmrender::IViewSettings>& settings) = 0;
    virtual boost::shared_ptr<tme::tmrender::IViewSettings> engine_view_settings() const = 0;
};

// The map view's access to the engine's view settings. At construction every built-in group
// that the engine's settings lack (application markers, route and position look) is added.
// GUI thread only; not copyable.
class ViewSettings : public IViewSettings
{
public:
    // The facade's view settings of its city: the map data's own, else those of the file.
    // Throws what the engine throws for an unreadable file.
    ViewSettings(ICarto& carto, tme::tml::IReadFile* file);
    explicit ViewSettings(const boost::shared_ptr<tme::tmrender::IViewSettings>& engine);
    ~ViewSettings() override;
    ViewSettings(const ViewSettings&) = delete;
    ViewSettings& operator=(const ViewSettings&) = delete;

    boost::optional<DrawingVersionGroup> get_drawing_version_group(const std::wstring& name) const override;
    void set_drawing_version_group(const std::wstring& name, const DrawingVersionGroup& group) override;

    IViewSettingsPrivate* impl();

    class Impl;

private:
    std::unique_ptr<Impl> impl_;
};

// Reads the first drawing-version group of a view_settings text, its versions resolved within
// the same text. Throws std::runtime_error for text that is not such a document or lacks a
// required name.
tme::tmrender::DrawingVersionGroup parse_drawing_version_group(const std::string& text);

// Field-by-field conversions; the engine's version name is dropped on the way out and empty on
// the way in; a device that comes twice keeps its first entry.
DrawingVersionGroup to_carto_drawing_version_group(const tme::tmrender::DrawingVersionGroup& group);
tme::tmrender::DrawingVersionGroup to_tme_drawing_version_group(const std::wstring& name, const DrawingVersionGroup& group);


} // namespace Carto
