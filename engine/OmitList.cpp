/*
 * Turns the omit list in engine.aintOmit into the text the input box shows, and turns the user's
 * answer back into that list.
 */
#include "engine/OmitList.h"

#include "engine/CharacterSets.h"
#include "engine/TextUtil.h"

std::string omitPrompt() {
    std::string prompt = "Enter the characters to be omitted on the line below.  ";
    prompt += "Leaving the line blank will default to none of this characters ";
    prompt += "being omitted.  Pressing CANCEL will empty the line.";
    prompt += kCrLf;
    prompt += kCrLf;
    prompt += "     ";
    prompt += " ~ ! @ # $ % ^ & * ( ) _ - + = { [ } ] | \\ : ; < , > . ? /";
    return prompt;
}

std::string omitDefault(const basPassphrase& engine, std::int16_t omitCount) {
    std::string text;
    if (omitCount == 0) {
        return text;
    }
    for (std::size_t slot = 1; slot <= engine.aintOmit.size(); ++slot) {
        // A slot holding 0 is unused, so it adds neither a character nor a space.
        if (const std::int16_t code = engine.aintOmit[slot]; code != 0) {
            text += static_cast<char>(code);
            text += ' ';
        }
    }
    return text;
}

// Slots past the returned count keep what they held, and omitDefault reads every slot, so a
// shorter list needs the old slots zeroed beforehand.
std::int16_t storeOmitted(basPassphrase& engine, std::string_view answer) {
    std::int16_t count = 0;
    for (const char c : trim(answer)) {
        // Going through unsigned char keeps bytes above 0x7F from becoming negative codes.
        const auto code = static_cast<std::int16_t>(static_cast<unsigned char>(c));
        if (c == ' ' || !isSpecialChar(code)) {
            continue;
        }
        bool held = false;
        // Only the slots filled by this call are searched: "! ? !" stores two characters.
        for (std::size_t slot = 1; slot <= static_cast<std::size_t>(count); ++slot) {
            held = held || engine.aintOmit[slot] == code;
        }
        if (!held) {
            ++count;
            engine.aintOmit[static_cast<std::size_t>(count)] = code;
        }
    }
    return count;
}
