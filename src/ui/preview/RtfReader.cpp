#include "ui/preview/RtfReader.h"

#include <QColor>
#include <QStringDecoder>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/TextCodec.h"

namespace
{

// Deeper nesting than this is damaged input; the groups are still counted so that braces pair.
constexpr std::size_t kMaxGroupDepth = 256;
// Control words have at most 32 letters; longer runs are read to their end but not recognised.
constexpr std::size_t kMaxWordLength = 32;
constexpr int kDefaultFontSize = 24; // half points
constexpr int kDocumentCodePage = -1;

enum class Dest { Text, FontTable, ColorTable, Skip };

struct State {
    Dest dest = Dest::Text;
    // Character formatting.
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    bool hidden = false;
    int vertical = 0; // 1 superscript, -1 subscript
    int fontSize = kDefaultFontSize;
    int font = -1;       // -1: the default font (\deff)
    int foreground = -1; // colour table index; -1: automatic
    int background = 0;  // colour table index; 0: none
    int unicodeSkip = 1; // \ucN
    // Paragraph formatting.
    Qt::Alignment alignment = Qt::AlignLeft;
    int leftIndent = 0; // twips
    int rightIndent = 0;
    int firstIndent = 0;
    int spaceBefore = 0;
    int spaceAfter = 0;

    void plain()
    {
        bold = italic = underline = strike = hidden = false;
        vertical = 0;
        fontSize = kDefaultFontSize;
        font = -1;
        foreground = -1;
        background = 0;
    }
    void pard()
    {
        alignment = Qt::AlignLeft;
        leftIndent = rightIndent = firstIndent = spaceBefore = spaceAfter = 0;
    }
};

struct Font {
    QString family;
    int codePage = kDocumentCodePage;
};

// The Windows code page of a font character set; kDocumentCodePage for ANSI, default and symbol.
int CharsetCodePage(int charset)
{
    static constexpr std::pair<int, int> kCodePages[] = {
        {77, 10000}, {128, 932},  {129, 949},  {130, 1361}, {134, 936},  {136, 950},
        {161, 1253}, {162, 1254}, {163, 1258}, {177, 1255}, {178, 1256}, {186, 1257},
        {204, 1251}, {222, 874},  {238, 1250}, {254, 437},  {255, 850}};
    for (const auto& [set, codePage] : kCodePages)
        if (set == charset) return codePage;
    return kDocumentCodePage;
}

bool IsSkippedDestination(std::string_view word)
{
    // clang-format off
    static constexpr std::array<std::string_view, 47> kSkipped = {
        "annotation", "atnauthor", "atnid", "atrfend", "atrfstart", "bkmkend", "bkmkstart",
        "colorschememapping", "comment", "datastore", "docvar", "fchars", "fldinst", "filetbl", "footer",
        "footerf", "footerl", "footerr", "footnote", "ftncn", "ftnsep", "ftnsepc", "generator", "header",
        "headerf", "headerl", "headerr", "info", "latentstyles", "lchars", "listoverridetable", "listtable",
        "nonshppict", "object", "objdata", "pgdsctbl", "pict", "pn", "private", "revtbl", "rsidtbl",
        "stylesheet", "tc", "themedata", "txe", "xe", "xmlnstbl"};
    // clang-format on
    return std::find(kSkipped.begin(), kSkipped.end(), word) != kSkipped.end();
}

class Reader
{
public:
    Reader(const std::string& input, QTextDocument& document) : in_(input), doc_(document), cursor_(&document) {}

    void run()
    {
        doc_.clear();
        cursor_ = QTextCursor(&doc_);
        std::size_t start = in_.find_first_not_of(" \t\r\n");
        if (start == std::string::npos || in_.compare(start, 5, "{\\rtf") != 0) {
            std::string text = in_;
            text.erase(std::remove(text.begin(), text.end(), '\0'), text.end());
            doc_.setPlainText(QString::fromStdString(platform::Windows1252ToUtf8(text)));
            return;
        }
        pos_ = start;
        while (pos_ < in_.size()) {
            const char c = in_[pos_];
            if (c == '{') {
                ++pos_;
                openGroup();
            } else if (c == '}') {
                ++pos_;
                if (closeGroup()) break;
            } else if (c == '\\') {
                ++pos_;
                controlSequence();
            } else {
                ++pos_;
                if (c != '\r' && c != '\n' && c != '\0') textByte(static_cast<unsigned char>(c));
            }
        }
        flush();
        cursor_.setBlockFormat(blockFormat());
    }

private:
    // --- groups ---------------------------------------------------------------------------------

