// What a clip holds, read for a glance at it (a list column, a tool tip, a thumbnail): the start
// of its text, or the bytes of its picture. Read straight from the clip file, without the
// clipboard's memory blocks, so that it may run on any thread.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

struct ClipGlanceData {
    bool readable = false;     // the file opened and every record header was sound
    bool hasText = false;
    std::string text;          // UTF-8, up to the first zero, at most the bound asked for
    bool textCut = false;      // the text goes on beyond the bound
    std::string pictureFormat; // "PNG", "image/jpeg", … or "DIB" / "Bitmap"; empty when none
    std::string picture;       // the picture record's bytes; only its start when it is larger than the bound
    bool pictureComplete = false;
};

// Text comes from the exact text form: "Unicode" when present, else "Text" (Windows-1252), else
// "OemText" (code page 850). A clip without text gives its picture: a compressed picture record
// first (PNG, then other image types), then "DIB", then "Bitmap". A damaged file gives nothing.
// With `enough`, the text is read from its start in growing steps until `enough` holds for what
// has been read (then `textCut` is set) or the bound is reached: a glance that shows one line
// does not read the rest of a long text.
using GlanceTextEnough = std::function<bool(const std::string& textSoFar)>;
ClipGlanceData ReadClipGlance(const std::string& clipFile, std::size_t maxTextChars, std::size_t maxPictureBytes,
                              const GlanceTextEnough& enough = {});
