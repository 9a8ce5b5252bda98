#pragma once

#include "engine/io/IReadFile.h"
#include "engine/style/MapFolder.h"

#include <boost/shared_ptr.hpp>

#include <mutex>

namespace tme {

// A file of a style folder as an engine read file, named "GlobalStyle_" + the folder's number
// + "/" + the file's name (a nameless file gets a fresh number instead of its name), so that
// images of different folders never share a surface-cache key. Made with one reference, the
// creator's. Duplicates keep positions of their own and share the file under one lock, so each
// may live on its own thread.
class MapSymbolReadFile : public tml::IReadFile
{
public:
    explicit MapSymbolReadFile(const boost::shared_ptr<::Map::IO::IFile>& file);

    std::int32_t read(void* buffer, std::int32_t sizeToRead) override;
    // Refused (false, position kept) outside [0, size); the end itself is reachable.
    bool seek(std::int32_t finalPos, bool relativeMovement = false) override;
    std::int32_t getSize() const override;
    std::int32_t getPosition() const override { return position_; }
    const tml::path& getFileName() const override { return name_; }
    tml::IReadFile* duplicate() const override;

private:
    struct Shared
    {
        boost::shared_ptr<::Map::IO::IFile> file;
        std::mutex mutex; // guards the file's own position across duplicates
    };
    MapSymbolReadFile(const boost::shared_ptr<Shared>& shared, const tml::path& name, std::int32_t position);

    boost::shared_ptr<Shared> shared_;
    tml::path name_;
    std::int32_t position_ = 0;
};

// 1, 2 or 3 for the first alternative equal to the text after the name's last "." (ASCII
// letters compared without case); 0 when none is or the name has no ".".
int extensionMatch(const tml::path& name, const tml::path& first, const tml::path& second, const tml::path& third);

} // namespace tme
