#include "app/screens/ComplexGroupWidget.h"

#include "core/settings/Theme.h"
#include "system/objects/ASyncId.h"

#include <QCryptographicHash>
#include <QtEndian>

QZ_WIDGET_FACTORY_ITEM(IComplexGroupWidget, ComplexGroupWidget, ComplexGroupFrame);

namespace {

void AppendInt32(QByteArray& bytes, std::int32_t value)
{
    char raw[4];
    qToLittleEndian<qint32>(value, raw);
    bytes.append(raw, 4);
}

} // namespace

ComplexGroupWidget::ComplexGroupWidget(ComplexGroupFrame* frame)
    : GraphicsObjectListPagedWidget(nullptr)
    , frame_(frame)
    , holder_(this)
{
    SetLoader(holder_.get());
    Core::Theme::ApplyWidgetStyle(this, false);
}

QString ComplexGroupWidget::ListKey(const QString& text, const QList<System::IActiveObjectPtr>& objects)
{
    QByteArray bytes = text.toUtf8();
    for (const System::IActiveObjectPtr& object : objects) {
        AppendInt32(bytes, object ? object->GetType() : 0);
        AppendInt32(bytes, object ? object->GetId() : 0);
    }
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md4).toHex());
}

void ComplexGroupWidget::SetData(const QString& text, const QList<System::IActiveObjectPtr>& objects)
{
    const QString key = ListKey(text, objects);
    if (key == listKey_)
        return;
    listKey_ = key;
    holder_->Reset();
    QList<System::ASyncId> items;
    for (const System::IActiveObjectPtr& object : objects)
        items << System::ASyncId(object ? object->GetType() : 0, object ? object->GetId() : 0,
                                 boost::any(object));
    items << System::ASyncId::EOL;
    holder_->Enqueue(items, true);
}

void ComplexGroupWidget::ContinueLoading()
{
    if (frame_ && frame_->GetState() == System::IScreenFrame::Shown)
        PostLoadRequest();
}
