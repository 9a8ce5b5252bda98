#pragma once

#include "engine/style/StyleLibraryFile.h"

#include <boost/enable_shared_from_this.hpp>
#include <boost/shared_ptr.hpp>

#include <map>
#include <string>

namespace MapSymbol {
namespace IO {

// Walks one section across a library and every library it includes, each library once,
// depth first: an included library's elements before those of the library that includes it.
// Opened libraries are kept for the enumerator's life. One thread at a time.
class IStyleLibraryElementEnumerator
{
public:
    virtual ~IStyleLibraryElementEnumerator() = default;
    // The library of that name, opened once through the folder; the folder's errors pass through.
    virtual boost::shared_ptr<IStyleLibraryFile> open_style_library(const std::string& name) = 0;
    // A new cursor over the section; errors of included libraries pass through here or from next().
    virtual boost::shared_ptr<ElementCursor> enumerate_elements(const boost::shared_ptr<IStyleLibraryFile>& library,
                                                                const std::string& section) = 0;
};

// Throws std::runtime_error "Invalid folder: <null>" for a null folder.
boost::shared_ptr<IStyleLibraryElementEnumerator> create_style_library_element_enumerator(
    const boost::shared_ptr<::Map::IO::IFolder>& folder);

class StyleLibraryElementEnumerator : public IStyleLibraryElementEnumerator,
                                      public boost::enable_shared_from_this<StyleLibraryElementEnumerator>
{
public:
    explicit StyleLibraryElementEnumerator(const boost::shared_ptr<::Map::IO::IFolder>& folder);

    boost::shared_ptr<IStyleLibraryFile> open_style_library(const std::string& name) override;
    boost::shared_ptr<ElementCursor> enumerate_elements(const boost::shared_ptr<IStyleLibraryFile>& library,
                                                        const std::string& section) override;

    class CursorImpl;

private:
    boost::shared_ptr<::Map::IO::IFolder> folder_;
    std::map<std::string, boost::shared_ptr<IStyleLibraryFile>> libraries_;
};

} // namespace IO
} // namespace MapSymbol
