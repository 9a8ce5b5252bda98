#pragma once

#include "data/tables/address/tbl_address_elem.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <string>

namespace Core {

class QueryCache;

// The icon key of a public-transport route kind (1..14) and of a station kind (1..2); the empty
// string for any other kind. The metro keys read the open file's statistics code at each call.
// Any thread; the strings live for the whole process.
const QString& PublicTransportTypeName(int kind);
const QString& PublicTransportTypeShortName(int kind);

// The open file's statistics code as a decimal number; 0 with no city or a code that is no number.
int GetDataFileStatCode();

// State of one kind of tag while directory markup becomes HTML.
struct MarkupTagToggle
{
    std::wstring open;
    std::wstring close;
    bool on = false;
    std::wstring current;

    void Set(bool value);
};

// Conversions between the directory's markup ("\i" .. "/i", "\u" .. "/u", "\p" .. "/p", "\n",
// "\_", "\\", "\/"), the rich-text subset of HTML and plain text. They never fail: markup that is
// not well formed is converted step by step as it stands. Any thread.
std::wstring MarkupToPlainText(const std::wstring& text);
std::wstring MarkupToHtml(const std::wstring& text);
std::wstring HtmlToMarkup(const std::wstring& text);
std::wstring HtmlToPlainText(const std::wstring& text);

// The number to dial for a number as shown: the open file's first matching call rule
// ("dphcr", prefix to replacement) applied, then spaces, brackets and hyphens removed.
QString PhoneNumberToDial(const QString& number);

// A data-file text of `length` characters as a QString, the same as QString::fromWCharArray
// gives; texts of the Basic Multilingual Plane without surrogates take a direct copy.
QString WideToQString(const wchar_t* text, int length);
inline QString WideToQString(const std::wstring& text)
{
    return WideToQString(text.data(), static_cast<int>(text.size()));
}

// The map-drilldown address text of the entry's address element, else the entry's own text.
// Uses the calling thread's query cache.
QString StreetFullNameText(const VortData::tbl_address_elem::address_entry& entry);
// The same text for address element `element`, read through `cache`; false, leaving `text` as it
// was, for an element the address table cannot read.
bool AddressElementText(QueryCache& cache, std::uint32_t element, QString& text);

// The seven working-time day numbers in display order: 6, 0..5 for week format 1, else 0..6.
QList<int> GetWeekdayOrder();

// The walking speed of the routing fronts: "ctrws" / 100 (at least 0.001); 1.1 with no city.
float GetDataFileOptionFloat();

} // namespace Core
