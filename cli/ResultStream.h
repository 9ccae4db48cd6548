#pragma once
// A run's results made and written as they are made. A count past the window's batch is made as
// several batches, and the output goes out in chunks, so a run's memory does not grow with its count.
#include "cli/CommandLineOptions.h"
#include "engine/strength/EntropyMath.h"
#include "engine/words/WordTableSizes.h"

#include <cstddef>
#include <functional>
#include <ostream>
#include <string>

class basPassphrase;
class WordSource;

// How a count of passwords is made: in as few batches as hold it at the window's largest, of sizes
// that differ by one at most.
struct BatchPlan {
    int batches = 1;
    int size = 1;   // of the smaller batches
    int larger = 0; // how many batches hold one password more
};
BatchPlan batchPlan(int quantity);

// The strength of one result of what the settings print, as strengthOf: of the weakest password of
// every batch the plan makes. Exact only when each batch size's figure is.
Bits printedStrength(const Settings& settings, const WordTableSizes& tables);
bool printedStrengthIsExact(const Settings& settings);

// What goes around the results: the JSON document's opening and closing, or nothing.
struct OutputFrame {
    std::string opening;
    std::string closing;
};

// The output buffer's size: room for the frame and the largest password batch of the run, or for
// the phrases written at once (a window's count, or the run's when it is smaller), each at the
// longest the request can make. It grows (empty) only for a piece larger than that.
std::size_t outputBufferSize(const CommandLineRequest& request, const OutputFrame& frame);

// Hands a run's results, in order, each to `take`, which wipes it and returns false when the run is to
// end (the output cannot be written); false when one could not be made, which has been reported, or
// `take` ended the run.
using ResultTaker = std::function<bool(std::string& result)>;
using ResultMaker = std::function<bool(const ResultTaker& take)>;

// The results one engine run at a time, as the window's Start makes them: each password batch of the
// plan, or each phrase.
ResultMaker resultsInOrder(basPassphrase& engine, WordSource& words, const Settings& settings);

// Writes the results `make` makes as they are made, framed by `frame`:
// each password batch, and each window's count of phrases, is written once it is made (or sooner,
// when the buffer is full). So what the window can make at once, up to 1000 results, is written whole
// or not at all. `firstMade` is called once the first result is made, before anything is written. A
// run or a write that fails ends it at once: nothing more is made. Every buffer that held a result is
// wiped. Returns the exit status (cli/ExitCodes.h).
int streamResults(const ResultMaker& make, const CommandLineRequest& request, const OutputFrame& frame,
                  const std::function<void()>& firstMade, std::ostream& out, std::ostream& err);
