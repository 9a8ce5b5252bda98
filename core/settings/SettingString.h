#pragma once

#include <QString>

namespace Core {

// Obscures a text for the settings file: each byte of its UTF-8 form is combined by
// exclusive or with one fixed byte and the bytes are kept one per character (Latin-1), so
// every byte survives storage. DecodeSettingString is the same operation: applied to an
// encoded text it gives the original text back. Never fails.
QString EncodeSettingString(const QString& text);
QString DecodeSettingString(const QString& text);

} // namespace Core
