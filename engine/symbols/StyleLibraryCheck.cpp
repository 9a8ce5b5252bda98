#include "engine/symbols/StyleLibraryCheck.h"

#include "engine/style/StyleLibraryFile.h"
#include "system/logging/Logger.h"

#include <QString>

#include <exception>

namespace tme {

namespace {

void log_refusal(const std::wstring& name, const QString& reason)
{
    QZ_LOG(2, "Map", QStringLiteral("style library \"%1\" cannot be loaded: %2").arg(QString::fromStdWString(name), reason));
}

} // namespace

bool canLoadStyleLibrary(const StyleLibraryOpener& opener, const std::wstring& name)
{
    if (opener.empty()) {
        log_refusal(name, QStringLiteral("no file opener"));
        return false;
    }
    try {
        const std::string narrow = QString::fromStdWString(name).toStdString();
        MapSymbol::IO::StyleLibraryFile file(opener(narrow));
        // The file parses lazily: reading a section makes it parse the whole document now.
        file.elements(MapSymbol::Names::symbols_section_tag_);
        return true;
    } catch (const std::exception& e) {
        log_refusal(name, QString::fromStdString(e.what()));
    } catch (...) {
        log_refusal(name, QStringLiteral("unknown error"));
    }
    return false;
}

} // namespace tme
