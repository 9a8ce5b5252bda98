#pragma once

#include "engine/style/ItemResolution.h"
#include "engine/style/StyleTables.h"

#include <functional>
#include <map>
#include <set>
#include <string>

namespace SymbolTest {

// A symbol resolver over symbols given ready-made or as builders called on first demand. Like
// the style library's resolver it refuses a name that is being built (a symbol that refers to
// itself) and a name it does not know; it records the names asked for.
class FakeSymbolResolver : public tme::SymbolResolver
{
public:
    using Builder = std::function<tme::SymbolPtr(tme::SymbolResolver&)>;

    void add(const std::string& name, const tme::SymbolPtr& symbol) { built_[name] = symbol; }
    void define(const std::string& name, Builder builder) { builders_[name] = std::move(builder); }

    tme::SymbolPtr resolve(const std::string& name) override
    {
        asked.push_back(name);
        if (building_.count(name) != 0)
            throw MapSymbol::CyclicItemReferenceException(name);
        const auto done = built_.find(name);
        if (done != built_.end())
            return done->second;
        const auto builder = builders_.find(name);
        if (builder == builders_.end())
            throw MapSymbol::UnresolvedItemReferenceException(name);
        building_.insert(name);
        struct Leave
        {
            std::set<std::string>& set;
            const std::string& name;
            ~Leave() { set.erase(name); }
        } leave{building_, name};
        const tme::SymbolPtr symbol = builder->second(*this);
        built_[name] = symbol;
        return symbol;
    }

    std::vector<std::string> asked;

private:
    std::map<std::string, tme::SymbolPtr> built_;
    std::map<std::string, Builder> builders_;
    std::set<std::string> building_;
};

} // namespace SymbolTest
