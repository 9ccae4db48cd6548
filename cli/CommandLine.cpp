#include "cli/CommandLine.h"

#include "cli/CommandLineOptions.h"
#include "cli/ExitCodes.h"
#include "cli/JsonOutput.h"
#include "cli/OutputWriter.h"
#include "cli/ParallelPhrases.h"
#include "cli/ResultStream.h"
#include "cli/RulesResults.h"
#include "cli/StreamMessages.h"
#include "engine/TextUtil.h"
#include "engine/generator/basPassphrase.h"
#include "engine/random/SodiumRandom.h"
#include "engine/strength/StrengthRating.h"
#include "engine/words/DatabaseLocation.h"
#include "engine/words/WordDatabase.h"
#include "engine/words/WordList.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

namespace {
// The opening failure as the window words it, but with SQLite's number apart from its text.
std::string openFailureLine(const OpenFailure& failure, const std::string& advice) {
    if (failure.refused) {
        return failure.description;
    }
    std::string text = failure.description + " (SQLite error " + std::to_string(failure.number) + ")";
    if (!advice.empty()) {
        text += kCrLf;
        text += advice;
    }
    return text;
}

// The file named with --database, or the one the window would open, with the window's advice.
DatabaseChoice databaseChoice(const CommandLineRequest& request, const std::filesystem::path& programFolder) {
    return chooseDatabase(programFolder, request.database
                                             ? std::optional<std::filesystem::path>(*request.database)
                                             : std::nullopt);
}

bool openDatabase(WordDatabase& words, const DatabaseChoice& choice, MessageSink& messages) {
    const std::optional<OpenFailure> failure = words.open(choice.file.string(), choice.scope);
    if (failure) {
        messages.show(
            Message{"Opening Database", openFailureLine(*failure, choice.advice), MessageIcon::None});
    }
    return !failure;
}

// Reads the file named with --wordlist; what it could not use is counted on standard error.
bool loadWordList(WordList& list, const CommandLineRequest& request, MessageSink& messages,
                  std::ostream& err) {
    if (const std::optional<std::string> failure = list.load(*request.wordList, request.wordListLengths)) {
        messages.show(Message{"Opening Word List", *failure, MessageIcon::None});
        return false;
    }
    if (const std::string skipped = skippedLinesText(list.skipped()); !skipped.empty()) {
        err << skipped << '\n';
    }
    return true;
}

unsigned threadCount(const CommandLineRequest& request) {
    if (request.threads != 0) {
        return request.threads;
    }
    const unsigned machine = std::thread::hardware_concurrency();
    return machine == 0 ? 1 : machine;
}
} // namespace

