#pragma once

#include "data/unicore/file_view.h"
#include "tools/datafile_builder/datafile_builder.h"

#include <cstdio>
#include <stdexcept>

// An open data file holding exactly `data`, in an anonymous temporary file read by positioned
// reads or, with read_path::mapped, through a mapping of the file.
inline unicore::data_file file_of(const datafile_builder::bytes& data,
                                  unicore::read_path path = unicore::read_path::positioned)
{
    std::FILE* file = std::tmpfile();
    if (file == nullptr || (!data.empty() && std::fwrite(data.data(), 1, data.size(), file) != data.size()) ||
        std::fflush(file) != 0) {
        throw std::runtime_error("cannot make a temporary file");
    }
    std::rewind(file);
    return unicore::data_file(file, path);
}

// A view over the whole of `data`.
inline unicore::data_view view_of(const datafile_builder::bytes& data)
{
    return unicore::data_view(file_of(data), 0, static_cast<std::uint32_t>(data.size()));
}

// The message of the exception `action` throws, or "" when it throws none.
template <class Action>
std::string thrown_message(Action action)
{
    try {
        action();
    } catch (const std::exception& error) {
        return error.what();
    }
    return std::string();
}
