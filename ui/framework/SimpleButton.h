#pragma once

#include "system/registry/QZComponentBase.h"
#include "system/strings/UIString.h"
#include "ui/framework/FrameContext.h"

#include <QPointer>
#include <QString>
#include <QVariant>

#include <set>
#include <string>

namespace System {

// A button that exists as a component: panels find it by its group names and show it.
class ISimpleButton
{
public:
    virtual ~ISimpleButton() = default;
    virtual UIString GetCaption() = 0;
    // The second caption; the caption when the second one is empty.
    virtual UIString GetAltCaption() = 0;
    // The key panels order buttons by (byte-wise ascending).
    virtual std::string GetOrderKey() = 0;
    virtual QString GetObjectName() = 0;
    // Empty: no image.
    virtual QString GetImageName() = 0;
    // Whether the button is offered at the moment.
    virtual bool IsAvailable() = 0;
    virtual void SetAvailable(bool available) = 0;
    // 1 checkable and on, 2 checkable and off, other values not checkable.
    virtual int GetCheckState() = 0;
    virtual int GetUserValue() = 0;
    // Clicks the button and answers true when `key` is its key code.
    virtual bool TakeKey(int key) = 0;
    virtual void OnClick() = 0;
};

// The ordinary component button: emits SignalOnClick() to its receiver's slot (queued). When
// the receiver is a component, its first click looks it up first so that it is initialised
// before its slot runs. GUI thread only.
class SimpleButton : public QZComponentBase, public ISimpleButton
{
    Q_OBJECT
public:
    // What a button is made from; copied into the button.
    struct Params
    {
        std::string componentName;    // empty: "SimpleButton"; also the object name
        QString imageName;
        std::string orderKey;         // empty: generated, in creation order
        int userValue = 0;
        std::set<std::string> groups; // names the button is published under
        int keyCode = -1;             // key code that clicks it; -1: none
        UIString caption;
        UIString altCaption;
    };

    // `slot` as SLOT() spells it; null or empty: the button only emits its signal.
    SimpleButton(QObject* receiver, const char* slot, const Params& params);

    void Initialize() override {}
    void Register() override;

    UIString GetCaption() override { return params_.caption; }
    virtual void SetCaption(const UIString& caption) { params_.caption = caption; }
    UIString GetAltCaption() override;
    virtual void SetAltCaption(const UIString& caption) { params_.altCaption = caption; }
    std::string GetOrderKey() override { return params_.orderKey; }
    virtual void SetOrderKey(const std::string& key) { params_.orderKey = key; }
    QString GetObjectName() override { return QString::fromStdString(params_.componentName); }
    QString GetImageName() override { return params_.imageName; }
    bool IsAvailable() override { return available_; }
    void SetAvailable(bool available) override { available_ = available; }
    int GetCheckState() override { return 0; }
    bool TakeKey(int key) override;
    int GetUserValue() override { return params_.userValue; }
    virtual void SetUserValue(int value) { params_.userValue = value; }

    const Params& GetParams() const { return params_; }

public slots:
    void OnClick() override;

signals:
    void SignalOnClick();

private:
    Params params_;
    bool available_ = true;
    bool receiverIsComponent_ = false;
    QPointer<QObject> receiver_;
};

// A component button the notification panel lists while it is visible; always published
// under "notifications_panel". GUI thread only.
class NotificationButton : public SimpleButton
{
    Q_OBJECT
public:
    struct Params : SimpleButton::Params
    {
        bool visible = false;
    };

    NotificationButton(QObject* receiver, const char* slot, const Params& params);

    void Register() override;

    bool IsVisible() const { return visible_; }
    // Emits SignalVisibilitychanged() only when the value changes.
    void SetVisible(bool visible);

signals:
    void SignalVisibilitychanged();

private:
    bool visible_;
};

// A component button that shows a frame: a click asks the screen manager to switch to the
// frame with component id targetFrameId; nothing when the frame or the manager is missing.
class ScreenActivatorButton : public SimpleButton
{
    Q_OBJECT
public:
    struct Params : SimpleButton::Params
    {
        int targetFrameId = 0;
        IFrameContextPtr frameContext;
        int animation = 1;
        QVariant parameter;
    };

    explicit ScreenActivatorButton(const Params& params);
    ScreenActivatorButton(const SimpleButton::Params& params, int targetFrameId);

public slots:
    void OnClick() override;

private:
    int targetFrameId_;
    IFrameContextPtr frameContext_;
    int animation_;
    QVariant parameter_;
};

} // namespace System
