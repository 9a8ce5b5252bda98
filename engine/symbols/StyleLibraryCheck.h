#pragma once

#include "engine/style/MapFolder.h"

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>

#include <string>

namespace tme {

// Opens a style library file by its narrow name; may be empty.
using StyleLibraryOpener = boost::function<boost::shared_ptr<::Map::IO::IFile>(const std::string&)>;

// True when the opener opens the named file and it parses as a style library. Every failure,
// an empty opener included, answers false and is logged with its reason; nothing is thrown.
bool canLoadStyleLibrary(const StyleLibraryOpener& opener, const std::wstring& name);

} // namespace tme
