#include "data/langservice/LangServiceOpFactory.h"

#include "data/langservice/LangServiceOp.h"

#include <QChar>

namespace LangService {

namespace {

class RussianLanguageOperation : public ILanguageOperation
{
public:
    int compare(wchar_t a, wchar_t b) const override
    {
        const int class_a = char_class(a);
        const int class_b = char_class(b);
        if (class_a != class_b)
            return class_a - class_b;
        const long long lower_a = QChar::toLower(uint(a));
        const long long lower_b = QChar::toLower(uint(b));
        return lower_a == lower_b ? 0 : (lower_a < lower_b ? -1 : 1);
    }

private:
    static int char_class(wchar_t c)
    {
        if (c == L' ')
            return 0;
        if ((c >= 0x0430 && c <= 0x0435) || (c >= 0x0410 && c <= 0x0415))
            return 1;
        if (c == 0x0451 || c == 0x0401)
            return 2;
        if ((c >= 0x0436 && c <= 0x044F) || (c >= 0x0416 && c <= 0x042F))
            return 3;
        if ((c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z'))
            return 4;
        if (c >= L'0' && c <= L'9')
            return 5;
        return 10;
    }
};

} // namespace

boost::shared_ptr<LangServiceOp> LangServiceOpFactory::GetRussianLangServiceOp()
{
    static const boost::shared_ptr<LangServiceOp> russian(
        new LangServiceOp(boost::shared_ptr<ILanguageOperation>(new RussianLanguageOperation)));
    return russian;
}

} // namespace LangService
