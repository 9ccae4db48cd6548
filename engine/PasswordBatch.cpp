/*
 * Makes a batch of passwords in strOutput and lays it out in columns. Create_Passwords draws the
 * letters of each password, overwrites some with digits or special characters, and appends the
 * password with one space after it. Format_Passwords then applies the case style to the whole
 * batch and uses those spaces to find the passwords again. Both poll for a stop as they go and
 * leave strOutput empty after one. Buffers are reserved at full size and wiped, so that no
 * password stays behind in freed memory.
 */
#include "engine/PasswordBatch.h"

#include "engine/Floor.h"
#include "engine/TextUtil.h"
#include "engine/Wipe.h"

namespace {
// Overwrites `count` distinct positions, never the first, with characters from `draw`.
template <typename Draw>
void convertLetters(basPassphrase& engine, std::string& password, std::int32_t count, Draw draw) {
    if (count <= 0) {
        return;
    }
    const auto length = static_cast<std::int32_t>(password.size());
    engine.Shuffle_Numbers(length - 1);
    // At most length - 1 positions are shuffled, so a larger count is capped: length 8 with count
    // 10 converts 7. A password of one character gives 0 and is left alone.
    const std::int32_t last = count < length - 1 ? count : length - 1;
    for (std::int32_t k = 1; k <= last; ++k) {
        // The shuffled entries count positions from 1, and the string counts from 0.
        password[static_cast<std::size_t>(engine.avntOrder[static_cast<std::size_t>(k)] - 1)] = draw();
    }
}
} // namespace

void Create_Passwords(basPassphrase& engine, const Settings& settings) {
    // The last batch is wiped before the buffer is reused or, by the reserve below, freed.
    wipe(engine.strOutput);
    engine.randomize();
    const auto quantity = static_cast<std::int16_t>(settings.quantity < 1 ? 1 : settings.quantity);
    const std::size_t length =
        settings.passwordLength < 1 ? 1 : static_cast<std::size_t>(settings.passwordLength);
    const NonLetterKind conversion = nonLetterKind(settings.passwordSpecial, engine.aintOmit);
    const std::int32_t nbrCount = settings.lettersToConvert;
    // One extra character per password holds its space: 10 passwords of 8 take 10 * 9 = 90.
    engine.strOutput.reserve(static_cast<std::size_t>(quantity) * (length + 1));

    std::string password;
    const WipeOnExit<std::string> wipePassword(password);
    password.reserve(length); // grown in place, it would leave its first letters in the old buffer
    auto digit = [&] { return engine.digitChar(); };
    auto special = [&] { return static_cast<char>(engine.Special_Char()); };
    auto numericOrSpecial = [&] { return static_cast<char>(engine.Numeric_Or_Special_Char()); };

    for (std::int16_t made = 0; made < quantity; ++made) {
        password.clear();
        while (password.size() < length) {
            // A draw that stands for no letter adds nothing and the loop draws again, so the
            // number of draws per password varies.
            if (auto letter = letterFromDraw(floorToInt(engine.rnd() * kLetterDraws))) {
                password.push_back(*letter);
            }
            // Polled on every draw, so a stop takes effect in the middle of a password;
            // wipePassword clears the unfinished one.
            if (engine.yieldStopped()) {
                wipe(engine.strOutput);
                return;
            }
        }

        engine.avntOrder.clear();
        switch (conversion) {
        case NonLetterKind::Digit:
            convertLetters(engine, password, nbrCount, digit);
            break;
        case NonLetterKind::Special:
            convertLetters(engine, password, nbrCount, special);
            break;
        case NonLetterKind::DigitOrSpecial:
            convertLetters(engine, password, nbrCount, numericOrSpecial);
            break;
        case NonLetterKind::None:
            break;
        }

        // The space is the separator that Format_Passwords searches for, so a password must not
        // contain one.
        engine.strOutput += password;
        engine.strOutput += ' ';
        if (engine.yieldStopped()) {
            wipe(engine.strOutput);
            return;
        }
    }
    Format_Passwords(engine, quantity, static_cast<std::int16_t>(length));
}

// Longer passwords get fewer columns, which keeps lines about equally wide. With the 5 columns of
// padding from Format_Passwords, length 20 gives 2 * 25 = 50, length 12 gives 3 * 17 = 51, length
// 8 gives 4 * 13 = 52 and length 5 gives 5 * 10 = 50. Lengths outside 4 to 20 get 6 per line.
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

void Format_Passwords(basPassphrase& engine, std::int16_t quantity, std::int16_t charLength) {
    engine.Apply_Case_Style();
    const int perLine = passwordsPerLine(charLength);
    const std::size_t width = static_cast<std::size_t>(charLength) + 5;

    // The batch is consumed from the front; a cursor stands for removing what was taken.
    const std::string& batch = engine.strOutput;
    std::size_t cursor = 0;
    std::string result;
    const WipeOnExit<std::string> wipeResult(result);
    // Room for every password in its column and every line break, so the result never moves and
    // leaves a copy behind.
    const std::size_t lines = (static_cast<std::size_t>(quantity) + perLine - 1) / perLine;
    // The line count is rounded up: 10 passwords at 4 per line give (10 + 3) / 4 = 3 lines.
    result.reserve(static_cast<std::size_t>(quantity) * width + lines * kCrLf.size());

    for (int b = 1; b <= quantity; b += perLine) {
        for (int step = 0; step < perLine; ++step) {
            const std::size_t space = batch.find(' ', cursor);
            // The last line may be short: once the batch is used up, the remaining steps find no
            // space and add nothing.
            if (space != std::string::npos) {
                const std::string_view password =
                    trim(std::string_view(batch).substr(cursor, space + 1 - cursor));
                cursor = space + 1;
                result += password;
                if (password.size() < width) {
                    result.append(width - password.size(), ' ');
                }
            }
            if (engine.yieldStopped()) {
                wipe(engine.strOutput);
                return;
            }
        }
        if (engine.yieldStopped()) {
            // Leaving the loop with an empty result makes the final assignment store an empty
            // string, the same outcome as the early return above.
            wipe(result);
            break;
        }
        const std::size_t last = result.find_last_not_of(' ');
        // Drops the padding after the last column. The search ends at a password or at an earlier
        // line break, so previous lines are untouched.
        result.resize(last == std::string::npos ? 0 : last + 1);
        const std::size_t first = result.find_first_not_of(' ');
        if (first != std::string::npos && first > 0) {
            result.erase(0, first);
        }
        result += kCrLf;
    }
    // The name batch refers to strOutput, so it can be wiped only after the last password is read,
    // and it must be wiped before the assignment can release its buffer.
    wipe(engine.strOutput);
    engine.strOutput = std::move(result);
}
