#pragma once

#include <cstdint>
#include <string>

namespace System {

// Object type of an active object: handed out at run time by the kind registry below, in the
// order kinds are first registered (the first gets 1001). Valid within one run only; anything
// persisted carries the kind string instead.
typedef std::int32_t ActiveObjectType;

// Kind registry. Process-wide, guarded by one recursive mutex; callable from any thread.

// Object type of `kind`. An unknown kind is registered and gets the next type, unless
// `lookupOnly` is set: then the answer is IActiveObject::UnknownType (-2) and nothing changes.
ActiveObjectType GetActiveObjectClassId(const std::string& kind, bool lookupOnly = false);

// Kind string of `type`; empty when the type was never handed out.
std::string GetActiveObjectClassName(ActiveObjectType type);

// Both tables for debugging: "TABLE 1\n" then "<kind> => <type>\n" by kind, "TABLE 2\n" then
// "<type> => <kind>\n" by type.
std::string DumpActiveObjectClasses();

// Object type of a numeric kind code (only its low 15 bits count); UnknownType when the
// fixed code table has no such code. The table registers its 22 kinds on first use.
ActiveObjectType GetActiveObjectTypeByCode(int code);

// Test-only: forgets every kind, the code table and restarts the counter (next type 1001).
// Types cached by classes (function statics) become stale; call only between tests.
void ResetActiveObjectClassesForTest();

} // namespace System
