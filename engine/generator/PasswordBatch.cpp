#include "engine/generator/PasswordBatch.h"

#include "engine/TextUtil.h"
#include "engine/Wipe.h"
#include "engine/generator/basPassphrase.h"

#include <algorithm>
#include <array>

namespace {
// The most letter draws asked for at once: a longest password's, as the command line allows it.
constexpr auto kLetterDrawsAtOnce = static_cast<std::size_t>(kCommandLineLimits.maxPasswordLength);
constexpr std::array<char, kLetterDraws> kLetters = letterTable();
} // namespace

// Overwrites `count` distinct positions, never the first, with characters of the conversion's kind.
void basPassphrase::convertLetters(std::string& password, std::int32_t count, NonLetterKind conversion) {
    if (count <= 0 || conversion == NonLetterKind::None) {
        return;
    }
    const auto length = static_cast<std::int32_t>(password.size());
    Shuffle_Numbers(length - 1);
    const std::int32_t last = count < length - 1 ? count : length - 1;
    // The characters are drawn together after the letters, into room the password has reserved,
    // then put in their places.
    const auto letters = static_cast<std::size_t>(length);
    drawCharacters(conversion, last, password);
    for (std::int32_t k = 1; k <= last; ++k) {
        password[static_cast<std::size_t>(avntOrder[static_cast<std::size_t>(k)] - 1)] =
            password[letters + static_cast<std::size_t>(k) - 1];
    }
    password.resize(letters);
}

void basPassphrase::Create_Passwords(int quantityWanted, int charLength, NonLetterKind conversion,
                                     std::int32_t nbrCount) {
    // The last batch is wiped before the buffer is reused or, by the reserve below, freed.
    wipe(strOutput);
    randomize();
    const auto quantity = static_cast<std::int16_t>(quantityWanted < 1 ? 1 : quantityWanted);
    const std::size_t length = charLength < 1 ? 1 : static_cast<std::size_t>(charLength);
    strOutput.reserve(static_cast<std::size_t>(quantity) * (length + 1));

    std::string password;
    const WipeOnExit<std::string> wipePassword(password);
    // Grown in place, it would leave its first letters in the old buffer; the converted characters
    // are drawn into its second half.
    password.reserve(2 * length);
    std::array<std::uint32_t, kLetterDrawsAtOnce> draws{};

    for (std::int16_t made = 0; made < quantity; ++made) {
        // A draw that gives no letter is drawn again, so each call asks only for as many draws as
        // there are letters still to make: they come as one at a time would. Each letter is written
        // at the next place and kept by moving on, with no branch on the draw.
        password.assign(length, '\0');
        std::size_t letters = 0;
        while (letters < length) {
            const std::size_t n = std::min(length - letters, draws.size());
            random_.fillBits(draws.data(), n);
            for (std::size_t i = 0; i < n; ++i) {
                const char letter = kLetters[scaleDraw(draws[i], kLetterDraws)];
                password[letters] = letter;
                letters += letter != '\0' ? 1 : 0;
                if (yieldStopped()) {
                    wipe(strOutput);
                    return;
                }
            }
        }

        avntOrder.clear();
        convertLetters(password, nbrCount, conversion);

        strOutput += password;
        strOutput += ' ';
        if (yieldStopped()) {
            wipe(strOutput);
            return;
        }
    }
    Format_Passwords(quantity, static_cast<std::int16_t>(length));
}

int passwordsPerLine(int charLength) {
    if (charLength >= 13 && charLength <= 20) {
        return 2;
    }
    if (charLength >= 9 && charLength <= 12) {
        return 3;
    }
    if (charLength >= 6 && charLength <= 8) {
        return 4;
    }
    if (charLength >= 4 && charLength <= 5) {
        return 5;
    }
    return 6;
}

void basPassphrase::Format_Passwords(std::int16_t quantity, std::int16_t charLength) {
    Apply_Case_Style();
    const int perLine = passwordsPerLine(charLength);
    const std::size_t width = static_cast<std::size_t>(charLength) + 5;

    // The batch is consumed from the front; a cursor stands for removing what was taken.
    const std::string& batch = strOutput;
    std::size_t cursor = 0;
    std::string result;
    const WipeOnExit<std::string> wipeResult(result);
    // Room for every password in its column and every line break, so the result never moves and
    // leaves a copy behind.
    const auto perLineCount = static_cast<std::size_t>(perLine);
    const std::size_t lines = (static_cast<std::size_t>(quantity) + perLineCount - 1) / perLineCount;
    result.reserve(static_cast<std::size_t>(quantity) * width + lines * kCrLf.size());

    for (int b = 1; b <= quantity; b += perLine) {
        for (int step = 0; step < perLine; ++step) {
            const std::size_t space = batch.find(' ', cursor);
            if (space != std::string::npos) {
                const std::string_view password =
                    trim(std::string_view(batch).substr(cursor, space + 1 - cursor));
                cursor = space + 1;
                result += password;
                if (password.size() < width) {
                    result.append(width - password.size(), ' ');
                }
            }
            if (yieldStopped()) {
                wipe(strOutput);
                return;
            }
        }
        if (yieldStopped()) {
            wipe(result);
            break;
        }
        const std::size_t last = result.find_last_not_of(' ');
        result.resize(last == std::string::npos ? 0 : last + 1);
        const std::size_t first = result.find_first_not_of(' ');
        if (first != std::string::npos && first > 0) {
            result.erase(0, first);
        }
        result += kCrLf;
    }
    wipe(strOutput);
    strOutput = std::move(result);
}
