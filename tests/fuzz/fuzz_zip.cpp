// ZIP and gzip archives over arbitrary bytes: the header scan ends on any input, and every
// listed entry opens (or is refused) and reads inside the archive.
#include "engine/io/CFileSystem.h"
#include "engine/io/CMemoryFile.h"
#include "engine/io/CZipReader.h"
#include "engine/io/IFileList.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static tme::tml::IFileSystem* fileSystem = tme::tml::createFileSystem();
    static tme::tml::CArchiveLoaderZIP loader(fileSystem);
    auto* file = new tme::tml::CMemoryFile(data, std::int32_t(size), tme::tml::path("dir/fuzz.tgz"));
    for (bool gzip : {false, true}) {
        auto* archive = new tme::tml::CZipReader(file, gzip, !gzip, gzip);
        const tme::tml::IFileList* list = archive->getFileList();
        for (std::uint32_t i = 0; i <= list->getItemCount(); ++i) {
            list->findItem(list->getItemFullName(i));
            if (tme::tml::IReadFile* entry = archive->openEntry(i)) {
                // A window may claim more than the input holds; it reads what is there.
                std::vector<char> buffer(size + 1);
                entry->read(buffer.data(), std::int32_t(buffer.size()));
                entry->releaseReference();
            }
        }
        archive->releaseReference();
    }
    file->seek(0);
    loader.canLoad(file);
    file->releaseReference();
    return 0;
}
