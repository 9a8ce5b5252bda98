#pragma once

#include "engine/io/IReadFile.h"

#include <memory>

namespace MapDataVersion {

// What the map data of a city declare about themselves. Constant once made.
class IMapVersion
{
public:
    virtual ~IMapVersion() = default;
    virtual int format_major() const = 0;
    virtual int format_minor() const = 0;
    // 1 when labels are placed dynamically, 0 when they come precomputed.
    virtual int labeling_type() const = 0;
    // True when the traffic layer may restyle roads.
    virtual bool road_style_update_support() const = 0;
};

// The version read from the "map_3d_meta_info" document of a read file (null allowed; the file
// stays the caller's and is read only here, from its position). Format 1.0, static labels and
// no road restyling stand wherever the document, an element or an attribute is missing or
// unusable. Nothing is reported.
class MapVersion : public IMapVersion
{
public:
    MapVersion();
    explicit MapVersion(tme::tml::IReadFile* file);
    ~MapVersion() override;
    MapVersion(const MapVersion&) = delete;
    MapVersion& operator=(const MapVersion&) = delete;

    int format_major() const override;
    int format_minor() const override;
    int labeling_type() const override;
    bool road_style_update_support() const override;

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

} // namespace MapDataVersion
