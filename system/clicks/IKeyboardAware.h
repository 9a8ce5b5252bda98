#pragma once

namespace System {

// Implemented by text inputs: while one has focus, character keys are typed, not translated
// into actions, and the on-screen keyboard it wants is shown.
class IKeyboardAware
{
public:
    // 0: the text keyboard of the current input language; 1: the "numbers" layout.
    virtual int KeyboardKind() const = 0;
    virtual ~IKeyboardAware() = default;
};

} // namespace System
