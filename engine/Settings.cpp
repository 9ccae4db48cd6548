#include "engine/Settings.h"

#include "engine/CharacterSets.h"

#include <array>
#include <charconv>
#include <vector>

namespace {
// A name's index is the numeric value of its CaseStyle, which both conversions below rely on, so
// the order here must follow the enum.
constexpr std::array<std::string_view, 4> kCaseNames = {"lower", "upper", "proper", "mixed"};
constexpr int kSpecialOptions = 4;

// The counterpart of the quote handling in words: a quote or backslash gets a backslash in front,
// so !"? is written as "!\"?" and reads back unchanged.
std::string quoted(std::string_view text) {
    std::string result = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            result += '\\';
        }
        result += c;
    }
    return result + '"';
}

// The text counts options from 1 while the enum values start at 0; specialOption subtracts the 1
// again.
std::string specialNumber(SpecialOption option) {
    return std::to_string(static_cast<int>(option) + 1);
}

// Splits at spaces outside double quotes; a backslash inside quotes takes the next character as it is.
std::optional<std::vector<std::string>> words(std::string_view text, std::string& error) {
    std::vector<std::string> result;
    std::string current;
    // A separate flag, because an empty current does not mean that no word has begun: a lone pair
    // of quotes is a word with no characters.
    bool inWord = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == ' ') {
            if (inWord) {
                result.push_back(std::move(current));
                current.clear();
                inWord = false;
            }
            continue;
        }
        inWord = true;
        // Quotes may open in the middle of a word and are dropped, so omit="! ?" becomes the
        // single word omit=! ?, with its space kept.
        if (c != '"') {
            current += c;
            continue;
        }
        // Runs to the closing quote, leaving i on it so that the outer loop continues after it.
        for (++i;; ++i) {
            if (i >= text.size()) {
                error = "a quoted value has no closing quote";
                return std::nullopt;
            }
            if (text[i] == '"') {
                break;
            }
            // A backslash that ends the text is kept as a character, and the next pass then
            // reports the unclosed quote.
            if (text[i] == '\\' && i + 1 < text.size()) {
                ++i;
            }
            current += text[i];
        }
    }
    if (inWord) {
        result.push_back(std::move(current));
    }
    return result;
}

