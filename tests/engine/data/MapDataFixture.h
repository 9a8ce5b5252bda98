#pragma once

#include "engine/construction/RTreeNode.h"
#include "engine/io/CMemoryFile.h"
#include "VersionStub.h"
#include "tools/datafile_builder/map_data_writer.h"

#include <boost/shared_ptr.hpp>

#include <memory>
#include <string>
#include <vector>

namespace map_data_test {

using datafile_builder::bytes;
namespace md = datafile_builder::map_data;

// A read file over bytes the test keeps; released with the holder.
struct MemoryFile
{
    explicit MemoryFile(const bytes& data)
        : data_(data), file(new tme::tml::CMemoryFile(data_.data(), static_cast<std::int32_t>(data_.size()), "block"))
    {
    }
    ~MemoryFile() { file->releaseReference(); }
    MemoryFile(const MemoryFile&) = delete;
    MemoryFile& operator=(const MemoryFile&) = delete;

    bytes data_;
    tme::tml::CMemoryFile* file;
};

// The leaves of a tree in file order (depth first; all leaves lie at one depth).
inline std::vector<tme::tmrender::RTreeNode*> leaves_of(const boost::shared_ptr<tme::tmrender::RTreeNode>& root)
{
    std::vector<tme::tmrender::RTreeNode*> leaves;
    std::vector<tme::tmrender::RTreeNode*> pending{root.get()};
    while (!pending.empty()) {
        tme::tmrender::RTreeNode* node = pending.back();
        pending.pop_back();
        if (node != root.get() && node->nextSibling())
            pending.push_back(node->nextSibling());
        if (node->isLeaf())
            leaves.push_back(node);
        else if (node->firstChild())
            pending.push_back(node->firstChild());
    }
    return leaves;
}

// The least view settings that the references text of format major version 1 must carry.
inline std::string minimal_common()
{
    return "<common><drawing_phases><phase_group_2d/><phase_group_3d><phase name=\"3d\"/></phase_group_3d>"
           "<phase_group_screen/></drawing_phases></common>";
}
inline std::string minimal_project()
{
    return "<drawing_version_groups/>";
}

// Whether the spatial tree stores heights for a geometry type word.
inline bool has_heights(const std::string& type)
{
    return type == "area_with_height" || type == "text";
}

inline bytes text_bytes(const std::string& text)
{
    return md::zero_terminated(text);
}

} // namespace map_data_test
