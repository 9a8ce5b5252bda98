#include "ui/toolkit/activeobjects/ActiveObjectButton.h"

#include "core/settings/Theme.h"
#include "system/objects/IEditableActiveObject.h"
#include "system/registry/Resolve.h"
#include "ui/framework/DeferredDeleter.h"
#include "ui/framework/GraphicsListPanel.h"
#include "ui/framework/IScreenManager.h"
#include "ui/framework/ISelector.h"
#include "ui/toolkit/activeobjects/GraphicsActiveObjectFactoryBase.h"
#include "ui/toolkit/activeobjects/GraphicsCornerIconBase.h"
#include "ui/toolkit/primitives/GraphicsFavIconBase.h"

#include <QGraphicsSceneMouseEvent>
#include <QMetaEnum>

namespace {

QGraphicsVortWidget* VortWidgetOf(IGraphicsActiveObject* object)
{
    return object ? qobject_cast<QGraphicsVortWidget*>(object->GetWidget()) : nullptr;
}

QString ActionKey(int action)
{
    switch (action) {
    case ActiveObjectButton::ClickActionActivate:
    case ActiveObjectButton::ClickActionShowOnMap:
    case ActiveObjectButton::ClickActionEdit:
    case ActiveObjectButton::ClickActionDelete:
        return QString::fromLatin1(QMetaEnum::fromType<ActiveObjectButton::ClickAction>().valueToKey(action));
    default:
        return QString();
    }
}

} // namespace

// The secondary picture.

AOBGraphicsImagePrimitive::AOBGraphicsImagePrimitive(ActiveObjectButton* owner) : owner_(owner) {}

void AOBGraphicsImagePrimitive::SetSubtype(const QString& subtype)
{
    subtype_ = subtype;
    update();
}

QString AOBGraphicsImagePrimitive::ImageNameForState() const
{
    const QString prefix = subtype_.isEmpty() ? ActionKey(owner_->secondaryAction()) : subtype_;
    const QString state = GraphicsImagePrimitive::ImageNameForState();
    if (prefix.isEmpty() || state.isEmpty())
        return prefix + state;
    return prefix + QLatin1Char('-') + state;
}

void AOBGraphicsImagePrimitive::setImageName(const QString& name)
{
    GraphicsImagePrimitive::setImageName(name);
    FitParentToPicture();
}

void AOBGraphicsImagePrimitive::FitParentToPicture()
{
    auto* button = qobject_cast<QGraphicsVortWidget*>(parentWidget());
    if (!button)
        return;
    const QMargins m = button->margins();
    button->setMinimumSize(GetImageSize() + QSizeF(m.left() + m.right(), m.top() + m.bottom()));
}

// The secondary button.

void SecondaryButton::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    if (!(flags() & QGraphicsItem::ItemIsFocusable)) {
        event->ignore();
        return;
    }
    GraphicsButtonPrimitive::mousePressEvent(event);
}

void SecondaryButton::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    if (!(flags() & QGraphicsItem::ItemIsFocusable)) {
        event->ignore();
        return;
    }
    GraphicsButtonPrimitive::mouseReleaseEvent(event);
}

// The button.

ActiveObjectButton::ActiveObjectButton(QGraphicsItem* parent, ClickAction primary, ClickAction secondary)
    : GraphicsButtonPrimitive(Qt::Horizontal, parent),
      primaryAction_(primary),
      defaultPrimaryAction_(primary),
      secondaryAction_(secondary),
      defaultSecondaryAction_(secondary)
{
    SetContentPlaceholder(new GraphicsPlaceHolderPrimitive);
    secondaryButton_ = new SecondaryButton;
    secondaryImage_ = new AOBGraphicsImagePrimitive(this);
    secondaryButton_->AddItem(secondaryImage_, StretchExpanding);
    SetObjectNameAndApplyTheme(secondaryButton_, QStringLiteral("ActiveObjectButton_SecondaryButton"));
    connect(secondaryButton_, &GraphicsButtonPrimitive::SignalClicked, this, &ActiveObjectButton::OnSecondaryClicked);
    AddItem(secondaryButton_, StretchMinimal);
    UpdateSecondaryVisibility();
    UpdateSecondaryButtonFocus();
    Core::Theme::ApplyWidgetStyle(this, false);
}

