#pragma once

#include <QIODevice>
#include <QMargins>
#include <QMap>
#include <QSettings>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace Core {

// Reader of the read-only "conf" format: INI text whose values may carry typed forms
// ("@Rect(", "@Color(", "@mult(", ...). Adds every key of the device to `map` (section
// prefix, "/", key). Returns false when the file is faulty (a section header without "]",
// or a line that is neither a comment nor a key with a value); what could be read is still
// in the map. Never throws; any byte sequence is accepted. "@mult(" values are scaled by
// Core::Theme::theme_factor as it stands during the call.
bool readConfFile(QIODevice& device, QMap<QString, QVariant>& map);

// The format is read-only: writes nothing and returns false.
bool writeConfFile(QIODevice& device, const QMap<QString, QVariant>& map);

// The "conf" format registered with QSettings (case-sensitive keys), registered once per
// process on first call. Thread-safe.
QSettings::Format ConfSettingsFormat();

// One value of a conf file after unescaping: the typed form it spells, or the text itself
// ("@@" at the start loses one "@"). Malformed forms stay strings.
QVariant ConfStringToVariant(const QString& text);

// A list value: a QStringList, or a QVariantList of typed values when an item spells a form.
QVariant ConfListToVariant(const QStringList& items);

// The arguments of a form whose "(" stands at `openPos`: split at spaces outside nested
// parentheses, up to the closing parenthesis of the form.
QStringList SplitConfArgs(const QString& text, int openPos);

// A number, "@mult(" allowed (scaled by the theme factor and rounded, halves upward).
// Unreadable text logs a warning and gives 0.
float convertToFloat(const QString& text);

// convertToFloat truncated toward zero, kept within the int range (not-a-number gives 0).
int ConvertToInt(const QString& text);

} // namespace Core

// "@Margins(" values are QMargins in a QVariant.
Q_DECLARE_METATYPE(QMargins)
