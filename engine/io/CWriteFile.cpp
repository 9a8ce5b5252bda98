#include "engine/io/CWriteFile.h"

#include "engine/io/StdioStream.h"

namespace tme {
namespace tml {

CWriteFile::CWriteFile(const path& fileName, bool append) : fileName_(fileName)
{
    if (fileName_.size() != 0)
        file_ = std::fopen(fileName_.c_str(), append ? "ab" : "wb");
}

CWriteFile::~CWriteFile()
{
    if (file_)
        std::fclose(file_);
}

std::int32_t CWriteFile::write(const void* buffer, std::int32_t sizeToWrite)
{
    if (!file_ || sizeToWrite <= 0)
        return 0;
    return static_cast<std::int32_t>(std::fwrite(buffer, 1, static_cast<std::size_t>(sizeToWrite), file_));
}

bool CWriteFile::seek(std::int32_t finalPos, bool relativeMovement)
{
    return stdio_stream::seek(file_, finalPos, relativeMovement);
}

std::int32_t CWriteFile::getPosition() const
{
    return stdio_stream::position(file_);
}

IWriteFile* createWriteFile(const path& fileName, bool append)
{
    auto* file = new CWriteFile(fileName, append);
    if (file->isOpen())
        return file;
    file->releaseReference();
    return nullptr;
}

} // namespace tml
} // namespace tme
