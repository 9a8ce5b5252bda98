#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>

// The lexical layer of the "conf" reader (Qt 4 INI rules): lines, sections, key and value
// unescaping. Every function accepts any bytes and stays within the data it is given.
namespace Core {

// Section prefix ("" for the top level, else the name and "/") -> the section's text.
using ConfSections = QMap<QString, QByteArray>;

// One logical line starting the search at *pos; false at the end of the data. On return
// *pos is past the line, *start/*length delimit it and *equals is the position of the first
// "=" outside quotes (-1 when none).
bool ReadConfLine(const QByteArray& data, int* pos, int* start, int* length, int* equals);

// Splits the file into sections, joining repeated sections in file order. False when some
// section header had no "]" (its section is still read).
bool ReadConfSections(const QByteArray& data, ConfSections* sections);

// Reads the keys of one section into the map under `prefix`. False when some line was
// neither a comment nor a key with a value (the other keys are stored all the same).
bool readIniSection(const QString& prefix, const QByteArray& block, QMap<QString, QVariant>& map);

// Bytes [from, to) of a key or section name: "\" becomes "/", "%XX" and "%UXXXX" are codes.
QString UnescapeConfKey(const QByteArray& data, int from, int to);

// Bytes [from, to) of a value, decoded as UTF-8: a single text in *text (returns false) or,
// when a comma stood outside quotes, the items in *list (returns true).
bool UnescapeConfValue(const QByteArray& data, int from, int to, QString* text, QStringList* list);

} // namespace Core
