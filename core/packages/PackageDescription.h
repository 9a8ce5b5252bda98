#pragma once

#include "system/strings/UIString.h"

#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <set>

class TiXmlElement;

namespace Core {

// A package as the update server describes it (XML of format "3"): titles and categories per
// language, sizes, features, requirements, platforms, map bounds and settlements. A value
// record. Reading never throws: a failure leaves `error` set (and `IsValid` false) with the
// fields read before it. Names that would leave the package directory ("/", "\", "..", NUL,
// absolute) are refused as a failure, and so is a document nested deeper than the XML reader
// can safely follow (TinyXML's "Error parsing Element.").
class PackageDescription
{
public:
    struct LanguageInfo
    {
        QString title;
        QMap<QString, QString> categories;   // id -> description
        QString description;
        QString author;
        QString issue;
    };

    struct Settlement
    {
        Settlement() = default;
        // The title in the settlement's display language; empty without titles.
        QString Title() const;

        std::set<QString> countries;
        int importance = 1;                  // 1 ordinary, 2 secondary, 3 primary
        QMap<QString, QString> titles;       // language code -> title
        QSet<QString> languages;             // the keys of titles
    };

    // The package's map area in degrees; all four 0 when the description gives none.
    struct MapBounds
    {
        double minLon = 0, minLat = 0, maxLon = 0, maxLat = 0;
    };

    struct Requirement
    {
        Requirement(const QString& op, const QString& package) : op(op), package(package) {}
        QString op;        // "eq" or "gteq" are understood
        QString package;   // the required package's text form
    };

    // Reads the UTF-8, NUL-terminated description; null gives the error "No data".
    explicit PackageDescription(const char* xml);
    // No XML: the features, and the categories in the entry of the empty language code.
    PackageDescription(const QStringList& features, const QMap<QString, QString>& categories);

    bool IsValid() const { return error.isEmpty(); }
    bool HasCountry(const QString& code) const { return countries.count(code) != 0; }
    // A settlement title or a language title starts with the text, or holds a blank followed by
    // it; case ignored.
    bool Matches(const QString& text) const;
    // The number of settlements of importance 2 or 3 (secondary or primary).
    int MajorSettlementCount() const;
    MapBounds GetMapBounds() const { return {minLon, minLat, maxLon, maxLat}; }
    // The union of the settlements' country codes, ascending.
    const std::set<QString>& GetCountries() const { return countries; }
    // Empty when the description was read without fault.
    const System::UIString& GetError() const { return error; }
    // The titles of the settlements of `importance` (0: all), at most `count` (<0: all), joined
    // with the translated city-name separator.
    QString SettlementTitles(int importance, int count) const;

    QMap<QString, LanguageInfo> languages;   // the empty code holds the default texts
    QString formatVersion;
    QString fullName;
    QString fileName;
    QStringList features;
    QList<Requirement> requirements;
    std::set<QString> platforms;
    QMap<QString, QString> packageLanguages;
    QString issueDate;
    qint64 dataSize = 0;
    qint64 plainSize = 0;
    qint64 lzmaSize = 0;
    double minLon = 0, minLat = 0, maxLon = 0, maxLat = 0;
    QList<Settlement> settlements;
    System::UIString error;
    QSet<QString> languageSet;
    std::set<QString> countries;
    bool hasPrimarySettlement = false;
    bool hasSecondarySettlement = false;

    // One language block; answers its error (empty on success) with the texts read before it.
    static System::UIString ReadLanguageInfo(const TiXmlElement* block, LanguageInfo& info);
    // One "settlement" element; answers its error (empty on success).
    static System::UIString ReadSettlement(const TiXmlElement* element, Settlement& settlement);

private:
    void Read(const char* xml);
    bool ReadRequired(const TiXmlElement* root);
    void ReadLists(const TiXmlElement* root);
    bool ReadLanguages(const TiXmlElement* root);
    bool ReadTypeSpecific(const TiXmlElement* root);
    void ComputeDerived();
};

} // namespace Core
