#pragma once

#include "engine/style/StyleLibraryElements.h"
#include "engine/style/TypedValues.h"
#include "engine/symbols/SymbolExceptions.h"

#include <boost/shared_ptr.hpp>

#include <algorithm>
#include <iterator>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace tme {

// One constant of the "consts" section.
struct ConstItem
{
    std::string name;
    std::string value;
};

// Makes a ConstItem of a "const" element; never fails.
struct ConstsFactory
{
    static const std::string tag_;
    bool is_supported(const std::string& tag) const { return tag == tag_; }
    ConstItem create(const MapSymbol::IO::ElementPtr& element) const
    {
        return {element->attribute("name"), element->attribute("value")};
    }
};

} // namespace tme

namespace MapSymbol {

// Text: the name that closed the cycle.
class CyclicItemReferenceException : public std::runtime_error
{
public:
    explicit CyclicItemReferenceException(const std::string& name) : std::runtime_error(name) {}
};

// Text: the name that has no working declaration.
class UnresolvedItemReferenceException : public std::runtime_error
{
public:
    explicit UnresolvedItemReferenceException(const std::string& name) : std::runtime_error(name) {}
};

// References between items of one kind are nested at most this deep; deeper chains abort the
// load like a cycle does, instead of exhausting the stack.
const std::size_t kMaxReferenceDepth = 64;

class ReferenceTooDeepException : public std::runtime_error
{
public:
    explicit ReferenceTooDeepException(const std::string& name)
        : std::runtime_error("Item references nested too deep at: " + name)
    {
    }
};

// What a factory asks for while it builds an item that refers to another of its kind.
template <class T>
class IReferenceResolver
{
public:
    virtual ~IReferenceResolver() = default;
    // The finished item of that name. Throws CyclicItemReferenceException when the name is being
    // built, UnresolvedItemReferenceException when no declaration of it builds.
    virtual T resolve(const std::string& name) = 0;
};

namespace Private {

// True for the failures that only reject one declaration of a name.
inline bool is_soft_failure(const std::exception& e)
{
    return dynamic_cast<const tme::MissedMandatoryAttributeException*>(&e) != nullptr ||
           dynamic_cast<const WrongValueFormatException*>(&e) != nullptr ||
           dynamic_cast<const UnresolvedItemReferenceException*>(&e) != nullptr ||
           dynamic_cast<const tme::InvalidElementReferenceException*>(&e) != nullptr;
}

// create(element, resolver) for factories that take the resolver, create(element) otherwise.
template <class F, class R>
auto call_create(F& factory, const IO::ElementPtr& element, R& resolver, int)
    -> decltype(factory.create(element, resolver))
{
    return factory.create(element, resolver);
}
template <class F, class R>
auto call_create(F& factory, const IO::ElementPtr& element, R&, long) -> decltype(factory.create(element))
{
    return factory.create(element);
}

} // namespace Private

// Turns the elements of one section into items of one kind by name: every name's declarations
// are tried in cursor order and the first that builds wins; a soft failure moves on to the
// next declaration. One thread; lives for one load.
template <class T>
class DefaultSymbolsStrategy
{
public:
    // One declaration: its name and element, and its place in the section.
    struct Candidate
    {
        std::string name;
        IO::ElementPtr element;
        std::size_t order;
        bool operator<(const Candidate& other) const
        {
            const int c = name.compare(other.name);
            return c != 0 ? c < 0 : order < other.order;
        }
    };
    // The declarations sorted by name, each name's in section order: one run per name.
    using Candidates = std::vector<Candidate>;
    using CandidateRun = std::pair<typename Candidates::const_iterator, typename Candidates::const_iterator>;

    template <class F>
    class ItemsHolder : public IReferenceResolver<T>
    {
    public:
        ItemsHolder(const Candidates& candidates, F& factory) : candidates_(&candidates), factory_(&factory) {}

