#include "cli/ResultText.h"

#include "engine/TextUtil.h"

std::string onePasswordPerLine(std::string_view layout) {
    // Passwords hold no spaces or line ends (space is not a special character), so these separate
    // them and nothing else.
    constexpr std::string_view kSeparators = " \r\n";
    std::string lines;
    lines.reserve(layout.size());
    std::size_t start = layout.find_first_not_of(kSeparators);
    while (start != std::string_view::npos) {
        const std::size_t end = layout.find_first_of(kSeparators, start);
        lines += layout.substr(start, end - start);
        lines += '\n';
        start = layout.find_first_not_of(kSeparators, end);
    }
    return lines;
}

std::string resultText(Product product, const std::vector<std::string>& results, bool columns) {
    std::string text;
    for (const std::string& result : results) {
        if (product == Product::Passwords) {
            text += columns ? result : onePasswordPerLine(result);
        } else {
            text += result;
            text += columns ? kCrLf : "\n";
        }
    }
    return text;
}
