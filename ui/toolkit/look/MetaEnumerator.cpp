#include "ui/toolkit/look/MetaEnumerator.h"

#include <QPainter>
#include <QVariant>

#include <memory>

MetaEnumerator::MetaEnumerator()
    : penStyle(QMetaEnum::fromType<Qt::PenStyle>()), brushStyle(QMetaEnum::fromType<Qt::BrushStyle>()),
      renderHint(QMetaEnum::fromType<QPainter::RenderHint>())
{
}

MetaEnumerator* MetaEnumerator::Instance()
{
    static const std::unique_ptr<MetaEnumerator> instance(new MetaEnumerator);
    return instance.get();
}

int MetaEnumerator::ValueOf(const QMetaEnum& enumeration, const QVariant& name, int fallback)
{
    const QByteArray key = name.toString().toLatin1();
    if (key.isEmpty())
        return fallback;
    bool ok = false;
    const int value = enumeration.keyToValue(key.constData(), &ok);
    return ok ? value : fallback;
}