    void openGroup()
    {
        flush();
        skip_ = 0;
        ++depth_;
        if (stack_.size() < kMaxGroupDepth)
            stack_.push_back(cur_);
        else
            ++overflow_;
    }

    // True when the outermost group has closed: the document ends there.
    bool closeGroup()
    {
        flush();
        skip_ = 0;
        if (cur_.dest == Dest::FontTable) commitFont();
        if (overflow_ > 0) {
            --overflow_;
        } else if (!stack_.empty()) {
            cur_ = stack_.back();
            stack_.pop_back();
        }
        if (depth_ > 0) --depth_;
        return depth_ == 0;
    }

    // --- control words and symbols --------------------------------------------------------------

    void controlSequence()
    {
        if (pos_ >= in_.size()) return;
        const char c = in_[pos_];
        if (IsLetter(c)) {
            std::string word;
            while (pos_ < in_.size() && IsLetter(in_[pos_])) {
                if (word.size() < kMaxWordLength) word += in_[pos_];
                ++pos_;
            }
            bool hasParam = false;
            long long value = 0;
            bool negative = false;
            if (pos_ + 1 < in_.size() && in_[pos_] == '-' && IsDigit(in_[pos_ + 1])) {
                negative = true;
                ++pos_;
            }
            while (pos_ < in_.size() && IsDigit(in_[pos_])) {
                hasParam = true;
                value = std::min<long long>(value * 10 + (in_[pos_] - '0'), 0x7FFFFFFF);
                ++pos_;
            }
            if (pos_ < in_.size() && in_[pos_] == ' ') ++pos_;
            controlWord(word, hasParam, int(negative ? -value : value));
            return;
        }
        ++pos_;
        switch (c) {
        case '\'': {
            int byte = 0;
            int digits = 0;
            while (digits < 2 && pos_ < in_.size() && HexValue(in_[pos_]) >= 0) {
                byte = byte * 16 + HexValue(in_[pos_]);
                ++pos_;
                ++digits;
            }
            if (digits > 0) textByte(static_cast<unsigned char>(byte));
            break;
        }
        case '\\':
        case '{':
        case '}':
            textByte(static_cast<unsigned char>(c));
            break;
        case '\r':
        case '\n':
            controlWord("par", false, 0);
            break;
        default:
            controlSymbol(c);
            break;
        }
    }

    void controlSymbol(char c)
    {
        if (consumeSkip()) return;
        switch (c) {
        case '~':
            textChar(QChar(0x00A0));
            break;
        case '_':
            textChar(QChar(0x2011));
            break;
        case '*':
            flush();
            cur_.dest = Dest::Skip;
            break;
        default: // \- (optional hyphen), \: (index subentry), \| (formula) and unknown symbols
            break;
        }
    }

