// The log of format requests of delayed rendering (the window "Reihenfolge der Formatabfragen").
// The window lives in the user interface; the format lookup writes to it through this seam.
#pragma once

#include <functional>
#include <string>

class FormatQueryTrace {
public:
    virtual ~FormatQueryTrace() = default;
    virtual void ClearList() = 0;
    virtual void AddItem(const std::string& line) = 0;
};

// The open log window, or nullptr. The window registers itself when it loads and unregisters
// (nullptr) when it unloads.
FormatQueryTrace* GetFormatQueryTrace();
void SetFormatQueryTrace(FormatQueryTrace* trace);

// Creates the log window when a line is to be written and none exists; the window is expected
// to register itself (or the factory's result is registered).
void SetFormatQueryTraceFactory(std::function<FormatQueryTrace*()> factory);

// Appends a line when gTraceFormatQueries is set, creating the window first if needed.
void TraceFormatQuery(const std::string& line);
