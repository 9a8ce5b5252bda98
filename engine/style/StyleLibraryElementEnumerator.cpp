#include "engine/style/StyleLibraryElementEnumerator.h"

#include <boost/make_shared.hpp>

#include <list>
#include <set>
#include <stdexcept>
#include <utility>

namespace MapSymbol {
namespace IO {

class StyleLibraryElementEnumerator::CursorImpl : public ElementCursor
{
public:
    CursorImpl(const boost::shared_ptr<StyleLibraryElementEnumerator>& enumerator,
               const boost::shared_ptr<IStyleLibraryFile>& library, const std::string& section)
        : enumerator_(enumerator), section_(section)
    {
        pending_ = expand(library);
        settle();
    }

    bool is_valid() const override { return static_cast<bool>(current_); }
    const ElementPtr& current() override
    {
        static const ElementPtr none;
        return current_ ? current_->current() : none;
    }
    bool next() override
    {
        if (!current_)
            return false;
        if (current_.use_count() != 1)
            current_ = current_->clone();
        if (current_->next())
            return true;
        current_.reset();
        return settle();
    }
    boost::shared_ptr<ElementCursor> clone() const override { return boost::make_shared<CursorImpl>(*this); }
    bool equals(const ElementCursor* other) const override
    {
        const auto* same = dynamic_cast<const CursorImpl*>(other);
        if (same == nullptr)
            return false;
        if (current_ == same->current_)
            return true;
        if (!current_ || !same->current_)
            return false;
        return current_->equals(same->current_.get());
    }

private:
    // An include has a name and no cursor; a section entry an empty name and its cursor.
    using Entry = std::pair<std::string, boost::shared_ptr<ElementCursor>>;

    std::list<Entry> expand(const boost::shared_ptr<IStyleLibraryFile>& library)
    {
        std::list<Entry> entries;
        visited_.insert(library->name());
        using Iterator = unicore::data_cursor_iterator<std::string, std::string>;
        for (Iterator it(library->references()->cursor()), end; it != end; ++it)
            entries.emplace_back(*it, nullptr);
        entries.emplace_back(std::string(), library->elements(section_)->cursor());
        return entries;
    }

    bool settle()
    {
        while (!pending_.empty()) {
            Entry& front = pending_.front();
            if (front.second) {
                if (front.second->is_valid()) {
                    current_ = front.second;
                    pending_.pop_front();
                    return true;
                }
                pending_.pop_front();
            } else if (front.first.empty() || visited_.count(front.first) != 0) {
                pending_.pop_front();
            } else {
                // A failure leaves the include at the front: the walk cannot go on past it.
                const auto include = pending_.begin();
                std::list<Entry> entries = expand(enumerator_->open_style_library(include->first));
                pending_.splice(include, entries);
                pending_.erase(include);
            }
        }
        return false;
    }

    boost::shared_ptr<StyleLibraryElementEnumerator> enumerator_;
    std::string section_;
    std::set<std::string> visited_;
    std::list<Entry> pending_;
    boost::shared_ptr<ElementCursor> current_;
};

StyleLibraryElementEnumerator::StyleLibraryElementEnumerator(const boost::shared_ptr<Map::IO::IFolder>& folder)
    : folder_(folder)
{
    if (!folder_)
        throw std::runtime_error("Invalid folder: <null>");
}

boost::shared_ptr<IStyleLibraryFile> StyleLibraryElementEnumerator::open_style_library(const std::string& name)
{
    const auto found = libraries_.find(name);
    if (found != libraries_.end())
        return found->second;
    auto library = create_style_library_file(folder_->open_file(name));
    libraries_.emplace(name, library);
    return library;
}

boost::shared_ptr<ElementCursor> StyleLibraryElementEnumerator::enumerate_elements(
    const boost::shared_ptr<IStyleLibraryFile>& library, const std::string& section)
{
    if (!library)
        throw std::runtime_error("Invalid style library: <null>");
    return boost::make_shared<CursorImpl>(shared_from_this(), library, section);
}

boost::shared_ptr<IStyleLibraryElementEnumerator> create_style_library_element_enumerator(
    const boost::shared_ptr<Map::IO::IFolder>& folder)
{
    return boost::make_shared<StyleLibraryElementEnumerator>(folder);
}

} // namespace IO
} // namespace MapSymbol
