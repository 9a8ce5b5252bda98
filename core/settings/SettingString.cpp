#include "core/settings/SettingString.h"

#include <QByteArray>

namespace Core {

namespace {

const char kSettingStringMask = 0x5A;

QByteArray Masked(QByteArray bytes)
{
    for (char& byte : bytes)
        byte ^= kSettingStringMask;
    return bytes;
}

} // namespace

QString EncodeSettingString(const QString& text)
{
    return QString::fromLatin1(Masked(text.toUtf8()));
}

QString DecodeSettingString(const QString& text)
{
    return QString::fromUtf8(Masked(text.toLatin1()));
}

} // namespace Core
