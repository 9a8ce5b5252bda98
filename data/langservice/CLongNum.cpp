#include "data/langservice/CLongNum.h"

#include <algorithm>
#include <cwchar>

namespace LangService {

namespace {

boost::shared_array<unsigned char> new_digits(std::size_t count)
{
    return boost::shared_array<unsigned char>(new unsigned char[count]());
}

} // namespace

CLongNum::CLongNum(std::uint32_t value) : base_(256), count_(0), digits_(new_digits(4))
{
    for (; value != 0; value /= 256)
        digits_[count_++] = static_cast<unsigned char>(value % 256);
}

CLongNum::CLongNum(unsigned base, const wchar_t* text)
    : base_(base), count_(int(std::wcslen(text))), digits_(new_digits(std::wcslen(text)))
{
    if (base < 2 || base > 36)
        throw ErrInvalidBase();
    for (int i = 0; i < count_; ++i) {
        const wchar_t c = text[i];
        unsigned value = base;
        if (c >= L'0' && c <= L'9')
            value = unsigned(c - L'0');
        else if (c >= L'A' && c <= L'Z')
            value = unsigned(c - L'A') + 10;
        if (value >= base)
            throw ErrInvalidTChar(c);
        digits_[count_ - 1 - i] = static_cast<unsigned char>(value);
    }
    Normalize();
}

CLongNum::CLongNum(boost::shared_array<unsigned char> digits, int count, unsigned base)
    : base_(base), count_(count), digits_(std::move(digits))
{
    Normalize();
}

void CLongNum::Normalize()
{
    while (count_ > 0 && digits_[count_ - 1] == 0)
        --count_;
}

unsigned CLongNum::BitLength(std::uint32_t value)
{
    unsigned bits = 0;
    for (; value != 0; value >>= 1)
        ++bits;
    return bits;
}

bool CLongNum::IsZero() const
{
    for (int i = 0; i < count_; ++i)
        if (digits_[i] != 0)
            return false;
    return true;
}

std::uint32_t CLongNum::ToUnsigned() const
{
    std::uint64_t value = 0;
    for (int i = count_ - 1; i >= 0; --i) {
        value = value * base_ + digits_[i];
        if (value > 0xFFFFFFFFu)
            throw ErrOverflow();
    }
    return std::uint32_t(value);
}

CLongNum CLongNum::DivideBy(unsigned divisor, unsigned* remainder) const
{
    if (divisor == 0)
        throw ErrDivideByZero();
    const int count = std::max(count_, 0);
    boost::shared_array<unsigned char> quotient = new_digits(std::size_t(count));
    // 64 bits, so that no divisor makes r * base + digit wrap.
    std::uint64_t r = 0;
    for (int i = count - 1; i >= 0; --i) {
        r = r * base_ + digits_[i];
        quotient[i] = static_cast<unsigned char>(r / divisor);
        r %= divisor;
    }
    if (remainder != nullptr)
        *remainder = unsigned(r);
    return CLongNum(quotient, count, base_);
}

CLongNum CLongNum::ConvertToBase(unsigned target) const
{
    if (target == base_)
        return *this;
    if (target < 2 || target > 256)
        throw ErrInvalidBase();
    const std::size_t capacity = std::size_t(std::max(count_, 0)) * BitLength(base_ - 1);
    boost::shared_array<unsigned char> digits = new_digits(capacity);
    int count = 0;
    for (CLongNum rest = *this; !rest.IsZero();) {
        unsigned digit = 0;
        rest = rest.DivideBy(target, &digit);
        digits[count++] = static_cast<unsigned char>(digit);
    }
    return CLongNum(digits, count, target);
}

boost::shared_array<wchar_t> CLongNum::ToText(unsigned base) const
{
    if (base < 2 || base > 36)
        throw ErrInvalidBase();
    const CLongNum number = ConvertToBase(base);
    boost::shared_array<wchar_t> text(new wchar_t[std::size_t(number.count_) + 1]);
    for (int i = 0; i < number.count_; ++i) {
        const unsigned d = number.digits_[number.count_ - 1 - i];
        text[i] = d < 10 ? wchar_t(L'0' + d) : wchar_t(L'A' + d - 10);
    }
    text[number.count_] = L'\0';
    return text;
}

CLongNum CLongNum::MultiplyBy(unsigned factor) const
{
    if (factor >= 0xFFFFFFFFu / base_)
        throw ErrOverflow();
    boost::shared_array<unsigned char> digits = new_digits(std::size_t(count_) + BitLength(factor) + 1);
    std::uint64_t carry = 0;
    int count = 0;
    for (; count < count_; ++count) {
        const std::uint64_t t = std::uint64_t(factor) * digits_[count] + carry;
        digits[count] = static_cast<unsigned char>(t % base_);
        carry = t / base_;
    }
    for (; carry != 0; carry /= base_)
        digits[count++] = static_cast<unsigned char>(carry % base_);
    return CLongNum(digits, count, base_);
}

bool CLongNum::operator<(const CLongNum& other) const
{
    const unsigned base = std::max(base_, other.base_);
    const CLongNum a = ConvertToBase(base);
    const CLongNum b = other.ConvertToBase(base);
    if (a.count_ != b.count_)
        return a.count_ < b.count_;
    for (int i = a.count_ - 1; i >= 0; --i)
        if (a.digits_[i] != b.digits_[i])
            return a.digits_[i] < b.digits_[i];
    return false;
}

CLongNum CLongNum::operator+(const CLongNum& other) const
{
    const unsigned base = std::max(base_, other.base_);
    const CLongNum a = ConvertToBase(base);
    const CLongNum b = other.ConvertToBase(base);
    const int longer = std::max(a.count_, b.count_);
    boost::shared_array<unsigned char> digits = new_digits(std::size_t(longer) + 1);
    unsigned carry = 0;
    for (int i = 0; i < longer; ++i) {
        const unsigned sum = (i < a.count_ ? a.digits_[i] : 0u) + (i < b.count_ ? b.digits_[i] : 0u) + carry;
        digits[i] = static_cast<unsigned char>(sum % base);
        carry = sum / base;
    }
    digits[longer] = static_cast<unsigned char>(carry);
    return CLongNum(digits, longer + 1, base);
}

CLongNum CLongNum::operator-(const CLongNum& other) const
{
    const unsigned base = std::max(base_, other.base_);
    const CLongNum a = ConvertToBase(base);
    const CLongNum b = other.ConvertToBase(base);
    if (a < b)
        throw ErrOverflow();
    boost::shared_array<unsigned char> digits = new_digits(std::size_t(a.count_));
    int borrow = 0;
    for (int i = 0; i < a.count_; ++i) {
        int difference = int(a.digits_[i]) - (i < b.count_ ? int(b.digits_[i]) : 0) - borrow;
        borrow = difference < 0 ? 1 : 0;
        if (difference < 0)
            difference += int(base);
        digits[i] = static_cast<unsigned char>(difference);
    }
    return CLongNum(digits, a.count_, base);
}

std::uint32_t CLongNum::Hash() const
{
    const CLongNum bits = ConvertToBase(2);
    if (bits.count_ <= 0)
        return 0;
    std::uint32_t h = 0xFFFFFFFFu;
    for (int i = 0; i < bits.count_; ++i)
        h = (h >> 1) ^ (((h ^ bits.digits_[i]) & 1u) ? 0x77073096u : 0xA1D1937Eu);
    return ~h;
}

CLongNum CLongNum::Shifted(const CLongNum& key, int direction) const
{
    if (key.IsZero())
        return *this;
    boost::shared_array<unsigned char> digits = new_digits(std::size_t(std::max(count_, 0)));
    const std::int64_t base = base_;
    for (int i = 0, k = 0; i < count_; ++i, k = (k + 1) % key.count_) {
        const std::int64_t moved = std::int64_t(direction) * (std::int64_t(key.digits_[k]) - i);
        digits[i] = static_cast<unsigned char>(((digits_[i] + moved) % base + base) % base);
    }
    return CLongNum(digits, count_, base_);
}

CLongNum CLongNum::ShiftByKey(const CLongNum& key) const
{
    return Shifted(key, 1);
}

CLongNum CLongNum::UnshiftByKey(const CLongNum& key) const
{
    return Shifted(key, -1);
}

void CLongNum::Resize(unsigned count)
{
    if (count > unsigned(count_)) {
        boost::shared_array<unsigned char> digits = new_digits(count);
        std::copy(digits_.get(), digits_.get() + count_, digits.get());
        digits_ = digits;
    }
    count_ = int(count);
}

} // namespace LangService
