// The engine's XML pull readers (narrow and wide) over arbitrary bytes in any of the six text
// formats: every node and attribute is visited; nothing may read outside the text.
#include "engine/io/CMemoryFile.h"
#include "engine/io/IXMLReader.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

template <typename Reader, typename C>
void Walk(Reader* reader, const C* someName)
{
    if (!reader)
        return;
    for (int nodes = 0; nodes < 100000 && reader->nextNode(); ++nodes) {
        reader->getNodeKind();
        reader->getCurrentName();
        reader->isSelfClosing();
        const std::int32_t count = reader->countAttributes();
        for (std::int32_t i = -1; i <= count; ++i) {
            reader->getAttributeNameAt(i);
            reader->getAttributeValueAt(i);
            reader->getAttributeIntAt(i);
        }
        if (count > 0)
            reader->findAttributeFloat(reader->getAttributeNameAt(0));
        reader->findAttributeValueOrEmpty(someName);
        reader->findAttributeInt(someName);
    }
    reader->releaseReference();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    auto* file = new tme::tml::CMemoryFile(data, std::int32_t(size), tme::tml::path("fuzz.xml"));
    Walk(tme::tml::createCharXMLReader(file), "id");
    Walk(tme::tml::createWideXMLReader(file), L"id");
    file->releaseReference();
    const std::string text(reinterpret_cast<const char*>(data), size);
    tme::tml::fastParseFloat(text.c_str());
    return 0;
}
