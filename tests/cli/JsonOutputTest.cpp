// --json: one document that a JSON parser reads, holding the same results, settings and strength
// figure as the plain output and --strength.
#include "cli/CommandLineOptions.h"
#include "cli/ExitCodes.h"
#include "engine/Settings.h"
#include "support/CliRun.h"
#include "support/RowName.h"
#include "support/WordDbFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <regex>

namespace {
using Json = nlohmann::json;

struct JsonCase {
    const char* name;
    std::vector<std::string> flags;
    std::size_t results;
    // "exact" only where every shuffle the figure follows has its exact law.
    const char* kind;
    // The settings object, its word source's file apart.
    const char* settings;
};
// Test names show the row, not its bytes.
using rows::PrintTo;

// Takes the list by value, so the row's own flags stay as they are and can be used again for the
// next run.
std::vector<std::string> with(std::vector<std::string> flags, const std::string& flag) {
    flags.push_back(flag);
    return flags;
}

// Gives a null value for a missing key, and also when the object is itself that null, so nested
// lookups end in a failed type check and not in an exception. The null is static because a
// reference to it is returned; a reference to a found member is valid only as long as the
// document.
const Json& member(const Json& object, const char* key) {
    static const Json kMissing;
    const auto found = object.find(key);
    return found == object.end() ? kMissing : *found;
}

class JsonDocument : public testing::TestWithParam<JsonCase> {};

TEST_P(JsonDocument, HoldsTheResultsTheSettingsAndTheStrength) {
    const JsonCase& c = GetParam();
    const CliResult r = runCli(with(c.flags, "--json"), 4);
    ASSERT_EQ(r.exitCode, kExitSuccess) << r.err;
    // The figure is in the document, so --strength says nothing more.
    EXPECT_EQ(r.err, "");
    ASSERT_TRUE(Json::accept(r.out)) << r.out;
    EXPECT_EQ(r.out.back(), '\n');
    const Json document = Json::parse(r.out);

    // The results the plain output gives for the same seed, each a string of its own.
    const Json& results = member(document, "results");
    ASSERT_TRUE(results.is_array()) << r.out;
    EXPECT_EQ(results.size(), c.results);
    std::vector<std::string> flags = c.flags;
    std::erase(flags, "--strength");
    const std::vector<std::string> lines = linesOf(runCli(flags, 4).out);
    ASSERT_EQ(lines.size(), results.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        ASSERT_TRUE(results[i].is_string());
        EXPECT_EQ(results[i].get<std::string>(), lines[i]);
    }

    // The settings as an object, each by its name; the words come from the build's database.
    Json settings = member(document, "settings");
    ASSERT_TRUE(settings.is_object()) << r.out;
    if (settings.contains("wordSource")) {
        const Json& file = member(settings["wordSource"], "file");
        ASSERT_TRUE(file.is_string()) << r.out;
        EXPECT_EQ(std::filesystem::path(file.get<std::string>()),
                  std::filesystem::path(ZELVANE_APP_FOLDER) / "Vocabrix.mdb");
        settings["wordSource"].erase("file");
    }
    EXPECT_EQ(settings, Json::parse(c.settings));
    EXPECT_FALSE(document.contains("settingsText"));

    // The figures --strength prints, and its rating.
    const CliResult told = runCli(with(flags, "--strength"), 4);
    std::smatch figures;
    ASSERT_TRUE(std::regex_match(
        told.err, figures,
        std::regex(
            R"(Strength: min-entropy ([0-9.]+) bits \(([a-z ]+)\), Shannon entropy ([0-9.]+) bits\n)")))
        << told.err;
    const Json& strength = member(document, "strength");
    const std::pair<const char*, std::string> expected[] = {{"minEntropy", figures.str(1)},
                                                            {"shannon", figures.str(3)}};
    for (const auto& [key, shown] : expected) {
        const Json& figure = member(strength, key);
        ASSERT_TRUE(member(figure, "bits").is_number()) << key << ": " << r.out;
        EXPECT_DOUBLE_EQ(member(figure, "bits").get<double>(), std::stod(shown)) << key;
        ASSERT_TRUE(member(figure, "kind").is_string()) << key << ": " << r.out;
        EXPECT_EQ(member(figure, "kind").get<std::string>(), c.kind) << key;
    }
    ASSERT_TRUE(member(strength, "rating").is_string()) << r.out;
    EXPECT_EQ(member(strength, "rating").get<std::string>(), figures.str(2));
    // The figure the rating follows, named by its key.
    ASSERT_TRUE(member(strength, "ratingFollows").is_string()) << r.out;
    EXPECT_EQ(member(strength, "ratingFollows").get<std::string>(), "minEntropy");
}

INSTANTIATE_TEST_SUITE_P(
    Flags, JsonDocument,
    testing::Values(
        JsonCase{"OnePassword",
                 {},
                 1,
                 "exact",
                 R"({"mode": "passwords", "count": 1, "length": 8, "case": "lower", "conversion": null,
                     "converted": 0, "omit": ""})"},
        JsonCase{"ShortPasswordsConverted",
                 {"-n", "4", "-l", "6", "--numeric", "2"},
                 4,
                 "exact",
                 R"({"mode": "passwords", "count": 4, "length": 6, "case": "lower", "conversion": "numeric",
                     "converted": 2, "omit": ""})"},
        // Left-out letters and digits keep the figure exact: their draws are counted, not bounded.
        JsonCase{"ShortPasswordsWithoutLookalikes",
                 {"-n", "4", "-l", "6", "--numeric", "2", "--no-lookalikes"},
                 4,
                 "exact",
                 R"({"mode": "passwords", "count": 4, "length": 6, "case": "lower", "conversion": "numeric",
                     "converted": 2, "omit": "ilo01|"})"},
        JsonCase{"ShortMixedCase",
                 {"-l", "3", "--case", "mixed"},
                 1,
                 "exact",
                 R"({"mode": "passwords", "count": 1, "length": 3, "case": "mixed", "conversion": null,
                     "converted": 0, "omit": ""})"},
        JsonCase{"LongPasswordsConverted",
                 {"-n", "25", "-l", "12", "--special", "4", "--omit", "\\", "--strength"},
                 25,
                 "bound",
                 R"({"mode": "passwords", "count": 25, "length": 12, "case": "lower", "conversion": "special",
                     "converted": 4, "omit": "\\"})"},
        JsonCase{"MixedCaseBatchWithoutLookalikes",
                 {"-n", "10", "-l", "9", "--case", "mixed", "--mixed", "3", "--omit", "#", "--no-lookalikes"},
                 10,
                 "bound",
                 R"({"mode": "passwords", "count": 10, "length": 9, "case": "mixed", "conversion": "mixed",
                     "converted": 3, "omit": "#ilo01|"})"},
        // Every letter but the first converted: the converted set is certain, whatever the shuffle.
        JsonCase{"EveryLetterButTheFirstConverted",
                 {"-l", "17", "--mixed", "16"},
                 1,
                 "exact",
                 R"({"mode": "passwords", "count": 1, "length": 17, "case": "lower", "conversion": "mixed",
                     "converted": 16, "omit": ""})"},
        JsonCase{"EveryLetterButTheFirstConvertedMixedCase",
                 {"-n", "3", "-l", "17", "--mixed", "16", "--case", "mixed"},
                 3,
                 "exact",
                 R"({"mode": "passwords", "count": 3, "length": 17, "case": "mixed", "conversion": "mixed",
                     "converted": 16, "omit": ""})"},
        JsonCase{
            "Passphrases",
            {"-p", "-n", "10"},
            10,
            "bound",
            R"({"mode": "passphrase", "count": 10, "words": 5, "wordLengths": {"shortest": 5, "longest": 5},
                     "case": "lower", "group": null, "omit": "", "separator": " ",
                     "wordSource": {"kind": "database"}})"},
        JsonCase{
            "PassphrasesJoined",
            {"-p", "-n", "3", "-w", "7", "--word-length", "4-6", "--group", "mixed", "-d", "\"\\", "--case",
             "proper", "--omit", "$"},
            3,
            "bound",
            R"({"mode": "passphrase", "count": 3, "words": 7, "wordLengths": {"shortest": 4, "longest": 6},
                     "case": "proper", "group": "mixed", "omit": "$", "separator": "\"\\",
                     "wordSource": {"kind": "database"}})"}),
    [](const testing::TestParamInfo<JsonCase>& info) { return info.param.name; });

