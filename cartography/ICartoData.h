#pragma once

#include <string>
#include <vector>

namespace Cartography {

// The city map data component, found through the component registry. Safe from any thread.
class ICartoData
{
public:
    virtual ~ICartoData() = default;

    // Reads the file `name` of the open city's map archive "map3d_style" whole into `buffer`
    // (replacing its contents). False when the archive or the file cannot be read; never throws.
    virtual bool ReadStyleFile(const std::string& name, std::vector<char>& buffer) = 0;
};

} // namespace Cartography
