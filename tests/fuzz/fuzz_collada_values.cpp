// The COLLADA value readers over arbitrary text: every token reader along the text, and every
// list and attribute reader on an element holding it. Nothing may read outside the text, loop
// without moving, or store more values than asked.
#include "engine/io/CMemoryFile.h"
#include "engine/models/collada/ColladaValues.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

using namespace tme::tmrender::collada;

namespace {

// The reader over "<e a='…'>text</e>" standing on the element.
Reader* ElementOver(const std::string& document)
{
    auto* file = new tme::tml::CMemoryFile(document.data(), std::int32_t(document.size()), tme::tml::path("v.xml"));
    Reader* reader = tme::tml::createCharXMLReader(file);
    file->releaseReference();
    while (reader->nextNode() && reader->getNodeKind() != tme::tml::XmlNodeKind::Element) {
    }
    return reader;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string zeroEnded(text.c_str());
    std::size_t sum = 0;
    for (const char* cursor = zeroEnded.c_str(); *cursor;) {
        const char* before = cursor;
        skipSpaces(cursor);
        sum += std::size_t(parseFloatToken(cursor) != 0.0f) + std::size_t(parseIntToken(cursor)) +
               parseUintToken(cursor) + parseBoolToken(cursor) + readToken(cursor).size();
        if (cursor == before)
            ++cursor; // a byte no reader takes
    }
    std::string escaped;
    for (char c : zeroEnded)
        escaped += c == '<' ? std::string("&lt;") : c == '&' ? std::string("&amp;") : c == '\'' ? std::string("&apos;") : std::string(1, c);
    const std::string document = "<e a='" + escaped + "'>" + escaped + "</e>";
    for (int reader = 0; reader < 6; ++reader) {
        Reader* xml = ElementOver(document);
        float floats[8];
        std::int32_t ints[8];
        std::uint32_t uints[8];
        std::uint8_t bools[8];
        String names[8];
        std::vector<float> growing;
        switch (reader) {
        case 0: sum += readFloatValues(xml, 8, floats); break;
        case 1: sum += readIntValues(xml, 8, ints) + readIntAttribute(xml, "a"); break;
        case 2: sum += readUintValues(xml, 8, uints) + std::size_t(readFloatAttribute(xml, "a") != 0.0f); break;
        case 3: sum += readBoolValues(xml, 8, bools) + readRefAttribute(xml, "a").size(); break;
        case 4: {
            std::vector<String> list;
            readNameListAttribute(xml, "a", list);
            sum += readRefValues(xml, 8, names) + list.size();
            break;
        }
        default: sum += appendFloatValues(xml, 1u << 30, growing) + growing.size(); break;
        }
        xml->releaseReference();
    }
    return sum == std::size_t(-1) ? 1 : 0;
}
