#include "cli/ParallelPhrases.h"

#include "engine/Wipe.h"
#include "engine/generator/PhraseStream.h"
#include "engine/generator/basPassphrase.h"
#include "engine/words/WordSource.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <deque>
#include <exception>
#include <span>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace {
// Phrases a thread makes between two checks: enough that starting the threads costs little beside
// them, few enough that a write error stops the run soon and the held results stay small.
constexpr std::size_t kPhrasesPerThread = 64;
// A run uses at most one thread for this many phrases after the first: starting one, with its
// connection, costs about as much as a dozen phrases (bench/cli-threads.sh, SWEEP=1).
constexpr std::size_t kLeastPhrasesPerThread = 16;

// The clock values read ahead for a batch, handed out in order; once they are used, the live clock's.
// What a batch did not use is given back, so no value is skipped or read twice.
class ClockQueue final : public Clock {
public:
    explicit ClockQueue(Clock& live) : live_(live) {}
    double now() override {
        if (pending_.empty()) {
            return live_.now();
        }
        const double value = pending_.front();
        pending_.pop_front();
        return value;
    }
    void giveBack(std::span<const double> values) {
        pending_.insert(pending_.begin(), values.begin(), values.end());
    }

private:
    Clock& live_;
    std::deque<double> pending_;
};

// A phrase's own clock values on a thread; a phrase that asks for more than its share is marked, and
// made again in order.
class ShareClock final : public Clock {
public:
    void use(std::span<const double> values) {
        values_ = values;
        next_ = 0;
        overrun_ = false;
    }
    double now() override {
        if (next_ == values_.size()) {
            overrun_ = true;
            return 0;
        }
        return values_[next_++];
    }
    bool overrun() const { return overrun_; }

private:
    std::span<const double> values_;
    std::size_t next_ = 0;
    bool overrun_ = false;
};

// Keeps a phrase's messages until it is known to be one the run makes.
class HeldMessages final : public MessageSink {
public:
    void holdIn(std::vector<Message>* target) { target_ = target; }
    void show(const Message& message) override { target_->push_back(message); }

private:
    std::vector<Message>* target_ = nullptr;
};

// One thread's generator, source, clock and database connection, kept from batch to batch.
struct Worker {
    HeldMessages messages;
    ShareClock clock;
    SodiumRandom random{SodiumRandom::Position{}};
    std::unique_ptr<WordSource> words;
    bool cannotOpen = false;
    basPassphrase engine{random, clock, Yield{}, messages};
};

// What a batch holds for each of its phrases.
struct Batch {
    std::vector<SodiumRandom::Position> starts;
    std::vector<SodiumRandom::Position> ends;
    std::vector<std::string> results;
    std::vector<std::vector<Message>> messages;
    // A phrase that asked for more clock values than its share, or was not made: it is made again.
    std::vector<char> redo;
    std::vector<std::exception_ptr> thrown;
    std::vector<double> clockValues;
};

// Joins every thread on every way out, so none outlives the run.
class ThreadGroup {
public:
    ThreadGroup() = default;
    ThreadGroup(const ThreadGroup&) = delete;
    ThreadGroup& operator=(const ThreadGroup&) = delete;
    ~ThreadGroup() { join(); }
    // A thread the system cannot give (a process limit) is left out: those started take its phrases.
    template <typename F> void start(F&& f) {
        try {
            threads_.emplace_back(std::forward<F>(f));
        } catch (const std::system_error&) {
        }
    }
    bool empty() const { return threads_.empty(); }
    void join() {
        for (std::thread& thread : threads_) {
            if (thread.joinable()) {
                thread.join();
            }
        }
        threads_.clear();
    }

private:
    std::vector<std::thread> threads_;
};

// What the first phrase shows of every phrase of the run: how many reseeds it makes, and how many draws
// past the last of them it leaves the stream at.
struct PhraseShape {
    std::uint64_t reseeds = 0;
    std::uint64_t drawsAtEnd = 0;
};

// Plans the next `count` phrases from where the run stands: the clock values they read, in order, and
// the key each starts from, worked out with a reseed for every clock value before it.
void planBatch(Batch& batch, std::size_t count, const SodiumRandom::Position& from, const PhraseShape& shape,
               Clock& clock) {
    batch.starts.assign(count, SodiumRandom::Position{});
    batch.ends.assign(count, SodiumRandom::Position{});
    batch.results.resize(count);
    batch.messages.assign(count, {});
    batch.redo.assign(count, 0);
    batch.thrown.assign(count, nullptr);
    batch.clockValues.resize(count * shape.reseeds);
    for (double& value : batch.clockValues) {
        value = clock.now();
    }
    batch.starts[0] = from;
    SodiumRandom chain(batch.starts[0]);
    for (std::size_t j = 1; j < count; ++j) {
        for (std::uint64_t i = 0; i < shape.reseeds; ++i) {
            chain.reseed(batch.clockValues[(j - 1) * shape.reseeds + i]);
        }
        batch.starts[j] = chain.position();
        batch.starts[j].draws = shape.drawsAtEnd;
    }
}

