#include "engine/MessageSink.h"

#include <cctype>

std::string withArguments(const std::string& text, const std::vector<std::string>& arguments) {
    std::string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 1 < text.size() && std::isdigit(static_cast<unsigned char>(text[i + 1]))) {
            std::size_t end = i + 1;
            std::size_t number = 0;
            while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end])) && end - i <= 2) {
                number = number * 10 + static_cast<std::size_t>(text[end] - '0');
                ++end;
            }
            if (number >= 1 && number <= arguments.size()) {
                result += arguments[number - 1];
                i = end - 1;
                continue;
            }
        }
        result += text[i];
    }
    return result;
}

std::string englishText(const MessageText& text) {
    std::vector<std::string> arguments;
    arguments.reserve(text.arguments.size());
    for (const MessageText& argument : text.arguments) {
        arguments.push_back(englishText(argument));
    }
    return withArguments(text.textTemplate, arguments);
}
