// Texts of the plain modules in the user's language. The German source text is the key; the
// desktop half installs the translator once it has chosen the language, and until then (and in
// tests) every text stays German.
#pragma once

#include <string>

// Marks a text for the translation tools where it is kept in a table and translated when shown.
#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(context, text) text
#endif

namespace platform
{

using TextTranslator = std::string (*)(const char* context, const char* text);

void SetTextTranslator(TextTranslator translator); // nullptr: German again

} // namespace platform

// The text (UTF-8) in the chosen language; context names the module that owns it.
std::string TrText(const char* context, const char* text);