// Makes the batch's phrases on the workers' threads. Each thread takes the next phrase when it is done
// with one, so a thread the system holds back holds up no others.
void runWorkers(Batch& batch, std::vector<std::unique_ptr<Worker>>& workers, const PhraseRun& run,
                std::uint64_t reseeds) {
    const std::size_t count = batch.starts.size();
    std::atomic<std::size_t> next{0};
    ThreadGroup group;
    for (std::size_t w = 0; w < workers.size(); ++w) {
        group.start([&, w] {
            Worker& worker = *workers[w];
            for (std::size_t j = next++; j < count; j = next++) {
                try {
                    worker.messages.holdIn(&batch.messages[j]);
                    if (!worker.words && !worker.cannotOpen) {
                        worker.words = run.openWords(worker.messages);
                        worker.cannotOpen = !worker.words;
                    }
                    if (worker.cannotOpen) {
                        // Made in order instead, from here on.
                        batch.redo[j] = 1;
                        break;
                    }
                    worker.random.moveTo(batch.starts[j]);
                    worker.clock.use(
                        std::span<const double>(batch.clockValues).subspan(j * reseeds, reseeds));
                    std::string result = worker.engine.run(run.settings, *worker.words);
                    batch.results[j] = std::move(result);
                    // A short result lies inside the string object, and the move copies it.
                    wipe(result);
                    batch.ends[j] = worker.random.position();
                    batch.redo[j] = worker.clock.overrun();
                } catch (...) {
                    // Thrown on again only if the run reaches this phrase.
                    batch.thrown[j] = std::current_exception();
                    break;
                }
            }
        });
    }
    if (group.empty()) {
        // No thread at all: this batch and the rest are made in order.
        batch.redo[0] = 1;
    }
}

// How many of the batch's phrases are the run's, and whether the run goes on after them.
struct Accepted {
    std::size_t phrases = 0;
    bool goOn = true;
};

// Hands on, in order, each phrase that started where the one before it ended, with its messages; the
// first that did not, or was not made, ends the batch. The run ends at an empty result (a failure,
// which its messages told) or when `take` refuses one.
Accepted acceptInOrder(Batch& batch, const PhraseRun& run, const ResultTaker& take) {
    Accepted accepted;
    std::size_t& good = accepted.phrases;
    const std::size_t count = batch.starts.size();
    while (good < count && !batch.redo[good] &&
           (good == 0 || startsWhereEnded(run.settings, batch.ends[good - 1], batch.starts[good]))) {
        if (batch.thrown[good]) {
            std::rethrow_exception(batch.thrown[good]);
        }
        for (const Message& message : batch.messages[good]) {
            run.messages.show(message);
        }
        std::string& result = batch.results[good];
        ++good;
        if (result.empty() || !take(result)) {
            accepted.goOn = false;
            return accepted;
        }
        wipe(result);
    }
    return accepted;
}
} // namespace

bool makePhrasesInParallel(const PhraseRun& run, unsigned threads, const ResultTaker& take) {
    const Settings& settings = run.settings;
    ClockQueue clock(run.clock);
    basPassphrase engine(run.random, clock, Yield{}, run.messages);
    const auto total = static_cast<std::size_t>(settings.quantity);
    std::size_t made = 0;
    // One phrase, in order, on this thread; false ends the run.
    const auto makeOne = [&] {
        std::string result = engine.run(settings, run.words);
        const WipeOnExit<std::string> wipeResult(result);
        ++made;
        return !result.empty() && take(result);
    };
    if (total == 0) {
        return true;
    }
    // The first phrase tells how many reseeds a phrase makes and where it leaves the stream.
    const SodiumRandom::Position first = run.random.position();
    if (!makeOne()) {
        return false;
    }
    const SodiumRandom::Position afterFirst = run.random.position();
    const PhraseShape shape{afterFirst.reseeds - first.reseeds, afterFirst.draws};

    // Each thread opens its connection at its first phrase, so the openings run side by side too.
    const std::size_t useful = std::min<std::size_t>(threads, (total - made) / kLeastPhrasesPerThread);
    std::vector<std::unique_ptr<Worker>> workers;
    if (useful > 1 && shape.reseeds > 0 && phrasesCanRunInParallel(settings)) {
        for (std::size_t i = 0; i < useful; ++i) {
            workers.push_back(std::make_unique<Worker>());
        }
    }

    Batch batch;
    const WipeOnExit<std::vector<std::string>> wipeResults(batch.results);
    const std::size_t batchSize = workers.size() * kPhrasesPerThread;
    while (!workers.empty() && made < total) {
        const std::size_t count = std::min(batchSize, total - made);
        planBatch(batch, count, run.random.position(), shape, clock);
        runWorkers(batch, workers, run, shape.reseeds);
        const Accepted accepted = acceptInOrder(batch, run, take);
        made += accepted.phrases;
        if (!accepted.goOn) {
            return false;
        }
        const std::size_t good = accepted.phrases;
        run.random.moveTo(good == 0 ? batch.starts[0] : batch.ends[good - 1]);
        const std::uint64_t used = run.random.position().reseeds - batch.starts[0].reseeds;
        clock.giveBack(std::span<const double>(batch.clockValues).subspan(static_cast<std::size_t>(used)));
        wipe(batch.results);
        if (good < count) {
            // Not as planned: the rest one after another.
            break;
        }
    }
    while (made < total) {
        if (!makeOne()) {
            return false;
        }
    }
    return true;
}
