#include "clipboard/modFormatDesc.h"

#include <algorithm>

#include "platform/Translate.h"

std::vector<FormatDesc> gFormatDescs{{"<unbekannt>", "Clip", "<unbekannt>"}};
std::int16_t gFormatDescCount = 0;

void InitFormatDescs()
{
    gFormatDescs.assign({{"<unbekannt>", "Clip", "<unbekannt>"}});
    gFormatDescCount = 0;
}

void LoadFormatDescs()
{
    gFormatDescs = {
        {"<unbekannt>", "Help", TrText("modFormatDesc", "<unbekannt>")},
        {"Bitmap", "Paint", TrText("modFormatDesc", "Bitmap-Datei")},
        {"DIB", "Paint", TrText("modFormatDesc", "Geräteunabhängige Bitmap")},
        {"Text", "Text", TrText("modFormatDesc", "Text ohne Formate")},
        {"Unicode", "Text", TrText("modFormatDesc", "Text in Unicode")},
        {"OemText", "Text", "OemText"},
        {"Metafile", "Paint", "MetaFile"},
        {"Ole Private Data", "OLE", "Ole Private Data"},
        {"Object Descriptor", "OLE", "Object Descriptor"},
        {"DataObject", "OLE", "DataObject"},
        {"Embed Source", "OLE", "Embed Source"},
        {"OwnerLink", "OLE", "OwnerLink"},
        {"ObjectLink", "OLE", "ObjectLink"},
        {"Link Source", "OLE", "Link Source"},
        {"Link Source Descriptor", "OLE", "Link Source Descriptor"},
        {"Native", "OLE", "Native"},
        {"Rich Text Format", "Text", "Rich Text Format"},
    };
    gFormatDescCount = 16;
}

std::int16_t FindFormatDesc(const std::string& name)
{
    const int last = std::min<int>(gFormatDescCount, static_cast<int>(gFormatDescs.size()) - 1);
    for (int i = 1; i <= last; ++i) {
        if (gFormatDescs[static_cast<std::size_t>(i)].Name == name)
            return static_cast<std::int16_t>(i);
    }
    return 0;
}
