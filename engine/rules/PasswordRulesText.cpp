#include "engine/rules/PasswordRulesText.h"

#include "engine/QuotedText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <system_error>

namespace {
constexpr char kFirstPrintable = ' ';
constexpr char kLastPrintable = '~';
// How much of a wrong name or number a message shows.
constexpr std::size_t kShownCharacters = 40;

CharacterClass range(char first, char last) {
    CharacterClass result;
    for (int c = first; c <= last; ++c) {
        result.set(static_cast<std::size_t>(c));
    }
    return result;
}

struct NamedClass {
    std::string_view name;
    CharacterClass characters;
};

// The classes a text may name, in the order the canonical form writes them.
std::array<NamedClass, 4> partsOfPrintable() {
    return {NamedClass{"upper", range('A', 'Z')}, NamedClass{"lower", range('a', 'z')},
            NamedClass{"digit", range('0', '9')}, NamedClass{"special", specialCharacters()}};
}

std::optional<CharacterClass> namedClass(std::string_view name) {
    if (name == "ascii-printable" || name == "unicode") {
        return printableCharacters();
    }
    for (const NamedClass& named : partsOfPrintable()) {
        if (named.name == name) {
            return named.characters;
        }
    }
    return std::nullopt;
}

bool isPrintable(char c) {
    return c >= kFirstPrintable && c <= kLastPrintable;
}

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

std::string lowered(std::string_view text) {
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    return result;
}

std::string shown(std::string_view text) {
    std::string result = "`";
    result += escapedText(text, EscapeRules{.maxCharacters = kShownCharacters});
    result += '`';
    return result;
}

enum class Property { MinLength, MaxLength, MaxConsecutive, Required, Allowed };

std::optional<Property> propertyNamed(std::string_view name) {
    if (name == "minlength") {
        return Property::MinLength;
    }
    if (name == "maxlength") {
        return Property::MaxLength;
    }
    if (name == "max-consecutive") {
        return Property::MaxConsecutive;
    }
    if (name == "required") {
        return Property::Required;
    }
    if (name == "allowed") {
        return Property::Allowed;
    }
    return std::nullopt;
}

void tighten(std::optional<int>& kept, int value, bool keepLarger) {
    if (!kept || (keepLarger ? value > *kept : value < *kept)) {
        kept = value;
    }
}

class RulesReader {
public:
    explicit RulesReader(std::string_view text) : text_(text) {}

    std::optional<PasswordRules> read() {
        PasswordRules rules;
        bool anyClass = false;
        while (true) {
            skipSpaces();
            if (atEnd()) {
                break;
            }
            if (text_[at_] == ';') {
                ++at_;
                continue;
            }
            if (!readProperty(rules, anyClass)) {
                return std::nullopt;
            }
        }
        if (!anyClass) {
            rules.allowed = printableCharacters();
        }
        return rules;
    }

    const std::string& error() const { return error_; }

private:
    bool atEnd() const { return at_ >= text_.size(); }

    void skipSpaces() {
        while (!atEnd() && isSpace(text_[at_])) {
            ++at_;
        }
    }

    // The characters before `byte`, counted as UTF-8 characters (a continuation byte adds none).
    std::size_t characterNumber(std::size_t byte) const {
        const std::string_view before = text_.substr(0, byte);
        return 1 + static_cast<std::size_t>(std::count_if(before.begin(), before.end(), [](char c) {
                   return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
               }));
    }

    bool fail(const std::string& what, std::size_t byte, const std::string& why = "") {
        error_ = what + " at character " + std::to_string(characterNumber(byte)) + why;
        return false;
    }

    // The run of characters from here up to a space or one of `stops`.
    std::string_view word(std::string_view stops) {
        const std::size_t start = at_;
        while (!atEnd() && !isSpace(text_[at_]) && stops.find(text_[at_]) == std::string_view::npos) {
            ++at_;
        }
        return text_.substr(start, at_ - start);
    }

    bool readProperty(PasswordRules& rules, bool& anyClass) {
        const std::size_t nameAt = at_;
        const std::string_view name = word(":;,");
        const std::optional<Property> property = propertyNamed(lowered(name));
        if (!property) {
            return fail(name.empty() ? "no property name" : "unknown property " + shown(name), nameAt);
        }
        skipSpaces();
        if (atEnd() || text_[at_] != ':') {
            return fail("no `:` after " + shown(name), at_);
        }
        ++at_;
        skipSpaces();
        const std::string propertyName = lowered(name);
        if (*property == Property::Required || *property == Property::Allowed) {
            CharacterClass characters;
            if (!readClasses(propertyName, characters)) {
                return false;
            }
            anyClass = true;
            rules.allowed |= characters;
            if (*property == Property::Required) {
                rules.required.push_back(characters);
            }
        } else {
            int value = 0;
            if (!readNumber(propertyName, value)) {
                return false;
            }
            if (*property == Property::MinLength) {
                tighten(rules.minLength, value, true);
            } else if (*property == Property::MaxLength) {
                tighten(rules.maxLength, value, false);
            } else {
                tighten(rules.maxConsecutive, value, false);
            }
        }
        skipSpaces();
        if (!atEnd() && text_[at_] != ';') {
            return fail("`;` expected after the value of `" + propertyName + "`,", at_);
        }
        return true;
    }

