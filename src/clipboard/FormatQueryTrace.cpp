#include "clipboard/FormatQueryTrace.h"

#include <utility>

#include "app/modMain.h"

namespace {

FormatQueryTrace* currentTrace = nullptr;
std::function<FormatQueryTrace*()> traceFactory;

} // namespace

FormatQueryTrace* GetFormatQueryTrace()
{
    return currentTrace;
}

void SetFormatQueryTrace(FormatQueryTrace* trace)
{
    currentTrace = trace;
}

void SetFormatQueryTraceFactory(std::function<FormatQueryTrace*()> factory)
{
    traceFactory = std::move(factory);
}

void TraceFormatQuery(const std::string& line)
{
    if (!gTraceFormatQueries)
        return;
    if (currentTrace == nullptr && traceFactory) {
        FormatQueryTrace* created = traceFactory();
        if (currentTrace == nullptr)
            currentTrace = created;
    }
    if (currentTrace != nullptr)
        currentTrace->AddItem(line);
}
