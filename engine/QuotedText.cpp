/*
 * Makes outside text printable by decoding it one UTF-8 character at a time. firstCharacter
 * validates and measures the next character, and escaped either copies it, writes a short escape
 * or spells out its bytes in hex. The public functions differ in how they call these two:
 * quotedText adds quotes and a length limit, escapedText follows the caller's rules, and
 * leadingCharacter only measures.
 */
#include "engine/QuotedText.h"

namespace {
// U+2026, the sign that a text was cut.
constexpr std::string_view kEllipsis = "\xE2\x80\xA6";

struct Character {
    std::size_t length = 0; // 0: the first byte starts no valid character
    char32_t codePoint = 0;
};

// The valid UTF-8 character at the start of a non-empty text: no overlong form, no surrogate,
// nothing past U+10FFFF.
Character firstCharacter(std::string_view text) {
    const auto byte = [text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) {
        return {1, lead};
    }
    std::size_t length = 0;
    char32_t codePoint = 0;
    char32_t least = 0;
    // Lead bytes 0xC0 and 0xC1 could only begin overlong forms, and those from 0xF5 up would pass
    // U+10FFFF, so they fall to the final else along with stray continuation bytes.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        codePoint = lead & 0x1Fu;
        least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        codePoint = lead & 0x0Fu;
        least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        codePoint = lead & 0x07u;
        least = 0x10000;
    } else {
        return {};
    }
    if (text.size() < length) {
        return {};
    }
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0u) != 0x80u) {
            return {};
        }
        // Each continuation byte adds six bits. For E2 82 AC the lead leaves 0x2, then 0x82, then
        // 0x20AC.
        codePoint = (codePoint << 6) | (byte(i) & 0x3Fu);
    }
    // A value below the least for its length is an overlong form: E0 80 80 decodes to 0, which is
    // under 0x800, and is refused.
    if (codePoint < least || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
        return {};
    }
    return {length, codePoint};
}

// Control characters, which a terminal acts on, and the characters that reorder or break the line
// they are on, which would make a message say something other than what it holds.
bool isShownAsIs(char32_t c) {
    const bool control = c < 0x20 || (c >= 0x7F && c <= 0x9F);
    const bool reordering = c == 0x061C || c == 0x200E || c == 0x200F || (c >= 0x2028 && c <= 0x202E) ||
                            (c >= 0x2066 && c <= 0x2069);
    return !control && !reordering;
}

void appendByteEscape(std::string& out, unsigned char byte) {
    constexpr std::string_view kHex = "0123456789ABCDEF";
    out += "\\x";
    out += kHex[byte >> 4];
    out += kHex[byte & 0x0Fu];
}

std::string escaped(std::string_view text, const EscapeRules& rules, bool inQuotes) {
    std::string out;
    out.reserve(text.size() + 2);
    std::size_t shown = 0;
    while (!text.empty()) {
        // Tested only while text remains, so a text of exactly maxCharacters characters gets no
        // ellipsis.
        if (rules.maxCharacters != 0 && shown == rules.maxCharacters) {
            out += kEllipsis;
            break;
        }
        const Character c = firstCharacter(text);
        // An invalid byte is consumed alone, so decoding resumes at the very next byte and a valid
        // character after it is still recognised.
        const std::size_t length = c.length == 0 ? 1 : c.length;
        if (c.length == 0) {
            appendByteEscape(out, static_cast<unsigned char>(text[0]));
        } else if (c.codePoint == '\n') {
            out += rules.keepLineBreaks ? "\n" : "\\n";
        } else if (c.codePoint == '\r') {
            out += "\\r";
        } else if (c.codePoint == '\t') {
            out += "\\t";
        } else if (c.codePoint == '\\') {
            out += "\\\\";
        } else if (c.codePoint == '"' && inQuotes) {
            out += "\\\"";
        } else if (!isShownAsIs(c.codePoint)) {
            // The character is valid but must not reach the terminal, so each of its bytes is
            // escaped: U+202E becomes \xE2\x80\xAE.
            for (std::size_t i = 0; i < length; ++i) {
                appendByteEscape(out, static_cast<unsigned char>(text[i]));
            }
        } else {
            out += text.substr(0, length);
        }
        text.remove_prefix(length);
        ++shown;
    }
    return out;
}
} // namespace

std::string escapedText(std::string_view text, const EscapeRules& rules) {
    return escaped(text, rules, false);
}

// The limit counts characters of the value, not of the output: 41 bytes of 0x01 show as 40 escapes
// of four characters each, then the ellipsis.
std::string quotedText(std::string_view value) {
    return '"' + escaped(value, EscapeRules{false, kQuotedCharacters}, true) + '"';
}

std::string_view leadingCharacter(std::string_view text) {
    if (text.empty()) {
        return {};
    }
    const Character c = firstCharacter(text);
    return text.substr(0, c.length == 0 ? 1 : c.length);
}