ActiveObjectButton::~ActiveObjectButton()
{
    if (placeholder_ && IndexOf(placeholder_) < 0)
        System::DisposeGraphicsItem(placeholder_);
    if (content_ && IndexOf(VortWidgetOf(content_)) < 0)
        content_->DeferredDelete(false);
    if (cornerIcon_) {
        if (QGraphicsWidget* widget = cornerIcon_->GetWidget())
            widget->setParentItem(nullptr);
        cornerIcon_->DeferredDelete(false);
    }
}

QString ActiveObjectButton::secondaryImageName() const
{
    return secondaryImage_->imageName();
}

void ActiveObjectButton::setSecondaryImageName(const QString& name)
{
    secondaryImage_->setImageName(name);
    UpdateSecondaryVisibility();
}

QString ActiveObjectButton::secondaryImageSubtype() const
{
    return secondaryImage_->Subtype();
}

void ActiveObjectButton::setSecondaryImageSubtype(const QString& subtype)
{
    secondaryImage_->SetSubtype(subtype);
    secondaryImage_->FitParentToPicture();
}

QString ActiveObjectButton::secondaryBackgroundName() const
{
    return secondaryButton_->backgroundName();
}

void ActiveObjectButton::setSecondaryBackgroundName(const QString& name)
{
    secondaryButton_->setBackgroundName(name);
}

void ActiveObjectButton::setPrimaryAction(ClickAction action)
{
    if (primaryAction_ == ClickActionEmitSignal)
        CutActionReceivers();
    primaryAction_ = action;
    UpdateSecondaryButtonFocus();
}

void ActiveObjectButton::setSecondaryAction(ClickAction action)
{
    secondaryButton_->setVisible(action != ClickActionNoAction && !secondaryImageName().isEmpty());
    if (action == secondaryAction_)
        return;
    secondaryAction_ = action;
    secondaryImage_->update();
    secondaryImage_->FitParentToPicture();
    UpdateSecondaryButtonFocus();
    update();
}

void ActiveObjectButton::UpdateSecondaryVisibility()
{
    secondaryButton_->setVisible(secondaryAction_ != ClickActionNoAction && !secondaryImageName().isEmpty());
}

void ActiveObjectButton::setFavIconEnabled(bool on)
{
    if (on == favIconEnabled_)
        return;
    favIconEnabled_ = on;
    if (on) {
        const System::IActiveObjectPtr current = GetActiveObject();
        UpdateFavIcon(current, current);
    } else if (favIcon_) {
        IGraphicsActiveObject* icon = favIcon_;
        favIcon_ = nullptr;
        if (!RemoveItem(VortWidgetOf(icon)))
            icon->DeferredDelete(false);
    }
    UpdateLayout();
}

void ActiveObjectButton::SetContentPlaceholder(QGraphicsVortWidget* placeholder)
{
    if (!placeholder)
        placeholder = new GraphicsPlaceHolderPrimitive;
    QGraphicsVortWidget* old = placeholder_;
    placeholder_ = placeholder;
    const int index = old ? IndexOf(old) : -1;
    if (index >= 0) {
        ReplaceItemAt(index, placeholder, StretchExpanding);
        return;
    }
    if (old && old != placeholder)
        System::DisposeGraphicsItem(old);
    if (!content_)
        InsertItem(secondaryButton_ ? IndexOf(secondaryButton_) : -1, placeholder, StretchExpanding);
}

System::IActiveObjectPtr ActiveObjectButton::GetActiveObject()
{
    return content_ ? content_->GetActiveObject() : System::IActiveObjectPtr();
}

