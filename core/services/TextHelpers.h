#pragma once

#include <QString>

#include <cstdint>
#include <string>

namespace Core {

// Appends `text` to `target`: nothing for an empty text; an empty target becomes the text;
// otherwise the separator goes between.
void AppendWithSeparator(QString& target, const QString& text, const QString& separator);
// The non-empty parts joined by the separator.
QString JoinNonEmpty(const QString& a, const QString& b, const QString& separator);
QString JoinNonEmpty(const QString& a, const QString& b, const QString& c, const QString& separator);

// The text as UTF-8, through the data layer's conversion.
std::string ToUtf8StdString(const QString& text);

// Days since 30 December 1899 (Gregorian calendar), the time of day as the fraction.
double JulianDate(std::uint16_t year, std::uint16_t month, std::uint16_t day, std::uint16_t hour,
                  std::uint16_t minute, std::uint16_t second);

} // namespace Core
