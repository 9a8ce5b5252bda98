#include "engine/data/ModelCache.h"

#include "engine/construction/SceneConstruction.h"

#include "engine/io/IFileSystem.h"
#include "engine/io/IReadFile.h"
#include "engine/io/IXMLReader.h"

#include "data/unicore/text.h"

#include <boost/lexical_cast.hpp>

#include <cstring>
#include <string>
#include <typeinfo>

namespace tme {

bool isspace(int character)
{
    return character == 0x20 || (character >= 0x09 && character <= 0x0D);
}

namespace tmrender {

namespace {

// Gives a reference back when the scope ends.
template <typename T>
struct ReleaseOnExit
{
    T* object;
    ~ReleaseOnExit()
    {
        if (object)
            object->releaseReference();
    }
};

std::uint32_t UnsignedAttribute(tml::IXMLReaderUTF32* reader, const wchar_t* name)
{
    const wchar_t* value = reader->findAttributeValue(name);
    // A missing attribute fails as a value that does not convert.
    if (!value)
        throw boost::bad_lexical_cast(typeid(std::wstring), typeid(std::uint32_t));
    return boost::lexical_cast<std::uint32_t>(std::wstring(value));
}

} // namespace

ModelLoaderFactory& model_loader_factory()
{
    static ModelLoaderFactory factory;
    return factory;
}

bool nextElement(tml::IXMLReaderUTF32* reader)
{
    while (reader->nextNode())
        if (reader->getNodeKind() == tml::XmlNodeKind::Element)
            return true;
    return false;
}

void parseMatrix(float* matrix, const wchar_t* text)
{
    const std::string utf8 = unicore::utf32_to_utf8(text ? text : L"");
    // Pieces between single separators; an empty piece before the first separator and after
    // the last one is dropped.
    std::vector<std::string> pieces;
    std::size_t begin = 0;
    for (std::size_t i = 0; i <= utf8.size(); ++i) {
        if (i == utf8.size() || isspace(static_cast<unsigned char>(utf8[i]))) {
            pieces.push_back(utf8.substr(begin, i - begin));
            begin = i + 1;
        }
    }
    if (!pieces.empty() && pieces.front().empty())
        pieces.erase(pieces.begin());
    if (!pieces.empty() && pieces.back().empty())
        pieces.pop_back();
    if (pieces.size() < 16)
        throw boost::bad_lexical_cast(typeid(std::string), typeid(float));
    for (int n = 0; n < 16; ++n) {
        const int row = n / 4;
        const int column = n % 4;
        matrix[column * 4 + row] = boost::lexical_cast<float>(pieces[std::size_t(n)]);
    }
}

ModelCache::ModelCache(tml::IFileSystemMinimal* models, const tmmath::SpaceUnit* unit, CSurfaceManager* surfaces)
{
    if (model_loader_factory())
        loader_ = model_loader_factory()(models, unit, surfaces);
    if (!models)
        return;
    ReleaseOnExit<tml::IReadFile> file{models->openReadFile(string<char>("objects.xml"))};
    if (!file.object)
        return;
    ReleaseOnExit<WideReader> reader{tml::createWideXMLReader(file.object)};
    if (!reader.object)
        return;
    ReadObjects(reader.object);
}

ModelCache::~ModelCache() = default;

void ModelCache::ReadObjects(WideReader* reader)
{
    if (!nextElement(reader) || !nextElement(reader))
        return;
    for (;;) {
        // A building: its matrix, then its parts element.
        if (!nextElement(reader) || !reader->nextNode())
            return;
        float matrix[16];
        parseMatrix(matrix, reader->getCurrentText());
        if (!nextElement(reader))
            return;
        for (;;) {
            if (!nextElement(reader))
                return;
            if (std::wcscmp(reader->getCurrentName(), L"part") != 0)
                break; // the next building
            const std::uint32_t layer = UnsignedAttribute(reader, L"layer_id") - 1u;
            const std::uint32_t object = UnsignedAttribute(reader, L"object_id");
            const wchar_t* model = reader->findAttributeValue(L"model");
            if (!model)
                throw boost::bad_lexical_cast(typeid(std::wstring), typeid(std::wstring));
            Placement placement;
            placement.path = model;
            std::memcpy(placement.matrix, matrix, sizeof matrix);
            placements_.emplace(Key(layer, object), std::move(placement));
            objectsByLayer_[layer].push_back(object);
        }
    }
}

const std::vector<std::uint32_t>& ModelCache::objectsOfLayer(std::uint32_t layer) const
{
    const auto found = objectsByLayer_.find(layer);
    return found == objectsByLayer_.end() ? noObjects_ : found->second;
}

const ModelCache::Placement* ModelCache::placement(std::uint32_t layer, std::uint32_t object) const
{
    const auto found = placements_.find(Key(layer, object));
    return found == placements_.end() ? nullptr : &found->second;
}

boost::shared_ptr<ISceneConstruction> ModelCache::makeConstruction(std::uint32_t layer, std::uint32_t object) const
{
    const Placement* found = placement(layer, object);
    if (!found || !loader_)
        return boost::shared_ptr<ISceneConstruction>();
    return loader_->getModelConstruction(found->path, found->matrix);
}

SceneNodePtr ModelCache::modelNode(std::uint32_t layer, std::uint32_t object) const
{
    const auto construction = makeConstruction(layer, object);
    return construction ? construction->constructSceneNode() : SceneNodePtr();
}

} // namespace tmrender
} // namespace tme
