#pragma once

#include <QString>
#include <QVector>

#include <cstdint>
#include <vector>

namespace Core {

// A dotted version: each number with the text it was written as (so "019" prints back as
// written). A part that is not a decimal integer, an empty one too, counts as 0.
struct VersionNumbers
{
    VersionNumbers() : VersionNumbers(QString()) {}
    explicit VersionNumbers(const QString& text);

    std::vector<std::int32_t> numbers;
    std::vector<QString> texts;
};

// Comparisons of versions held as their parts in order, as plain integers or as the numbers
// of a dotted version (its texts are not compared).
// Valid: at least one part and none negative.
bool VersionIsValid(const QVector<int>& v);
// Same number of parts and equal parts; two empty versions are equal.
bool VersionEqual(const QVector<int>& a, const QVector<int>& b);
bool VersionNotEqual(const QVector<int>& a, const QVector<int>& b);
// The first differing part decides; a proper prefix is the lesser, also when the longer version
// only adds zeros, and the empty version is less than every other.
bool VersionLess(const QVector<int>& a, const QVector<int>& b);
bool VersionGreater(const QVector<int>& a, const QVector<int>& b);
bool VersionLessOrEqual(const QVector<int>& a, const QVector<int>& b);
bool VersionGreaterOrEqual(const QVector<int>& a, const QVector<int>& b);

bool VersionIsValid(const VersionNumbers& v);
bool VersionEqual(const VersionNumbers& a, const VersionNumbers& b);
bool VersionNotEqual(const VersionNumbers& a, const VersionNumbers& b);
bool VersionLess(const VersionNumbers& a, const VersionNumbers& b);
bool VersionGreater(const VersionNumbers& a, const VersionNumbers& b);
bool VersionLessOrEqual(const VersionNumbers& a, const VersionNumbers& b);
bool VersionGreaterOrEqual(const VersionNumbers& a, const VersionNumbers& b);

// A package's identity in its text form: name, optional "~" qualifier, "-", dotted numbers,
// optional "~" suffix (e.g. "tuvoMobile~meego-3.19.4", "Moscow-14.6~fix"). A text that does not
// read leaves the record invalid, with empty texts and the numbers of the empty text.
struct PackageVersion
{
    static PackageVersion Parse(const QString& text);
    // Reads `text` into this record; gives the new valid flag.
    bool Assign(const QString& text);

    static bool Equal(const PackageVersion& a, const PackageVersion& b);
    static bool Less(const PackageVersion& a, const PackageVersion& b);
    static bool SamePackage(const PackageVersion& a, const PackageVersion& b);

    bool valid = false;
    QString name;
    QString qualifier;
    VersionNumbers numbers;
    QString suffix;
};

} // namespace Core
