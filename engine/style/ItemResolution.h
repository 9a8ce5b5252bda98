#pragma once

#include "engine/style/StyleLibraryElements.h"
#include "engine/style/TypedValues.h"
#include "engine/symbols/SymbolExceptions.h"

#include <boost/optional.hpp>
#include <boost/shared_ptr.hpp>

#include <algorithm>
#include <cstdint>
#include <map>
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

// The first eight bytes of `text` (zeros past its end) as a number that orders like the bytes:
// two texts whose numbers differ compare as their numbers do.
inline std::uint64_t leading_bytes(const std::string& text)
{
    std::uint64_t head = 0;
    for (std::size_t i = 0; i < 8; ++i)
        head = head << 8 | (i < text.size() ? static_cast<unsigned char>(text[i]) : 0u);
    return head;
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
        Candidate(std::string n, const IO::ElementPtr& e, std::size_t o)
            : name(std::move(n)), element(e), order(o), head(Private::leading_bytes(name))
        {
        }
        bool operator<(const Candidate& other) const
        {
            if (head != other.head)
                return head < other.head;
            const int c = name.compare(other.name);
            return c != 0 ? c < 0 : order < other.order;
        }

        std::string name;
        IO::ElementPtr element;
        std::size_t order;
        std::uint64_t head; // the name's first bytes: most names differ there
    };
    // The declarations sorted by name, each name's in section order: one run per name.
    using Candidates = std::vector<Candidate>;

    template <class F>
    class ItemsHolder : public IReferenceResolver<T>
    {
    public:
        ItemsHolder(const Candidates& candidates, F& factory) : factory_(&factory)
        {
            for (auto run = candidates.begin(); run != candidates.end();) {
                auto end = run + 1;
                while (end != candidates.end() && end->name == run->name)
                    ++end;
                names_.push_back({&*run, &*run + (end - run)});
                run = end;
            }
        }

        T resolve(const std::string& name) override
        {
            const auto found = std::lower_bound(names_.begin(), names_.end(), name,
                                                [](const Name& n, const std::string& s) { return n.first->name < s; });
            if (found == names_.end() || found->first->name != name)
                throw UnresolvedItemReferenceException(name);
            switch (found->state) {
            case State::Building:
                throw CyclicItemReferenceException(name);
            case State::Built:
                return *found->item;
            // A name whose declarations all failed once fails again at once: retrying would
            // cost exponential time over chains of references.
            case State::Failed:
                throw UnresolvedItemReferenceException(name);
            case State::Waiting:
                break;
            }
            if (depth_ >= kMaxReferenceDepth)
                throw ReferenceTooDeepException(name);
            if (!build(*found))
                throw UnresolvedItemReferenceException(name);
            return *found->item;
        }

        // Builds every name not built yet, in name order, then hands each item built to
        // `take(name, item)` in name order.
        template <class Take>
        void resolve_all(Take take)
        {
            for (Name& name : names_)
                if (name.state == State::Waiting)
                    build(name);
            for (Name& name : names_)
                if (name.state == State::Built)
                    take(name.first->name, std::move(*name.item));
        }

    private:
        enum class State { Waiting, Building, Built, Failed };
        struct Name
        {
            const Candidate* first; // the name's declarations, in section order
            const Candidate* last;
            State state = State::Waiting;
            boost::optional<T> item;
        };

        // Tries the declarations of one name in turn; false when none built.
        bool build(Name& name)
        {
            name.state = State::Building;
            ++depth_;
            struct Leave
            {
                std::size_t& depth;
                ~Leave() { --depth; }
            } leave{depth_};
            for (const Candidate* declaration = name.first; declaration != name.last; ++declaration) {
                try {
                    name.item = Private::call_create(*factory_, declaration->element, *this, 0);
                    name.state = State::Built;
                    return true;
                } catch (const std::exception& e) {
                    if (!Private::is_soft_failure(e)) {
                        // Not a verdict on the name: a caller that gets past it may try again.
                        name.state = State::Waiting;
                        throw;
                    }
                }
            }
            name.state = State::Failed;
            return false;
        }

        // One entry per name, sorted by name.
        std::vector<Name> names_;
        // The names being built; at most kMaxReferenceDepth of them.
        std::size_t depth_ = 0;
        F* factory_;
    };

    // Hands the items of the section under `cursor` to `take(name, item)`, in name order, once
    // they are all built; only failures other than the four soft ones leave, and then before
    // any item is handed over.
    template <class F, class Take>
    static void load_items_in_order(const boost::shared_ptr<IO::ElementCursor>& cursor, F& factory, Take take)
    {
        Candidates candidates;
        if (cursor) {
            for (; cursor->is_valid(); cursor->next()) {
                const IO::ElementPtr& element = cursor->current();
                if (!factory.is_supported(element->name()))
                    continue;
                std::string name = element->attribute(Names::element_name_attr_);
                if (!name.empty())
                    candidates.emplace_back(std::move(name), element, candidates.size());
            }
        }
        // Sections mostly declare their names in order already.
        if (!std::is_sorted(candidates.begin(), candidates.end()))
            std::sort(candidates.begin(), candidates.end());
        ItemsHolder<F> holder(candidates, factory);
        holder.resolve_all(take);
    }

    // Replaces `items` with the items of the section under `cursor`; only failures other than
    // the four soft ones leave, and `items` is then unchanged.
    template <class F>
    static void load_items(const boost::shared_ptr<IO::ElementCursor>& cursor, F& factory,
                           std::map<std::string, T>& items)
    {
        std::map<std::string, T> result;
        load_items_in_order(cursor, factory, [&](const std::string& name, T&& item) {
            result.emplace_hint(result.end(), name, std::move(item));
        });
        items.swap(result);
    }
};

} // namespace MapSymbol
