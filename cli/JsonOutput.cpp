#include "cli/JsonOutput.h"

#include "cli/CommandLineOptions.h"
#include "engine/generator/CharacterDraws.h"
#include "engine/strength/StrengthRating.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace {
using Json = nlohmann::json;

bool isEscaped(char c) {
    return c == '"' || c == '\\';
}

Json figure(double bits, bool exact) {
    return Json{{"bits", shownBits(bits)}, {"kind", exact ? "exact" : "bound"}};
}

// The kind's name as the flags give it, or null for none.
Json kindName(SpecialOption option) {
    const std::optional<std::string_view> name = conversionName(option);
    return name ? Json(*name) : Json(nullptr);
}

// The settings as a script reads them: each by its own name, only those the product uses.
Json settingsObject(const Settings& settings, const JsonWords& words) {
    Json object = Json::object();
    object["count"] = settings.quantity;
    object["case"] = caseStyleName(settings.caseStyle);
    object["omit"] = settings.omit;
    if (settings.product == Product::Passwords) {
        object["mode"] = "passwords";
        object["length"] = settings.passwordLength;
        object["conversion"] = kindName(settings.passwordSpecial);
        object["converted"] =
            settings.passwordSpecial == SpecialOption::AlphabeticOnly ? 0 : settings.lettersToConvert;
        return object;
    }
    object["mode"] = "passphrase";
    object["words"] = settings.words;
    object["wordLengths"] =
        words.listLengths
            ? Json{{"shortest", words.listLengths->shortest}, {"longest", words.listLengths->longest}}
            : Json{{"shortest", settings.minWordLength},
                   {"longest", longestWordLength(settings.minWordLength, settings.maxWordLength)}};
    object["group"] = kindName(settings.phraseSpecial);
    object["separator"] = words.separator;
    object["wordSource"] = Json{{"kind", words.source}, {"file", words.file}};
    return object;
}
} // namespace

std::size_t jsonStringSize(std::string_view value) {
    return value.size() + static_cast<std::size_t>(std::count_if(value.begin(), value.end(), isEscaped)) + 2;
}

void appendJsonString(std::string& text, std::string_view value) {
    text += '"';
    for (const char c : value) {
        if (isEscaped(c)) {
            text += '\\';
        }
        text += c;
    }
    text += '"';
}

std::string jsonClosing(const Settings& settings, const JsonWords& words, const JsonStrength& strength,
                        const JsonRules* rules) {
    // The library writes an object's members in the order of their names, and "results" comes first,
    // so the rest of the document is this object without its opening brace.
    Json rest = Json::object();
    rest["settings"] = settingsObject(settings, words);
    rest["strength"] = Json{{"shannon", figure(strength.bits.shannon, strength.exact)},
                            {"minEntropy", figure(strength.bits.minEntropy, strength.exact)},
                            {"rating", ratingName(rateStrength(strength.bits))},
                            {"ratingFollows", "minEntropy"}};
    if (rules) {
        rest["rules"] = Json{{"text", rules->text},
                             {"acceptance", Json{{"atLeast", rules->acceptance}}},
                             {"triesPerPassword", Json{{"atMost", rules->tries}}}};
    }
    std::string text = "],";
    // A file's name may hold bytes that are not UTF-8, which JSON cannot: they are written as U+FFFD.
    text.append(rest.dump(-1, ' ', false, Json::error_handler_t::replace), 1);
    text += '\n';
    return text;
}
