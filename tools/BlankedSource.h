#pragma once
// A C++ source with its comments and raw string literals blanked, line breaks kept, for the checks
// that read the project's code as text. Ordinary string and character literals are blanked too, or
// passed over whole so that a `//` or `/*` in one starts nothing; an include's quoted name is one.
#include <cctype>
#include <string>

enum class Literals { Keep, Blank };

inline std::string withoutComments(const std::string& text, Literals literals) {
    const auto identifierChar = [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
    };
    std::string out = text;
    const auto blank = [&](std::size_t from, std::size_t to) {
        for (std::size_t k = from; k < to && k < out.size(); ++k) {
            if (out[k] != '\n') {
                out[k] = ' ';
            }
        }
    };
    std::size_t i = 0;
    while (i < text.size()) {
        if (text.compare(i, 2, "//") == 0) {
            const std::size_t end = text.find('\n', i);
            const std::size_t stop = end == std::string::npos ? text.size() : end;
            blank(i, stop);
            i = stop;
        } else if (text.compare(i, 2, "/*") == 0) {
            const std::size_t end = text.find("*/", i + 2);
            const std::size_t stop = end == std::string::npos ? text.size() : end + 2;
            blank(i, stop);
            i = stop;
        } else if (identifierChar(text[i]) && !std::isdigit(static_cast<unsigned char>(text[i]))) {
            std::size_t end = i;
            while (end < text.size() && identifierChar(text[end])) {
                ++end;
            }
            const std::string word = text.substr(i, end - i);
            const bool rawString =
                end < text.size() && text[end] == '"' &&
                (word == "R" || word == "u8R" || word == "uR" || word == "UR" || word == "LR");
            const std::size_t open = rawString ? text.find('(', end) : std::string::npos;
            if (open == std::string::npos) {
                i = end;
                continue;
            }
            const std::string close = std::string(")").append(text, end + 1, open - end - 1).append("\"");
            const std::size_t found = text.find(close, open);
            const std::size_t stop = found == std::string::npos ? text.size() : found + close.size();
            blank(i, stop);
            i = stop;
        } else if (text[i] == '"' ||
                   (text[i] == '\'' && (i == 0 || !std::isalnum(static_cast<unsigned char>(text[i - 1]))))) {
            const char quote = text[i];
            std::size_t k = i + 1;
            while (k < text.size() && text[k] != quote && text[k] != '\n') {
                k += text[k] == '\\' ? std::size_t{2} : std::size_t{1};
            }
            if (literals == Literals::Blank) {
                blank(i, k + 1);
            }
            i = k + 1;
        } else {
            ++i;
        }
    }
    return out;
}
