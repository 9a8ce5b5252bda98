#pragma once

#include "engine/io/IFileSystem.h"

#include <memory>

namespace tme {
namespace tml {

class IReadFile;

// The files packed into one block (the city's models block), served by path. The block starts
// with a prefix-length integer D, then D bytes of directory (per file: name length, name, size),
// then the files' bytes back to back in directory order. The directory is read once, at
// construction, which throws std::runtime_error ("Read beyond end of file (probably
// truncated).", "invalid compressed integral format") or std::overflow_error ("integer
// overflow") for a broken one. Paths match without regard to ASCII case, with "\" as "/",
// leading ".", "/" and "\" dropped and "." and ".." resolved. Holds a reference on the source;
// opened files hold their own. One thread at a time.
class VirtualFileSystem : public IFileSystemMinimal
{
public:
    explicit VirtualFileSystem(IReadFile* source);
    ~VirtualFileSystem() override;

    // A window over the packed file, named `path` as given; null when nothing matches.
    IReadFile* openReadFile(const string<char>& path) override;

    // The normalised form of a path, as the lookup compares it.
    static std::string normalise(const char* path);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace tml
} // namespace tme
