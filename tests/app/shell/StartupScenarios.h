#pragma once

#include <QStringList>

#include <string>

// Runs the named start-up scenario in this process and answers the application main's exit code.
int RunStartupScenario(const std::string& name, const QStringList& arguments);
