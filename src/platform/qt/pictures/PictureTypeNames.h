// The names under which the desktop offers one picture format. gdk-pixbuf (GTK programs, GIMP)
// lists a bitmap file as image/bmp, image/x-bmp and image/x-MS-bmp and an icon under eight names,
// and encodes the picture anew for each of them. A capture keeps the picture under one of them;
// a restored clip serves the others from it.
#pragma once

#include <string_view>
#include <vector>

namespace platform
{

// The other names of mimeType's picture format (exact names); none for a type of one name.
std::vector<std::string_view> PictureTypeAliases(std::string_view mimeType);

// Whether mimeType names a bitmap file (BITMAPFILEHEADER and a DIB).
bool IsBitmapFileType(std::string_view mimeType);

} // namespace platform
