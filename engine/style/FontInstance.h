#pragma once

#include "engine/scene/CTextureFont.h"
#include "engine/style/StyleLibraryElements.h"
#include "engine/style/SurfaceProxy.h"

#include <boost/shared_ptr.hpp>

#include <mutex>
#include <string>

namespace tme {

// One font item: its descriptor file and, for a texture font, the texture (decoded at once in
// pixel format 8; its surface may be null). The font object is made on first use, once, under
// a lock, so any thread may ask.
class FontInstance
{
public:
    // `texture` empty for a GLF font.
    FontInstance(tmrender::ISurfaceManager& manager, const boost::shared_ptr<::Map::IO::IFile>& font,
                 const boost::shared_ptr<::Map::IO::IFile>& texture);

    // False for a GLF font.
    bool isTextureFont() const;
    // The font object; empty for a GLF font, which the engine cannot draw as a texture font.
    // Errors of its construction reach the caller and a later call tries again.
    boost::shared_ptr<tmrender::IFont> font();

private:
    boost::shared_ptr<::Map::IO::IFile> file_;
    boost::shared_ptr<SurfaceProxy> texture_;
    std::mutex mutex_; // guards font_ and reads of file_
    boost::shared_ptr<tmrender::IFont> font_;
};

// Makes the "font" items from the element's "file": a non-GLF font takes the texture of the
// same base name, ".tga" before ".png" (::Map::IO::FileNotFoundException with the base name when
// neither exists, looked for before the font file itself).
class FontCreator
{
public:
    FontCreator(tmrender::ISurfaceManager& manager, const boost::shared_ptr<::Map::IO::IFolder>& folder)
        : manager_(&manager), folder_(folder)
    {
    }
    bool is_supported(const std::string& tag) const { return tag == "font"; }
    boost::shared_ptr<FontInstance> create(const MapSymbol::IO::ElementPtr& element) const;

private:
    tmrender::ISurfaceManager* manager_;
    boost::shared_ptr<::Map::IO::IFolder> folder_;
};

} // namespace tme
