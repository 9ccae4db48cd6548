// Every buffer of a command-line run that held its results is wiped before its memory goes back:
// no block that the run frees holds a password or a passphrase it made. The test replaces the
// program's allocator (support/FreedBlockWatch.cpp), so it is a program of its own.
#include "support/CliRun.h"
#include "support/FreedBlockWatch.h"
#include "support/RowName.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <streambuf>

namespace {
// Standard output that keeps nothing, so the only copies of the results are the program's own.
class Discard final : public std::streambuf {
protected:
    int overflow(int c) override { return c; }
    std::streamsize xsputn(const char*, std::streamsize count) override { return count; }
};

struct WipeCase {
    const char* name;
    std::vector<std::string> args;
};
// Test names show the row, not its bytes.
using rows::PrintTo;

// Runs the command line with a source seeded with `seed` and counts the blocks it frees that still
// hold one of the secrets.
int freedBlocksHolding(const std::vector<std::string>& secrets, const std::vector<std::string>& args,
                       std::uint64_t seed, Clock& clock) {
    const CommandLineSeams seams{
        [] { return std::string(); },
        [seed] { return std::make_unique<SodiumRandom>(SodiumRandom::fromSeed(seed)); }, clock,
        ZELVANE_APP_FOLDER};
    Discard discard;
    std::ostream out(&discard);
    std::ostringstream err;
    FreedBlockWatch& w = freedBlockWatch();
    w.secrets = &secrets;
    w.found = 0;
    w.watching = true;
    const int exitCode = runCommandLine(args, seams, out, err);
    w.watching = false;
    EXPECT_EQ(exitCode, 0) << err.str();
    return w.found.load();
}

class WipedRun : public testing::TestWithParam<WipeCase> {};

constexpr std::size_t kMostSecrets = 500;

TEST_P(WipedRun, NoFreedBlockHoldsAResult) {
    const WipeCase& c = GetParam();
    constexpr std::uint64_t kSeed = 5;
    // The same seed makes the same results, so a first run tells what to look for.
    // The document holds the same results as the plain output.
    std::vector<std::string> plainArgs = c.args;
    std::erase(plainArgs, "--json");
    const CliResult first = runCli(plainArgs, kSeed);
    ASSERT_EQ(first.exitCode, 0) << first.err;
    std::vector<std::string> secrets;
    for (const std::string& line : linesOf(first.out)) {
        // Without the CR of a column layout, and each password of a line on its own.
        std::string_view rest = line;
        while (!rest.empty() && rest.back() == '\r') {
            rest.remove_suffix(1);
        }
        const bool phrase = c.args.front() == "-p";
        for (std::size_t start = rest.find_first_not_of(' '); start != std::string_view::npos;) {
            const std::size_t end = phrase ? std::string_view::npos : rest.find(' ', start);
            secrets.emplace_back(rest.substr(start, end - start));
            start = end == std::string_view::npos ? end : rest.find_first_not_of(' ', end);
        }
    }
    ASSERT_FALSE(secrets.empty());
    // A long run is looked for by a sample of its results, the first and the last among them, so each
    // freed block is searched for a few hundred.
    if (secrets.size() > kMostSecrets) {
        const std::size_t step = secrets.size() / kMostSecrets + 1;
        std::vector<std::string> sample;
        for (std::size_t i = 0; i < secrets.size(); i += step) {
            sample.push_back(secrets[i]);
        }
        sample.push_back(secrets.back());
        secrets = std::move(sample);
    }

    FixedClock clock;
    EXPECT_EQ(freedBlocksHolding(secrets, c.args, kSeed, clock), 0)
        << "freed blocks that still held a result";
}

INSTANTIATE_TEST_SUITE_P(
    Runs, WipedRun,
    testing::Values(
        WipeCase{"Passwords", {"-n", "50", "-l", "12"}},
        WipeCase{"PasswordsInColumns", {"-n", "50", "-l", "12", "--columns"}},
        WipeCase{"Passphrases", {"-p", "-n", "5"}},
        WipeCase{"PassphrasesInColumns", {"-p", "-n", "5", "--columns"}},
        WipeCase{"PassphrasesWithASeparator", {"-p", "-n", "5", "-d", "-="}},
        WipeCase{"PasswordsAsJson", {"-n", "50", "-l", "12", "--json"}},
        WipeCase{"ShortPasswordsAsJson", {"-n", "50", "-l", "3", "--json"}},
        WipeCase{"PassphrasesAsJson", {"-p", "-n", "5", "-d", "-=", "--json"}},
        // Past the window's limits: several batches, and the output buffer written more than once.
        WipeCase{"PasswordsToRules",
                 {"-n", "50", "--rules", "maxlength: 12; required: digit; allowed: lower, upper;"}},
        WipeCase{"PasswordsToRulesAsJson",
                 {"-n", "50", "--rules", "max-consecutive: 2; required: [-_]; allowed: lower;", "--json"}},
        WipeCase{"PasswordsToRulesInBatches", {"-n", "2100", "--rules", "minlength: 9; maxlength: 9;"}},
        WipeCase{"PasswordsInBatches", {"-n", "2500", "-l", "12", "--case", "mixed"}},
        WipeCase{"LongPasswordsInBatches", {"-n", "3000", "-l", "100", "--special", "50"}},
        WipeCase{"PasswordsInBatchesAsJson", {"-n", "2500", "-l", "9", "--json"}},
        WipeCase{"PassphrasesPastTheWindowsCount", {"-p", "-n", "1100", "-w", "2", "-d", "+"}},
        WipeCase{"PassphrasesPastTheWindowsCountAsJson", {"-p", "-n", "1100", "-w", "2", "--json"}},
        WipeCase{"PassphrasesOnThreads", {"-p", "-n", "300", "-w", "2", "--threads", "4"}},
        WipeCase{"PassphrasesOnThreadsAsJson", {"-p", "-n", "200", "--threads", "3", "--json"}},
        WipeCase{"PassphrasesOnThreadsPastTheWindowsCount",
                 {"-p", "-n", "2100", "-w", "2", "--threads", "3"}}),
    [](const testing::TestParamInfo<WipeCase>& info) { return info.param.name; });

// What the output buffer takes follows the run: a short run asks for no block the size of a long
// one's, and the bytes it zeroes are those it used, each once, not the buffer's every byte twice.
struct SizedCase {
    const char* name;
    std::vector<std::string> args;
    std::size_t passwords;
};
class SizedRun : public testing::TestWithParam<SizedCase> {};

// Each copy of the results (the batch, its layout, the result as it is handed on, the output buffer)
// is wiped once; so is each password's key and each call of the cipher (in libsodium, which wipes
// its own state too), and the random source's state, as the seam's source moves in, as that goes and
// as it goes itself.
constexpr std::size_t kCopiesOfTheResults = 6;
constexpr std::size_t kWipedForAPassword = 256;
constexpr std::size_t kFixedWipes = 3 * sizeof(SodiumRandom) + 1024;
// Beside the output's buffers, the largest block is the random source.
constexpr std::size_t kLargestOtherBlock = sizeof(SodiumRandom) + 64;

TEST_P(SizedRun, TakesAndWipesWhatItsOutputNeeds) {
    const SizedCase& c = GetParam();
    constexpr std::uint64_t kSeed = 5;
    const CliResult plain = runCli(c.args, kSeed);
    ASSERT_EQ(plain.exitCode, 0) << plain.err;
    const std::size_t output = plain.out.size();

    FreedBlockWatch& w = freedBlockWatch();
    w.largest = 0;
    w.wiped = 0;
    FixedClock clock;
    EXPECT_EQ(freedBlocksHolding({}, c.args, kSeed, clock), 0);
    EXPECT_LE(w.largest.load(), std::max(2 * output, kLargestOtherBlock))
        << "for " << output << " bytes of output";
    EXPECT_LE(w.wiped.load(), kCopiesOfTheResults * output + c.passwords * kWipedForAPassword + kFixedWipes)
        << "for " << output << " bytes of output";
}

INSTANTIATE_TEST_SUITE_P(
    Runs, SizedRun,
    testing::Values(SizedCase{"OnePassword", {"-n", "1", "-l", "20", "--mixed", "19"}, 1},
                    SizedCase{"OnePasswordInColumns", {"-n", "1", "-l", "20", "--columns"}, 1},
                    SizedCase{"OnePasswordAsJson", {"-n", "1", "-l", "8", "--json"}, 1},
                    SizedCase{"AWindowsBatch", {"-n", "1000", "-l", "20", "--mixed", "19"}, 1000},
                    SizedCase{"SeveralBatches", {"-n", "2500", "-l", "12", "--special", "3"}, 2500}),
    [](const testing::TestParamInfo<SizedCase>& info) { return info.param.name; });

// The key stream a shuffle draws tells its results as well as the text does: no freed block holds the
// draws after a reseed, for passwords and for phrases on one thread or on several.
TEST_P(WipedRun, NoFreedBlockHoldsTheDraws) {
    const WipeCase& c = GetParam();
    constexpr std::uint64_t kSeed = 5;
    FixedClock clock;
    // The first draws after each of the run's first reseeds: a phrase reseeds for each shuffle.
    std::vector<std::string> secrets;
    SodiumRandom chain = SodiumRandom::fromSeed(kSeed);
    for (int reseed = 0; reseed < 200; ++reseed) {
        chain.reseed(clock.now());
        std::uint32_t draws[16];
        chain.fillBits(draws, std::size(draws));
        std::string bytes(sizeof draws, '\0');
        std::memcpy(bytes.data(), draws, sizeof draws);
        secrets.push_back(bytes);
    }
    EXPECT_EQ(freedBlocksHolding(secrets, c.args, kSeed, clock), 0) << "freed blocks that still held draws";
}
} // namespace