// The document names the file the words came from, whichever flag named it; a name that is not
// UTF-8 is still a document a parser reads.
TEST(JsonFlag, NamesTheFileTheWordsCameFrom) {
    const TempFolder folder;
    std::string words;
    for (const auto& row : numberedWords(5, 6)) {
        words += row.second + "\n";
    }
    const std::filesystem::path list = folder.path() / "my words.txt";
    const std::filesystem::path oddList = folder.path() / "list\xC3.txt";
    const std::filesystem::path db = folder.path() / "words.mdb";
    for (const auto& path : {list, oddList}) {
        std::ofstream(path) << words;
        std::filesystem::permissions(path, std::filesystem::perms::owner_read |
                                               std::filesystem::perms::owner_write);
    }
    writeWordDb(db, {{"Char_5", numberedWords(5, 6)}});
    const std::pair<std::vector<std::string>, Json> cases[] = {
        {{"--wordlist", list.string()}, Json{{"kind", "wordlist"}, {"file", list.string()}}},
        {{"--database", db.string()}, Json{{"kind", "database"}, {"file", db.string()}}},
        {{"--wordlist", oddList.string()},
         Json{{"kind", "wordlist"}, {"file", (folder.path() / "list\xEF\xBF\xBD.txt").string()}}},
    };
    for (const auto& [flags, source] : cases) {
        std::vector<std::string> args = {"-p", "-w", "3", "--json"};
        args.insert(args.end(), flags.begin(), flags.end());
        const CliResult r = runCli(args);
        ASSERT_EQ(r.exitCode, kExitSuccess) << r.err;
        ASSERT_TRUE(Json::accept(r.out)) << r.out;
        EXPECT_EQ(member(member(Json::parse(r.out), "settings"), "wordSource"), source) << r.out;
    }
}

