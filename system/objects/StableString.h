#pragma once

#include "system/objects/IActiveObject.h"

#include <QString>

namespace System {

// Stable strings: the persistent text form of an active object, fields joined by "|",
// kind string first. Everything here treats the text as outside input and never throws.

// Takes the first field off `rest` (trimmed) and removes it and its separator from `rest`.
// After the last field `rest` is the null string; an empty `rest` gives an empty field.
QString TakeStableStringField(QString& rest);

// Stores the first field of `text` in `field` and returns the remainder.
QString SplitStableStringField(QString text, QString& field);

// The object's stable string, or its target's when its own is empty; empty for no object.
QString StableStringOf(const IActiveObjectPtr& object);

// Restores an object from its stable string through the first factory of its kind. Empty
// pointer for an empty text, a text without kind field, a kind not registered in this run
// or no factory. Never registers a kind.
IActiveObjectPtr ActiveObjectFromStableString(const QString& text);

} // namespace System