    void controlWord(const std::string& word, bool hasParam, int param)
    {
        if (word == "bin") {
            // Binary data follows; it counts as one character when Unicode fallbacks are skipped.
            consumeSkip();
            const std::size_t length = param > 0 ? std::size_t(param) : 0;
            pos_ += std::min(length, in_.size() - pos_);
            return;
        }
        if (consumeSkip() || cur_.dest == Dest::Skip) return;
        if (word == "u") {
            if (hasParam) unicodeChar(param);
            return;
        }
        flush();
        const bool on = !hasParam || param != 0;

        if (IsSkippedDestination(word)) {
            cur_.dest = Dest::Skip;
        } else if (word == "fonttbl") {
            cur_.dest = Dest::FontTable;
            fontNumber_ = -1;
            fontName_.clear();
        } else if (word == "colortbl") {
            cur_.dest = Dest::ColorTable;
            resetColor();
        } else if (word == "ansi") {
            codePage_ = 1252;
        } else if (word == "mac") {
            codePage_ = 10000;
        } else if (word == "pc") {
            codePage_ = 437;
        } else if (word == "pca") {
            codePage_ = 850;
        } else if (word == "ansicpg") {
            if (hasParam && param > 0) codePage_ = param;
        } else if (word == "deff") {
            defaultFont_ = param;
        } else if (word == "f") {
            if (cur_.dest == Dest::FontTable) {
                commitFont();
                fontNumber_ = param;
            } else {
                cur_.font = param;
            }
        } else if (word == "fcharset") {
            if (cur_.dest == Dest::FontTable && fontNumber_ >= 0) fonts_[fontNumber_].codePage = CharsetCodePage(param);
        } else if (word == "red" || word == "green" || word == "blue") {
            if (cur_.dest == Dest::ColorTable) {
                const int v = std::clamp(param, 0, 255);
                (word == "red" ? red_ : word == "green" ? green_ : blue_) = v;
                colorGiven_ = true;
            }
        } else if (cur_.dest != Dest::Text) {
            // Formatting inside the font and colour tables does not reach the text.
        } else if (word == "par" || word == "sect" || word == "page" || word == "row") {
            paragraph();
        } else if (word == "line") {
            textChar(QChar::LineSeparator);
        } else if (word == "tab" || word == "cell" || word == "nestcell") {
            textChar(QChar('\t'));
        } else if (word == "plain") {
            cur_.plain();
        } else if (word == "pard") {
            cur_.pard();
        } else if (word == "b") {
            cur_.bold = on;
        } else if (word == "i") {
            cur_.italic = on;
        } else if (word == "ul" || word == "uld" || word == "uldb" || word == "ulw" || word == "ulwave" ||
                   word == "uldash" || word == "uldashd" || word == "uldashdd" || word == "ulth" || word == "ulhwave" ||
                   word == "ululdbwave" || word == "ulldash" || word == "ulthd" || word == "ulthdash" ||
                   word == "ulthdashd" || word == "ulthdashdd" || word == "ulthldash") {
            cur_.underline = on;
        } else if (word == "ulnone") {
            cur_.underline = false;
        } else if (word == "strike" || word == "striked") {
            cur_.strike = on;
        } else if (word == "v") {
            cur_.hidden = on;
        } else if (word == "super") {
            cur_.vertical = 1;
        } else if (word == "sub") {
            cur_.vertical = -1;
        } else if (word == "nosupersub") {
            cur_.vertical = 0;
        } else if (word == "fs") {
            cur_.fontSize = param > 0 ? std::min(param, 3276) : kDefaultFontSize;
        } else if (word == "cf") {
            cur_.foreground = param;
        } else if (word == "cb" || word == "highlight" || word == "chcbpat") {
            cur_.background = param;
        } else if (word == "uc") {
            cur_.unicodeSkip = std::clamp(param, 0, 64);
        } else if (word == "ql") {
            cur_.alignment = Qt::AlignLeft;
        } else if (word == "qr") {
            cur_.alignment = Qt::AlignRight;
        } else if (word == "qc") {
            cur_.alignment = Qt::AlignHCenter;
        } else if (word == "qj") {
            cur_.alignment = Qt::AlignJustify;
        } else if (word == "li") {
            cur_.leftIndent = param;
        } else if (word == "ri") {
            cur_.rightIndent = param;
        } else if (word == "fi") {
            cur_.firstIndent = param;
        } else if (word == "sb") {
            cur_.spaceBefore = param;
        } else if (word == "sa") {
            cur_.spaceAfter = param;
        } else if (word == "emdash") {
            textChar(QChar(0x2014));
        } else if (word == "endash") {
            textChar(QChar(0x2013));
        } else if (word == "bullet") {
            textChar(QChar(0x2022));
        } else if (word == "lquote") {
            textChar(QChar(0x2018));
        } else if (word == "rquote") {
            textChar(QChar(0x2019));
        } else if (word == "ldblquote") {
            textChar(QChar(0x201C));
        } else if (word == "rdblquote") {
            textChar(QChar(0x201D));
        } else if (word == "emspace" || word == "enspace" || word == "qmspace") {
            textChar(QChar(' '));
        }
    }

