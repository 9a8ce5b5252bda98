#pragma once

#include "app/screens/ComplexGroupFrame.h"
#include "system/objects/ASyncComplexGroupList.h"
#include "system/objects/ASyncHolder.h"
#include "ui/framework/WidgetFactory.h"
#include "ui/toolkit/lists/GraphicsListPagedWidget.h"

#include <QByteArray>

// The complex group's paged list of objects. A group is known by a digest of its text and its
// objects' class and object ids: the same group again keeps the list as it is. Load requests
// count only while the frame is shown. GUI thread only.
class ComplexGroupWidget : public GraphicsObjectListPagedWidget,
                           public WidgetFactoryItem<IComplexGroupWidget, ComplexGroupWidget, ComplexGroupFrame>,
                           public IComplexGroupWidget
{
    Q_OBJECT
public:
    explicit ComplexGroupWidget(ComplexGroupFrame* frame);

    QGraphicsWidget* GetGraphicsWidget() override { return this; }
    void SetData(const QString& text, const QList<System::IActiveObjectPtr>& objects) override;
    void ContinueLoading() override;
    void SetYellowClickValue(int value) override { yellowClickValue_ = value; }

    // The list's identity: hexadecimal MD4 over the text in UTF-8, then each object's class id
    // and object id as 4-byte little-endian integers.
    static QString ListKey(const QString& text, const QList<System::IActiveObjectPtr>& objects);
    QString CurrentKey() const { return listKey_; }
    int YellowClickValue() const { return yellowClickValue_; }
    ASyncComplexGroupList<ComplexGroupWidget>* Loader() const { return holder_.get(); }

private:
    ComplexGroupFrame* frame_;
    System::ASyncHolder<ASyncComplexGroupList<ComplexGroupWidget>> holder_;
    QString listKey_;
    int yellowClickValue_ = 0;
};
