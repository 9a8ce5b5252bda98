#include "engine/models/collada/SColladaAsset.h"

#include <cstring>

namespace tme {
namespace tmrender {
namespace collada {

SColladaAsset::SColladaAsset(Reader* reader)
{
    if (reader->isSelfClosing())
        return;
    struct TextField
    {
        const char* name;
        String SColladaAsset::*field;
    };
    static const TextField kFields[] = {
        {"created", &SColladaAsset::created},   {"modified", &SColladaAsset::modified},
        {"keywords", &SColladaAsset::keywords}, {"revision", &SColladaAsset::revision},
        {"subject", &SColladaAsset::subject},   {"title", &SColladaAsset::title},
    };
    while (reader->nextNode()) {
        const tml::XmlNodeKind kind = reader->getNodeKind();
        const char* name = reader->getCurrentName();
        if (kind == tml::XmlNodeKind::ElementEnd && sameName(name, "asset"))
            return;
        if (kind != tml::XmlNodeKind::Element)
            continue;
        if (sameName(name, "contributor")) {
            ReadContributor(reader);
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
            for (const TextField& field : kFields)
                if (sameName(name, field.name)) {
                    this->*field.field = readElementText(reader);
                    break;
                }
        }
    }
}

void SColladaAsset::ReadContributor(Reader* reader)
{
    if (reader->isSelfClosing())
        return;
    struct TextField
    {
        const char* name;
        String SColladaAsset::*field;
    };
    static const TextField kFields[] = {
        {"author", &SColladaAsset::author},       {"authoring_tool", &SColladaAsset::authoringTool},
        {"comments", &SColladaAsset::comments},   {"copyright", &SColladaAsset::copyright},
        {"source_data", &SColladaAsset::sourceData},
    };
    while (reader->nextNode()) {
        const tml::XmlNodeKind kind = reader->getNodeKind();
        const char* name = reader->getCurrentName();
        if (kind == tml::XmlNodeKind::ElementEnd && sameName(name, "contributor"))
            return;
        if (kind != tml::XmlNodeKind::Element)
            continue;
        for (const TextField& field : kFields)
            if (sameName(name, field.name)) {
                this->*field.field = readElementText(reader);
                break;
            }
    }
}

} // namespace collada
} // namespace tmrender
} // namespace tme