    bool readNumber(const std::string& property, int& value) {
        const std::size_t numberAt = at_;
        const std::string_view digits = word(";");
        if (digits.empty()) {
            return fail("no number for `" + property + "`", numberAt);
        }
        if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
            return fail("not a whole number for `" + property + "`: " + shown(digits), numberAt);
        }
        const auto [end, problem] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
        if (problem != std::errc() || end != digits.data() + digits.size()) {
            return fail("too large a number for `" + property + "`: " + shown(digits), numberAt);
        }
        return true;
    }

    // One or more classes separated by `,`; `characters` is their union.
    bool readClasses(const std::string& property, CharacterClass& characters) {
        while (true) {
            skipSpaces();
            const std::size_t classAt = at_;
            if (!atEnd() && text_[at_] == '[') {
                CharacterClass custom;
                if (!readBracketClass(custom)) {
                    return false;
                }
                characters |= custom;
            } else {
                const std::string_view name = word(";,[");
                if (name.empty()) {
                    return fail("no class in `" + property + "`", classAt);
                }
                const std::optional<CharacterClass> named = namedClass(lowered(name));
                if (!named) {
                    return fail("unknown class " + shown(name), classAt);
                }
                characters |= *named;
            }
            skipSpaces();
            if (atEnd() || text_[at_] != ',') {
                return true;
            }
            ++at_;
        }
    }

    // A `[...]` set; `]]` is a `]` that closes the set.
    bool readBracketClass(CharacterClass& characters) {
        const std::size_t openAt = at_;
        ++at_;
        while (true) {
            if (atEnd()) {
                return fail("a class not closed with `]`", openAt);
            }
            const char c = text_[at_];
            if (c == ']') {
                if (at_ + 1 < text_.size() && text_[at_ + 1] == ']') {
                    characters.set(static_cast<std::size_t>(c));
                    ++at_;
                }
                ++at_;
                break;
            }
            if (c == '-' && at_ != openAt + 1) {
                return fail("a `-` that is not first in its class", at_,
                            " (a `-` stands for itself only first: `[-...]`; there are no ranges)");
            }
            if (isPrintable(c)) {
                characters.set(static_cast<std::size_t>(c));
            }
            ++at_;
        }
        if (characters.none()) {
            return fail("a class with no printable ASCII character", openAt);
        }
        return true;
    }

    std::string_view text_;
    std::size_t at_ = 0;
    std::string error_;
};
} // namespace

CharacterClass specialCharacters() {
    return range(' ', '/') | range(':', '@') | range('[', '`') | range('{', '~');
}

CharacterClass printableCharacters() {
    return range(kFirstPrintable, kLastPrintable);
}

std::optional<PasswordRules> readPasswordRules(std::string_view text, std::string* error) {
    RulesReader reader(text);
    std::optional<PasswordRules> rules = reader.read();
    if (error) {
        *error = rules ? std::string() : reader.error();
    }
    return rules;
}

std::string characterClassText(const CharacterClass& characters) {
    const CharacterClass printable = characters & printableCharacters();
    if (printable == printableCharacters()) {
        return "ascii-printable";
    }
    std::string result;
    CharacterClass rest = printable;
    for (const NamedClass& named : partsOfPrintable()) {
        if ((printable & named.characters) == named.characters) {
            result += (result.empty() ? "" : ", ") + std::string(named.name);
            rest &= ~named.characters;
        }
    }
    if (rest.none() && !result.empty()) {
        return result;
    }
    // A `-` is read as a character only first, a `]` only last (as `]]`).
    std::string set = rest.test(static_cast<std::size_t>('-')) ? "-" : "";
    for (int c = kFirstPrintable; c <= kLastPrintable; ++c) {
        if (c != '-' && c != ']' && rest.test(static_cast<std::size_t>(c))) {
            set += static_cast<char>(c);
        }
    }
    if (rest.test(static_cast<std::size_t>(']'))) {
        set += ']';
    }
    return result + (result.empty() ? "[" : ", [") + set + "]";
}

std::string passwordRulesText(const PasswordRules& rules) {
    std::string result;
    const auto add = [&result](const std::string& property) {
        result += (result.empty() ? "" : " ") + property + ";";
    };
    if (rules.minLength) {
        add("minlength: " + std::to_string(*rules.minLength));
    }
    if (rules.maxLength) {
        add("maxlength: " + std::to_string(*rules.maxLength));
    }
    if (rules.maxConsecutive) {
        add("max-consecutive: " + std::to_string(*rules.maxConsecutive));
    }
    CharacterClass required;
    for (const CharacterClass& characters : rules.required) {
        add("required: " + characterClassText(characters));
        required |= characters;
    }
    // Every required class adds to the allowed set when read, so `allowed` names only the rest; all
    // printable ASCII stays one name.
    const CharacterClass allowed = rules.allowed & printableCharacters();
    const CharacterClass rest = allowed == printableCharacters() ? allowed : allowed & ~required;
    if (rest.any()) {
        add("allowed: " + characterClassText(rest));
    }
    return result;
}
