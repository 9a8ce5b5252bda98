#pragma once

#include <boost/function.hpp>

namespace Core {

class PackageInfo;

// Checks the data files of the installed city packages and remembers, per file, whether it
// passed. Owner's thread (GUI) only.
class IDataFilesValidator
{
public:
    virtual ~IDataFilesValidator() = default;
    // Runs on the calling thread and stores the result; calls no callback.
    virtual void Validate() = 0;
    // Starts a background run (cancelling the previous one); `finished` is called on this
    // thread once its result is stored. A cancelled run reports nothing.
    virtual void ValidateAsync(const boost::function<void()>& finished) = 0;
    // False until a run completed; then whether the package's installed file passed.
    virtual bool IsValid(const PackageInfo& package) = 0;
};

} // namespace Core
