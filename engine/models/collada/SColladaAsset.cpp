#include "engine/models/collada/SColladaAsset.h"

#include <cstring>

namespace tme {
namespace tmrender {
namespace collada {

namespace {

struct TextField
{
    const char* name;
    String SColladaAsset::*field;
};

// Walks the content of the element `endName` node by node (children are not skipped as a whole,
// so names count wherever they stand) and hands each element start to `visit`.
template <typename Visit>
void WalkFlat(Reader* reader, const char* endName, Visit&& visit)
{
    if (reader->isSelfClosing())
        return;
    while (reader->nextNode()) {
        const tml::XmlNodeKind kind = reader->getNodeKind();
        const char* name = reader->getCurrentName();
        if (kind == tml::XmlNodeKind::ElementEnd && sameName(name, endName))
            return;
        if (kind == tml::XmlNodeKind::Element)
            visit(name);
    }
}

// Reads the text of a field named `name` into the record; false for any other name.
template <std::size_t N>
bool ReadTextField(Reader* reader, const char* name, const TextField (&fields)[N], SColladaAsset& asset)
{
    for (const TextField& field : fields)
        if (sameName(name, field.name)) {
            asset.*field.field = readElementText(reader);
            return true;
        }
    return false;
}

const TextField kAssetFields[] = {
    {"created", &SColladaAsset::created},   {"modified", &SColladaAsset::modified},
    {"keywords", &SColladaAsset::keywords}, {"revision", &SColladaAsset::revision},
    {"subject", &SColladaAsset::subject},   {"title", &SColladaAsset::title},
};

const TextField kContributorFields[] = {
    {"author", &SColladaAsset::author},       {"authoring_tool", &SColladaAsset::authoringTool},
    {"comments", &SColladaAsset::comments},   {"copyright", &SColladaAsset::copyright},
    {"source_data", &SColladaAsset::sourceData},
};

} // namespace

SColladaAsset::SColladaAsset(Reader* reader)
{
    WalkFlat(reader, "asset", [&](const char* name) {
        if (sameName(name, "contributor")) {
            WalkFlat(reader, "contributor", [&](const char* inner) { ReadTextField(reader, inner, kContributorFields, *this); });
        } else if (sameName(name, "unit")) {
            const char* meter = reader->findAttributeValue("meter");
            if (meter && *meter)
                unit = readFloatAttribute(reader, "meter");
        } else if (sameName(name, "up_axis")) {
            const String text = readElementText(reader);
            if (std::strcmp(text.c_str(), "Z_UP") == 0)
                upAxis = ZUp;
            else if (std::strcmp(text.c_str(), "X_UP") == 0)
                upAxis = XUp;
        } else {
            ReadTextField(reader, name, kAssetFields, *this);
        }
    });
}

} // namespace collada
} // namespace tmrender
} // namespace tme
