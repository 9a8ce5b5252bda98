#pragma once

#include "engine/io/IFileSystem.h"
#include "engine/models/collada/CColladaRoot.h"
#include "support/XmlText.h"

#include <map>
#include <memory>
#include <string>
#include <utility>

namespace modeltest {

using namespace tme::tmrender::collada;

// A reader over `text` standing on its first element start, with a root for the elements read
// from it.
class ElementReader
{
public:
    explicit ElementReader(std::string text)
        : text_(std::move(text))
        , file_{iotest::MemoryFile(text_)}
        , reader_{tme::tml::createCharXMLReader(file_.get())}
    {
        while (reader_->nextNode() && reader_->getNodeKind() != tme::tml::XmlNodeKind::Element) {
        }
    }
    Reader* reader() const { return reader_.get(); }
    CColladaRoot& root() { return root_; }

    // The element at the reader, read whole by a new T.
    template <typename T, typename... Args>
    std::unique_ptr<T> read(Args&&... args)
    {
        std::unique_ptr<T> element(new T(&root_, &root_, std::forward<Args>(args)...));
        element->read(reader_.get());
        return element;
    }

    // The next node's kind and name (after what a reader function left).
    std::string next()
    {
        if (!reader_->nextNode())
            return "end";
        const int kind = int(reader_->getNodeKind());
        return std::to_string(kind) + ":" + reader_->getCurrentName();
    }

private:
    std::string text_;
    iotest::Released<tme::tml::IReadFile> file_;
    iotest::Released<Reader> reader_;
    CColladaRoot root_{nullptr, nullptr};
};

// A models folder of named texts (models, their textures, "objects.xml").
class TextFolder : public tme::tml::IFileSystemMinimal
{
public:
    std::map<std::string, std::string> files;
    tme::tml::IReadFile* openReadFile(const tme::string<char>& path) override
    {
        const auto found = files.find(path.c_str());
        return found == files.end() ? nullptr : iotest::MemoryFile(found->second, path.c_str());
    }
};

} // namespace modeltest
