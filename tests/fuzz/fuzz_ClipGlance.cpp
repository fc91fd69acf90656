// Arbitrary bytes as a clip file, read for a glance: the text start or the picture's bytes.
#include <cstdint>
#include <cstdio>
#include <string>
#include <unistd.h>

#include "clipboard/ClipGlance.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::string path = "/tmp/fuzz_ClipGlance_" + std::to_string(::getpid()) + ".zvc";
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (out == nullptr)
        return 0;
    std::fwrite(data, 1, size, out);
    std::fclose(out);
    (void)ReadClipGlance(path, 64, 4096);
    // In steps, as the list's column reads: up to the first line break.
    (void)ReadClipGlance(path, 4096, 4096, [](const std::string& text) { return text.find('\n') != std::string::npos; });
    return 0;
}