// A list keeps every length in its one table unless --word-length narrows it, and the document says
// which lengths those are, not the group's.
TEST(JsonFlag, GivesTheLengthsAListKeeps) {
    const TempFolder folder;
    const std::filesystem::path list = folder.path() / "words.txt";
    std::ofstream(list) << "ab\nac\nabcde\nabcdf\nabcdefghij\nabcdefghik\n";
    std::filesystem::permissions(list,
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    const std::pair<std::vector<std::string>, Json> cases[] = {
        {{}, Json{{"shortest", 1}, {"longest", 32}}},
        {{"--word-length", "2-10"}, Json{{"shortest", 2}, {"longest", 10}}},
        {{"--word-length", "5"}, Json{{"shortest", 5}, {"longest", 5}}},
    };
    for (const auto& [flags, lengths] : cases) {
        std::vector<std::string> args = {"-p", "-w", "2", "--json", "--wordlist", list.string()};
        args.insert(args.end(), flags.begin(), flags.end());
        const CliResult r = runCli(args);
        ASSERT_EQ(r.exitCode, kExitSuccess) << r.err;
        EXPECT_EQ(member(member(Json::parse(r.out), "settings"), "wordLengths"), lengths) << r.out;
    }
}

TEST(JsonFlag, IsRefusedWithColumns) {
    // The two flags come in both orders, once with -p, and the message names --json first each
    // time.
    for (const std::vector<std::string>& args : {std::vector<std::string>{"--json", "--columns"},
                                                 std::vector<std::string>{"-p", "--columns", "--json"}}) {
        const CliResult r = runCli(args);
        EXPECT_EQ(r.exitCode, kExitUsage);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err,
                  "zelvane-cli: --json: not allowed with --columns; the document lists each result apart\n");
    }
}

// The document is made whole before it is written, so a run that fails writes nothing.
TEST(JsonFlag, AFailedRunLeavesStandardOutputEmpty) {
    const CliResult noDatabase = runCli({"-p", "--json", "--database", "/nonexistent/words.mdb"});
    EXPECT_EQ(noDatabase.exitCode, kExitFailure);
    EXPECT_EQ(noDatabase.out, "");
    EXPECT_NE(noDatabase.err, "");

    FixedClock clock;
    // The first function reports a failure by returning its text; an empty string means success.
    // The second would still hand out a working seeded source, so the failure comes from the first
    // alone.
    const CommandLineSeams noRandom{[] { return std::string("no entropy"); },
                                    [] { return std::make_unique<SodiumRandom>(SodiumRandom::fromSeed(1)); },
                                    clock, ZELVANE_APP_FOLDER};
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(runCommandLine({"--json"}, noRandom, out, err), kExitFailure);
    EXPECT_EQ(out.str(), "");
    // Looks for the reason anywhere in the message, so the wording around it is left open.
    EXPECT_NE(err.str().find("no entropy"), std::string::npos) << err.str();
}
} // namespace
