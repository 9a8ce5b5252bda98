#pragma once

#include <QMetaEnum>
#include <QObject>

// Qt's meta-enums of the names that theme descriptions use for pen styles, brush styles and
// render hints ("SolidLine", "NoBrush", "Antialiasing"). One instance for the process, made on
// first use. GUI thread.
class MetaEnumerator : public QObject
{
    Q_OBJECT

public:
    static MetaEnumerator* Instance();

    const QMetaEnum penStyle;
    const QMetaEnum brushStyle;
    const QMetaEnum renderHint;

    // The value of one key name, or `fallback` when the name is not a key of the enumeration.
    static int ValueOf(const QMetaEnum& enumeration, const QVariant& name, int fallback);

private:
    MetaEnumerator();
};
