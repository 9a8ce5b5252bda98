#pragma once

#include "engine/style/MapFolder.h"
#include "engine/style/StyleLibraryElements.h"

#include <boost/shared_ptr.hpp>

#include <map>
#include <string>
#include <vector>

namespace MapSymbol {
namespace IO {

// One style library file, read and parsed on first demand and then kept. Every failure to read
// or parse is an InvalidStyleLibraryFileException naming the file; errors of the file itself
// pass through. One thread at a time.
class IStyleLibraryFile
{
public:
    virtual ~IStyleLibraryFile() = default;
    virtual std::string name() const = 0;
    // Parses only the head of the text when the whole has not been parsed yet.
    virtual boost::shared_ptr<IStyleLibraryHeader> header() = 0;
    virtual boost::shared_ptr<IStyleLibraryReferences> references() = 0;
    // The section of that name; an absent section gives an empty view.
    virtual boost::shared_ptr<IStyleLibraryElements> elements(const std::string& section) = 0;
};

// Throws InvalidStyleLibraryFileException for a null or empty file.
boost::shared_ptr<IStyleLibraryFile> create_style_library_file(const boost::shared_ptr<::Map::IO::IFile>& file);

class StyleLibraryFile : public IStyleLibraryFile
{
public:
    explicit StyleLibraryFile(const boost::shared_ptr<::Map::IO::IFile>& file);

    std::string name() const override { return file_->name(); }
    boost::shared_ptr<IStyleLibraryHeader> header() override;
    boost::shared_ptr<IStyleLibraryReferences> references() override;
    boost::shared_ptr<IStyleLibraryElements> elements(const std::string& section) override;

private:
    const std::vector<char>& file_bytes();
    void ensure_document();

    boost::shared_ptr<::Map::IO::IFile> file_;
    boost::shared_ptr<const StyleLibraryDocument> document_;
    boost::shared_ptr<IStyleLibraryHeader> header_;
    boost::shared_ptr<IStyleLibraryReferences> references_;
    std::map<std::string, boost::shared_ptr<IStyleLibraryElements>> elements_;
    std::vector<char> bytes_;
    bool read_ = false;
};

} // namespace IO
} // namespace MapSymbol