void ActiveObjectButton::SetActiveObject(const System::IActiveObjectPtr& object)
{
    ResetActions();
    const System::IActiveObjectPtr old = GetActiveObject();
    if (old == object)
        return;
    UpdateFavIcon(old, object);
    UpdateCornerIcon(old, object);
    UpdateContent(old, object);
    UpdateLayout();
}

void ActiveObjectButton::ResetActions()
{
    if (primaryAction_ == ClickActionEmitSignal)
        CutActionReceivers();
    primaryAction_ = defaultPrimaryAction_;
    setSecondaryAction(defaultSecondaryAction_);
    Core::Theme::ApplyWidgetStyle(this, false);
}

void ActiveObjectButton::CutActionReceivers()
{
    // Only the receivers of the object signals: the list holding the button listens to its other
    // signals and must keep doing so.
    disconnect(this, &ActiveObjectButton::SignalButtonClicked, nullptr, nullptr);
    disconnect(this, &ActiveObjectButton::SignalSecondaryButtonClicked, nullptr, nullptr);
}

bool ActiveObjectButton::SameType(const System::IActiveObjectPtr& oldObject,
                                  const System::IActiveObjectPtr& newObject) const
{
    return (oldObject ? oldObject->GetType() : contentType_) == newObject->GetType();
}

void ActiveObjectButton::RemoveContent()
{
    IGraphicsActiveObject* content = content_;
    content_ = nullptr;
    const int index = IndexOf(VortWidgetOf(content));
    if (index < 0) {
        content->DeferredDelete(false);
        return;
    }
    if (!placeholder_)
        placeholder_ = new GraphicsPlaceHolderPrimitive;
    ReplaceItemAt(index, placeholder_, StretchPreferred);
}

void ActiveObjectButton::UpdateContent(const System::IActiveObjectPtr& oldObject,
                                       const System::IActiveObjectPtr& newObject)
{
    if (content_ && newObject && !SameType(oldObject, newObject))
        RemoveContent();
    if (content_) {
        content_->SetActiveObject(newObject);
        if (newObject)
            ApplyKindProperties(newObject->GetTargetType());
        UpdateSecondaryButtonFocus();
        return;
    }
    IGraphicsActiveObject* made =
        newObject ? GraphicsActiveObjectFactoryBase::CreateWidget(ContentClassId(), newObject, false) : nullptr;
    QGraphicsVortWidget* widget = VortWidgetOf(made);
    if (made && !widget) {
        // The panel holds only toolkit widgets.
        made->DeferredDelete(false);
        made = nullptr;
    }
    const int index = placeholder_ ? IndexOf(placeholder_) : -1;
    if (made) {
        content_ = made;
        contentType_ = newObject->GetType();
        if (index < 0)
            AddItem(widget, StretchExpanding);
        else
            ReplaceItem(placeholder_, widget, StretchExpanding);
        QGraphicsVortWidget::ApplyTheme(widget);
        ApplyKindProperties(newObject->GetTargetType());
    } else if (placeholder_ && index < 0) {
        AddItem(placeholder_, StretchExpanding);
    }
    UpdateSecondaryButtonFocus();
}

void ActiveObjectButton::ApplyKindProperties(System::ActiveObjectType type)
{
    const QString name = KindProperty("secondaryImageName", type);
    const QString subtype = KindProperty("secondaryImageSubtype", type);
    const QString action = KindProperty("secondaryAction", type);
    const int parsed = action.isEmpty() ? -1 : ParseClickAction(action);
    if (parsed >= 0)
        secondaryAction_ = static_cast<ClickAction>(parsed);
    if (!name.isEmpty())
        setSecondaryImageName(name);
    if (!subtype.isEmpty())
        setSecondaryImageSubtype(subtype);
}

QString ActiveObjectButton::KindProperty(const char* name, System::ActiveObjectType type) const
{
    const std::string kind = System::GetActiveObjectClassName(type);
    if (!kind.empty()) {
        const QString perKind = property((std::string(name) + "-" + kind).c_str()).toString();
        if (!perKind.isEmpty())
            return perKind;
    }
    const int index = metaObject()->indexOfProperty(name);
    if (index >= 0 && metaObject()->property(index).isEnumType())
        return QString::number(metaObject()->property(index).read(this).toInt());
    return property(name).toString();
}

