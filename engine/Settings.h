#pragma once
// Everything a run reads: what to make and how. The window and the command line make one of these,
// runs and the strength figure take it, and no run looks at anything else once it has started.
#include "engine/ConversionOption.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

enum class Product { Passwords, Passphrase };

// In the order of the case menu; the values are the menu's indexes.
enum class CaseStyle : std::int16_t { Lower = 0, Upper = 1, Proper = 2, Mixed = 3 };

inline constexpr int kMinQuantity = 1;
inline constexpr int kMinPasswordLength = 3;
inline constexpr int kMinWords = 1;
inline constexpr int kMaxWords = 14;
inline constexpr int kMinWordLength = 3;
inline constexpr int kMaxWordLength = 8;

// The largest count and password length a front end offers. The window's are its quantity box and
// length menu, and one run (one batch) is never larger; the command line asks for more and makes
// them as several runs of the window's size.
struct SettingsLimits {
    int maxQuantity;
    int maxPasswordLength;
};
inline constexpr SettingsLimits kWindowLimits{1000, 20};
inline constexpr SettingsLimits kCommandLineLimits{1'000'000, 128};

struct Settings {
    Product product = Product::Passwords;
    CaseStyle caseStyle = CaseStyle::Lower;
    // Characters that are never produced, each once, in the order they were given: special
    // characters, and for passwords digits and letters too (a letter in both cases).
    std::string omit;

    // Passwords.
    int quantity = 1;
    int passwordLength = 8;
    SpecialOption passwordSpecial = SpecialOption::AlphabeticOnly;
    int lettersToConvert = 0; // never the first letter, so below passwordLength

    // Passphrases.
    int words = 5;
    int minWordLength = 5; // the only length, or the shortest of a range
    int maxWordLength = 0; // the longest of a range; 0 for a single length
    SpecialOption phraseSpecial = SpecialOption::AlphabeticOnly;

    bool operator==(const Settings&) const = default;
};

// Empty when every value is one the front end of these limits can choose; otherwise what is wrong,
// for the user.
std::string settingsProblem(const Settings& settings, const SettingsLimits& limits = kWindowLimits);

// The short text form that tests and benchmarks write settings in (the command line has flags of its
// own), for example
// `passwords count=5 length=12 case=mixed special=2 convert=3 omit="#$"` or
// `passphrase words=4 word-length=3-8 group=4 case=proper`. Every field is printed, the omit list only
// when it holds something; parsing takes any subset in any order, the product word first, and leaves
// the rest at their defaults.
std::string toText(const Settings& settings);
// The settings of a text form; none, and the reason in `error`, when it is malformed or a value is
// out of the range of `limits`.
std::optional<Settings> parseSettings(std::string_view text, std::string* error = nullptr,
                                      const SettingsLimits& limits = kWindowLimits);

std::string_view caseStyleName(CaseStyle style);
std::optional<CaseStyle> parseCaseStyle(std::string_view name);
