#include "core/packages/PackageDescription.h"

#include "core/localisation/Localisation.h"
#include "core/packages/PackageInfo.h"

#include "data/extra/wrapped_xml.h"

#include <QCoreApplication>

#include <tinyxml.h>

namespace Core {

namespace {

const char* const kContext = "PackageInfoXml";

QString Utf8(const char* text)
{
    return text ? QString::fromUtf8(text) : QString();
}

QString Ascii(const char* text)
{
    return text ? QString::fromLatin1(text) : QString();
}

// The text of the element's first child when that child is text; null otherwise.
const char* TextOf(const TiXmlElement* element)
{
    if (!element || !element->FirstChild() || !element->FirstChild()->ToText())
        return nullptr;
    return element->FirstChild()->ToText()->Value();
}

qint64 ToInt64(const char* text)
{
    bool ok = false;
    const qint64 value = QByteArray(text).trimmed().toLongLong(&ok);
    return ok ? value : 0;
}

template <class F>
void ForEachChild(const TiXmlElement* parent, const char* name, F f)
{
    if (!parent)
        return;
    for (const TiXmlElement* child = parent->FirstChildElement(name); child; child = child->NextSiblingElement(name))
        f(child);
}

bool InRange(double value, double limit)
{
    return value >= -limit && value <= limit;
}

} // namespace

QString PackageDescription::Settlement::Title() const
{
    if (titles.isEmpty())
        return QString();
    return titles.value(ChooseLanguage(languages));
}

PackageDescription::PackageDescription(const char* xml)
{
    languages.insert(QString(), LanguageInfo());
    Read(xml);
}

PackageDescription::PackageDescription(const QStringList& featureList, const QMap<QString, QString>& categories)
    : features(featureList)
{
    languages[QString()].categories = categories;
    languageSet.insert(QString());
}

void PackageDescription::Read(const char* xml)
{
    if (!xml) {
        error = System::UIString(kContext, "No data");
        return;
    }
    TiXmlDocument doc;
    if (!VortData::Extra::parse_xml(doc, xml)) {
        error = System::UIString(Utf8(doc.ErrorDesc()));
        return;
    }
    const TiXmlElement* root = doc.RootElement();
    if (!root)
        error = System::UIString(kContext, "No root element");
    else if (!root->Attribute("version") || qstrcmp(root->Attribute("version"), "3") != 0)
        error = System::UIString(kContext, "Invalid version");
    else {
        formatVersion = QStringLiteral("3");
        if (ReadRequired(root)) {
            ReadLists(root);
            if (ReadLanguages(root) && ReadTypeSpecific(root))
                error.clear();
        }
    }
    ComputeDerived();
}

bool PackageDescription::ReadRequired(const TiXmlElement* root)
{
    static const struct
    {
        const char* name;
        const char* message;
    } kRequired[] = {
        {"full_name", QT_TRANSLATE_NOOP("PackageInfoXml", "Element \"full_name\" not found")},
        {"file_name", QT_TRANSLATE_NOOP("PackageInfoXml", "Element \"file_name\" not found")},
        {"issue_date", QT_TRANSLATE_NOOP("PackageInfoXml", "Element \"issue_date\" not found")},
        {"data_size", QT_TRANSLATE_NOOP("PackageInfoXml", "Element \"data_size\" not found")},
        {"lzma_size", QT_TRANSLATE_NOOP("PackageInfoXml", "Element \"lzma_size\" not found")},
        {"plain_size", QT_TRANSLATE_NOOP("PackageInfoXml", "Element \"plain_size\" not found")},
    };
    QString* const texts[] = {&fullName, &fileName, &issueDate, nullptr, nullptr, nullptr};
    qint64* const sizes[] = {nullptr, nullptr, nullptr, &dataSize, &lzmaSize, &plainSize};
    for (int i = 0; i < 6; ++i) {
        const char* text = TextOf(root->FirstChildElement(kRequired[i].name));
        if (!text) {
            error = System::UIString(kContext, kRequired[i].message);
            return false;
        }
        if (texts[i])
            *texts[i] = Utf8(text);
        else
            *sizes[i] = ToInt64(text);
        // Both names end up as file names below the package directories.
        if (i < 2 && !PackageInfo::IsSafeFileName(*texts[i])) {
            error = System::UIString(kContext, "Invalid file name");
            return false;
        }
    }
    return true;
}

void PackageDescription::ReadLists(const TiXmlElement* root)
{
    ForEachChild(root->FirstChildElement("features"), "feature", [this](const TiXmlElement* e) {
        if (const char* text = TextOf(e))
            features << Utf8(text);
    });
    ForEachChild(root->FirstChildElement("requirements"), "requirement", [this](const TiXmlElement* e) {
        const char* text = TextOf(e);
        if (e->Attribute("op") && text)
            requirements << Requirement(Ascii(e->Attribute("op")), Ascii(text));
    });
    ForEachChild(root->FirstChildElement("package_platforms"), "package_platform", [this](const TiXmlElement* e) {
        if (e->Attribute("id"))
            platforms.insert(Utf8(e->Attribute("id")));
    });
    ForEachChild(root->FirstChildElement("package_languages"), "package_language", [this](const TiXmlElement* e) {
        if (e->Attribute("id"))
            packageLanguages[Utf8(e->Attribute("id"))] = Utf8(TextOf(e));
    });
}

bool PackageDescription::ReadLanguages(const TiXmlElement* root)
{
    LanguageInfo defaults;
    error = ReadLanguageInfo(root, defaults);
    languages[QString()] = defaults;
    if (!error.isEmpty())
        return false;
    const TiXmlElement* specific = root->FirstChildElement("language_specific");
    for (const TiXmlElement* e = specific ? specific->FirstChildElement("language") : nullptr; e;
         e = e->NextSiblingElement("language")) {
        LanguageInfo info;
        error = ReadLanguageInfo(e, info);
        if (!error.isEmpty())
            return false;
        languages[Ascii(e->Attribute("id"))] = info;
    }
    return true;
}

bool PackageDescription::ReadTypeSpecific(const TiXmlElement* root)
{
    const TiXmlElement* specific = root->FirstChildElement("package_type_specific");
    if (!specific)
        return true;
    if (const TiXmlElement* bounds = specific->FirstChildElement("map_bounds")) {
        const char* names[] = {"lon1", "lat1", "lon2", "lat2"};
        double values[4];
        bool allConverted = true;
        for (int i = 0; i < 4; ++i) {
            if (!bounds->Attribute(names[i])) {
                error = System::UIString(kContext, "Element \"map_bounds\" does not contain all necessary parameters");
                return false;
            }
            bool ok = false;
            values[i] = QByteArray(bounds->Attribute(names[i])).toDouble(&ok);
            allConverted = allConverted && ok;
        }
        if (!allConverted || !InRange(values[0], 180.1) || !InRange(values[2], 180.1) || !InRange(values[1], 90.1)
            || !InRange(values[3], 90.1)) {
            error = System::UIString(kContext, "Element \"map_bounds\" values don't contain correct values.");
            return false;
        }
        minLon = qMin(values[0], values[2]);
        maxLon = qMax(values[0], values[2]);
        minLat = qMin(values[1], values[3]);
        maxLat = qMax(values[1], values[3]);
    }
    const TiXmlElement* list = specific->FirstChildElement("settlements");
    for (const TiXmlElement* e = list ? list->FirstChildElement("settlement") : nullptr; e;
         e = e->NextSiblingElement("settlement")) {
        Settlement settlement;
        error = ReadSettlement(e, settlement);
        if (!error.isEmpty())
            return false;
        settlements << settlement;
    }
    return true;
}

System::UIString PackageDescription::ReadLanguageInfo(const TiXmlElement* block, LanguageInfo& info)
{
    static const struct
    {
        const char* name;
        const char* message;
        QString LanguageInfo::*field;
    } kRequired[] = {
        {"title", QT_TRANSLATE_NOOP("PackageInfoXml", "Element \"title\" not found"), &LanguageInfo::title},
        {"issue", QT_TRANSLATE_NOOP("PackageInfoXml", "Element \"issue\" not found"), &LanguageInfo::issue},
        {"author", QT_TRANSLATE_NOOP("PackageInfoXml", "Element \"author\" not found"), &LanguageInfo::author},
    };
    for (const auto& required : kRequired) {
        const char* text = TextOf(block->FirstChildElement(required.name));
        if (!text)
            return System::UIString(kContext, required.message);
        info.*required.field = Utf8(text);
    }
    if (const char* text = TextOf(block->FirstChildElement("description")))
        info.description = Utf8(text);
    ForEachChild(block->FirstChildElement("categories"), "category", [&info](const TiXmlElement* e) {
        if (e->Attribute("id"))
            info.categories[Utf8(e->Attribute("id"))] = Utf8(e->Attribute("description"));
    });
    return System::UIString();
}

System::UIString PackageDescription::ReadSettlement(const TiXmlElement* element, Settlement& settlement)
{
    if (const char* country = element->Attribute("country")) {
        for (const QString& part : Ascii(country).split(QLatin1Char(',')))
            settlement.countries.insert(part.trimmed());
    } else {
        settlement.countries.insert(QStringLiteral("ru"));
    }
    const QString importance = Ascii(element->Attribute("importance")).trimmed().toLower();
    settlement.importance = importance == QLatin1String("secondary") ? 2 : importance == QLatin1String("primary") ? 3 : 1;
    bool anyTitle = false;
    for (const TiXmlElement* e = element->FirstChildElement("settlement_title"); e;
         e = e->NextSiblingElement("settlement_title")) {
        anyTitle = true;
        const QString title = Utf8(e->Attribute("value"));
        if (title.isEmpty())
            return System::UIString(kContext, "Empty settlement title found.");
        settlement.titles[Ascii(e->Attribute("lang"))] = title;
    }
    if (!anyTitle)
        return System::UIString(kContext, "Settlement entry without title found.");
    return System::UIString();
}

void PackageDescription::ComputeDerived()
{
    languageSet.clear();
    for (auto it = languages.cbegin(); it != languages.cend(); ++it)
        languageSet.insert(it.key());
    countries.clear();
    for (Settlement& settlement : settlements) {
        settlement.languages.clear();
        for (auto it = settlement.titles.cbegin(); it != settlement.titles.cend(); ++it)
            settlement.languages.insert(it.key());
        hasPrimarySettlement = hasPrimarySettlement || settlement.importance == 3;
        hasSecondarySettlement = hasSecondarySettlement || settlement.importance == 2;
        countries.insert(settlement.countries.begin(), settlement.countries.end());
    }
}

bool PackageDescription::Matches(const QString& text) const
{
    const QString blankText = QLatin1Char(' ') + text;
    auto matches = [&](const QString& title) {
        return title.startsWith(text, Qt::CaseInsensitive) || title.contains(blankText, Qt::CaseInsensitive);
    };
    for (const Settlement& settlement : settlements)
        for (const QString& title : settlement.titles)
            if (matches(title))
                return true;
    for (const LanguageInfo& info : languages)
        if (matches(info.title))
            return true;
    return false;
}

QString PackageDescription::SettlementTitles(int importance, int count) const
{
    QStringList titles;
    for (const Settlement& settlement : settlements) {
        if (count >= 0 && titles.size() >= count)
            break;
        if (importance == 0 || settlement.importance == importance)
            titles << settlement.Title();
    }
    return titles.join(QCoreApplication::translate("PackageInfoXml", ", ", "City name separator"));
}

int PackageDescription::MajorSettlementCount() const
{
    int count = 0;
    for (const Settlement& settlement : settlements)
        if (static_cast<unsigned>(settlement.importance - 2) <= 1u)
            ++count;
    return count;
}

} // namespace Core
