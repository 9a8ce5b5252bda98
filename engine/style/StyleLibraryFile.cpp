#include "engine/style/StyleLibraryFile.h"

#include <boost/make_shared.hpp>

#include <algorithm>

namespace MapSymbol {
namespace IO {

boost::shared_ptr<IStyleLibraryFile> create_style_library_file(const boost::shared_ptr<Map::IO::IFile>& file)
{
    return boost::make_shared<StyleLibraryFile>(file);
}

StyleLibraryFile::StyleLibraryFile(const boost::shared_ptr<Map::IO::IFile>& file)
{
    if (!file)
        throw InvalidStyleLibraryFileException("<null>", "");
    if (file->size() == 0)
        throw InvalidStyleLibraryFileException(file->name(), "Is empty");
    file_ = file;
}

const std::vector<char>& StyleLibraryFile::file_bytes()
{
    if (!read_) {
        // What a short read leaves out stays zero and ends the text there.
        std::vector<char> buffer(file_->size(), '\0');
        file_->seek(0, 0);
        file_->read(buffer.data(), static_cast<std::uint32_t>(buffer.size()));
        bytes_ = std::move(buffer);
        read_ = true;
    }
    return bytes_;
}

void StyleLibraryFile::ensure_document()
{
    if (document_)
        return;
    const std::vector<char>& bytes = file_bytes();
    try {
        document_ = boost::make_shared<const StyleLibraryDocument>(bytes.data(), bytes.size());
    } catch (const StyleLibraryFormatException& e) {
        throw InvalidStyleLibraryFileException(name(), e.what());
    }
}

boost::shared_ptr<IStyleLibraryHeader> StyleLibraryFile::header()
{
    if (header_)
        return header_;
    if (document_) {
        const tinyxml2::XMLElement* element = document_->header_section();
        if (element == nullptr)
            throw InvalidStyleLibraryFileException(name(), "<header> section is required");
        header_ = boost::make_shared<StyleLibraryHeader>(element);
        return header_;
    }
    static const std::string headerEnd = "</" + StyleLibraryDocument::header_tag_ + ">";
    static const std::string rootEnd = "</" + StyleLibraryDocument::root_tag_ + ">";
    const std::vector<char>& bytes = file_bytes();
    const auto end = std::search(bytes.begin(), bytes.end(), headerEnd.begin(), headerEnd.end());
    if (end == bytes.end())
        throw InvalidStyleLibraryFileException(name(), "");
    std::string head(bytes.begin(), end + std::ptrdiff_t(headerEnd.size()));
    head += rootEnd;
    tinyxml2::XMLDocument document(true, tinyxml2::PRESERVE_WHITESPACE);
    parse_style_text(document, head.data(), head.size());
    if (document.Error()) {
        const char* detail = document.ErrorStr();
        throw InvalidStyleLibraryFileException(
            name(), XmlParseErrorException(detail != nullptr && *detail ? detail : "no detail").what());
    }
    const tinyxml2::XMLElement* root = document.FirstChildElement();
    const tinyxml2::XMLElement* element = root == nullptr
                                              ? nullptr
                                              : root->FirstChildElement(StyleLibraryDocument::header_tag_.c_str());
    if (element == nullptr)
        throw InvalidStyleLibraryFileException(name(), "<header> section is required");
    header_ = boost::make_shared<StyleLibraryHeader>(element);
    return header_;
}

boost::shared_ptr<IStyleLibraryReferences> StyleLibraryFile::references()
{
    if (!references_) {
        ensure_document();
        references_ = boost::make_shared<StyleLibraryReferences>(document_);
    }
    return references_;
}

boost::shared_ptr<IStyleLibraryElements> StyleLibraryFile::elements(const std::string& section)
{
    const auto found = elements_.find(section);
    if (found != elements_.end())
        return found->second;
    ensure_document();
    auto view = boost::make_shared<StyleLibraryElements>(document_, document_->section(section));
    elements_.emplace(section, view);
    return view;
}

} // namespace IO
} // namespace MapSymbol
