#pragma once

#include "engine/models/collada/ColladaValues.h"

namespace tme {
namespace tmrender {
namespace collada {

// The metadata of an "asset" element. Only the root's unit and up axis are used (for the
// model's root transform); the rest is kept as written. Reading never fails: absent children
// leave the initial values.
struct SColladaAsset
{
    enum UpAxis : std::int32_t { YUp = 0, ZUp = 1, XUp = 2 };

    // Reads the whole element from its start tag and leaves the reader on its end tag (or at
    // the end of the input). Names are found anywhere inside the asset.
    explicit SColladaAsset(Reader* reader);

    String author;
    String authoringTool;
    String comments;
    String copyright;
    String sourceData;
    String created;
    String modified;
    String keywords;
    String revision;
    String subject;
    String title;
    float unit = 1.0f; // metres per document unit
    std::int32_t upAxis = YUp;
};

} // namespace collada
} // namespace tmrender
} // namespace tme
