#include "system/objects/StableString.h"

#include "system/objects/IActiveObjectFactory.h"

namespace System {

QString TakeStableStringField(QString& rest)
{
    if (rest.isEmpty())
        return rest;
    const int p = rest.indexOf(QLatin1Char('|'));
    if (p < 0) {
        const QString field = rest.trimmed();
        rest = QString();
        return field;
    }
    const QString field = rest.left(p).trimmed();
    rest.remove(0, p + 1);
    return field;
}

QString SplitStableStringField(QString text, QString& field)
{
    field = TakeStableStringField(text);
    return text;
}

QString StableStringOf(const IActiveObjectPtr& object)
{
    if (!object)
        return QString();
    const QString own = object->GetStableString();
    if (!own.isEmpty())
        return own;
    IActiveObject* target = object->GetTarget();
    if (!target || target == object.get())
        return own;
    return target->GetStableString();
}

IActiveObjectPtr ActiveObjectFromStableString(const QString& text)
{
    if (text.isEmpty())
        return IActiveObjectPtr();
    const int p = text.indexOf(QLatin1Char('|'));
    if (p <= 0)
        return IActiveObjectPtr();
    const ActiveObjectType type = GetActiveObjectClassId(text.left(p).toLatin1().toStdString(), true);
    if (type == IActiveObject::UnknownType)
        return IActiveObjectPtr();
    const IActiveObjectFactoryPtr factory = ResolveFirstFactoryByCategory(type, std::string());
    return factory ? factory->CreateFromStableString(text) : IActiveObjectPtr();
}

} // namespace System
