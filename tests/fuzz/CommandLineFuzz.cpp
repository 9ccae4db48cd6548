// The command line, fed any bytes as its arguments (one a line) and run in-process with a seeded
// random source and a fixed clock: it ends with one of its exit statuses, and passphrases come out
// byte for byte the same on one thread, on seven and on the default number.
//
// "{db}" and "{list}" as an argument stand for a small word database and a word list the target
// writes, so --database and --wordlist reach real files. A request for more than kMostResults
// results is left alone: the cost of a run grows with the count, and larger counts only repeat
// the same batches.
#include "FuzzSupport.h"
#include "cli/CommandLine.h"
#include "cli/CommandLineOptions.h"
#include "cli/ExitCodes.h"
#include "engine/random/SodiumRandom.h"
#include "engine/words/DatabaseLocation.h"
#include "engine/words/SqliteHandles.h"

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {
constexpr int kMostResults = 300;
constexpr std::size_t kMostArguments = 64;

struct Outcome {
    int exitCode = -1;
    std::string out;
    std::string err;
};

class FixedClock final : public Clock {
public:
    double now() override { return 46000.5; }
};

// Word n (from 1) of a table: the letters of n in base 26, padded with a.
std::string numberedWord(int length, int n) {
    std::string word(static_cast<std::size_t>(length), 'a');
    for (int v = n, p = length - 1; v > 0 && p >= 0; v /= 26, --p) {
        word[static_cast<std::size_t>(p)] = static_cast<char>('a' + v % 26);
    }
    return word;
}

// The words the runs read: a database beside the "program" (so the default lookup finds it), and a
// list. Each table holds enough words for a few phrases but for the 8-letter one, which is short of
// a phrase of 14 words, so runs that fail to find words are reached too.
class WordFiles {
public:
    WordFiles() {
        sqlite3* raw = nullptr;
        require(sqlite3_open(database().c_str(), &raw) == SQLITE_OK, "cannot make the word database");
        const SqliteDb db(raw);
        std::string sql = "BEGIN;";
        std::string list;
        for (int length = 3; length <= 8; ++length) {
            const std::string table = tableForLength(length);
            sql += "CREATE TABLE " + table + " (WrdNbr INTEGER PRIMARY KEY, Word TEXT);";
            const int words = length == 8 ? 10 : 60;
            for (int n = 1; n <= words; ++n) {
                const std::string word = numberedWord(length, n);
                sql += "INSERT INTO " + table + " VALUES (" + std::to_string(n) + ", '" + word + "');";
                list += word + (n % 7 == 0 ? "\r\n" : "\n");
            }
        }
        sql += "COMMIT;";
        require(sqlite3_exec(db.get(), sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK,
                "cannot fill the word database");
        writePrivateFile(wordList(), list + "tooLongForAWord\nab\n");
    }
    const std::filesystem::path& folder() const { return folder_.path(); }
    std::filesystem::path database() const { return folder_.path() / kDatabaseFileName; }
    std::filesystem::path wordList() const { return folder_.path() / "words.txt"; }

private:
    PrivateFolder folder_;
};

Outcome run(const std::vector<std::string>& args, const WordFiles& files) {
    FixedClock clock;
    const CommandLineSeams seams{[] { return std::string(); },
                                 [] { return std::make_unique<SodiumRandom>(SodiumRandom::fromSeed(5)); },
                                 clock, files.folder()};
    std::ostringstream out;
    std::ostringstream err;
    Outcome outcome;
    outcome.exitCode = runCommandLine(args, seams, out, err);
    outcome.out = out.str();
    outcome.err = err.str();
    require(outcome.exitCode == kExitSuccess || outcome.exitCode == kExitFailure ||
                outcome.exitCode == kExitUsage || outcome.exitCode == kExitReaderGone,
            "exit status " + std::to_string(outcome.exitCode));
    return outcome;
}

std::vector<std::string> argumentsOf(std::string_view bytes, const WordFiles& files) {
    std::vector<std::string> args;
    while (!bytes.empty() && args.size() < kMostArguments) {
        const std::size_t end = bytes.find('\n');
        std::string arg(bytes.substr(0, end));
        bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
        if (arg == "{db}") {
            arg = files.database().string();
        } else if (arg == "{list}") {
            arg = files.wordList().string();
        }
        args.push_back(std::move(arg));
    }
    return args;
}

std::vector<std::string> withThreads(const char* threads, const std::vector<std::string>& args) {
    std::vector<std::string> given = {"--threads", threads};
    given.insert(given.end(), args.begin(), args.end());
    return given;
}

void requireSame(const Outcome& a, const Outcome& b, const std::string& what) {
    require(a.exitCode == b.exitCode,
            what + ": exit status " + std::to_string(a.exitCode) + " against " + std::to_string(b.exitCode));
    require(a.out == b.out, what + ": standard output differs");
    require(a.err == b.err, what + ": standard error differs");
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const WordFiles files;
    const std::vector<std::string> args =
        argumentsOf(std::string_view(reinterpret_cast<const char*>(data), size), files);
    const ParsedCommandLine parsed = parseCommandLine(args);
    if (parsed.request && parsed.request->settings.quantity > kMostResults) {
        return 0;
    }
    const Outcome given = run(args, files);
    const bool namesThreads = std::any_of(
        args.begin(), args.end(), [](const std::string& arg) { return arg.starts_with("--threads"); });
    if (!parsed.request || parsed.request->settings.product != Product::Passphrase || namesThreads) {
        return 0;
    }
    const Outcome one = run(withThreads("1", args), files);
    const Outcome seven = run(withThreads("7", args), files);
    requireSame(one, seven, "--threads 1 and --threads 7");
    requireSame(one, given, "--threads 1 and the default threads");
    return 0;
}
