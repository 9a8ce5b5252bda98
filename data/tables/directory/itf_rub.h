#pragma once

#include <cstdint>

namespace VortData {

// The common shape of the rubric link tables: the rubrics ("rub3" rows) of one key.
class itf_rub
{
public:
    // Calling order: select, then get_rub and next until next is false. One thread; must not
    // outlive its table.
    class i_query_rub
    {
    public:
        virtual ~i_query_rub() = default;
        // The key's first rubric row; false when the key has no rubric.
        virtual bool select(std::uint32_t key) = 0;
        virtual std::uint32_t get_rub() = 0;
        virtual bool next() = 0;
    };

    // Whether one of the key's rows names `rubric`; false for a null query.
    static bool has_rubric(i_query_rub* query, std::uint32_t key, std::uint32_t rubric)
    {
        if (query == nullptr || !query->select(key))
            return false;
        do
            if (query->get_rub() == rubric)
                return true;
        while (query->next());
        return false;
    }
};

} // namespace VortData