std::optional<int> number(std::string_view text) {
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be a number that fits an int: an empty text, "12x" and "+5" are refused.
    // "-3" is accepted here and left to the range checks.
    if (ec != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

std::optional<SpecialOption> specialOption(std::string_view text) {
    const std::optional<int> value = number(text);
    if (!value || *value < 1 || *value > kSpecialOptions) {
        return std::nullopt;
    }
    return static_cast<SpecialOption>(*value - 1);
}

// Returns a pointer into s, valid only as long as s is, or null when the key names none of the
// plain number fields.
int* numberField(Settings& s, std::string_view key) {
    if (key == "count") {
        return &s.quantity;
    }
    if (key == "length") {
        return &s.passwordLength;
    }
    if (key == "convert") {
        return &s.lettersToConvert;
    }
    if (key == "words") {
        return &s.words;
    }
    return nullptr;
}

// Returns an empty text for a value in range, both ends included.
std::string inRange(const char* what, int value, int low, int high) {
    if (value >= low && value <= high) {
        return {};
    }
    return std::string(what) + " must be " + std::to_string(low) + " to " + std::to_string(high) + ", not " +
           std::to_string(value);
}
} // namespace

std::string_view caseStyleName(CaseStyle style) {
    const auto index = static_cast<std::size_t>(style);
    // A value outside the table reads as "lower" instead of indexing past its end.
    return index < kCaseNames.size() ? kCaseNames[index] : std::string_view("lower");
}

std::optional<CaseStyle> parseCaseStyle(std::string_view name) {
    // The match is exact, so "Lower" is not recognised.
    for (std::size_t i = 0; i < kCaseNames.size(); ++i) {
        if (kCaseNames[i] == name) {
            return static_cast<CaseStyle>(i);
        }
    }
    return std::nullopt;
}

std::string settingsProblem(const Settings& s, const SettingsLimits& limits) {
    // A password's letters and digits are drawn again past an omitted one too; a passphrase's words
    // are read whole, and its group's draws are counted in advance, so only special characters go.
    const bool passwords = s.product == Product::Passwords;
    for (const char c : s.omit) {
        const auto code = static_cast<unsigned char>(c);
        const bool letterOrDigit =
            isDigitChar(code) || (code >= 'a' && code <= 'z') || (code >= 'A' && code <= 'Z');
        if (!isSpecialChar(code) && !(passwords && letterOrDigit)) {
            return passwords
                       ? std::string("only special characters, digits and letters can be omitted, not \"") +
                             c + "\""
                       : std::string("only special characters can be omitted from a passphrase, not \"") + c +
                             "\"";
        }
    }
    // A draw with nothing left to give would never end; a letter goes in both cases, and 9 is never
    // drawn.
    const auto omitted = [&s](char c) { return s.omit.find(c) != std::string::npos; };
    bool letterLeft = false;
    for (char c = 'a'; c <= 'z'; ++c) {
        letterLeft = letterLeft || (!omitted(c) && !omitted(static_cast<char>(c - 'a' + 'A')));
    }
    if (!letterLeft) {
        return "every letter is omitted";
    }
    bool digitLeft = false;
    for (char c = '0'; c <= '8'; ++c) {
        digitLeft = digitLeft || !omitted(c);
    }
    if (!digitLeft) {
        return "every digit from 0 to 8 is omitted";
    }
    for (std::size_t i = 0; i < s.omit.size(); ++i) {
        if (s.omit.find(s.omit[i], i + 1) != std::string::npos) {
            return std::string("\"") + s.omit[i] + "\" is omitted twice";
        }
    }
    std::string problem = inRange("the count", s.quantity, kMinQuantity, limits.maxQuantity);
    if (problem.empty()) {
        problem = inRange("the length", s.passwordLength, kMinPasswordLength, limits.maxPasswordLength);
    }
    if (problem.empty()) {
        problem = inRange("the letters to convert", s.lettersToConvert, 0, s.passwordLength - 1);
    }
    if (problem.empty()) {
        problem = inRange("the words per phrase", s.words, kMinWords, kMaxWords);
    }
    if (problem.empty()) {
        problem = inRange("the word length", s.minWordLength, kMinWordLength, kMaxWordLength);
    }
    if (problem.empty() && s.maxWordLength != 0) {
        problem = inRange("the longest word length", s.maxWordLength, s.minWordLength + 1, kMaxWordLength);
    }
    return problem;
}

// Writes the fields of both products whichever one is selected, so switching the product loses no
// values. A new setting must be added here and in parseSettings under the same name.
std::string toText(const Settings& s) {
    std::string text = s.product == Product::Passwords ? "passwords" : "passphrase";
    text += " count=" + std::to_string(s.quantity);
    text += " length=" + std::to_string(s.passwordLength);
    text += " case=" + std::string(caseStyleName(s.caseStyle));
    text += " special=" + specialNumber(s.passwordSpecial);
    text += " convert=" + std::to_string(s.lettersToConvert);
    text += " words=" + std::to_string(s.words);
    text += " word-length=" + std::to_string(s.minWordLength);
    if (s.maxWordLength != 0) {
        text += "-" + std::to_string(s.maxWordLength);
    }
    text += " group=" + specialNumber(s.phraseSpecial);
    if (!s.omit.empty()) {
        // Quoted because special characters can include the quote and the backslash, which words
        // would otherwise treat as syntax.
        text += " omit=" + quoted(s.omit);
    }
    return text;
}

std::optional<Settings> parseSettings(std::string_view text, std::string* error,
                                      const SettingsLimits& limits) {
    std::string problem;
    // Callers may pass a null error when they need only the yes or no.
    auto fail = [&](std::string reason) -> std::optional<Settings> {
        if (error) {
            *error = std::move(reason);
        }
        return std::nullopt;
    };
    const std::optional<std::vector<std::string>> parts = words(text, problem);
    if (!parts) {
        return fail(problem);
    }
    // A setting that the text does not name keeps its default, and one named twice takes the later
    // value.
    Settings s;
    for (std::size_t i = 0; i < parts->size(); ++i) {
        const std::string& part = (*parts)[i];
        // The product word counts only in first place; anywhere else it has no equals sign and is
        // refused below.
        if (i == 0 && (part == "passwords" || part == "passphrase")) {
            s.product = part == "passwords" ? Product::Passwords : Product::Passphrase;
            continue;
        }
        // Splits at the first equals sign, so a value may contain more of them.
        const std::size_t equals = part.find('=');
        if (equals == std::string::npos) {
            return fail("\"" + part + "\" is not of the form name=value");
        }
        const std::string_view key = std::string_view(part).substr(0, equals);
        const std::string_view value = std::string_view(part).substr(equals + 1);
        const auto bad = [&] { return fail("\"" + part + "\" has a value that is not allowed"); };
        if (key == "omit") {
            s.omit = value;
        } else if (key == "case") {
            const std::optional<CaseStyle> style = parseCaseStyle(value);
            if (!style) {
                return bad();
            }
            s.caseStyle = *style;
        } else if (key == "special" || key == "group") {
            const std::optional<SpecialOption> option = specialOption(value);
            if (!option) {
                return bad();
            }
            (key == "special" ? s.passwordSpecial : s.phraseSpecial) = *option;
        } else if (key == "word-length") {
            const std::size_t dash = value.find('-');
            const std::optional<int> low = number(value.substr(0, dash));
            // "5-8" gives 5 and 8, and "5" gives 5 and 0, meaning a single length. "5-" and "-5"
            // each leave one side empty and are refused.
            const std::optional<int> high =
                dash == std::string_view::npos ? std::optional<int>(0) : number(value.substr(dash + 1));
            if (!low || !high) {
                return bad();
            }
            s.minWordLength = *low;
            s.maxWordLength = *high;
        } else if (int* field = numberField(s, key)) {
            const std::optional<int> n = number(value);
            if (!n) {
                return bad();
            }
            *field = *n;
        } else {
            std::string reason = "\"";
            reason += key;
            reason += "\" is not a setting";
            return fail(reason);
        }
    }
    // Checked after the last part so that the parts may come in any order: convert=9 ahead of
    // length=12 is measured against 12, not against the default length.
    if (problem = settingsProblem(s, limits); !problem.empty()) {
        return fail(problem);
    }
    return s;
}
