#pragma once

#include <boost/shared_ptr.hpp>

namespace LangService {

class LangServiceOp;

// The text operations of the languages the data layer compares texts in.
class LangServiceOpFactory
{
public:
    // Russian character rules: characters fall into classes (space; Cyrillic a to ye; yo; zhe
    // to ya; Latin letters; digits; everything else) compared by class, then by lower-case form.
    // One shared, immutable object for the whole run.
    static boost::shared_ptr<LangServiceOp> GetRussianLangServiceOp();
};

} // namespace LangService
