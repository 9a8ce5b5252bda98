#include "core/datafiles/DirectoryText.h"

#include "core/common/IDataFile.h"
#include "core/datafiles/QueryCache.h"
#include "data/container/options.h"
#include "data/container/vort_data_file.h"
#include "data/langservice/HtmlText.h"
#include "data/tables/index/idx_address_elem_to_map_drilldown.h"
#include "system/registry/Resolve.h"

#include <algorithm>
#include <cstdint>
#include <cwchar>
#include <utility>

namespace Core {

namespace {

const QString kNoKind;
const QString kMetro = QStringLiteral("Metro");
const QString kMetroDubai = QStringLiteral("Metro-Dubai");
const QString kRouteKinds[] = {
    QStringLiteral("Bus"),        QStringLiteral("Trolleybus"),    QStringLiteral("Tramway"),
    QStringLiteral("RouteTaxi"),  QString(),                       QStringLiteral("Eltrain"),
    QStringLiteral("Funicular"),  QStringLiteral("Monorail"),      QStringLiteral("River"),
    QStringLiteral("Ropeway"),    QStringLiteral("HighspeedTram"), QStringLiteral("MetroTram"),
    QStringLiteral("LightMetro"), QStringLiteral("Aeroexpress"),
};
const QString kRailway = QStringLiteral("Railway");
constexpr int kDubaiStatCode = 99;

const QString& MetroKey()
{
    return GetDataFileStatCode() == kDubaiStatCode ? kMetroDubai : kMetro;
}

// The HTML that replaces one markup tag (a slash or backslash and p, u or i) in MarkupToHtml.
std::wstring TagHtml(wchar_t mark, wchar_t letter, MarkupTagToggle& italic, MarkupTagToggle& underline,
                     MarkupTagToggle& bold)
{
    // Closing one kind reopens the others around it: outer first, as the nesting stands.
    const auto wrap = [](const std::wstring& inner, const MarkupTagToggle& toggle) {
        return toggle.on ? toggle.close + inner + toggle.open : inner;
    };
    if (mark == L'/' && letter == L'p') {
        bold.Set(true);
        return bold.current;
    }
    if (mark == L'\\' && letter == L'u') {
        underline.Set(true);
        return underline.current;
    }
    if (mark == L'\\' && letter == L'i') {
        italic.Set(true);
        return italic.current;
    }
    if (mark == L'/' && letter == L'u') {
        underline.Set(false);
        return wrap(wrap(underline.current, italic), bold);
    }
    if (mark == L'/' && letter == L'i') {
        italic.Set(false);
        return wrap(wrap(italic.current, underline), bold);
    }
    bold.Set(false);  // "\p"
    return wrap(wrap(bold.current, italic), underline);
}

// One replacement step from the HTML subset: what `html` becomes in markup and in plain text;
// null where the step is not taken. Closing markup tags stand as "$$Bs$$" until slashes are
// escaped.
struct HtmlStep
{
    const wchar_t* html;
    const wchar_t* markup;
    const wchar_t* plain;
};

const HtmlStep kHtmlSteps[] = {
    {L"\\", L"\\\\", L"&#92;"},
    {L"<i>", L"\\i", L""},
    {L"</i>", L"$$Bs$$i", L""},
    {L"<b>", L"$$Bs$$p", L""},
    {L"</b>", L"\\p", L""},
    {L"<u>", L"\\u", L""},
    {L"</u>", L"$$Bs$$u", L""},
    {L"&nbsp;", L"\\_", L" "},
    {L"<br>", L"\\n", L"\r\n"},
    {L"/", L"\\/", L"&#47;"},
    {L"$$Bs$$", L"/", nullptr},
    {L"&#92;", L"\\\\", L"\\"},
    {L"&#47;", L"\\/", L"/"},
};

// `text` through the steps' `form` column in order, then its entities decoded.
std::wstring FromHtml(std::wstring text, const wchar_t* HtmlStep::*form)
{
    for (const HtmlStep& step : kHtmlSteps)
        if (step.*form != nullptr)
            LangService::ReplaceAll(text, step.html, step.*form);
    return LangService::HtmlToText(text);
}

boost::shared_ptr<VortData::vort_data_file> OpenFile()
{
    const auto dataFile = Resolve<IDataFile>();
    return dataFile ? dataFile->GetDataFile() : boost::shared_ptr<VortData::vort_data_file>();
}

} // namespace

void MarkupTagToggle::Set(bool value)
{
    on = value;
    current = value ? open : close;
}

const QString& PublicTransportTypeName(int kind)
{
    if (kind == 5)
        return MetroKey();
    if (kind < 1 || kind > 14)
        return kNoKind;
    return kRouteKinds[kind - 1];
}

const QString& PublicTransportTypeShortName(int kind)
{
    if (kind == 1)
        return MetroKey();
    return kind == 2 ? kRailway : kNoKind;
}

int GetDataFileStatCode()
{
    const auto dataFile = Resolve<IDataFile>();
    if (!dataFile)
        return 0;
    bool ok = false;
    const int code = dataFile->GetStatCode().toInt(&ok, 10);
    return ok ? code : 0;
}

std::wstring MarkupToPlainText(const std::wstring& text)
{
    return LangService::ReplacedInOrder(text, {{L"\\\\", L"&#92;"},
                           {L"\\/", L"&#47;"},
                           {L"\\i", L""},
                           {L"/i", L""},
                           {L"\\n", L"\r\n"},
                           {L"\\p", L""},
                           {L"/p", L""},
                           {L"\\u", L""},
                           {L"/u", L""},
                           {L"\\_", L" "},
                           {L"&#92;", L"\\"},
                           {L"&#47;", L"/"}});
}

std::wstring MarkupToHtml(const std::wstring& text)
{
    std::wstring html = LangService::ReplacedInOrder(LangService::TextToHtml(text), {{L"\\\\", L"&#92;"}, {L"\\/", L"&#47;"}});
    MarkupTagToggle italic{L"<i>", L"</i>"};
    MarkupTagToggle underline{L"<u>", L"</u>"};
    MarkupTagToggle bold{L"<b>", L"</b>"};
    italic.Set(false);
    underline.Set(false);
    bold.Set(true);
    std::wstring::size_type at = 0;
    while (html.size() >= 2 && at <= html.size() - 2) {
        const wchar_t mark = html[at];
        const wchar_t letter = html[at + 1];
        const bool tag = (mark == L'/' || mark == L'\\') && (letter == L'p' || letter == L'u' || letter == L'i');
        if (!tag) {
            ++at;
            continue;
        }
        const std::wstring insert = TagHtml(mark, letter, italic, underline, bold);
        html.replace(at, 2, insert);
        at += insert.size();
    }
    html = LangService::ReplacedInOrder(html, {{L"\\n", L"<br>"}, {L"\\_", L"&nbsp;"}});
    return L"<b>" + html + L"</b>";
}

std::wstring HtmlToMarkup(const std::wstring& text)
{
    return FromHtml(text, &HtmlStep::markup);
}

std::wstring HtmlToPlainText(const std::wstring& text)
{
    return FromHtml(text, &HtmlStep::plain);
}

QString PhoneNumberToDial(const QString& number)
{
    std::wstring dial = number.toStdWString();
    if (const auto file = OpenFile()) {
        for (const auto& rule : file->options()->dir_phone_callrules) {
            if (dial.compare(0, rule.first.size(), rule.first) == 0 && dial.size() >= rule.first.size()) {
                dial.replace(0, rule.first.size(), rule.second);
                break;
            }
        }
    }
    dial = LangService::ReplacedInOrder(dial, {{L" ", L""}, {L"(", L""}, {L")", L""}, {L"-", L""}});
    return QString::fromStdWString(dial);
}

QString WideToQString(const wchar_t* text, int length)
{
    // Qt gives an empty text a buffer of its own; the shared empty string is the same text.
    if (length == 0 && text != nullptr)
        return QString::fromLatin1("", 0);
    if (sizeof(wchar_t) != 4 || length < 0)
        return QString::fromWCharArray(text, length);
    QString result(length, Qt::Uninitialized);
    QChar* out = result.data();
    for (int i = 0; i < length; ++i) {
        const std::uint32_t code = static_cast<std::uint32_t>(text[i]);
        // Surrogates and characters past the plane take Qt's own conversion.
        if (code >= 0xD800)
            return QString::fromWCharArray(text, length);
        out[i] = QChar(static_cast<ushort>(code));
    }
    return result;
}

namespace {

// The map-drilldown address text of an address element; false when it has none or it is empty.
bool DrilldownText(QueryCache& cache, std::uint32_t element, QString& text)
{
    auto* drilldown = cache.GetMapDrilldownQuery();
    auto* lookup = cache.GetIndexLookup<VortData::idx_address_elem_to_map_drilldown>();
    if (drilldown == nullptr || lookup == nullptr || !lookup->find(element) || lookup->value() == 0)
        return false;
    const wchar_t* address = drilldown->get_address(lookup->value());
    if (address == nullptr)
        return false;
    QString found = WideToQString(address, static_cast<int>(std::wcslen(address)));
    if (found.isEmpty())
        return false;
    text = std::move(found);
    return true;
}

// "city, street, building" of the entry, each part left out when empty.
QString EntryText(const VortData::tbl_address_elem::address_entry& entry)
{
    const std::wstring street = entry.text();
    if (street.empty() || entry.building.empty())
        return WideToQString(street + entry.building);
    return WideToQString(street + L", " + entry.building);
}

} // namespace

QString StreetFullNameText(const VortData::tbl_address_elem::address_entry& entry)
{
    QString text;
    if (const auto cache = GetQueryCache())
        if (DrilldownText(*cache, entry.id, text))
            return text;
    return EntryText(entry);
}

bool AddressElementText(QueryCache& cache, std::uint32_t element, QString& text)
{
    VortData::database* base = cache.DataFile() ? cache.DataFile()->database() : nullptr;
    const VortData::tbl_address_elem* table = base != nullptr ? base->get_table<VortData::tbl_address_elem>() : nullptr;
    VortData::tbl_address_elem::i_query_address* addresses = cache.GetAddressQuery();
    if (table == nullptr || addresses == nullptr || element == 0 || element > table->row_count())
        return false;
    // The drilldown text spares reading the entry, street names included.
    if (DrilldownText(cache, element, text))
        return true;
    const auto entry = addresses->address(element);
    if (!entry)
        return false;
    text = EntryText(*entry);
    return true;
}

QList<int> GetWeekdayOrder()
{
    const auto dataFile = Resolve<IDataFile>();
    if (dataFile && dataFile->GetWorkWeekFormat() == 1)
        return {6, 0, 1, 2, 3, 4, 5};
    return {0, 1, 2, 3, 4, 5, 6};
}

float GetDataFileOptionFloat()
{
    const auto file = OpenFile();
    if (!file)
        return 1.1f;
    const float speed = static_cast<float>(file->options()->city_transport_walk_speed) / 100.0f;
    return std::max(speed, 0.001f);
}

} // namespace Core