        T resolve(const std::string& name) override
        {
            for (const std::string* building : in_progress_)
                if (*building == name)
                    throw CyclicItemReferenceException(name);
            const auto done = resolved_.find(name);
            if (done != resolved_.end())
                return done->second;
            // A name whose declarations all failed once fails again at once: retrying would
            // cost exponential time over chains of references.
            const CandidateRun declared = declarations(name);
            if (declared.first == declared.second || failed_.count(name) != 0)
                throw UnresolvedItemReferenceException(name);
            if (in_progress_.size() >= kMaxReferenceDepth)
                throw ReferenceTooDeepException(name);
            const auto built = build(declared, resolved_.end());
            if (built == resolved_.end())
                throw UnresolvedItemReferenceException(name);
            return built->second;
        }

        void resolve_all(std::map<std::string, T>& items)
        {
            resolved_.clear();
            failed_.clear();
            // Names come in order, so an item built here goes at the end of the table unless a
            // reference built it earlier.
            for (auto run = candidates_->begin(); run != candidates_->end();) {
                auto end = run + 1;
                while (end != candidates_->end() && end->name == run->name)
                    ++end;
                const std::string& name = run->name;
                // Past the last name built, the place is the end: no search.
                const bool last = resolved_.empty() || std::prev(resolved_.end())->first < name;
                const auto done = last ? resolved_.end() : resolved_.lower_bound(name);
                if ((done == resolved_.end() || done->first != name) && failed_.count(name) == 0)
                    build({run, end}, done);
                run = end;
            }
            // The holder is done with its table: hand it over rather than copying it.
            items.swap(resolved_);
            resolved_.clear();
        }

    private:
        using Resolved = typename std::map<std::string, T>::iterator;

        CandidateRun declarations(const std::string& name) const
        {
            const auto first = std::lower_bound(candidates_->begin(), candidates_->end(), name,
                                                [](const Candidate& c, const std::string& n) { return c.name < n; });
            auto end = first;
            while (end != candidates_->end() && end->name == name)
                ++end;
            return {first, end};
        }

        // Tries the declarations of one name in turn; the built item, or the table's end when
        // none built. `hint` is where the name goes in the table, when the caller knows it.
        Resolved build(const CandidateRun& declared, Resolved hint)
        {
            const std::string& name = declared.first->name;
            in_progress_.push_back(&name);
            struct Leave
            {
                std::vector<const std::string*>& building;
                ~Leave() { building.pop_back(); }
            } leave{in_progress_};
            const std::size_t before = resolved_.size();
            for (auto declaration = declared.first; declaration != declared.second; ++declaration) {
                try {
                    T item = Private::call_create(*factory_, declaration->element, *this, 0);
                    // A reference made while building may have filled the table since `hint`
                    // was taken; the hint is then only a guess, which emplace_hint allows.
                    if (resolved_.size() != before)
                        hint = resolved_.lower_bound(name);
                    return resolved_.emplace_hint(hint, name, std::move(item));
                } catch (const std::exception& e) {
                    if (!Private::is_soft_failure(e))
                        throw;
                }
            }
            failed_.insert(name);
            return resolved_.end();
        }

        std::map<std::string, T> resolved_;
        // The names being built, innermost last; at most kMaxReferenceDepth of them.
        std::vector<const std::string*> in_progress_;
        std::set<std::string> failed_;
        const Candidates* candidates_;
        F* factory_;
    };

    // Replaces `items` with the items of the section under `cursor`; only failures other than
    // the four soft ones leave, and `items` is then unchanged.
    template <class F>
    static void load_items(const boost::shared_ptr<IO::ElementCursor>& cursor, F& factory,
                           std::map<std::string, T>& items)
    {
        Candidates candidates;
        if (cursor) {
            for (; cursor->is_valid(); cursor->next()) {
                const IO::ElementPtr& element = cursor->current();
                if (!factory.is_supported(element->name()))
                    continue;
                std::string name = element->attribute(Names::element_name_attr_);
                if (!name.empty())
                    candidates.push_back({std::move(name), element, candidates.size()});
            }
        }
        // Sections mostly declare their names in order already.
        if (!std::is_sorted(candidates.begin(), candidates.end()))
            std::sort(candidates.begin(), candidates.end());
        ItemsHolder<F> holder(candidates, factory);
        std::map<std::string, T> result;
        holder.resolve_all(result);
        items.swap(result);
    }
};

} // namespace MapSymbol
