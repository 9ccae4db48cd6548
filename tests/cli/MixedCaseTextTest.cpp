// The README and the command line's manual page say what the rest of a mixed-case batch tells about
// its first password, with the figures worked out here by the engine, so the text cannot drift.
#include "engine/Settings.h"
#include "engine/strength/Strength.h"
#include "support/DocumentText.h"
#include "support/RowName.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace {
using documents::Document;
using rows::PrintTo;

// The figure with two significant digits, two decimals at least: 0.74, 0.043, 0.0045.
std::string figure(int quantity, int length) {
    Settings settings;
    settings.caseStyle = CaseStyle::Mixed;
    settings.quantity = quantity;
    settings.passwordLength = length;
    const double bits = mixedCaseLinkBits(settings);
    const int decimals = std::max(2, 1 - static_cast<int>(std::floor(std::log10(bits))));
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, bits);
    return text;
}

// "for passwords of 8 letters, 0.74 in a batch of 2, ... and 0.0045 in a batch of 1000"
std::string batchesOf(int length, const std::vector<int>& quantities) {
    std::string text = "for passwords of " + std::to_string(length) + " letters, ";
    for (std::size_t i = 0; i < quantities.size(); ++i) {
        text += i == 0 ? "" : i + 1 == quantities.size() ? " and " : ", ";
        text += figure(quantities[i], length) + " in a batch of " + std::to_string(quantities[i]);
    }
    return text;
}

class MixedCaseText : public testing::TestWithParam<Document> {};

TEST_P(MixedCaseText, GivesWhatTheRestOfABatchTellsOfTheFirst) {
    const std::string text = readableText(GetParam());
    const std::string statement =
        "What all the others together tell about the first password's capitals, in bits";
    EXPECT_NE(text.find(statement), std::string::npos) << GetParam().path << " does not say: " << statement;
    const std::string figures = batchesOf(8, {2, 3, 10, 100, 1000}) + "; " + batchesOf(20, {10, 1000});
    EXPECT_NE(text.find(figures), std::string::npos) << GetParam().path << " does not say: " << figures;
}

INSTANTIATE_TEST_SUITE_P(Documents, MixedCaseText,
                         testing::Values(Document{"Readme", ZELVANE_README, false},
                                         Document{"CliManPage", ZELVANE_MAN_PAGE, true}),
                         [](const testing::TestParamInfo<Document>& info) { return info.param.name; });
} // namespace
