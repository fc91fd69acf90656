// The RTF preview reader on arbitrary bytes.
#include <cstddef>
#include <cstdint>
#include <string>

#include <QTextDocument>

#include "ui/preview/RtfReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto document = RtfToDocument(std::string(reinterpret_cast<const char*>(data), size));
    (void)document->characterCount();
    return 0;
}