int runCommandLine(const std::vector<std::string>& args, const CommandLineSeams& seams, std::ostream& out,
                   std::ostream& err) {
    const ParsedCommandLine parsed = parseCommandLine(args);
    if (!parsed.request) {
        if (!parsed.error.empty()) {
            err << kCommandName << ": " << parsed.error << '\n';
        }
        if (parsed.output.empty()) {
            return parsed.exitCode;
        }
        return exitCodeOf(writeOutput(out, parsed.output, err), parsed.exitCode);
    }
    // Asked before libsodium starts, which would end the program without a word.
    if (const std::string problem = seams.randomProblem(); !problem.empty()) {
        err << kCommandName << ": the system's random number source cannot be read (" << problem << ")\n";
        return kExitFailure;
    }
    const std::unique_ptr<RandomSource> random = seams.makeRandom();
    const CommandLineRequest& request = *parsed.request;
    std::vector<std::string> namedFiles;
    for (const std::optional<std::string>& file : {request.database, request.wordList}) {
        if (file) {
            namedFiles.push_back(*file);
        }
    }
    StreamMessages messages(err, std::move(namedFiles));
    basPassphrase engine(*random, seams.clock, Yield{}, messages);
    WordDatabase database(messages);
    WordList wordList(messages);
    // Passwords need no words: only a passphrase run opens the database or reads the list.
    const bool phrases = request.settings.product == Product::Passphrase;
    WordSource& words = request.wordList ? static_cast<WordSource&>(wordList) : database;
    if (phrases && request.wordList && !loadWordList(wordList, request, messages, err)) {
        return kExitFailure;
    }
    // Looked for only by a run that reads it.
    std::optional<DatabaseChoice> choice;
    if (phrases && !request.wordList) {
        choice = databaseChoice(request, seams.programFolder);
        if (!openDatabase(database, *choice, messages)) {
            return kExitFailure;
        }
    }
    // Figured for the tables of the database or list that makes the phrases, as the window does.
    // Under rules, the figure of the passwords they accept: a lower bound.
    const auto strength = [&] {
        if (request.rules) {
            return request.rules->plan.strength;
        }
        const WordTableSizes tables = phrases ? words.count() : WordTableSizes{};
        return printedStrength(request.settings, tables);
    };
    OutputFrame frame;
    if (request.json) {
        // The document holds the figure, so --strength prints nothing more.
        frame.opening = kJsonOpening;
        const JsonWords joined =
            request.wordList
                ? JsonWords{request.separator, "wordlist", *request.wordList, request.wordListLengths}
                : JsonWords{request.separator, "database", choice ? choice->file.string() : "", std::nullopt};
        if (request.rules) {
            const JsonRules rules{request.rules->text, request.rules->plan.acceptance,
                                  request.rules->plan.tries};
            frame.closing = jsonClosing(request.settings, joined, JsonStrength{strength(), false}, &rules);
        } else {
            frame.closing = jsonClosing(request.settings, joined,
                                        JsonStrength{strength(), printedStrengthIsExact(request.settings)});
        }
    }
    // Told once the first result is made: a run that fails says that alone, with no strength figure
    // before it.
    const auto tellStrength = [&] {
        if (request.strength && !request.json) {
            const Bits bits = strength();
            err << "Strength: min-entropy " << strengthText(bits) << ", Shannon entropy "
                << bitsText(bits.shannon) << " bits"
                << (request.rules ? ", lower bounds under the rules" : "") << "\n";
        }
    };
    if (request.rules) {
        return streamResults(resultsMeetingRules(engine, request.rules->plan, request.rules->rules, messages,
                                                 request.settings.quantity),
                             request, frame, tellStrength, out, err);
    }
    // Threads need a source whose state can be handed on; a test's scripted one runs alone.
    auto* const sodium = dynamic_cast<SodiumRandom*>(random.get());
    // The machine's processors are counted only for a run that can use them.
    const unsigned threads = phrases && sodium ? threadCount(request) : 1;
    if (threads == 1) {
        return streamResults(resultsInOrder(engine, words, request.settings), request, frame, tellStrength,
                             out, err);
    }
    // Each thread reads the very tables the run read, or a copy of the list: no thread opens the file
    // again, so none can find another file in its place. The run's tables are read here, before any
    // thread starts, and the threads share them from a reader no one reads meanwhile.
    WordDatabase sharedTables(messages);
    if (!request.wordList) {
        database.readTables(request.settings.minWordLength,
                            std::max(request.settings.minWordLength, request.settings.maxWordLength));
        sharedTables.openShared(database);
    }
    const WordsOpener openWords = [&](MessageSink& sink) -> std::unique_ptr<WordSource> {
        if (request.wordList) {
            return std::make_unique<WordList>(wordList, sink);
        }
        auto own = std::make_unique<WordDatabase>(sink);
        if (own->openShared(sharedTables)) {
            return nullptr;
        }
        return own;
    };
    const PhraseRun run{request.settings, *sodium, seams.clock, messages, words, openWords};
    return streamResults([&](const ResultTaker& take) { return makePhrasesInParallel(run, threads, take); },
                         request, frame, tellStrength, out, err);
}
