#include "core/settings/ConfFormat.h"

#include "core/settings/ConfLexer.h"
#include "core/settings/Theme.h"
#include "core/settings/ThemePresets.h"
#include "system/logging/Logger.h"

#include <QByteArray>
#include <QColor>
#include <QDataStream>
#include <QMargins>
#include <QMetaEnum>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QSize>

#include <cmath>
#include <limits>
#include <mutex>

namespace Core {

namespace {

const QString kMultPrefix = QStringLiteral("@mult(");

// Looks alignment names up in the meta-object of the Qt namespace, then among the text flags.
class StringsToEnumConverter
{
public:
    int Value(const QString& name) const
    {
        bool ok = false;
        const int value = alignment_.keysToValue(name.toLatin1().constData(), &ok);
        if (ok)
            return value;
        static const struct { const char* name; int value; } kTextFlags[] = {
            {"TextSingleLine", 0x100},       {"TextDontClip", 0x200},
            {"TextExpandTabs", 0x400},       {"TextShowMnemonic", 0x800},
            {"TextWordWrap", 0x1000},        {"TextWrapAnywhere", 0x2000},
            {"TextDontPrint", 0x4000},       {"TextHideMnemonic", 0x8000},
            {"TextJustificationForced", 0x10000}, {"TextIncludeTrailingSpaces", 0x8000000},
        };
        for (const auto& flag : kTextFlags)
            if (name == QLatin1String(flag.name))
                return flag.value;
        return 0;
    }

private:
    QMetaEnum alignment_ = QMetaEnum::fromType<Qt::Alignment>();
};

// QString::toFloat's reading: white space around the number allowed; overflow, infinities and
// not-a-number fail.
double ReadNumber(const QString& text, bool* ok)
{
    const double value = text.toDouble(ok);
    if (*ok && !(std::fabs(value) <= double(std::numeric_limits<float>::max())))
        *ok = false;
    return value;
}

float ClampToFloat(double value)
{
    const double limit = std::numeric_limits<float>::max();
    return static_cast<float>(std::max(-limit, std::min(limit, value)));
}

// The Qt 4 serialisation of the value types that are read in bounded time and memory; other
// types (containers with a stored count, images, user types) are refused.
bool IsReadableVariantType(const QByteArray& data)
{
    if (data.size() < 4)
        return false;
    QDataStream peek(data);
    quint32 type = 0;
    peek >> type;
    if (type >= 128)
        type -= 97;   // Qt 4 numbered the extended core types from 128
    switch (type) {
    case QMetaType::Bool: case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong:
    case QMetaType::ULongLong: case QMetaType::Double: case QMetaType::Float:
    case QMetaType::QChar: case QMetaType::QString: case QMetaType::QStringList:
    case QMetaType::QByteArray: case QMetaType::QDate: case QMetaType::QTime:
    case QMetaType::QDateTime: case QMetaType::QUrl: case QMetaType::QRect:
    case QMetaType::QRectF: case QMetaType::QSize: case QMetaType::QSizeF:
    case QMetaType::QLine: case QMetaType::QLineF: case QMetaType::QPoint:
    case QMetaType::QPointF: case QMetaType::QColor:
        return true;
    default:
        return false;
    }
}

QVariant ReadVariant(const QString& text)
{
    const QByteArray data = text.toLatin1().mid(9);
    if (!IsReadableVariantType(data))
        return text;
    QDataStream stream(data);
    stream.setVersion(QDataStream::Qt_4_0);
    QVariant result;
    stream >> result;
    return result;
}

// Whether the text spells the form of `prefix`; its arguments go to *args.
bool FormArgs(const QString& text, const QString& prefix, QStringList* args)
{
    if (!text.startsWith(prefix))
        return false;
    *args = SplitConfArgs(text, prefix.size() - 1);
    return true;
}

QVariant ColorFromArgs(const QStringList& args)
{
    if (args.size() == 1) {
        QColor color;
        color.setNamedColor(args[0]);
        return color;
    }
    auto component = [&](int i) { return ConvertToInt(args[i]); };
    if (args.size() == 3)
        return QColor(component(0), component(1), component(2));
    if (args.size() == 4)
        return QColor(component(0), component(1), component(2), component(3));
    return QVariant();
}

QVariant GeometryForm(const QString& text)
{
    QStringList a;
    if (FormArgs(text, QStringLiteral("@Rect("), &a))
        return a.size() == 4 ? QVariant(QRect(ConvertToInt(a[0]), ConvertToInt(a[1]),
                                              ConvertToInt(a[2]), ConvertToInt(a[3])))
                             : QVariant();
    if (FormArgs(text, QStringLiteral("@Size("), &a))
        return a.size() == 2 ? QVariant(QSize(ConvertToInt(a[0]), ConvertToInt(a[1]))) : QVariant();
    if (FormArgs(text, QStringLiteral("@Point("), &a))
        return a.size() == 2 ? QVariant(QPoint(ConvertToInt(a[0]), ConvertToInt(a[1]))) : QVariant();
    if (FormArgs(text, QStringLiteral("@RectF("), &a))
        return a.size() == 4 ? QVariant(QRectF(convertToFloat(a[0]), convertToFloat(a[1]),
                                               convertToFloat(a[2]), convertToFloat(a[3])))
                             : QVariant();
    if (FormArgs(text, QStringLiteral("@PointF("), &a))
        return a.size() == 2 ? QVariant(QPointF(convertToFloat(a[0]), convertToFloat(a[1])))
                             : QVariant();
    if (FormArgs(text, QStringLiteral("@Margins("), &a))
        return a.size() == 4 ? QVariant::fromValue(QMargins(ConvertToInt(a[0]), ConvertToInt(a[1]),
                                                            ConvertToInt(a[2]), ConvertToInt(a[3])))
                             : QVariant();
    if (FormArgs(text, QStringLiteral("@Color("), &a))
        return ColorFromArgs(a);
    if (FormArgs(text, QStringLiteral("@Alignment("), &a)) {
        const StringsToEnumConverter converter;
        int value = 0;
        for (const QString& name : a)
            value |= converter.Value(name);
        return value;
    }
    return QVariant();
}

QString ReplaceFolder(QString text, const QString& prefix, const QString& folder)
{
    text.replace(prefix, folder + QLatin1Char('/'));
    text.chop(1);
    return text;
}

QVariant PlainString(const QString& text)
{
    return text.startsWith(QLatin1String("@@")) ? QVariant(text.mid(1)) : QVariant(text);
}

} // namespace

QVariant ConfStringToVariant(const QString& text)
{
    if (!text.startsWith(QLatin1Char('@')) || !text.endsWith(QLatin1Char(')')))
        return PlainString(text);
    if (text.startsWith(QLatin1String("@ByteArray(")))
        return QByteArray(text.toLatin1().mid(11, text.size() - 12));
    if (text.startsWith(QLatin1String("@Variant(")))
        return ReadVariant(text);
    const QVariant geometry = GeometryForm(text);
    if (geometry.isValid())
        return geometry;
    const QString filepath = QStringLiteral("@Filepath(");
    if (text.startsWith(filepath))
        return ReplaceFolder(text, filepath, SharedThemeRoot());
    const QString localized = QStringLiteral("@LocalizedFilepath(");
    if (text.startsWith(localized))
        return ReplaceFolder(text, localized, LocalizedThemeRoot());
    QStringList args;
    if (FormArgs(text, kMultPrefix, &args))
        return args.size() == 1 ? QVariant(convertToFloat(text)) : PlainString(text);
    if (text == QLatin1String("@Invalid()"))
        return QVariant();
    return PlainString(text);
}

QVariant ConfListToVariant(const QStringList& items)
{
    QStringList strings;
    strings.reserve(items.size());
    for (const QString& item : items) {
        if (item.startsWith(QLatin1String("@@"))) {
            strings.append(item.mid(1));
        } else if (item.startsWith(QLatin1Char('@'))) {
            QVariantList variants;
            variants.reserve(items.size());
            for (const QString& original : items)
                variants.append(ConfStringToVariant(original));
            return variants;
        } else {
            strings.append(item);
        }
    }
    return strings;
}

QStringList SplitConfArgs(const QString& text, int openPos)
{
    QStringList args;
    QString item;
    int depth = 0;
    for (int i = openPos + 1; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        if (ch == QLatin1Char('(')) {
            item += ch;
            ++depth;
        } else if (ch == QLatin1Char(')')) {
            if (depth == 0) {
                args.append(item);
                break;
            }
            item += ch;
            --depth;
        } else if (ch == QLatin1Char(' ') && depth == 0 && !item.isEmpty()) {
            args.append(item);
            item.clear();
        } else {
            item += ch;
        }
    }
    return args;
}

float convertToFloat(const QString& text)
{
    bool ok = false;
    double value = 0;
    if (text.startsWith(kMultPrefix)) {
        value = ReadNumber(text.mid(kMultPrefix.size(), text.size() - kMultPrefix.size() - 1), &ok);
        if (ok)
            value = std::floor(value * double(Theme::theme_factor) + 0.5);
    } else {
        value = ReadNumber(text, &ok);
    }
    if (!ok) {
        QZ_LOG(2, "convertToFloat",
               QStringLiteral("CONF_FILE_READ_ERROR : incorrect value in conf file : ") + text);
        return 0;
    }
    return ClampToFloat(value);
}

int ConvertToInt(const QString& text)
{
    const double value = std::trunc(double(convertToFloat(text)));
    if (value >= double(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (value <= double(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

bool readConfFile(QIODevice& device, QMap<QString, QVariant>& map)
{
    const QByteArray data = device.readAll();
    ConfSections sections;
    const bool headersOk = ReadConfSections(data, &sections);
    for (auto it = sections.constBegin(); it != sections.constEnd(); ++it) {
        if (!readIniSection(it.key(), it.value(), map)) {
            QZ_LOG(1, "readConfFile", QStringLiteral("CONF_FILE_READ_ERROR : can not parse .conf file"));
            return false;
        }
    }
    return headersOk;
}

bool writeConfFile(QIODevice&, const QMap<QString, QVariant>&)
{
    return false;
}

QSettings::Format ConfSettingsFormat()
{
    static std::once_flag once;
    static QSettings::Format format = QSettings::InvalidFormat;   // written once under `once`
    std::call_once(once, [] {
        format = QSettings::registerFormat(QStringLiteral("conf"), &readConfFile, &writeConfFile,
                                           Qt::CaseSensitive);
    });
    return format;
}

} // namespace Core
