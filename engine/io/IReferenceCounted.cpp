#include "engine/io/IReferenceCounted.h"

#include "engine/io/Printer.h"

namespace tme {

IReferenceCounted::~IReferenceCounted()
{
    if (referenceCounter_ > 0)
        tmos::Printer::log("Destruction of referenced object!", 0);
}

} // namespace tme
