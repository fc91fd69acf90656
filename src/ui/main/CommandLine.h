// The program's command line for scripts and launchers: a command given there is sent to the
// running program (started in the tray when none runs) and its answer printed; without one the
// program starts as usual.
#pragma once

#include <QStringList>
#include <optional>

// The exit status when the arguments held a command (0: done; 1: a one-line message went to
// stderr); nothing when they start the program itself. `program` is started for a command when
// no program runs.
std::optional<int> RunCommandLine(const QStringList& arguments, const QString& program);

// Whether the arguments hold a command (an option with two dashes other than --tray, or -h),
// decided before any window system is touched.
bool IsCommandLine(int argc, char** argv);
