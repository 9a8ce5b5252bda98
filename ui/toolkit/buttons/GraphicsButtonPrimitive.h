#pragma once

#include "ui/toolkit/primitives/GraphicsPanelPrimitive.h"

#include <QMap>

#include <boost/signals2/signal.hpp>

#include <functional>

// The base of every button: a panel of items with a pressed and a checked state. A left press
// inside presses it; a left release presses it no more and, when the press began inside and the
// release is inside, toggles a checkable button and clicks: the click callbacks in the order
// added, then SignalClicked(). Losing the mouse grab releases without a click. Pressed and
// checked states pass on to the items (not to nested buttons); pressed, checked and
// focused-checked backgrounds come from the background manager as "<name>;pressed",
// "<name>;checked" and "<name>;focused-checked", looked up once. GUI thread only.
class GraphicsButtonPrimitive : public GraphicsPanelPrimitive
{
    Q_OBJECT

public:
    // A flag passed on to items like the pressed and checked bits.
    enum { FlagPassedOn = 0x1000 };
    using ClickCallbacks = boost::signals2::signal<void()>;

    explicit GraphicsButtonPrimitive(Qt::Orientation orientation, QGraphicsItem* parent = nullptr,
                                     Qt::WindowFlags flags = {});
    explicit GraphicsButtonPrimitive(QGraphicsItem* parent = nullptr, Qt::WindowFlags flags = {});
    ~GraphicsButtonPrimitive() override;

    virtual bool IsPressed() const { return TestFlag(FlagPressed); }
    virtual bool IsCheckable() const { return checkable_; }
    virtual void SetCheckable(bool checkable) { checkable_ = checkable; }
    virtual bool IsChecked() const { return TestFlag(FlagChecked); }
    virtual bool ExtraFlag() const { return extraFlag_; }
    virtual void SetExtraFlag(bool on) { extraFlag_ = on; }
    // Runs the click callbacks, then emits SignalClicked().
    virtual void Click();
    virtual void EmitPressed() { emit SignalPressed(); }
    virtual void EmitReleased() { emit SignalReleased(); }
    virtual void EmitToggled(bool checked) { emit SignalToggled(checked); }

    // Adds a callback run by every click; disconnecting the handle removes it.
    boost::signals2::connection ConnectClicked(const std::function<void()>& callback);
    // Whether the pressed state changed; emits SignalPressed() or SignalReleased() when it did.
    bool SetPressed(bool pressed);
    void ToggleIfCheckable();

    void SetFlags(int flags) override;
    void SetFlag(int mask, bool on) override;
    QSharedPointer<GraphicsBackground> Background() override;

public slots:
    // Emits SignalToggled(bool) when the state changes.
    virtual void setChecked(bool checked);

signals:
    void SignalClicked();
    void SignalPressed();
    void SignalReleased();
    void SignalToggled(bool checked);

protected:
    // The checked state without the checks of subclasses (radio groups); emits on a change.
    void SetCheckedState(bool checked);
    bool sceneEvent(QEvent* event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;

private:
    QSharedPointer<GraphicsBackground> StateBackground(int key, const QString& suffix);

    bool checkable_ = false;
    bool extraFlag_ = false;
    ClickCallbacks clicked_;
    QMap<int, QSharedPointer<GraphicsBackground>> stateBackgrounds_;
};
