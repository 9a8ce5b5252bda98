#pragma once

#include <QList>
#include <QRecursiveMutex>
#include <QString>

namespace Resources {

class ResourceRoot;

// The resource file the application registers at start-up (a build option; by default
// "/opt/Vellumark/bin/tuvoMobile.qzres").
QString ResourceFilePath();

// Guards the registered roots and every scan of them. Recursive; created on first use.
QRecursiveMutex& ResourceMutex();
// The registered roots in registration order; hold ResourceMutex() while using it.
QList<ResourceRoot*>& ResourceList();

// Fixes UnpackedResourceDir(), then registers `file` with an empty root.
bool RegisterResourceFile(const QString& file);
bool UnregisterResourceFile(const QString& file);

// Reads `file` and appends its tree to the registered roots. False (with an error in the log)
// when the file is missing, truncated or corrupt, or `root` is neither empty nor absolute.
// Registering the same file twice adds a second root.
bool RegisterResource(const QString& file, const QString& root);
// Removes the first root read from `file` (its absolute path, compared exactly) with that
// mapping root. True only when the root was deleted at once because no handle still held it.
bool UnregisterResource(const QString& file, const QString& root);

// Drops a leading "vortmobile:" (any case) and cleans the rest; empty stays empty.
QString FixResourceRoot(const QString& root);
// QDir::cleanPath, keeping a single leading "/".
QString CleanResourcePath(const QString& path);

} // namespace Resources
