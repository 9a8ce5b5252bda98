#pragma once

#include "engine/io/IXMLReader.h"

#include "engine/data/ObjectModelTable.h"

#include <boost/functional/hash.hpp>
#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace tmmath {
class SpaceUnit;
}

namespace tme {

namespace tml {
class IFileSystemMinimal;
} // namespace tml

// True for space, tab, line feed, vertical tab, form feed and carriage return.
bool isspace(int character);

namespace tmrender {

class CSurfaceManager;
class ISceneConstruction;

// Loads the city's models and places them. The 3D model layer installs the real one through
// model_loader_factory(); until then (and in tests that install a fake) the store has none and
// hands out no constructions.
class ModelLoader
{
public:
    virtual ~ModelLoader() = default;
    // A construction of the model at `path` (in the models file system), placed by `matrix`
    // (16 floats, column by column).
    virtual boost::shared_ptr<ISceneConstruction> getModelConstruction(const std::wstring& path,
                                                                       const float* matrix) = 0;
};

using ModelLoaderFactory = std::function<std::unique_ptr<ModelLoader>(
    tml::IFileSystemMinimal* models, const tmmath::SpaceUnit* unit, CSurfaceManager* surfaces)>;
// Installed once at start-up, before any store is made.
ModelLoaderFactory& model_loader_factory();

// The city's 3D objects: read once from "objects.xml" of the models file system, which says
// for each building its placement matrix and which objects (layer, number) its parts stand for.
// Construction throws boost::bad_lexical_cast for a number, an attribute or a matrix that does
// not convert (a missing attribute and a matrix of fewer than 16 numbers included); a missing
// "objects.xml" gives an empty store. Read-only after construction; one thread at a time.
class ModelCache : public ObjectModelTable
{
public:
    struct Placement
    {
        std::wstring path;
        float matrix[16];
    };

    ModelCache(tml::IFileSystemMinimal* models, const tmmath::SpaceUnit* unit, CSurfaceManager* surfaces);
    ~ModelCache() override;
    ModelCache(const ModelCache&) = delete;
    ModelCache& operator=(const ModelCache&) = delete;

    // Object numbers with models in the layer (layer_id − 1), in file order; empty for none.
    const std::vector<std::uint32_t>& objectsOfLayer(std::uint32_t layer) const override;
    // The scene branch of the object's placed model; null when it has none.
    SceneNodePtr modelNode(std::uint32_t layer, std::uint32_t object) const override;
    // The placed model of the object; null when the store has no such object or no loader.
    boost::shared_ptr<ISceneConstruction> makeConstruction(std::uint32_t layer, std::uint32_t object) const;
    // The placement of the object, or null.
    const Placement* placement(std::uint32_t layer, std::uint32_t object) const;

private:
    using Key = std::pair<std::uint32_t, std::uint32_t>;
    using WideReader = tml::IXMLReaderUTF32;

    void ReadObjects(WideReader* reader);

    std::unique_ptr<ModelLoader> loader_;
    std::vector<std::uint32_t> noObjects_;
    std::unordered_map<std::uint32_t, std::vector<std::uint32_t>> objectsByLayer_;
    std::unordered_map<Key, Placement, boost::hash<Key>> placements_;
};

// Calls nextNode until it answers false (false) or the current node is an element (true).
bool nextElement(tml::IXMLReaderUTF32* reader);
// Fills `matrix` (column by column) from a text of 16 numbers given row by row, separated by
// single whitespace characters; throws boost::bad_lexical_cast for an empty or bad number and
// for fewer than 16 numbers.
void parseMatrix(float* matrix, const wchar_t* text);

} // namespace tmrender
} // namespace tme
