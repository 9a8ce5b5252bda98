#include "engine/io/CReadFile.h"

#include "data/unicore/text.h"
#include "engine/io/Printer.h"
#include "engine/io/StdioStream.h"

#include <limits>
#include <string>

namespace tme {
namespace tml {

CReadFile::CReadFile(const path& fileName) : fileName_(fileName)
{
    openFile();
}

CReadFile::~CReadFile()
{
    if (file_)
        std::fclose(file_);
}

void CReadFile::openFile()
{
    if (fileName_.size() == 0)
        return;
    file_ = std::fopen(fileName_.c_str(), "rb");
    if (file_) {
        // Positions are 32-bit: a larger file cannot be read through this interface.
        const bool measured = fseeko(file_, 0, SEEK_END) == 0;
        const off_t size = measured ? ftello(file_) : off_t(-1);
        if (size >= 0 && size <= std::numeric_limits<std::int32_t>::max() && fseeko(file_, 0, SEEK_SET) == 0) {
            fileSize_ = static_cast<std::int32_t>(size);
            return;
        }
        std::fclose(file_);
        file_ = nullptr;
    }
    const std::wstring message =
        L"openFile() failed: " + unicore::utf8_string_to_utf32(std::string(fileName_.c_str(), fileName_.size()));
    tmos::Printer::log(message.c_str(), 0);
}

std::int32_t CReadFile::read(void* buffer, std::int32_t sizeToRead)
{
    if (!file_ || sizeToRead <= 0)
        return 0;
    return static_cast<std::int32_t>(std::fread(buffer, 1, static_cast<std::size_t>(sizeToRead), file_));
}

bool CReadFile::seek(std::int32_t finalPos, bool relativeMovement)
{
    return stdio_stream::seek(file_, finalPos, relativeMovement);
}

std::int32_t CReadFile::getPosition() const
{
    return stdio_stream::position(file_);
}

IReadFile* CReadFile::duplicate() const
{
    auto* copy = new CReadFile(fileName_);
    copy->seek(getPosition());
    return copy;
}

IReadFile* createReadFile(const path& fileName)
{
    auto* file = new CReadFile(fileName);
    if (file->isOpen())
        return file;
    file->releaseReference();
    return nullptr;
}

} // namespace tml
} // namespace tme
