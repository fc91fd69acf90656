// Arbitrary bytes as a clip file: the first byte is the record count, the rest is the file.
// Every record found is loaded and, where it is no metafile picture, read as text.
#include <cstdint>
#include <cstdio>
#include <string>
#include <unistd.h>

#include "app/modFileIO.h"
#include "clipboard/CClipBoard.h"
#include "clipboard/CFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    static const std::string path = "/tmp/fuzz_ClipFile_" + std::to_string(::getpid()) + ".zvc";
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (out == nullptr)
        return 0;
    std::fwrite(data + 1, 1, size - 1, out);
    std::fclose(out);

    FILEHANDLE file = OpenClipFile(path, false, true);
    if (file == 0)
        return 0;
    CClipBoard clipboard;
    if (auto formats = clipboard.LoadFormatsByHandle(file, static_cast<std::int16_t>(data[0]))) {
        for (auto& record : *formats) {
            if (record.LoadDataFromFile(file, false) && record.ID != 3)
                (void)record.ConvertHandleToString(0);
            record.ReleaseGlobalData();
        }
    }
    CloseClipFile(file);
    return 0;
}
