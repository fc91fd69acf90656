// Whether the program has a display to run on, asked before QApplication exists: without one Qt
// would end the process with an abort and an English message.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/modMain.h"

using DisplayProbe = std::function<bool(const std::string& display)>;

// The one German line to print when the program cannot reach an X display; empty when it can or
// when Qt is told to use a platform of its own (offscreen, minimal, wayland, …). arguments are the
// command-line arguments after the program name (Qt's -platform and -display are honoured).
std::string MissingDisplayMessage(const std::vector<std::string>& arguments, const EnvironmentLookup& environment,
                                  const DisplayProbe& canConnect);

// The real environment and a real connection attempt to the X server.
std::string MissingDisplayMessage(int argc, char** argv);
