#pragma once

#include "ui/framework/ClassId.h"
#include "ui/toolkit/buttons/GraphicsButtonPrimitive.h"
#include "ui/toolkit/primitives/GraphicsImagePrimitive.h"

#include <QPointer>

class ActiveObjectButton;
class IGraphicsCornerIcon;

// The picture inside an active-object button's secondary button: its variant is the subtype (or,
// without one, the name of the button's secondary action) joined with "-" to the state word.
class AOBGraphicsImagePrimitive : public GraphicsImagePrimitive
{
    Q_OBJECT

public:
    explicit AOBGraphicsImagePrimitive(ActiveObjectButton* owner);

    QString Subtype() const { return subtype_; }
    void SetSubtype(const QString& subtype);
    QString ImageNameForState() const override;
    // Also fits the secondary button to the new picture.
    void setImageName(const QString& name) override;
    // The parent button's minimum size becomes the picture's size plus the button's margins.
    void FitParentToPicture();

private:
    ActiveObjectButton* owner_;
    QString subtype_;
};

// The small button at the end of an active-object button. It takes presses only while it is
// focusable, that is while its action differs from the whole button's; otherwise presses fall
// through to the button under it.
class SecondaryButton : public GraphicsButtonPrimitive
{
    Q_OBJECT

public:
    SecondaryButton() : GraphicsButtonPrimitive(Qt::Horizontal) {}

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
};

// The button that stands for one active object in lists, search results, callouts and cards: an
// optional favourite icon, the content widget that shows the object (a list panel from the
// factories of widgets for active objects), and a secondary button with a picture; a corner icon
// may float over it. A tap runs the primary action on the object, a tap on the secondary button
// the secondary action. The theme may give other actions and pictures per kind of object through
// dynamic properties named "<property>-<kind>" (for instance "primaryAction-inf:org"), and an
// action property may name a method of the content widget, which is then called queued instead.
// Content and icons are kept while the object's type stays the same and handed back to their
// factories when it changes. GUI thread only.
class ActiveObjectButton : public GraphicsButtonPrimitive, public virtual IGraphicsActiveObject
{
    Q_OBJECT
    Q_PROPERTY(bool favIconEnabled READ favIconEnabled WRITE setFavIconEnabled)
    Q_PROPERTY(ClickAction primaryAction READ primaryAction WRITE setPrimaryAction)
    Q_PROPERTY(ClickAction secondaryAction READ secondaryAction WRITE setSecondaryAction)
    Q_PROPERTY(QString secondaryImageName READ secondaryImageName WRITE setSecondaryImageName)
    Q_PROPERTY(QString secondaryImageSubtype READ secondaryImageSubtype WRITE setSecondaryImageSubtype)
    Q_PROPERTY(QString secondaryBackgroundName READ secondaryBackgroundName WRITE setSecondaryBackgroundName)

public:
    enum ClickAction {
        ClickActionNoAction = 0,
        ClickActionEmitSignal = 1,
        ClickActionActivate = 2,
        ClickActionShowOnMap = 3,
        ClickActionEdit = 4,
        ClickActionDelete = 5
    };
    Q_ENUM(ClickAction)

    ActiveObjectButton(QGraphicsItem* parent, ClickAction primary, ClickAction secondary);
    ~ActiveObjectButton() override;

    virtual QString secondaryImageName() const;
    virtual void setSecondaryImageName(const QString& name);
    virtual QString secondaryImageSubtype() const;
    virtual void setSecondaryImageSubtype(const QString& subtype);
    virtual QString secondaryBackgroundName() const;
    virtual void setSecondaryBackgroundName(const QString& name);
    virtual ClickAction primaryAction() const { return primaryAction_; }
    virtual void setPrimaryAction(ClickAction action);
    virtual ClickAction secondaryAction() const { return secondaryAction_; }
    virtual void setSecondaryAction(ClickAction action);
    virtual void setFavIconEnabled(bool on);
    virtual bool favIconEnabled() const { return favIconEnabled_; }
    // Another widget in the content's place while there is no content; null: an empty one.
    virtual void SetContentPlaceholder(QGraphicsVortWidget* placeholder);

