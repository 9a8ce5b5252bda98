#pragma once

namespace System {

// Implemented by text inputs: while one has focus, character keys are typed, not translated
// into actions. Tells whether the input takes digits only (for the on-screen keyboard).
class IKeyboardAware
{
public:
    virtual bool IsNumericInput() const = 0;
    virtual ~IKeyboardAware() = default;
};

} // namespace System
