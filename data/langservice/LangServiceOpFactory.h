#pragma once

#include <boost/shared_ptr.hpp>

#include <string>

namespace LangService {

class LangServiceOp;

// The text operations of the six languages. Each getter builds its language's object on the
// first call (concurrent first callers wait for that one build) and hands every caller the same
// shared, immutable object until the process exits.
class LangServiceOpFactory
{
public:
    static boost::shared_ptr<LangServiceOp> GetRussianLangServiceOp();
    static boost::shared_ptr<LangServiceOp> GetItalianLangServiceOp();
    static boost::shared_ptr<LangServiceOp> GetEnglishLangServiceOp();
    static boost::shared_ptr<LangServiceOp> GetArmenianLangServiceOp();
    static boost::shared_ptr<LangServiceOp> GetCzechLangServiceOp();
    static boost::shared_ptr<LangServiceOp> GetSpanishLangServiceOp();

    // The language of a bare two-letter code in any letter case ("ru", "it", "en", "hy", "cs",
    // "es"); Russian for any other code, the empty one and codes with a region included.
    // Callers keep the result rather than asking per word.
    static boost::shared_ptr<LangServiceOp> GetLangServiceOp(const std::wstring& code);
};

} // namespace LangService
