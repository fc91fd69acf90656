#include "clipboard/CClipBoard.h"

#include "platform/Clipboard.h"
#include "platform/Desktop.h"
#include "platform/Translate.h"

std::unique_ptr<CClipBoard> gClipBoard;

std::shared_ptr<CFormats> CClipBoard::GetClipboardFormats()
{
    formats = std::make_shared<CFormats>();
    for (platform::UINT id = platform::EnumClipboardFormats(0); id != 0; id = platform::EnumClipboardFormats(id)) {
        auto record = std::make_unique<CFormat>();
        record->Get_ID_Name(id);
        formats->Add(std::move(record));
    }
    return formats;
}

std::shared_ptr<CFormats> CClipBoard::LoadFormatsByHandle(platform::FILEHANDLE file, std::int16_t count)
{
    if (file < 1)
        return nullptr;
    auto result = std::make_shared<CFormats>();
    for (int i = 1; i <= count; ++i) {
        auto record = std::make_unique<CFormat>();
        if (record->LoadFromFile(file))
            result->Add(std::move(record));
        else
            platform::MessageBox(TrText("CClipBoard", "LoadFormatsByHandle: Schwerer Fehler beim Lesen der Formate aus der Datei"));
    }
    formats = result;
    return result;
}
