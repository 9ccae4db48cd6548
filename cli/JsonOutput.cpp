#include "cli/JsonOutput.h"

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

std::string jsonClosing(const Settings& settings, const JsonStrength& strength, const JsonRules* rules) {
    // The library writes an object's members in the order of their names, and "results" comes first,
    // so the rest of the document is this object without its opening brace.
    Json rest = Json::object();
    rest["settings"] = toText(settings);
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
    text.append(rest.dump(), 1);
    text += '\n';
    return text;
}
