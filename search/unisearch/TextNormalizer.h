#pragma once

#include "search/unisearch/PatternMatcher.h"
#include "search/unisearch/dictionary/PatternBuilders.h"
#include "search/unisearch/dictionary/TextNormalizers.h"

#include <boost/shared_ptr.hpp>

#include <string>
#include <vector>

namespace UniSearch { namespace Dictionary { namespace Impl {

// The pattern of `word` built by `builder`, in the form the pattern matcher walks.
void BuildTranslitPattern(const PatternBuilder& builder, TranslitPattern& pattern, const std::wstring& word, int mode);

}}} // namespace UniSearch::Dictionary::Impl
