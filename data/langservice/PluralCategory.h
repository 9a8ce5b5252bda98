#pragma once

namespace LangService {
namespace Impl {

// The plural categories a language's count rule answers with; the values are stored and compared.
enum PluralCategory
{
    zero = 0,
    one = 1,
    two = 2,
    few = 3,
    many = 4,
    other = 5
};

} // namespace Impl
} // namespace LangService
