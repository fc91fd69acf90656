#include "platform/Translate.h"

namespace
{
platform::TextTranslator gTranslator = nullptr;
}

namespace platform
{

void SetTextTranslator(TextTranslator translator)
{
    gTranslator = translator;
}

} // namespace platform

std::string TrText(const char* context, const char* text)
{
    return gTranslator ? gTranslator(context, text) : std::string(text);
}
