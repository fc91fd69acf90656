#include "clipboard/CFormats.h"

#include <algorithm>

#include "app/modUtil.h"
#include "clipboard/FormatQueryTrace.h"
#include "clipboard/modClipboard.h"
#include "platform/Clipboard.h"
#include "platform/Translate.h"

CFormat* CFormats::Add(std::unique_ptr<CFormat> record, const std::string& key)
{
    if (!record)
        return nullptr;
    records.push_back(std::move(record));
    keys.push_back(key);
    return records.back().get();
}

CFormat* CFormats::Item(std::int32_t index) const
{
    if (index < 1 || index > Count())
        return nullptr;
    return records[static_cast<std::size_t>(index - 1)].get();
}

CFormat* CFormats::Item(const std::string& key) const
{
    if (key.empty())
        return nullptr;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (keys[i] == key)
            return records[i].get();
    }
    return nullptr;
}

bool CFormats::Remove(std::int32_t index)
{
    if (index < 1 || index > Count())
        return false;
    records.erase(records.begin() + (index - 1));
    keys.erase(keys.begin() + (index - 1));
    return true;
}

bool CFormats::Remove(const std::string& key)
{
    if (key.empty())
        return false;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (keys[i] == key)
            return Remove(static_cast<std::int32_t>(i + 1));
    }
    return false;
}

CFormat* CFormats::SearchFormatIdByName(std::uint32_t id) const
{
    std::string name = StripNull(platform::ClipboardFormatName(id));

    if (!name.empty()) {
        TraceFormatQuery(std::to_string(id) + ": " + name);
    } else if (IsStandardFormat(id)) {
        name = GetFormatName(id);
    } else {
        TraceFormatQuery(std::to_string(id) + TrText("CFormats", ": unbekanntes Format-ID"));
        return nullptr;
    }

    for (const auto& record : records) {
        if (record->Name == name) {
            TraceFormatQuery("   " + name + TrText("CFormats", ": Format vorhanden."));
            return record.get();
        }
    }
    TraceFormatQuery("   " + std::to_string(id) + TrText("CFormats", ": Format nicht vorhanden."));
    return nullptr;
}
