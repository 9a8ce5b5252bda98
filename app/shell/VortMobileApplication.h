#pragma once

#include <QApplication>

// The process's application object. Its event notification logs an exception that escapes an
// event handler (with the receiver and the event type), dumps the receiver and rethrows, so the
// event loop ends and the application main ends the process with -1.
class VortMobileApplication : public QApplication
{
    Q_OBJECT
public:
    // argc must outlive the object (Qt keeps a reference).
    VortMobileApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};
