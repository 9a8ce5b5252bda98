#pragma once

#include <QDir>
#include <QString>

namespace System {
class UIString;
// Name of the directory under the current directory that holds an unpacked resource tree.
extern const char* const UnpackedResourceDirName;
} // namespace System

namespace Resources {

// The unpacked resource directory: the current directory when first asked, plus "qzres".
// Fixed for the life of the process; thread-safe.
QDir UnpackedResourceDir();

// Maps an application path beginning with ":/" onto where it can be opened: the unpacked
// resource directory when it holds the entry, else the resource file ("vortmobile:" paths),
// else the path unchanged (Qt's own resources). Paths directly under ":/" are never remapped.
// `found` (optional) receives whether the answer exists. Every answer, a miss included, is
// cached for the life of the process. Thread-safe.
QString ResolvePath(const QString& path, bool* found = nullptr);

// ResolvePath of the translated text (context "VortResources", a ":/" path as source text, so
// that a language can name its own file); when that does not exist, of the source text.
QString ResolveLocalizedPath(const System::UIString& text, bool* found = nullptr);

} // namespace Resources