    // A pending Unicode fallback swallows the next character, 8-bit character or control word.
    bool consumeSkip()
    {
        if (skip_ <= 0) return false;
        --skip_;
        return true;
    }

    // --- text -----------------------------------------------------------------------------------

    void textByte(unsigned char byte)
    {
        if (consumeSkip()) return;
        switch (cur_.dest) {
        case Dest::Text:
            if (!cur_.hidden) bytes_ += char(byte);
            break;
        case Dest::FontTable:
            if (byte == ';')
                commitFont();
            else if (fontNumber_ >= 0)
                fontName_ += char(byte);
            break;
        case Dest::ColorTable:
            if (byte == ';') {
                colors_.push_back(colorGiven_ ? std::optional<QColor>(QColor(red_, green_, blue_)) : std::nullopt);
                resetColor();
            }
            break;
        case Dest::Skip:
            break;
        }
    }

    void textChar(QChar c)
    {
        if (cur_.dest != Dest::Text || cur_.hidden) return;
        decodeBytes();
        append(c);
    }

    void unicodeChar(int value)
    {
        const int unit = value < 0 ? value + 65536 : value;
        QChar c = unit >= 0 && unit <= 0xFFFF ? QChar(char16_t(unit)) : QChar(QChar::ReplacementCharacter);
        if (cur_.dest == Dest::Text && !cur_.hidden) {
            decodeBytes();
            // A low surrogate completes a high one written just before; lone halves are invalid.
            if (c.isLowSurrogate() && !text_.isEmpty() && text_.back().isHighSurrogate())
                text_ += c;
            else
                append(c.isLowSurrogate() ? QChar(QChar::ReplacementCharacter) : c);
        }
        skip_ = cur_.unicodeSkip;
    }

    void paragraph()
    {
        flush();
        cursor_.setBlockFormat(blockFormat());
        cursor_.insertBlock(blockFormat(), charFormat());
    }

    // Turns the pending 8-bit characters into text, in the code page of the current font.
    void decodeBytes()
    {
        if (bytes_.empty()) return;
        int codePage = codePage_;
        const auto font = fonts_.find(cur_.font >= 0 ? cur_.font : defaultFont_);
        if (font != fonts_.end() && font->second.codePage != kDocumentCodePage) codePage = font->second.codePage;
        append(decode(bytes_, codePage));
        bytes_.clear();
    }

    // Appends to the pending text; a high surrogate left waiting for its other half is invalid.
    void append(const QString& text)
    {
        dropLoneSurrogate();
        text_ += text;
    }

    void dropLoneSurrogate()
    {
        if (!text_.isEmpty() && text_.back().isHighSurrogate()) text_.back() = QChar(QChar::ReplacementCharacter);
    }

    void flush()
    {
        decodeBytes();
        if (text_.isEmpty()) return;
        dropLoneSurrogate();
        cursor_.insertText(text_, charFormat());
        text_.clear();
    }

