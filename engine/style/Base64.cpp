#include "engine/style/Base64.h"

namespace MapSymbol {

namespace {

int sextet(char c)
{
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    return c == '=' ? -2 : -1;
}

} // namespace

std::vector<char> base64_decode(const std::string& text)
{
    std::vector<char> bytes;
    bytes.reserve(text.size() / 4 * 3);
    int group[4];
    int count = 0;
    for (char c : text) {
        const int value = sextet(c);
        if (value == -1)
            continue;
        if (value == -2) {
            if (count == 2)
                bytes.push_back(char((group[0] << 2) | (group[1] >> 4)));
            else if (count == 3) {
                bytes.push_back(char((group[0] << 2) | (group[1] >> 4)));
                bytes.push_back(char(((group[1] & 0xF) << 4) | (group[2] >> 2)));
            }
            return bytes;
        }
        group[count++] = value;
        if (count == 4) {
            bytes.push_back(char((group[0] << 2) | (group[1] >> 4)));
            bytes.push_back(char(((group[1] & 0xF) << 4) | (group[2] >> 2)));
            bytes.push_back(char(((group[2] & 0x3) << 6) | group[3]));
            count = 0;
        }
    }
    return bytes;
}

} // namespace MapSymbol
