#pragma once

#include <boost/shared_array.hpp>

#include <cstdint>
#include <exception>

namespace LangService {

// A non-negative integer of any length: digits in a base from 2 to 256, least significant first,
// normalised (no leading zero digit; zero has no digits). A value type: copies and results with
// the same digits share one digit array, which is never written once made, so numbers may be
// read and copied from several threads; Resize changes its own object only. Operations on two
// numbers work in the larger of their bases. Failures throw the nested exceptions below before
// any result is made.
class CLongNum
{
public:
    struct ErrInvalidBase : std::exception
    {
        const char* what() const noexcept override { return "Invalid base"; }
    };
    // A character that is no digit of the base; carries the character.
    struct ErrInvalidTChar : std::exception
    {
        explicit ErrInvalidTChar(wchar_t c) : character(c) {}
        const char* what() const noexcept override { return "Invalid digit character"; }
        wchar_t character;
    };
    // A result that would not fit or would be negative.
    struct ErrOverflow : std::exception
    {
        const char* what() const noexcept override { return "Overflow"; }
    };
    struct ErrDivideByZero : std::exception
    {
        const char* what() const noexcept override { return "Division by zero"; }
    };

    // The value in base 256.
    explicit CLongNum(std::uint32_t value);
    // The NUL-terminated text in `base` (2 to 36): digits 0-9 and capital letters A-Z, most
    // significant first; leading zeros allowed, "" is zero. Throws ErrInvalidBase, ErrInvalidTChar.
    CLongNum(unsigned base, const wchar_t* text);
    // Shares `digits` (least significant first, at least `count` of them, each below `base`).
    CLongNum(boost::shared_array<unsigned char> digits, int count, unsigned base);

    bool IsZero() const;
    // Throws ErrOverflow above 4294967295.
    std::uint32_t ToUnsigned() const;
    // Target 2 to 256, else ErrInvalidBase.
    CLongNum ConvertToBase(unsigned target) const;
    // Digits 0-9 and A-Z, most significant first, NUL-terminated; zero gives "". Base 2 to 36,
    // else ErrInvalidBase.
    boost::shared_array<wchar_t> ToText(unsigned base) const;
    // ErrOverflow unless factor < 4294967295 / base.
    CLongNum MultiplyBy(unsigned factor) const;
    // The quotient; the remainder through `remainder` when it is not null. ErrDivideByZero for 0.
    CLongNum DivideBy(unsigned divisor, unsigned* remainder) const;
    bool operator<(const CLongNum& other) const;
    CLongNum operator+(const CLongNum& other) const;
    // ErrOverflow when `other` is the larger.
    CLongNum operator-(const CLongNum& other) const;
    // A 32-bit digest of the value's binary digits; 0 for zero.
    std::uint32_t Hash() const;
    // Each digit moved by the key's digit (cycled, as stored) and its position; Unshift undoes it.
    CLongNum ShiftByKey(const CLongNum& key) const;
    CLongNum UnshiftByKey(const CLongNum& key) const;
    // Keeps `count` digits: more are filled with zeros (the number is then not normalised),
    // fewer drop the most significant ones.
    void Resize(unsigned count);

    // Binary digits needed for `value`: 0 for 0.
    static unsigned BitLength(std::uint32_t value);

    unsigned base() const { return base_; }
    int digitCount() const { return count_; }
    unsigned digit(int i) const { return digits_[i]; }

private:
    void Normalize();
    CLongNum Shifted(const CLongNum& key, int direction) const;

    unsigned base_;
    int count_;
    boost::shared_array<unsigned char> digits_;
};

} // namespace LangService
