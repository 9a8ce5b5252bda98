#pragma once

#include "engine/style/MapFolder.h"
#include "tests/data/container/DataFileBytes.h"
#include "tools/datafile_builder/datafile_builder.h"
#include "tools/datafile_builder/style_writer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace StyleTest {

// The text of one style library (the data-file builder's writer).
using StyleText = datafile_builder::style_text;

// A style folder in a temporary directory, removed with the object.
class DiskStyle
{
public:
    DiskStyle& write(const std::string& name, const std::string& content)
    {
        const QString path = dir_.filePath(QString::fromStdString(name));
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(content.data(), static_cast<qint64>(content.size()));
        return *this;
    }
    std::string path() const { return dir_.path().toStdString(); }
    std::wstring wpath() const { return dir_.path().toStdWString(); }
    boost::shared_ptr<Map::IO::IFolder> folder() const { return Map::IO::create_disk_folder(wpath()); }

private:
    QTemporaryDir dir_;
};

inline datafile_builder::bytes bytes_of(const std::string& text)
{
    return datafile_builder::bytes(text.begin(), text.end());
}

// A block folder over the named parts, kept in an anonymous temporary file.
inline boost::shared_ptr<Map::IO::IFolder> block_folder(const std::map<std::string, std::string>& parts)
{
    return Map::IO::create_block_folder(view_of(datafile_builder::style_block(parts).build()));
}

// The message of the exception `action` throws, or "<none>".
inline std::string message_of(const std::function<void()>& action)
{
    try {
        action();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "<none>";
}

// The whole content of a file, read from its start.
inline std::string content_of(Map::IO::IFile& file)
{
    std::string text(file.size(), '\0');
    file.seek(0, 0);
    text.resize(file.read(&text[0], static_cast<std::uint32_t>(text.size())));
    return text;
}

} // namespace StyleTest
