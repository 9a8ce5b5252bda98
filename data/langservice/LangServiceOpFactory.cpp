#include "data/langservice/LangServiceOpFactory.h"

#include "data/langservice/LangSpec.h"
#include "data/langservice/LangServiceOp.h"
#include "data/langservice/LanguageOperation.h"
#include "data/langservice/QtLocale.h"

#include <boost/make_shared.hpp>

#include <map>

namespace LangService {

namespace {

template <class S>
boost::shared_ptr<LangServiceOp> build()
{
    using Operation = Impl::LanguageOperation<Impl::QtLocale, S>;
    return boost::make_shared<LangServiceOp>(
        boost::make_shared<Operation>(boost::make_shared<Impl::QtLocale>(), boost::make_shared<S>()));
}

// One object per language, built under the thread-safe initialisation of function-local statics.
template <class S>
boost::shared_ptr<LangServiceOp> shared()
{
    static const boost::shared_ptr<LangServiceOp> language = build<S>();
    return language;
}

} // namespace

boost::shared_ptr<LangServiceOp> LangServiceOpFactory::GetRussianLangServiceOp() { return shared<Impl::LangSpecRU>(); }
boost::shared_ptr<LangServiceOp> LangServiceOpFactory::GetItalianLangServiceOp() { return shared<Impl::LangSpecIT>(); }
boost::shared_ptr<LangServiceOp> LangServiceOpFactory::GetEnglishLangServiceOp() { return shared<Impl::LangSpecEN>(); }
boost::shared_ptr<LangServiceOp> LangServiceOpFactory::GetArmenianLangServiceOp() { return shared<Impl::LangSpecHY>(); }
boost::shared_ptr<LangServiceOp> LangServiceOpFactory::GetCzechLangServiceOp() { return shared<Impl::LangSpecCS>(); }
boost::shared_ptr<LangServiceOp> LangServiceOpFactory::GetSpanishLangServiceOp() { return shared<Impl::LangSpecES>(); }

boost::shared_ptr<LangServiceOp> LangServiceOpFactory::GetLangServiceOp(const std::wstring& code)
{
    using Getter = boost::shared_ptr<LangServiceOp> (*)();
    static const std::map<std::wstring, Getter> codes = {
        {L"ru", &GetRussianLangServiceOp}, {L"it", &GetItalianLangServiceOp}, {L"en", &GetEnglishLangServiceOp},
        {L"hy", &GetArmenianLangServiceOp}, {L"cs", &GetCzechLangServiceOp},  {L"es", &GetSpanishLangServiceOp}};
    const auto found = codes.find(GetRussianLangServiceOp()->ToLower(code));
    return found != codes.end() ? found->second() : GetRussianLangServiceOp();
}

} // namespace LangService