    // The content's object; empty without content.
    System::IActiveObjectPtr GetActiveObject() override;
    void SetActiveObject(const System::IActiveObjectPtr& object) override;
    QGraphicsWidget* GetWidget() override { return this; }

    // The primary action (a tap, or the select key).
    void Click() override;
    virtual void SecondaryClick();
    // The class id under which the content is asked of the factories.
    virtual IGraphicsActiveObject::ClassId ContentClassId() const;
    // Whether the secondary button acts on its own (focusable) or as part of the whole button.
    virtual void UpdateSecondaryButtonFocus();

    // The per-kind value of a property when it is a non-empty text, else the plain property's.
    QString KindProperty(const char* name, System::ActiveObjectType type) const;
    // A decimal number, or the value of a ClickAction key; -1 for anything else.
    int ParseClickAction(const QString& text) const;

    IGraphicsActiveObject* Content() const { return content_; }
    IGraphicsActiveObject* FavIcon() const { return favIcon_; }
    IGraphicsCornerIcon* CornerIcon() const { return cornerIcon_; }
    QGraphicsVortWidget* Placeholder() const { return placeholder_; }
    SecondaryButton* Secondary() const { return secondaryButton_; }
    AOBGraphicsImagePrimitive* SecondaryImage() const { return secondaryImage_; }

    void ApplyTheme() override;
    using QGraphicsVortWidget::ApplyTheme;
    void LanguageChanged() override;

signals:
    void SignalButtonClicked(System::IActiveObjectPtr object);
    void SignalSecondaryButtonClicked(System::IActiveObjectPtr object);

public slots:
    virtual void OnSecondaryClicked();

protected:
    virtual void UpdateFavIcon(const System::IActiveObjectPtr& oldObject, const System::IActiveObjectPtr& newObject);
    virtual void UpdateCornerIcon(const System::IActiveObjectPtr& oldObject, const System::IActiveObjectPtr& newObject);
    virtual IGraphicsActiveObject* CreateFavIcon(const System::IActiveObjectPtr& object);
    virtual IGraphicsCornerIcon* CreateCornerIcon(const System::IActiveObjectPtr& object);
    virtual void ResetActions();
    void resizeEvent(QGraphicsSceneResizeEvent* event) override;

private:
    void UpdateContent(const System::IActiveObjectPtr& oldObject, const System::IActiveObjectPtr& newObject);
    bool SameType(const System::IActiveObjectPtr& oldObject, const System::IActiveObjectPtr& newObject) const;
    void RemoveContent();
    void ApplyKindProperties(System::ActiveObjectType type);
    // The action of a tap from the stored one and the per-kind property `name`: -1 when a method
    // of the content widget named there was called instead.
    int ResolveAction(const char* name, int stored);
    void Perform(int action, const System::IActiveObjectPtr& object, bool secondary);
    void CutActionReceivers();
    void PlaceCornerIcon();
    void UpdateSecondaryVisibility();

    QPointer<QGraphicsVortWidget> placeholder_;
    IGraphicsActiveObject* content_ = nullptr;
    System::ActiveObjectType contentType_ = System::IActiveObject::UnknownType;
    IGraphicsActiveObject* favIcon_ = nullptr;
    IGraphicsCornerIcon* cornerIcon_ = nullptr;
    bool favIconEnabled_ = false;
    ClickAction primaryAction_;
    ClickAction defaultPrimaryAction_;
    ClickAction secondaryAction_;
    ClickAction defaultSecondaryAction_;
    AOBGraphicsImagePrimitive* secondaryImage_ = nullptr;
    SecondaryButton* secondaryButton_ = nullptr;
};
