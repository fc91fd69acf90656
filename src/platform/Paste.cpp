#include "platform/Paste.h"

#include <algorithm>

namespace platform {

namespace {

PasteBackend* gPasteBackend = nullptr;

std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); });
    return text;
}

} // namespace

void SetPasteBackend(PasteBackend* backend)
{
    gPasteBackend = backend;
}

bool PasteInto(const PasteRequest& request)
{
    return gPasteBackend != nullptr && request.target != 0 && gPasteBackend->paste(request);
}

std::vector<std::string> SplitWindowClasses(const std::string& list)
{
    std::vector<std::string> classes;
    std::size_t start = 0;
    while (start <= list.size()) {
        std::size_t end = list.find(',', start);
        if (end == std::string::npos) end = list.size();
        std::size_t first = start, last = end;
        while (first < last && (list[first] == ' ' || list[first] == '\t')) ++first;
        while (last > first && (list[last - 1] == ' ' || list[last - 1] == '\t')) --last;
        if (last > first) classes.push_back(list.substr(first, last - first));
        start = end + 1;
    }
    return classes;
}

PasteKey PasteKeyFor(const PasteRequest& request, const std::string& instanceName, const std::string& className)
{
    const std::string instance = Lower(instanceName), klass = Lower(className);
    for (const std::string& terminal : request.terminalClasses) {
        const std::string name = Lower(terminal);
        if (!name.empty() && (name == instance || name == klass)) return PasteKey::ShiftInsert;
    }
    return request.key;
}

} // namespace platform