    QString decode(const std::string& bytes, int codePage)
    {
        if (std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
            return QString::fromLatin1(bytes.data(), qsizetype(bytes.size()));
        if (codePage != 1252) {
            if (QStringDecoder* decoder = decoderFor(codePage)) {
                decoder->resetState();
                return decoder->decode(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
            }
        }
        return QString::fromStdString(platform::Windows1252ToUtf8(bytes));
    }

    QStringDecoder* decoderFor(int codePage)
    {
        auto found = decoders_.find(codePage);
        if (found == decoders_.end()) {
            std::optional<QStringDecoder> decoder;
            std::vector<std::string> names;
            if (codePage == 65001)
                names = {"UTF-8"};
            else if (codePage == 10000)
                names = {"macintosh"};
            else
                names = {"windows-" + std::to_string(codePage), "cp" + std::to_string(codePage),
                         "ibm-" + std::to_string(codePage)};
            for (const std::string& name : names) {
                QStringDecoder candidate(name.c_str(), QStringConverter::Flag::Stateless);
                if (candidate.isValid()) {
                    decoder.emplace(std::move(candidate));
                    break;
                }
            }
            found = decoders_.emplace(codePage, std::move(decoder)).first;
        }
        return found->second ? &*found->second : nullptr;
    }

    // --- tables ---------------------------------------------------------------------------------

    void commitFont()
    {
        if (fontNumber_ >= 0 && !fontName_.empty()) {
            const int cp = fonts_[fontNumber_].codePage;
            fonts_[fontNumber_].family = decode(fontName_, cp == kDocumentCodePage ? codePage_ : cp).trimmed();
        }
        fontName_.clear();
    }

    void resetColor()
    {
        red_ = green_ = blue_ = 0;
        colorGiven_ = false;
    }

    std::optional<QColor> color(int index) const
    {
        if (index < 0 || std::size_t(index) >= colors_.size()) return std::nullopt;
        return colors_[std::size_t(index)];
    }

    QTextCharFormat charFormat() const
    {
        QTextCharFormat format;
        format.setFontWeight(cur_.bold ? QFont::Bold : QFont::Normal);
        format.setFontItalic(cur_.italic);
        format.setFontUnderline(cur_.underline);
        format.setFontStrikeOut(cur_.strike);
        format.setFontPointSize(cur_.fontSize / 2.0);
        const auto font = fonts_.find(cur_.font >= 0 ? cur_.font : defaultFont_);
        if (font != fonts_.end() && !font->second.family.isEmpty())
            format.setFontFamilies(QStringList{font->second.family});
        if (const auto fg = color(cur_.foreground)) format.setForeground(*fg);
        if (cur_.background > 0)
            if (const auto bg = color(cur_.background)) format.setBackground(*bg);
        if (cur_.vertical != 0)
            format.setVerticalAlignment(cur_.vertical > 0 ? QTextCharFormat::AlignSuperScript
                                                          : QTextCharFormat::AlignSubScript);
        return format;
    }

    QTextBlockFormat blockFormat() const
    {
        // Indents are in twips; the document measures in pixels at 15 twips each.
        QTextBlockFormat format;
        format.setAlignment(cur_.alignment);
        format.setLeftMargin(std::max(0, cur_.leftIndent) / 15.0);
        format.setRightMargin(std::max(0, cur_.rightIndent) / 15.0);
        format.setTextIndent(cur_.firstIndent / 15.0);
        format.setTopMargin(std::max(0, cur_.spaceBefore) / 15.0);
        format.setBottomMargin(std::max(0, cur_.spaceAfter) / 15.0);
        return format;
    }

    static bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
    static bool IsDigit(char c) { return c >= '0' && c <= '9'; }
    static int HexValue(char c)
    {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    }

    const std::string& in_;
    QTextDocument& doc_;
    QTextCursor cursor_;
    std::size_t pos_ = 0;

    State cur_;
    std::vector<State> stack_;
    std::size_t depth_ = 0;
    std::size_t overflow_ = 0;
    int skip_ = 0;

    int codePage_ = 1252;
    int defaultFont_ = 0;
    std::map<int, Font> fonts_;
    int fontNumber_ = -1;
    std::string fontName_;
    std::vector<std::optional<QColor>> colors_;
    int red_ = 0, green_ = 0, blue_ = 0;
    bool colorGiven_ = false;
    std::map<int, std::optional<QStringDecoder>> decoders_;

    std::string bytes_; // 8-bit characters not yet decoded
    QString text_;      // text not yet inserted, all in the current character format
};

} // namespace

void RtfToDocument(const std::string& rtfBytes, QTextDocument& document)
{
    try {
        Reader(rtfBytes, document).run();
    } catch (...) {
        // Whatever was read so far stays; the preview shows it.
    }
}

std::unique_ptr<QTextDocument> RtfToDocument(const std::string& rtfBytes)
{
    auto document = std::make_unique<QTextDocument>();
    RtfToDocument(rtfBytes, *document);
    return document;
}

QString RtfToHtml(const std::string& rtfBytes)
{
    QTextDocument document;
    RtfToDocument(rtfBytes, document);
    return document.toHtml();
}
