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

bool VersionIsValid(const VersionNumbers& version)
{
    return !version.numbers.empty() &&
           std::none_of(version.numbers.begin(), version.numbers.end(), [](std::int32_t n) { return n < 0; });
}

bool VersionEqual(const VersionNumbers& a, const VersionNumbers& b)
{
    return a.numbers == b.numbers;
}

bool VersionLess(const VersionNumbers& a, const VersionNumbers& b)
{
    return std::lexicographical_compare(a.numbers.begin(), a.numbers.end(), b.numbers.begin(), b.numbers.end());
}

bool VersionLessOrEqual(const VersionNumbers& a, const VersionNumbers& b)
{
    return VersionEqual(a, b) || VersionLess(a, b);
}

bool VersionGreaterOrEqual(const VersionNumbers& a, const VersionNumbers& b)
{
    return VersionEqual(a, b) || VersionLess(b, a);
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
