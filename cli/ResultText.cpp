#include "cli/ResultText.h"

#include "engine/TextUtil.h"

namespace {
// Passwords hold no spaces or line ends (space is not a special character), so these separate them
// and nothing else.
constexpr std::string_view kSeparators = " \r\n";

// Each password of the layout followed by LF. Every password but the last is followed by a
// separator in the layout, so this adds at most one byte more than the layout holds. One pass over
// the characters: a batch's layout is most of a password run's output.
void appendOnePerLine(std::string& lines, std::string_view layout) {
    const auto isSeparator = [](char c) { return c == ' ' || c == '\r' || c == '\n'; };
    for (std::size_t i = 0; i < layout.size();) {
        if (isSeparator(layout[i])) {
            ++i;
            continue;
        }
        const std::size_t start = i;
        while (i < layout.size() && !isSeparator(layout[i])) {
            ++i;
        }
        lines.append(layout.data() + start, i - start);
        lines += '\n';
    }
}

// The engine joins a phrase's words with single spaces; no word and no group holds one.
std::size_t wordCount(std::string_view phrase) {
    std::size_t count = 0;
    for (std::size_t start = phrase.find_first_not_of(' '); start != std::string_view::npos;
         start = phrase.find_first_not_of(' ', phrase.find(' ', start))) {
        ++count;
    }
    return count;
}

void appendJoined(std::string& text, std::string_view phrase, std::string_view separator) {
    std::size_t start = phrase.find_first_not_of(' ');
    while (start != std::string_view::npos) {
        const std::size_t end = phrase.find(' ', start);
        text += phrase.substr(start, end - start);
        start = phrase.find_first_not_of(' ', end);
        if (start != std::string_view::npos) {
            text += separator;
        }
    }
}
} // namespace

std::string onePasswordPerLine(std::string_view layout) {
    std::string lines;
    lines.reserve(layout.size() + 1);
    appendOnePerLine(lines, layout);
    return lines;
}

std::size_t resultTextSize(Product product, std::string_view result, bool columns,
                           std::string_view separator) {
    if (product == Product::Passwords || columns) {
        return result.size() + kCrLf.size();
    }
    return joinedPhraseSize(result, separator) + 1;
}

void appendResultText(std::string& text, Product product, std::string_view result, bool columns,
                      std::string_view separator) {
    if (product == Product::Passwords) {
        if (columns) {
            text += result;
        } else {
            appendOnePerLine(text, result);
        }
    } else if (columns) {
        text += result;
        text += kCrLf;
    } else {
        appendJoined(text, result, separator);
        text += '\n';
    }
}

std::string resultText(Product product, const std::vector<std::string>& results, bool columns,
                       std::string_view separator) {
    std::size_t size = 0;
    for (const std::string& result : results) {
        size += resultTextSize(product, result, columns, separator);
    }
    std::string text;
    text.reserve(size);
    for (const std::string& result : results) {
        appendResultText(text, product, result, columns, separator);
    }
    return text;
}

std::vector<std::string_view> passwordsOf(std::string_view layout) {
    std::vector<std::string_view> passwords;
    for (std::size_t start = layout.find_first_not_of(kSeparators); start != std::string_view::npos;) {
        const std::size_t end = layout.find_first_of(kSeparators, start);
        passwords.push_back(layout.substr(start, end - start));
        start = layout.find_first_not_of(kSeparators, end);
    }
    return passwords;
}

std::size_t joinedPhraseSize(std::string_view phrase, std::string_view separator) {
    return phrase.size() + wordCount(phrase) * separator.size();
}

void appendJoinedPhrase(std::string& text, std::string_view phrase, std::string_view separator) {
    appendJoined(text, phrase, separator);
}
