#pragma once

namespace LZMA {

// Receives the percent done (0 to 100) of a file being packed or unpacked. Called on the thread
// that runs the work; may be called repeatedly with the same value.
class IProgress {
public:
    virtual ~IProgress() {}
    virtual void OnProgress(int percent) = 0;
};

} // namespace LZMA
