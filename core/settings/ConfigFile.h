#pragma once

#include <QString>

namespace Core {

// One configuration file to read into a key tree. A preset file is the size preset's own
// theme file: it supplies the theme factor and its "@mult(" values are read unscaled.
// An empty path stands for no file.
class ConfigFile
{
public:
    ConfigFile(const QString& path, bool presetFile) : path(path), presetFile(presetFile) {}

    QString path;
    bool presetFile = false;
};

} // namespace Core
