#pragma once

#include "core/common/IDataFile.h"
#include "system/registry/Resolve.h"

#include <QObject>

#include <string>

namespace Cartography {

// Connects the first data-file component's "SignalDataFileAboutToClose()" to the receiver's slot
// "OnDataFileAboutToClose()"; nothing without a data-file component. GUI thread.
inline void ConnectDataFileAboutToClose(QObject* receiver)
{
    const auto files = ResolveList<Core::IDataFile>(std::string(), 1);
    if (files.empty())
        return;
    if (auto* object = dynamic_cast<QObject*>(files.front().get()))
        QObject::connect(object, SIGNAL(SignalDataFileAboutToClose()), receiver, SLOT(OnDataFileAboutToClose()));
}

} // namespace Cartography
