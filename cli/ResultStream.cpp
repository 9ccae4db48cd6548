#include "cli/ResultStream.h"

#include "cli/ExitCodes.h"
#include "cli/JsonOutput.h"
#include "cli/OutputWriter.h"
#include "cli/ResultText.h"
#include "engine/TextUtil.h"
#include "engine/Wipe.h"
#include "engine/generator/basPassphrase.h"
#include "engine/strength/Strength.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {
// The settings of batch `index` of the plan.
Settings batchSettings(Settings settings, const BatchPlan& plan, int index) {
    settings.quantity = plan.size + (index < plan.larger ? 1 : 0);
    return settings;
}

// The batch sizes a plan makes: one, or two that differ by one.
std::vector<int> batchSizes(const Settings& settings) {
    const BatchPlan plan = batchPlan(settings.quantity);
    std::vector<int> sizes{plan.size};
    if (plan.larger > 0) {
        sizes.push_back(plan.size + 1);
    }
    return sizes;
}

// The output buffer: reserved once, at the run's size, written when the next piece would not fit and
// wiped after each write. Its text only grows between wipes, so the bytes past its size never held
// any: a wipe zeroes the text alone, once.
class ChunkedOutput {
public:
    ChunkedOutput(std::ostream& out, std::ostream& err, std::size_t capacity) : out_(out), err_(err) {
        text_.reserve(capacity);
    }
    ~ChunkedOutput() { wipeText(text_); }
    ChunkedOutput(const ChunkedOutput&) = delete;
    ChunkedOutput& operator=(const ChunkedOutput&) = delete;

    // Makes room for `size` bytes more, writing what is kept first if they would not fit; false when
    // that write failed. The text never grows past its capacity, so it never leaves a copy behind.
    bool makeRoom(std::size_t size) {
        if (text_.capacity() - text_.size() >= size) {
            return true;
        }
        if (!write()) {
            return false;
        }
        if (size > text_.capacity()) {
            text_.reserve(size); // empty and wiped, so nothing moves
        }
        return true;
    }
    bool write() {
        if (!text_.empty()) {
            outcome_ = writeOutput(out_, text_, err_);
            wipeText(text_);
        }
        return outcome_ == WriteOutcome::Written;
    }
    std::string& text() { return text_; }
    WriteOutcome outcome() const { return outcome_; }

private:
    std::ostream& out_;
    std::ostream& err_;
    std::string text_;
    WriteOutcome outcome_ = WriteOutcome::Written;
};

// The most bytes one phrase of the request takes in the output: any character but a letter may be
// doubled by JSON's escapes, and the quotes and a comma, or the line end, follow.
std::size_t mostPhraseBytes(const CommandLineRequest& request) {
    const Settings& settings = request.settings;
    const auto words = static_cast<std::size_t>(std::max(settings.words, 1));
    const auto longest =
        static_cast<std::size_t>(request.wordList ? request.wordListLengths.longest
                                                  : std::max(settings.minWordLength, settings.maxWordLength));
    return 2 * (words * longest + (words - 1) * request.separator.size()) + 3;
}

// The most bytes one password of the request asks room for: in JSON every character may be escaped,
// and the quotes and a comma follow; otherwise its column in the batch's layout (the text the room is
// made for), five spaces past it and a line end.
std::size_t mostPasswordBytes(const CommandLineRequest& request) {
    const auto length = static_cast<std::size_t>(std::max(request.settings.passwordLength, 1));
    return request.json ? 2 * length + 3 : length + 5 + kCrLf.size();
}

// The JSON strings of one result: each password of a batch, or the joined phrase. `scratch` holds the
// phrase while it is escaped.
bool appendJsonResults(ChunkedOutput& output, std::string& scratch, const CommandLineRequest& request,
                       std::string_view result, bool& first) {
    const auto append = [&](std::string_view value) {
        if (!output.makeRoom(jsonStringSize(value) + 1)) {
            return false;
        }
        if (!first) {
            output.text() += ',';
        }
        first = false;
        appendJsonString(output.text(), value);
        return true;
    };
    if (request.settings.product == Product::Passwords) {
        for (const std::string_view password : passwordsOf(result)) {
            if (!append(password)) {
                return false;
            }
        }
        return true;
    }
    const std::size_t size = joinedPhraseSize(result, request.separator);
    if (scratch.capacity() < size) {
        wipe(scratch);
        scratch.reserve(size);
    }
    appendJoinedPhrase(scratch, result, request.separator);
    const bool appended = append(scratch);
    wipe(scratch);
    return appended;
}

