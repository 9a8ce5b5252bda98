#pragma once

// The classes the map data sections name across their headers.
namespace MapDataVersion {
class IMapVersion;
}

namespace tme {
namespace tml {
class IReadFile;
}
namespace tmrender {
class GeometrySection;
class IndoorMappingSection;
class ISceneConstruction;
class OriginalToPartSection;
class PartToOriginalSection;
class ReferencesSection;
class SectionProvider;
class RTreeNode;
class SharedPlanLoadProgress;
class TreeSection;
class ViewSettingsSection;
} // namespace tmrender
} // namespace tme
