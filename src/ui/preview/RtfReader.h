// A small reader of rich text (RTF) for the clip preview: paragraphs and line breaks, tabs,
// bold/italic/underline/strike-out, super- and subscript, hidden text, font sizes, fonts from the
// font table, text and background colours from the colour table, paragraph alignment and indents,
// 8-bit characters in the document's or the font's code page and Unicode characters. Pictures,
// objects, style sheets, document information, headers, footers and every "\*" destination are
// skipped. Data that is not RTF at all is shown as Windows-1252 plain text.
//
// The input comes from clip files of any origin: the reader never reads past its input, bounds
// group nesting and numbers, and always terminates.
#pragma once

#include <memory>
#include <string>

class QString;
class QTextDocument;

// A new document holding the rich text.
std::unique_ptr<QTextDocument> RtfToDocument(const std::string& rtfBytes);
// Replaces the content of `document` with the rich text (e.g. the document of a QTextEdit).
void RtfToDocument(const std::string& rtfBytes, QTextDocument& document);
// The rich text as HTML, for QTextEdit::setHtml.
QString RtfToHtml(const std::string& rtfBytes);
