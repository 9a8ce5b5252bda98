#pragma once

#include "system/strings/UIString.h"

#include <QMap>
#include <QString>

// Display names of languages (context "Languages", two-letter lower-case codes) and countries
// (context "Countries", two-letter upper-case codes), translated when shown.
namespace Core {

using NameTable = QMap<QString, System::UIString>;

// The shared tables, ordered by code: built once on first use (thread-safe), never changed after,
// kept until the process ends. A name's text caches its translation, so a thread other than the
// GUI thread builds the text of a copy.
const NameTable* LanguageNames();
const NameTable* CountryNames();

// The name of the country whose code is `code` in upper case; the code itself, as given and never
// translated, when there is no such country.
System::UIString CountryName(const QString& code);

} // namespace Core
