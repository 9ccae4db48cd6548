// A site's password rules as text, fed any bytes: a refused text says what is wrong and where; an
// accepted one gives rules of printable ASCII whose every required class is allowed, and its written
// form reads back as the same rules and is written the same way again.
#include "FuzzSupport.h"
#include "engine/rules/PasswordRulesText.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const std::optional<PasswordRules> rules = readPasswordRules(text, &error);
    if (!rules) {
        require(error.find(" at character ") != std::string::npos,
                "a text was refused without a place: " + error);
        return 0;
    }
    require(error.empty(), "accepted rules came with an error: " + error);
    require(rules->allowed.any() && (rules->allowed & ~printableCharacters()).none(),
            "the allowed set is empty or holds more than printable ASCII");
    for (const CharacterClass& required : rules->required) {
        require(required.any() && (required & ~rules->allowed).none(),
                "a required class is empty or holds a character not allowed");
    }
    const std::string written = passwordRulesText(*rules);
    std::string again;
    const std::optional<PasswordRules> reread = readPasswordRules(written, &again);
    require(reread.has_value(), "\"" + written + "\" does not read back: " + again);
    require(*reread == *rules, "\"" + written + "\" reads back as other rules");
    require(passwordRulesText(*reread) == written, "\"" + written + "\" is written otherwise");
    return 0;
}