int ActiveObjectButton::ParseClickAction(const QString& text) const
{
    bool ok = false;
    const int number = text.toInt(&ok);
    if (ok)
        return number;
    const QMetaEnum actions = QMetaEnum::fromType<ClickAction>();
    const int value = actions.keyToValue(text.toLatin1().constData(), &ok);
    return ok ? value : -1;
}

int ActiveObjectButton::ResolveAction(const char* name, int stored)
{
    const System::IActiveObjectPtr object = content_ ? content_->GetActiveObject() : System::IActiveObjectPtr();
    QGraphicsWidget* widget = content_ ? content_->GetWidget() : nullptr;
    if (!object || !widget)
        return stored;
    const QString text = KindProperty(name, object->GetTargetType());
    const int action = ParseClickAction(text);
    if (action >= 0)
        return action;
    if (!text.isEmpty() && QMetaObject::invokeMethod(widget, text.toLatin1().constData(), Qt::QueuedConnection))
        return -1;
    return stored;
}

void ActiveObjectButton::Click()
{
    const int action = ResolveAction("primaryAction", primaryAction_);
    if (action < 0)
        return;
    GraphicsButtonPrimitive::Click();
    if (action == ClickActionNoAction)
        return;
    const System::IActiveObjectPtr object = GetActiveObject();
    if (object) {
        if (const auto manager = Resolve<System::IScreenManager>()) {
            const auto selector = manager->GetSelector();
            if (selector && selector->Select(object))
                return;
        }
    }
    Perform(action, object, false);
}

void ActiveObjectButton::OnSecondaryClicked()
{
    SecondaryClick();
}

void ActiveObjectButton::SecondaryClick()
{
    const int action = ResolveAction("secondaryAction", secondaryAction_);
    if (action <= ClickActionNoAction)
        return;
    Perform(action, GetActiveObject(), true);
}

void ActiveObjectButton::Perform(int action, const System::IActiveObjectPtr& object, bool secondary)
{
    if (action == ClickActionEmitSignal) {
        if (secondary)
            emit SignalSecondaryButtonClicked(object);
        else
            emit SignalButtonClicked(object);
        return;
    }
    if (!object)
        return;
    auto* editable = dynamic_cast<System::IEditableActiveObject*>(object.get());
    switch (action) {
    case ClickActionActivate:
        object->Open();
        break;
    case ClickActionShowOnMap:
        object->ShowOnMap();
        break;
    case ClickActionEdit:
        if (editable)
            editable->Edit();
        break;
    case ClickActionDelete:
        if (editable)
            editable->Delete();
        break;
    default:
        break;
    }
}

IGraphicsActiveObject::ClassId ActiveObjectButton::ContentClassId() const
{
    return &ClassIdOf<IGraphicsListPanel>();
}

void ActiveObjectButton::UpdateSecondaryButtonFocus()
{
    int primary = primaryAction_;
    int secondary = secondaryAction_;
    QString primaryText, secondaryText;
    const System::IActiveObjectPtr object = content_ ? content_->GetActiveObject() : System::IActiveObjectPtr();
    if (object && content_->GetWidget()) {
        const System::ActiveObjectType type = object->GetTargetType();
        primaryText = KindProperty("primaryAction", type);
        if (const int parsed = ParseClickAction(primaryText); parsed >= 0) {
            primary = parsed;
            primaryText.clear();
        }
        secondaryText = KindProperty("secondaryAction", type);
        if (const int parsed = ParseClickAction(secondaryText); parsed >= 0) {
            secondary = parsed;
            secondaryText.clear();
        }
    }
    const bool own = (primaryText.isEmpty() && secondaryText.isEmpty()) ? secondary != primary
                                                                        : primaryText != secondaryText;
    secondaryButton_->setFlag(QGraphicsItem::ItemIsFocusable, own);
}

