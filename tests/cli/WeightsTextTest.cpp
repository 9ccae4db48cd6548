// The README and both manual pages say how often each character is drawn, with the shares worked out
// here from the draws the generator makes, so the text cannot drift from the code.
#include "engine/generator/CharacterDraws.h"
#include "support/DocumentText.h"
#include "support/RowName.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <vector>

namespace {
using documents::Document;
using rows::PrintTo;

// "5 in 103 each (4.9 %)"
std::string share(int weight, int total) {
    char percent[16];
    std::snprintf(percent, sizeof percent, "%.1f", 100.0 * weight / total);
    return std::to_string(weight) + " in " + std::to_string(total) + " each (" + percent + " %)";
}

// The characters a non-letter draw gives, by how many of its values give each.
std::map<int, std::string> charactersByWeight(NonLetterKind kind) {
    std::map<char, int> weights;
    for (int v = 0; v < kNonLetterDraws; ++v) {
        const int code = nonLetterCode(v);
        if (isInSet(kind, code)) {
            ++weights[static_cast<char>(code)];
        }
    }
    std::map<int, std::string> byWeight;
    for (const auto& [c, weight] : weights) {
        byWeight[weight] += c;
    }
    return byWeight;
}

int totalWeight(const std::map<int, std::string>& byWeight) {
    int total = 0;
    for (const auto& [weight, characters] : byWeight) {
        total += weight * static_cast<int>(characters.size());
    }
    return total;
}

std::string spaced(const std::string& characters) {
    std::string out;
    for (const char c : characters) {
        out += out.empty() ? "" : " ";
        out += c;
    }
    return out;
}

// What each document must say, worked out from the draws.
std::vector<std::string> expectedStatements() {
    std::vector<std::string> statements;

    // Letters: runs of the alphabet that weigh the same.
    const std::array<int, 26> letters = letterWeights();
    int letterTotal = 0;
    for (const int weight : letters) {
        letterTotal += weight;
    }
    for (std::size_t first = 0; first < letters.size();) {
        std::size_t last = first;
        while (last + 1 < letters.size() && letters[last + 1] == letters[first]) {
            ++last;
        }
        statements.push_back(std::string(1, static_cast<char>('a' + first)) + " to " +
                             static_cast<char>('a' + last) + ": " + share(letters[first], letterTotal));
        first = last + 1;
    }

    // Digits alone.
    statements.push_back(std::string("0 to ") + digitFromDraw(kDigitDraws - 1) + ": " +
                         share(1, kDigitDraws));
    statements.push_back(std::string(1, digitFromDraw(kDigitDraws)) + " is never drawn");

    // Special characters: a light group and a heavy one.
    const std::map<int, std::string> specials = charactersByWeight(NonLetterKind::Special);
    EXPECT_EQ(specials.size(), 2u);
    const auto& [lightWeight, light] = *specials.begin();
    const auto& [heavyWeight, heavy] = *specials.rbegin();
    EXPECT_EQ(heavyWeight, 2 * lightWeight) << "the text says half as often";
    const int specialTotal = totalWeight(specials);
    const std::string lightCount = std::to_string(light.size());
    const std::string heavyCount = std::to_string(heavy.size());
    statements.push_back(lightCount + " of the " + std::to_string(light.size() + heavy.size()) +
                         " special characters come half as often");
    statements.push_back(spaced(light) + ": " + share(lightWeight, specialTotal));
    statements.push_back("the other " + heavyCount + ": " + share(heavyWeight, specialTotal));

    // Digits and special characters: the digits weigh as the heavy group.
    const std::map<int, std::string> mixed = charactersByWeight(NonLetterKind::DigitOrSpecial);
    EXPECT_EQ(mixed.size(), 2u);
    EXPECT_EQ(mixed.begin()->second, light);
    EXPECT_EQ(mixed.rbegin()->second.size(), heavy.size() + 10) << "the digits 0 to 9 and the same";
    const int mixedTotal = totalWeight(mixed);
    statements.push_back("the digits 0 to 9 and the same " + heavyCount + ": " +
                         share(mixed.rbegin()->first, mixedTotal));
    statements.push_back("the same " + lightCount + ": " + share(mixed.begin()->first, mixedTotal));
    return statements;
}

class WeightsText : public testing::TestWithParam<Document> {};

TEST_P(WeightsText, GivesTheSharesTheDrawsMake) {
    const std::string text = readableText(GetParam());
    ASSERT_NE(text.find("How the characters are weighted"), std::string::npos) << GetParam().path;
    for (const std::string& statement : expectedStatements()) {
        EXPECT_NE(text.find(statement), std::string::npos)
            << GetParam().path << " does not say: " << statement;
    }
}

INSTANTIATE_TEST_SUITE_P(Documents, WeightsText,
                         testing::Values(Document{"Readme", ZELVANE_README, false},
                                         Document{"CliManPage", ZELVANE_MAN_PAGE, true},
                                         Document{"WindowManPage", ZELVANE_WINDOW_MAN_PAGE, true}),
                         [](const testing::TestParamInfo<Document>& info) { return info.param.name; });
} // namespace
