#include "core/settings/ConfLexer.h"

#include "core/settings/ConfFormat.h"
#include "system/logging/Logger.h"

namespace Core {

namespace {

bool IsSpace(char ch)
{
    return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n';
}

bool IsSpecial(char ch)
{
    return ch == '\n' || ch == '\r' || ch == '"' || ch == ';' || ch == '=' || ch == '\\';
}

int HexValue(char ch)
{
    if (ch >= '0' && ch <= '9')
        return ch - '0';
    if (ch >= 'a' && ch <= 'f')
        return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F')
        return ch - 'A' + 10;
    return -1;
}

// The code of `digits` hex digits at `from`, or -1 when any of them is not a hex digit.
int HexCode(const QByteArray& data, int from, int digits)
{
    int code = 0;
    for (int i = from; i < from + digits; ++i) {
        const int digit = HexValue(data.at(i));
        if (digit < 0)
            return -1;
        code = code * 16 + digit;
    }
    return code;
}

void ChopTrailingSpaces(QString* text, int limit)
{
    int n = text->size();
    while (n > limit && (text->at(n - 1) == QLatin1Char(' ') || text->at(n - 1) == QLatin1Char('\t')))
        --n;
    text->truncate(n);
}

char EscapedControl(char ch)
{
    switch (ch) {
    case 'a': return '\a';
    case 'b': return '\b';
    case 'f': return '\f';
    case 'n': return '\n';
    case 'r': return '\r';
    case 't': return '\t';
    case 'v': return '\v';
    case '"': case '?': case '\'': case '\\': return ch;
    default: return 0;
    }
}

// Reads a run of digits of the given base at *i; the code is capped at the largest UTF-16 unit.
ushort ReadEscapeCode(const QByteArray& data, int* i, int to, int base, uint initial)
{
    uint code = initial;
    while (*i < to) {
        const int digit = HexValue(data.at(*i));
        if (digit < 0 || digit >= base)
            break;
        code = qMin<uint>(code * base + digit, 0xffff);
        ++*i;
    }
    return ushort(code);
}

// One backslash escape of a value, starting after the backslash; appends its character.
void ReadValueEscape(const QByteArray& data, int* i, int to, QString* text)
{
    const char ch = data.at((*i)++);
    if (const char control = EscapedControl(ch)) {
        text->append(QLatin1Char(control));
        return;
    }
    if (ch == 'x') {
        if (*i < to && HexValue(data.at(*i)) >= 0)
            text->append(QChar(ReadEscapeCode(data, i, to, 16, 0)));
    } else if (ch >= '0' && ch <= '7') {
        text->append(QChar(ReadEscapeCode(data, i, to, 8, uint(ch - '0'))));
    } else if (ch == '\n' || ch == '\r') {
        if (*i < to) {
            const char next = data.at(*i);
            if ((next == '\n' || next == '\r') && next != ch)
                ++*i;
        }
    }
}

} // namespace

bool ReadConfLine(const QByteArray& data, int* pos, int* start, int* length, int* equals)
{
    const int size = data.size();
    bool inQuotes = false;
    *equals = -1;
    int lineStart = *pos;
    while (lineStart < size && IsSpace(data.at(lineStart)))
        ++lineStart;

    int i = lineStart;
    while (i < size) {
        const char ch = data.at(i);
        if (!IsSpecial(ch)) {
            ++i;
            continue;
        }
        ++i;
        if (ch == '=') {
            if (!inQuotes && *equals == -1)
                *equals = i - 1;
        } else if (ch == '\n' || ch == '\r') {
            if (!inQuotes) {
                --i;
                break;
            }
        } else if (ch == '\\') {
            if (i < size) {
                const char escaped = data.at(i++);
                if (i < size) {
                    const char next = data.at(i);
                    if ((escaped == '\n' && next == '\r') || (escaped == '\r' && next == '\n'))
                        ++i;
                }
            }
        } else if (ch == '"') {
            inQuotes = !inQuotes;
        } else if (i == lineStart + 1) {   // ";" opening the line: a comment to the line end
            while (i < size && data.at(i) != '\n' && data.at(i) != '\r')
                ++i;
            break;
        } else if (!inQuotes) {            // ";" later on: the rest is a comment line of its own
            --i;
            break;
        }
    }
    *pos = i;
    *start = lineStart;
    *length = i - lineStart;
    return *length > 0;
}

bool ReadConfSections(const QByteArray& data, ConfSections* sections)
{
    bool ok = true;
    QString current;
    int currentStart = 0;
    int pos = 0, start = 0, length = 0, equals = -1;
    auto flush = [&](int end) {
        QByteArray& block = (*sections)[current];
        if (!block.isEmpty())
            block.append('\n');
        block += data.mid(currentStart, end - currentStart);
    };
    while (ReadConfLine(data, &pos, &start, &length, &equals)) {
        if (data.at(start) != '[')
            continue;
        flush(start);
        const int close = data.indexOf(']', start);
        QByteArray name;
        if (close == -1 || close >= start + length) {
            ok = false;
            name = data.mid(start + 1, length - 1);
        } else {
            name = data.mid(start + 1, close - start - 1);
        }
        name = name.trimmed();
        if (name.compare("general", Qt::CaseInsensitive) == 0) {
            current.clear();
        } else {
            if (name.compare("%general", Qt::CaseInsensitive) == 0)
                current = QString::fromLatin1(name.mid(1));
            else
                current = UnescapeConfKey(name, 0, name.size());
            current += QLatin1Char('/');
        }
        currentStart = pos;
    }
    flush(data.size());
    return ok;
}

bool readIniSection(const QString& prefix, const QByteArray& block, QMap<QString, QVariant>& map)
{
    bool ok = true;
    int pos = 0, start = 0, length = 0, equals = -1;
    while (ReadConfLine(block, &pos, &start, &length, &equals)) {
        if (equals == -1) {
            if (block.at(start) != ';') {
                QZ_LOG(1, "readIniSection",
                       QStringLiteral("Error while looking through .conf file. Looks like some line "
                                      "was not commented : ")
                           + QString::fromUtf8(block.mid(start, length)));
                ok = false;
            }
            continue;
        }
        int keyEnd = equals;
        while (keyEnd > start && (block.at(keyEnd - 1) == ' ' || block.at(keyEnd - 1) == '\t'))
            --keyEnd;
        const QString key = prefix + UnescapeConfKey(block, start, keyEnd);
        QString text;
        QStringList list;
        if (UnescapeConfValue(block, equals + 1, start + length, &text, &list))
            map.insert(key, ConfListToVariant(list));
        else
            map.insert(key, ConfStringToVariant(text));
    }
    return ok;
}

QString UnescapeConfKey(const QByteArray& data, int from, int to)
{
    QString result;
    result.reserve(to - from);
    int i = from;
    while (i < to) {
        const char ch = data.at(i);
        if (ch == '\\') {
            result += QLatin1Char('/');
            ++i;
            continue;
        }
        if (ch != '%' || i == to - 1) {
            result += QLatin1Char(ch);
            ++i;
            continue;
        }
        const bool unicode = data.at(i + 1) == 'U';
        const int digits = unicode ? 4 : 2;
        const int first = unicode ? i + 2 : i + 1;
        const int code = first + digits <= to ? HexCode(data, first, digits) : -1;
        if (code < 0) {
            result += QLatin1Char('%');
            ++i;
            continue;
        }
        result += QChar(ushort(code));
        i = first + digits;
    }
    return result;
}

bool UnescapeConfValue(const QByteArray& data, int from, int to, QString* text, QStringList* list)
{
    bool isList = false;
    bool inQuotes = false;
    bool quoted = false;
    int i = from;
    auto skipSpaces = [&] {
        while (i < to && (data.at(i) == ' ' || data.at(i) == '\t'))
            ++i;
    };
    skipSpaces();
    int chopLimit = text->size();
    while (i < to) {
        const char ch = data.at(i);
        if (ch == '\\') {
            ++i;
            if (i >= to) {   // a backslash ending the value keeps the text as it stands
                if (isList)
                    list->append(*text);
                return isList;
            }
            ReadValueEscape(data, &i, to, text);
            chopLimit = text->size();
        } else if (ch == '"') {
            ++i;
            quoted = true;
            inQuotes = !inQuotes;
            if (!inQuotes) {
                skipSpaces();
                chopLimit = text->size();
            }
        } else if (ch == ',' && !inQuotes) {
            if (!quoted)
                ChopTrailingSpaces(text, chopLimit);
            isList = true;
            list->append(*text);
            text->clear();
            quoted = false;
            ++i;
            skipSpaces();
            chopLimit = 0;
        } else {
            int j = i + 1;
            while (j < to && data.at(j) != '\\' && data.at(j) != '"' && data.at(j) != ',')
                ++j;
            text->append(QString::fromUtf8(data.constData() + i, j - i));
            i = j;
        }
    }
    if (!quoted)
        ChopTrailingSpaces(text, chopLimit);
    if (isList)
        list->append(*text);
    return isList;
}

} // namespace Core
