#pragma once

#include "system/registry/QZComponentBase.h"

#include <QObject>

namespace Core {

// Announces a change of interface language. Receivers are always reached through queued
// connections, so their slots run from the event loop, never inside NotifyLanguageChanged.
class ILanguageChangeSignalEmitter
{
public:
    virtual ~ILanguageChangeSignalEmitter() = default;
    // Connects the language-change signal to `slot` (a SLOT() string) of `receiver`, queued;
    // false, connecting nothing, when either is null.
    virtual bool Connect(QObject* receiver, const char* slot) = 0;
    // Makes every UI string translate afresh, has the settings reload the theme, then signals.
    virtual void NotifyLanguageChanged() = 0;

    bool Subscribe(QObject* receiver, const char* slot) { return Connect(receiver, slot); }
};

} // namespace Core

Q_DECLARE_INTERFACE(Core::ILanguageChangeSignalEmitter, "ILanguageChangeSignalEmitter")

namespace Core {

// The component "LanguageChangeSignalEmitter". GUI thread only; stateless apart from the
// process-wide translation counter.
class LanguageChangeSignalEmitter : public System::QZComponentBase, public ILanguageChangeSignalEmitter
{
    Q_OBJECT
    Q_INTERFACES(Core::ILanguageChangeSignalEmitter)

public:
    LanguageChangeSignalEmitter();

    bool Connect(QObject* receiver, const char* slot) override;
    void NotifyLanguageChanged() override;

    void Initialize() override {}
    void Register() override;
    void UnregisterComponent() override;

signals:
    void SignalLanguageChanged();
};

} // namespace Core