void ActiveObjectButton::UpdateFavIcon(const System::IActiveObjectPtr& oldObject,
                                       const System::IActiveObjectPtr& newObject)
{
    if (!favIconEnabled_)
        return;
    if (!favIcon_) {
        favIcon_ = CreateFavIcon(newObject);
        if (favIcon_)
            InsertItem(0, VortWidgetOf(favIcon_), StretchMinimal);
        return;
    }
    if (!newObject || SameType(oldObject, newObject)) {
        favIcon_->SetActiveObject(newObject);
        return;
    }
    IGraphicsActiveObject* old = favIcon_;
    favIcon_ = CreateFavIcon(newObject);
    if (IndexOf(VortWidgetOf(old)) < 0) {
        // Taken out of the panel behind the button's back: nothing to stand in for.
        old->DeferredDelete(false);
        if (favIcon_)
            InsertItem(0, VortWidgetOf(favIcon_), StretchMinimal);
        return;
    }
    QGraphicsVortWidget* replacement = favIcon_ ? VortWidgetOf(favIcon_) : new GraphicsPlaceHolderPrimitive;
    ReplaceItem(VortWidgetOf(old), replacement, StretchMinimal);
    old->DeferredDelete(false);
}

void ActiveObjectButton::UpdateCornerIcon(const System::IActiveObjectPtr& oldObject,
                                          const System::IActiveObjectPtr& newObject)
{
    if (!newObject)
        return;
    const bool sameType = oldObject && oldObject->GetType() == newObject->GetType();
    if (sameType && oldObject->GetId() == newObject->GetId())
        return;
    if (!sameType) {
        if (cornerIcon_) {
            if (QGraphicsWidget* widget = cornerIcon_->GetWidget())
                widget->setParentItem(nullptr);
            cornerIcon_->DeferredDelete(false);
        }
        cornerIcon_ = CreateCornerIcon(newObject);
    }
    if (!cornerIcon_)
        return;
    if (QGraphicsWidget* widget = cornerIcon_->GetWidget())
        widget->setParentItem(this);
    cornerIcon_->SetActiveObject(newObject);
    PlaceCornerIcon();
}

void ActiveObjectButton::PlaceCornerIcon()
{
    if (!cornerIcon_)
        return;
    if (QGraphicsWidget* widget = cornerIcon_->GetWidget())
        widget->setGeometry(QRectF(cornerIcon_->GetOffset(), cornerIcon_->GetSize()));
}

IGraphicsActiveObject* ActiveObjectButton::CreateFavIcon(const System::IActiveObjectPtr& object)
{
    if (!object)
        return nullptr;
    IGraphicsActiveObject* made =
        GraphicsActiveObjectFactoryBase::CreateWidget(&ClassIdOf<IGraphicsFavIcon>(), object, false);
    if (made && (!dynamic_cast<IGraphicsFavIcon*>(made) || !VortWidgetOf(made))) {
        made->DeferredDelete(false);
        return nullptr;
    }
    return made;
}

IGraphicsCornerIcon* ActiveObjectButton::CreateCornerIcon(const System::IActiveObjectPtr& object)
{
    if (!object)
        return nullptr;
    IGraphicsActiveObject* made =
        GraphicsActiveObjectFactoryBase::CreateWidget(&ClassIdOf<IGraphicsCornerIcon>(), object, false);
    auto* icon = dynamic_cast<IGraphicsCornerIcon*>(made);
    if (made && !icon)
        made->DeferredDelete(false);
    return icon;
}

void ActiveObjectButton::ApplyTheme()
{
    GraphicsButtonPrimitive::ApplyTheme();
    if (content_) {
        QGraphicsVortWidget::ApplyTheme(content_->GetWidget());
        UpdateSecondaryButtonFocus();
    }
}

void ActiveObjectButton::LanguageChanged()
{
    ApplyTheme();
}

void ActiveObjectButton::resizeEvent(QGraphicsSceneResizeEvent* event)
{
    GraphicsButtonPrimitive::resizeEvent(event);
    PlaceCornerIcon();
}