bool appendResult(ChunkedOutput& output, std::string& scratch, const CommandLineRequest& request,
                  std::string_view result, bool& first) {
    if (request.json) {
        return appendJsonResults(output, scratch, request, result, first);
    }
    const Product product = request.settings.product;
    if (!output.makeRoom(resultTextSize(product, result, request.columns, request.separator))) {
        return false;
    }
    appendResultText(output.text(), product, result, request.columns, request.separator);
    return true;
}
} // namespace

BatchPlan batchPlan(int quantity) {
    const int count = std::max(1, quantity);
    const int most = kWindowLimits.maxQuantity;
    const int batches = (count + most - 1) / most;
    return BatchPlan{batches, count / batches, count % batches};
}

Bits printedStrength(const Settings& settings, const WordTableSizes& tables) {
    if (settings.product == Product::Passphrase) {
        return strengthOf(settings, tables);
    }
    Bits weakest{INFINITY, INFINITY};
    for (const int size : batchSizes(settings)) {
        Settings batch = settings;
        batch.quantity = size;
        const Bits bits = strengthOf(batch, tables);
        weakest =
            Bits{std::min(weakest.shannon, bits.shannon), std::min(weakest.minEntropy, bits.minEntropy)};
    }
    return weakest;
}

bool printedStrengthIsExact(const Settings& settings) {
    if (settings.product == Product::Passphrase) {
        return strengthIsExact(settings);
    }
    const std::vector<int> sizes = batchSizes(settings);
    return std::all_of(sizes.begin(), sizes.end(), [&](int size) {
        Settings batch = settings;
        batch.quantity = size;
        return strengthIsExact(batch);
    });
}

std::size_t outputBufferSize(const CommandLineRequest& request, const OutputFrame& frame) {
    const Settings& settings = request.settings;
    std::size_t results = 0;
    if (settings.product == Product::Passwords) {
        const BatchPlan plan = batchPlan(settings.quantity);
        const auto largest = static_cast<std::size_t>(plan.size + (plan.larger > 0 ? 1 : 0));
        // A batch's text asks for a line end more than it holds.
        results = largest * mostPasswordBytes(request) + kCrLf.size();
    } else {
        const auto written =
            static_cast<std::size_t>(std::clamp(settings.quantity, 1, kWindowLimits.maxQuantity));
        results = written * mostPhraseBytes(request);
    }
    return frame.opening.size() + results + frame.closing.size();
}

ResultMaker resultsInOrder(basPassphrase& engine, WordSource& words, const Settings& settings) {
    return [&engine, &words, &settings](const ResultTaker& take) {
        const bool passwords = settings.product == Product::Passwords;
        // One batch is one run, as a Start click makes it; one passphrase is one run.
        const BatchPlan plan = batchPlan(settings.quantity);
        const int runs = passwords ? plan.batches : settings.quantity;
        for (int run = 0; run < runs; ++run) {
            std::string result = engine.run(passwords ? batchSettings(settings, plan, run) : settings, words);
            const WipeOnExit<std::string> wipeResult(result);
            if (result.empty() || !take(result)) {
                return false;
            }
        }
        return true;
    };
}

int streamResults(const ResultMaker& make, const CommandLineRequest& request, const OutputFrame& frame,
                  const std::function<void()>& firstMade, std::ostream& out, std::ostream& err) {
    const Settings& settings = request.settings;
    const bool passwords = settings.product == Product::Passwords;
    const int runs = passwords ? batchPlan(settings.quantity).batches : settings.quantity;
    // What the window makes at once is written at once: each batch, and each window's count of phrases.
    const int runsPerWrite = passwords ? 1 : kWindowLimits.maxQuantity;
    ChunkedOutput output(out, err, outputBufferSize(request, frame));
    std::string scratch;
    const WipeOnExit<std::string> wipeScratch(scratch);
    bool first = true;
    int taken = 0;
    bool ended = false;
    const auto take = [&](std::string& result) {
        const WipeOnExit<std::string> wipeResult(result);
        ended = true;
        if (taken == 0) {
            firstMade();
            if (!output.makeRoom(frame.opening.size())) {
                return false;
            }
            output.text() += frame.opening;
        }
        ++taken;
        if (!appendResult(output, scratch, request, result, first)) {
            return false;
        }
        if (taken < runs && taken % runsPerWrite == 0 && !output.write()) {
            return false;
        }
        ended = false;
        return true;
    };
    // A result that could not be made ends the run at once, as a write that fails does.
    if (!make(take) && !ended) {
        return kExitFailure;
    }
    if (output.outcome() == WriteOutcome::Written && output.makeRoom(frame.closing.size())) {
        output.text() += frame.closing;
        output.write();
    }
    return exitCodeOf(output.outcome(), kExitSuccess);
}
