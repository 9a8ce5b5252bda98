#include "core/common/PackageVersion.h"


#include <QRegExp>

#include <algorithm>

namespace Core {

VersionNumbers::VersionNumbers(const QString& text)
{
    for (const QString& part : text.split(QLatin1Char('.'), Qt::KeepEmptyParts)) {
        bool ok = false;
        const int value = part.toInt(&ok, 10);
        numbers.push_back(ok ? value : 0);
        texts.push_back(part);
    }
}

namespace {

// The comparisons over any sequence of integers: a version's parts in order.
template <class Parts>
bool IsValid(const Parts& parts)
{
    return !parts.empty() && std::none_of(parts.begin(), parts.end(), [](std::int32_t n) { return n < 0; });
}

template <class Parts>
bool Equal(const Parts& a, const Parts& b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
}

// The first differing part decides; a proper prefix sorts first.
template <class Parts>
bool Less(const Parts& a, const Parts& b)
{
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end());
}

} // namespace

bool VersionIsValid(const QVector<int>& v) { return IsValid(v); }
bool VersionEqual(const QVector<int>& a, const QVector<int>& b) { return Equal(a, b); }
bool VersionNotEqual(const QVector<int>& a, const QVector<int>& b) { return !Equal(a, b); }
bool VersionLess(const QVector<int>& a, const QVector<int>& b) { return Less(a, b); }
bool VersionGreater(const QVector<int>& a, const QVector<int>& b) { return Less(b, a); }
bool VersionLessOrEqual(const QVector<int>& a, const QVector<int>& b) { return Equal(a, b) || Less(a, b); }
bool VersionGreaterOrEqual(const QVector<int>& a, const QVector<int>& b) { return Equal(a, b) || Less(b, a); }

bool VersionIsValid(const VersionNumbers& v) { return IsValid(v.numbers); }
bool VersionEqual(const VersionNumbers& a, const VersionNumbers& b) { return Equal(a.numbers, b.numbers); }
bool VersionNotEqual(const VersionNumbers& a, const VersionNumbers& b) { return !Equal(a.numbers, b.numbers); }
bool VersionLess(const VersionNumbers& a, const VersionNumbers& b) { return Less(a.numbers, b.numbers); }
bool VersionGreater(const VersionNumbers& a, const VersionNumbers& b) { return Less(b.numbers, a.numbers); }
bool VersionLessOrEqual(const VersionNumbers& a, const VersionNumbers& b)
{
    return Equal(a.numbers, b.numbers) || Less(a.numbers, b.numbers);
}
bool VersionGreaterOrEqual(const VersionNumbers& a, const VersionNumbers& b)
{
    return Equal(a.numbers, b.numbers) || Less(b.numbers, a.numbers);
}

PackageVersion PackageVersion::Parse(const QString& text)
{
    PackageVersion version;
    version.Assign(text);
    return version;
}

namespace {

// Splits at the first "~": the part before it and the rest after it (empty without one).
void SplitAtTilde(const QString& text, QString& head, QString& tail)
{
    const int tilde = text.indexOf(QLatin1Char('~'));
    head = tilde < 0 ? text : text.left(tilde);
    tail = tilde < 0 ? QString() : text.mid(tilde + 1);
}

} // namespace

bool PackageVersion::Assign(const QString& text)
{
    *this = PackageVersion();
    if (text.isEmpty())
        return false;
    QRegExp form(QStringLiteral("^([^-]+)-([^-]+)$"), Qt::CaseSensitive);
    if (form.indexIn(text) != 0)
        return false;
    SplitAtTilde(form.cap(1), name, qualifier);
    QString numbersText;
    SplitAtTilde(form.cap(2), numbersText, suffix);
    numbers = VersionNumbers(numbersText);
    valid = VersionIsValid(numbers);
    return valid;
}

bool PackageVersion::Equal(const PackageVersion& a, const PackageVersion& b)
{
    return a.name == b.name && a.qualifier == b.qualifier && VersionEqual(a.numbers, b.numbers);
}

bool PackageVersion::Less(const PackageVersion& a, const PackageVersion& b)
{
    if (a.name != b.name)
        return a.name < b.name;
    if (a.qualifier == b.qualifier)
        return VersionLess(a.numbers, b.numbers);
    return a.qualifier < b.qualifier;
}

bool PackageVersion::SamePackage(const PackageVersion& a, const PackageVersion& b)
{
    return a.name == b.name && a.qualifier == b.qualifier;
}

} // namespace Core
