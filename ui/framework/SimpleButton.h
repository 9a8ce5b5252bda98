#pragma once

#include "system/registry/QZComponentBase.h"
#include "system/strings/UIString.h"

#include <QPointer>
#include <QString>

#include <set>
#include <string>

namespace System {

// A button that exists as a component: panels find it by its group names and show it.
class ISimpleButton
{
public:
    virtual ~ISimpleButton() = default;
    virtual UIString GetCaption() const = 0;
    // The second caption; the caption when the second one is empty.
    virtual UIString GetAltCaption() const = 0;
    // Key that orders buttons (byte-wise ascending).
    virtual std::string SortKey() const = 0;
    virtual QString GetObjectName() const = 0;
    virtual QString GetImageName() const = 0;
    // Whether the button is offered at the moment.
    virtual bool IsShown() const = 0;
    virtual void SetShown(bool shown) = 0;
    virtual int GetUserValue() const = 0;
    // Clicks the button and answers true when `key` is its key code.
    virtual bool TakeKey(int key) = 0;
    virtual void OnClick() = 0;
};

// What a component button is made from.
struct SimpleButtonDescription
{
    std::string componentName;    // empty: "SimpleButton"; also the object name
    QString imageName;
    std::string sortKey;          // empty: generated, in creation order
    int userValue = 0;
    std::set<std::string> groups; // names the button is published under
    int code = -1;                // key code that clicks it; -1: none
    UIString caption;
    UIString secondCaption;
};

// The ordinary component button: emits SignalOnClick() to its receiver's slot (queued).
// When the receiver is a component, its first click looks it up first so that it is
// initialised before its slot runs. GUI thread only.
class SimpleButton : public QZComponentBase, public ISimpleButton
{
    Q_OBJECT
public:
    using Params = SimpleButtonDescription;

    // `slot` as SLOT() spells it; null or empty: the button only emits its signal.
    SimpleButton(QObject* receiver, const char* slot, const SimpleButtonDescription& description);

    void Initialize() override {}
    void Register() override;

    UIString GetCaption() const override { return params_.caption; }
    void SetCaption(const UIString& caption) { params_.caption = caption; }
    UIString GetAltCaption() const override;
    void SetAltCaption(const UIString& caption) { params_.secondCaption = caption; }
    std::string SortKey() const override { return params_.sortKey; }
    void SetSortKey(const std::string& key) { params_.sortKey = key; }
    QString GetObjectName() const override { return QString::fromStdString(params_.componentName); }
    QString GetImageName() const override { return params_.imageName; }
    bool IsShown() const override { return shown_; }
    void SetShown(bool shown) override { shown_ = shown; }
    int GetUserValue() const override { return params_.userValue; }
    void SetUserValue(int value) { params_.userValue = value; }
    bool TakeKey(int key) override;

    const SimpleButtonDescription& Description() const { return params_; }

public slots:
    void OnClick() override;

signals:
    void SignalOnClick();

private:
    SimpleButtonDescription params_;
    bool shown_ = true;
    bool receiver_is_component_ = false;
    QPointer<QObject> receiver_;
};

// What a notification button is made from: a button description and its first visibility.
struct NotificationButtonDescription : SimpleButtonDescription
{
    bool visible = false;
};

// A component button the notification panel lists while it is visible; always published
// under "notifications_panel". GUI thread only.
class NotificationButton : public SimpleButton
{
    Q_OBJECT
public:
    using Params = NotificationButtonDescription;

    NotificationButton(QObject* receiver, const char* slot, const NotificationButtonDescription& description);

    void Register() override;

    bool IsVisible() const { return visible_; }
    // Emits SignalVisibilitychanged() only when the value changes.
    void SetVisible(bool visible);

signals:
    void SignalVisibilitychanged();

private:
    bool visible_;
};

} // namespace System
