#pragma once

#include "ui/framework/FrameContext.h"

#include <QString>

#include <boost/make_shared.hpp>
#include <boost/shared_ptr.hpp>

#include <cstdint>

namespace Statistics {

// Where a directory path began, for the statistics of the screens along it: a global frame
// datum, so it travels with every later switch. The source is a third-level rubric's short
// unique id (0 when it has none), MetarubricSource or SearchSource; the text is what was
// searched for, when known. Immutable once made; GUI thread.
class YellowClickGlobalData : public System::IFrameGlobalData
{
public:
    static constexpr std::int32_t MetarubricSource = 0x7FFFFFFB;
    static constexpr std::int32_t SearchSource = 0x7FFFFFFC;

    explicit YellowClickGlobalData(std::int32_t clickSource, QString searchText = QString())
        : clickSource(clickSource), searchText(std::move(searchText))
    {
    }

    // Files a new record in `data`, replacing the one filed there.
    static void Put(System::IFrameContextContainer<System::IFrameGlobalData>& data, std::int32_t clickSource,
                    const QString& searchText = QString())
    {
        data.Set(boost::make_shared<YellowClickGlobalData>(clickSource, searchText));
    }
    // The record filed in `data`; empty when there is none.
    static boost::shared_ptr<const YellowClickGlobalData> Get(const System::IFrameContextContainer<System::IFrameGlobalData>& data)
    {
        return data.Get<YellowClickGlobalData>();
    }
    static void Remove(System::IFrameContextContainer<System::IFrameGlobalData>& data)
    {
        data.Remove<YellowClickGlobalData>();
    }

    const std::int32_t clickSource;
    const QString searchText;
};

} // namespace Statistics
