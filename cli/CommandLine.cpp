#include "cli/CommandLine.h"

#include "cli/CommandLineOptions.h"
#include "cli/ExitCodes.h"
#include "cli/JsonOutput.h"
#include "cli/OutputWriter.h"
#include "cli/ResultStream.h"
#include "cli/StreamMessages.h"
#include "engine/TextUtil.h"
#include "engine/generator/basPassphrase.h"
#include "engine/strength/StrengthRating.h"
#include "engine/words/DatabaseLocation.h"
#include "engine/words/WordDatabase.h"

#include <memory>
#include <optional>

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

// Opens the file named with --database, or the one the window would open, with the window's advice.
bool openDatabase(WordDatabase& words, const CommandLineRequest& request,
                  const std::filesystem::path& programFolder, MessageSink& messages) {
    const DatabaseChoice choice = chooseDatabase(
        programFolder,
        request.database ? std::optional<std::filesystem::path>(*request.database) : std::nullopt);
    const std::optional<OpenFailure> failure = words.open(choice.file.string(), choice.scope);
    if (failure) {
        messages.show(
            Message{"Opening Database", openFailureLine(*failure, choice.advice), MessageIcon::None});
    }
    return !failure;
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
    StreamMessages messages(err);
    basPassphrase engine(*random, seams.clock, Yield{}, messages);
    WordDatabase words(messages);
    // Passwords need no words: only a passphrase run opens the database.
    if (request.settings.product == Product::Passphrase &&
        !openDatabase(words, request, seams.programFolder, messages)) {
        return kExitFailure;
    }
    // Figured for the tables of the database that makes the phrases, as the window does.
    const auto strength = [&] {
        const WordTableSizes tables =
            request.settings.product == Product::Passphrase ? words.count() : WordTableSizes{};
        return printedStrength(request.settings, tables);
    };
    OutputFrame frame;
    if (request.json) {
        // The document holds the figure, so --strength prints nothing more.
        frame.opening = kJsonOpening;
        frame.closing =
            jsonClosing(request.settings, JsonStrength{strength(), printedStrengthIsExact(request.settings)});
    }
    // Told once the first result is made: a run that fails says that alone, with no strength figure
    // before it.
    const auto tellStrength = [&] {
        if (request.strength && !request.json) {
            const Bits bits = strength();
            err << "Strength: min-entropy " << strengthText(bits) << ", Shannon entropy "
                << bitsText(bits.shannon) << " bits\n";
        }
    };
    return streamResults(engine, words, request, frame, tellStrength, out, err);
}
