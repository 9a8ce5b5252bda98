#include "ui/manager/SceneItemReport.h"

#include "core/settings/ConfFormat.h"
#include "core/settings/Theme.h"
#include "ui/toolkit/primitives/QGraphicsVortWidget.h"

#include <QGraphicsItem>
#include <QGraphicsObject>
#include <QMetaProperty>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include <map>

namespace {

struct ItemNames
{
    QString className;
    QString objectName;
};

ItemNames NamesOf(QGraphicsItem* item)
{
    QObject* object = item ? item->toGraphicsObject() : nullptr;
    if (!object)
        return {};
    return {QString::fromLatin1(object->metaObject()->className()), object->objectName()};
}

// The full address, at least eight hexadecimal digits.
QString Address(const void* item)
{
    return QStringLiteral("%1").arg(quintptr(item), 8, 16, QLatin1Char('0'));
}

QString Described(const ItemNames& names, const void* item)
{
    QString text = QStringLiteral("class \"%1\"").arg(names.className);
    if (!names.objectName.isEmpty())
        text += QStringLiteral(", name = \"%1\"").arg(names.objectName);
    return text + QStringLiteral(", addr=0x%1\n").arg(Address(item));
}

QString PropertyValue(const QVariant& value)
{
    if (!value.isValid())
        return QStringLiteral("<invalid>");
    if (value.canConvert<QString>())
        return QLatin1Char('"') + value.toString() + QLatin1Char('"');
    switch (value.userType()) {
    case QMetaType::QRectF: {
        const QRectF r = value.toRectF();
        return QStringLiteral("(%1, %2, %3, %4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    }
    case QMetaType::QSizeF: {
        const QSizeF s = value.toSizeF();
        return QStringLiteral("(%1, %2)").arg(s.width()).arg(s.height());
    }
    case QMetaType::QPointF: {
        const QPointF p = value.toPointF();
        return QStringLiteral("(%1, %2)").arg(p.x()).arg(p.y());
    }
    case QMetaType::QSizePolicy: {
        const QSizePolicy policy = value.value<QSizePolicy>();
        return QStringLiteral("(H=%1, V=%2)")
            .arg(SizePolicyName(policy.horizontalPolicy()), SizePolicyName(policy.verticalPolicy()));
    }
    default:
        return QStringLiteral("<can't convert>");
    }
}

QString Properties(QObject* object)
{
    QString text;
    const QMetaObject* meta = object->metaObject();
    for (int i = 0; i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        if (!property.isReadable() || property.userType() <= 0 || property.userType() > 126)
            continue;
        text += QStringLiteral("    * %1 = ").arg(QString::fromLatin1(property.name()));
        text += PropertyValue(object->property(property.name())) + QLatin1Char('\n');
    }
    return text;
}

QString ThemeValueText(const QVariant& value)
{
    const QString text = value.toString();
    if (!text.isEmpty() || value.userType() == QMetaType::QString)
        return text;
    if (value.userType() == qMetaTypeId<QMargins>()) {
        const QMargins m = value.value<QMargins>();
        return QStringLiteral("%1, %2, %3, %4").arg(m.left()).arg(m.top()).arg(m.right()).arg(m.bottom());
    }
    if (value.canConvert<QSize>()) {
        const QSize s = value.toSize();
        return QStringLiteral("%1 x %2").arg(s.width()).arg(s.height());
    }
    return QStringLiteral("%1 => empty string").arg(QString::fromLatin1(value.typeName()));
}

} // namespace

QString SizePolicyName(int policy)
{
    switch (policy) {
    case QSizePolicy::Fixed: return QStringLiteral("Fixed");
    case QSizePolicy::Minimum: return QStringLiteral("Minimum");
    case QSizePolicy::MinimumExpanding: return QStringLiteral("MinimumExpanding");
    case QSizePolicy::Maximum: return QStringLiteral("Maximum");
    case QSizePolicy::Preferred: return QStringLiteral("Preferred");
    case QSizePolicy::Expanding: return QStringLiteral("Expanding");
    case QSizePolicy::Ignored: return QStringLiteral("Ignored");
    default: return QStringLiteral("Unknown");
    }
}

QString DumpItemsDetailed(const QList<QGraphicsItem*>& items)
{
    QString text = QStringLiteral("\n") + QString(57, QLatin1Char('*')) + QStringLiteral("\n\n");
    int n = 0;
    for (QGraphicsItem* item : items) {
        if (!item)
            continue;
        ++n;
        text += QStringLiteral("%1) ").arg(n, 2, 10, QLatin1Char('0')) + Described(NamesOf(item), item);
        if (QGraphicsItem* parent = item->parentItem())
            text += QStringLiteral("   -> Parent object: ") + Described(NamesOf(parent), parent);
        if (QObject* object = item->toGraphicsObject())
            text += Properties(object);
    }
    return text;
}

QStringList DumpItemsBrief(const QList<QGraphicsItem*>& items)
{
    QStringList texts;
    for (QGraphicsItem* item : items) {
        if (!item)
            continue;
        const ItemNames names = NamesOf(item);
        const ItemNames parent = NamesOf(item->parentItem());
        QString text = QStringLiteral("%1 \"%2\" in %3 \"%4\"")
                           .arg(names.className, names.objectName, parent.className, parent.objectName);
        QObject* object = item->toGraphicsObject();
        if (auto* widget = qobject_cast<QGraphicsVortWidget*>(object)) {
            std::map<QString, QVariant> style;
            Core::Theme::WidgetStyleValues(widget, style);
            for (const auto& value : style)
                text += QStringLiteral("\n    %1 = %2").arg(value.first, ThemeValueText(value.second));
        }
        texts << text;
    }
    return texts;
}
