#pragma once

#include "data/langservice/LangServiceOp.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>

namespace LangService {
namespace Impl {

// One language's operations from a locale part L (case rules) and a language part S (order,
// dates, names, sizes, plurals). Both parts are shared, stateless and never copied deeply.
template <class L, class S>
class LanguageOperation : public ILanguageOperation
{
public:
    LanguageOperation(boost::shared_ptr<L> locale, boost::shared_ptr<S> language)
        : locale_(std::move(locale)), language_(std::move(language))
    {
    }

    int CompareChars(wchar_t a, wchar_t b) const override
    {
        const int groupA = language_->GetCharGroup(std::uint16_t(a));
        const int groupB = language_->GetCharGroup(std::uint16_t(b));
        if (groupA != groupB)
            return groupA - groupB;
        return locale_->CompareChars(a, b);
    }
    std::wstring ToLower(const std::wstring& text) const override { return locale_->ToLower(text); }
    std::wstring ToUpper(const std::wstring& text) const override { return locale_->ToUpper(text); }
    std::wstring Capitalize(const std::wstring& text) const override { return locale_->Capitalize(text); }
    std::wstring FormatDate(int format, double date) const override { return language_->FormatDate(format, date); }
    std::wstring GetDayName(int dayIndex) const override { return language_->GetDayName(dayIndex); }
    std::wstring FormatSize(const std::wstring& number, int unit) const override
    {
        return language_->FormatSize(number, unit);
    }
    int GetPluralCategory(unsigned n) const override { return language_->GetPluralCategory(int(n)); }

private:
    boost::shared_ptr<L> locale_;
    boost::shared_ptr<S> language_;
};

} // namespace Impl
} // namespace LangService
