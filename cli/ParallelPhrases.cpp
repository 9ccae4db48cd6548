#include "cli/ParallelPhrases.h"

#include "engine/Wipe.h"
#include "engine/generator/PhraseStream.h"
#include "engine/generator/basPassphrase.h"
#include "engine/words/WordSource.h"

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <new>
#include <optional>
#include <span>
#include <stop_token>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace {
// Phrases a worker takes at a time: enough that taking them costs little beside making them, few
// enough that a worker the system holds back holds up few of them.
constexpr std::size_t kPhrasesPerChunk = 16;
// Chunks planned ahead of the next one to be written, for each worker: room for the others to go on
// while one falls behind. It bounds the results held, whatever the count.
constexpr std::size_t kChunksAheadPerWorker = 8;
// A run uses at most one thread for this many phrases after the first: starting one, with its
// generator and scratch, costs about as much as a dozen phrases (bench/cli-threads.sh, SWEEP=1).
constexpr std::size_t kLeastPhrasesPerThread = 16;

// The clock values read ahead for the phrases planned, handed out in order; once they are used, the
// live clock's. What the threads did not use is given back, so no value is skipped or read twice.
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

// One thread's generator, source, clock and word source, kept for the whole run.
struct Worker {
    HeldMessages messages;
    ShareClock clock;
    SodiumRandom random{SodiumRandom::Position{}};
    std::unique_ptr<WordSource> words;
    bool cannotOpen = false;
    basPassphrase engine{random, clock, Yield{}, messages};
};

// What the run holds for one phrase between its plan and its turn to be written.
struct Slot {
    SodiumRandom::Position start;
    SodiumRandom::Position end;
    std::string result;
    std::vector<Message> messages;
    // Asked for more clock values than its share, or not made: it is made again, in order.
    bool redo = false;
    // Ran out of memory: kept as a mark rather than the exception, since every worker may run out at
    // once and the exceptions kept would use up the little room the system keeps for throwing them.
    bool outOfMemory = false;
    std::exception_ptr thrown;
};

// What the first phrase shows of every phrase of the run: how many reseeds it makes, and how many draws
// past the last of them it leaves the stream at.
struct PhraseShape {
    std::uint64_t reseeds = 0;
    std::uint64_t drawsAtEnd = 0;
};

// The phrases planned and not yet written, in a ring of whole chunks: the run plans a chunk into free
// slots, any idle worker takes the next chunk planned, and the run writes the chunks in order as they
// are done. A worker that falls behind holds up its own chunk alone; the others go on while the ring
// has room, and the ring's size bounds what is held, whatever the count.
class PhraseRing {
public:
    PhraseRing(std::size_t phrases, std::size_t workers, const PhraseShape& shape)
        : phrases_(phrases), reseeds_(static_cast<std::size_t>(shape.reseeds)),
          chunks_((phrases + kPhrasesPerChunk - 1) / kPhrasesPerChunk),
          ringChunks_(std::max<std::size_t>(1, std::min(chunks_, workers * kChunksAheadPerWorker))),
          slots_(ringChunks_ * kPhrasesPerChunk), clockValues_(slots_.size() * reseeds_),
          doneChunks_(ringChunks_, 0) {}
    PhraseRing(const PhraseRing&) = delete;
    PhraseRing& operator=(const PhraseRing&) = delete;
    ~PhraseRing() {
        for (Slot& slot : slots_) {
            wipe(slot.result);
        }
    }

    std::size_t chunks() const { return chunks_; }
    // How many chunks may be planned and not yet written.
    std::size_t chunksAhead() const { return ringChunks_; }
    // The phrases of chunk `c`, from `first` to one before `end`.
    std::size_t first(std::size_t c) const { return c * kPhrasesPerChunk; }
    std::size_t end(std::size_t c) const { return std::min(phrases_, first(c) + kPhrasesPerChunk); }
    Slot& slot(std::size_t phrase) { return slots_[phrase % slots_.size()]; }
    std::span<double> clockValues(std::size_t phrase) {
        return std::span<double>(clockValues_).subspan((phrase % slots_.size()) * reseeds_, reseeds_);
    }

    // On the run's thread: the chunks before `chunks` are planned, and the workers may take them.
    void planned(std::size_t chunks) {
        std::size_t added = 0;
        {
            const std::scoped_lock lock(mutex_);
            added = chunks - planned_;
            planned_ = chunks;
        }
        // Once running, the run plans a chunk at a time: one idle worker is enough to wake.
        if (added == 1) {
            work_.notify_one();
        } else {
            work_.notify_all();
        }
    }
    // Waits until every phrase of chunk `c` is done.
    void waitFor(std::size_t c) {
        std::unique_lock lock(mutex_);
        chunkDone_.wait(lock, [&] { return doneChunks_[c % ringChunks_] != 0; });
    }
    // Chunk `c` is written, and its slots are free for another.
    void written(std::size_t c) {
        const std::scoped_lock lock(mutex_);
        doneChunks_[c % ringChunks_] = 0;
    }

    // On a worker's thread: the next chunk planned, once there is one; none once the run stops.
    std::optional<std::size_t> take(const std::stop_token& stop) {
        std::unique_lock lock(mutex_);
        work_.wait(lock, stop, [&] { return taken_ < planned_; });
        if (stop.stop_requested()) {
            return std::nullopt;
        }
        return taken_++;
    }
    void done(std::size_t c) {
        {
            const std::scoped_lock lock(mutex_);
            doneChunks_[c % ringChunks_] = 1;
        }
        chunkDone_.notify_one();
    }

private:
    std::size_t phrases_;
    std::size_t reseeds_;
    std::size_t chunks_;
    std::size_t ringChunks_;
    std::vector<Slot> slots_;
    std::vector<double> clockValues_;
    std::mutex mutex_;
    std::condition_variable_any work_;
    std::condition_variable chunkDone_;
    std::size_t planned_ = 0;
    std::size_t taken_ = 0;
    std::vector<char> doneChunks_;
};

// The run's worker threads, started once. They are stopped and joined on every way out, so none
// outlives the run.
class WorkerPool {
public:
    WorkerPool() = default;
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;
    ~WorkerPool() {
        // All are told first, so none waits for another's join.
        for (std::jthread& thread : threads_) {
            thread.request_stop();
        }
    }
    // A thread the system cannot give (a process limit) is left out: those started take its chunks.
    template <typename F> void start(F&& f) {
        try {
            threads_.emplace_back(std::forward<F>(f));
        } catch (const std::system_error&) {
        }
    }
    bool empty() const { return threads_.empty(); }

private:
    std::vector<std::jthread> threads_;
};

// Plans chunk `c` from `next`, where its first phrase starts: the clock values its phrases read, in
// order, as the run one after another reads them, and the key each starts from, worked out with
// `chain` (a source at `next`'s key) and a reseed for every clock value before it.
void planChunk(PhraseRing& ring, std::size_t c, SodiumRandom& chain, SodiumRandom::Position& next,
               const PhraseShape& shape, Clock& clock) {
    for (std::size_t j = ring.first(c); j < ring.end(c); ++j) {
        Slot& slot = ring.slot(j);
        slot.start = next;
        slot.messages.clear();
        slot.redo = false;
        slot.outOfMemory = false;
        slot.thrown = nullptr;
        for (double& value : ring.clockValues(j)) {
            value = clock.now();
            chain.reseed(value);
        }
        next = chain.position();
        next.draws = shape.drawsAtEnd;
    }
}

// Makes one planned phrase on a worker's thread. What it throws is kept, and thrown on again only if
// the run reaches this phrase.
void makePhrase(Worker& worker, Slot& slot, std::span<const double> clockValues, const PhraseRun& run) {
    try {
        worker.messages.holdIn(&slot.messages);
        if (!worker.words && !worker.cannotOpen) {
            worker.words = run.openWords(worker.messages);
            worker.cannotOpen = !worker.words;
        }
        if (worker.cannotOpen) {
            // Made in order instead, from here on.
            slot.redo = true;
            return;
        }
        worker.random.moveTo(slot.start);
        worker.clock.use(clockValues);
        std::string result = worker.engine.run(run.settings, *worker.words);
        slot.result = std::move(result);
        // A short result lies inside the string object, and the move copies it.
        wipe(result);
        slot.end = worker.random.position();
        slot.redo = worker.clock.overrun();
    } catch (const std::bad_alloc&) {
        slot.outOfMemory = true;
    } catch (...) {
        slot.thrown = std::current_exception();
    }
}

// A worker's thread: the phrases of every chunk it takes, until the run stops it.
void runWorker(const std::stop_token& stop, Worker& worker, PhraseRing& ring, const PhraseRun& run) {
    while (const std::optional<std::size_t> chunk = ring.take(stop)) {
        for (std::size_t j = ring.first(*chunk); j < ring.end(*chunk); ++j) {
            if (stop.stop_requested()) {
                ring.slot(j).redo = true;
                continue;
            }
            makePhrase(worker, ring.slot(j), ring.clockValues(j), run);
        }
        ring.done(*chunk);
    }
}

// How the run goes on after a chunk.
enum class AfterChunk { GoOn, InOrder, End };

// Where the run stands among the phrases made on threads.
struct Accepted {
    std::size_t phrases = 0;
    // Where the last phrase handed on left the stream.
    SodiumRandom::Position end;
    // Clock values read ahead that the phrases handed on did not use, in order.
    std::vector<double> unusedClock;
};

// Hands on, in order, each phrase of chunk `c` that started where the one before it ended, with its
// messages; the first that did not, or was not made, ends the threads' part of the run, as does one
// that reseeded less than planned (the next cannot start where it ended). The run ends at an empty
// result (a failure, which its messages told) or when `take` refuses one.
AfterChunk acceptInOrder(PhraseRing& ring, std::size_t c, const PhraseRun& run, const PhraseShape& shape,
                         Accepted& accepted, const ResultTaker& take) {
    for (std::size_t j = ring.first(c); j < ring.end(c); ++j) {
        Slot& slot = ring.slot(j);
        if (slot.redo || !startsWhereEnded(run.settings, accepted.end, slot.start)) {
            return AfterChunk::InOrder;
        }
        if (slot.outOfMemory) {
            throw std::bad_alloc();
        }
        if (slot.thrown) {
            std::rethrow_exception(slot.thrown);
        }
        for (const Message& message : slot.messages) {
            run.messages.show(message);
        }
        accepted.end = slot.end;
        ++accepted.phrases;
        if (slot.result.empty() || !take(slot.result)) {
            return AfterChunk::End;
        }
        wipe(slot.result);
        const std::uint64_t used = slot.end.reseeds - slot.start.reseeds;
        if (used != shape.reseeds) {
            const std::span<const double> values = ring.clockValues(j);
            accepted.unusedClock.assign(values.begin() + static_cast<std::ptrdiff_t>(used), values.end());
            return AfterChunk::InOrder;
        }
    }
    return AfterChunk::GoOn;
}

// Makes `count` phrases, those after the first, on `workerCount` threads started once, and hands them
// on in order as far as each started where the one before it ended. False when the run ended (a
// failure, or `take` refused a result). Otherwise `accepted` tells how far it went and the run's source
// and clock stand where the phrases after those go on, one after another.
bool makeOnThreads(const PhraseRun& run, std::size_t count, std::size_t workerCount, const PhraseShape& shape,
                   ClockQueue& clock, const ResultTaker& take, Accepted& accepted) {
    std::vector<std::unique_ptr<Worker>> workers;
    for (std::size_t i = 0; i < workerCount; ++i) {
        workers.push_back(std::make_unique<Worker>());
    }
    PhraseRing ring(count, workerCount, shape);
    accepted.end = run.random.position();
    AfterChunk after = AfterChunk::InOrder;
    std::size_t planned = 0;
    {
        WorkerPool pool;
        for (const std::unique_ptr<Worker>& worker : workers) {
            pool.start([&ring, &run, &worker = *worker](const std::stop_token& stop) {
                runWorker(stop, worker, ring, run);
            });
        }
        if (!pool.empty()) {
            SodiumRandom::Position next = accepted.end;
            SodiumRandom chain(next);
            after = AfterChunk::GoOn;
            for (std::size_t c = 0; c < ring.chunks() && after == AfterChunk::GoOn; ++c) {
                const std::size_t before = planned;
                while (planned < ring.chunks() && planned - c < ring.chunksAhead()) {
                    planChunk(ring, planned++, chain, next, shape, clock);
                }
                if (planned != before) {
                    ring.planned(planned);
                }
                ring.waitFor(c);
                after = acceptInOrder(ring, c, run, shape, accepted, take);
                ring.written(c);
            }
        }
        // The workers stop here, on every way out.
    }
    if (after == AfterChunk::End) {
        return false;
    }
    // Not as planned (or no thread at all): what the threads' phrases did not use goes back, for the
    // rest one after another.
    const std::size_t plannedPhrases = planned == 0 ? 0 : ring.end(planned - 1);
    for (std::size_t j = accepted.phrases; j < plannedPhrases; ++j) {
        const std::span<const double> values = ring.clockValues(j);
        accepted.unusedClock.insert(accepted.unusedClock.end(), values.begin(), values.end());
    }
    clock.giveBack(accepted.unusedClock);
    run.random.moveTo(accepted.end);
    return true;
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

    // Each worker opens its words at its first phrase, so the openings run side by side too.
    const std::size_t useful = std::min<std::size_t>(threads, (total - made) / kLeastPhrasesPerThread);
    if (useful > 1 && shape.reseeds > 0 && phrasesCanRunInParallel(settings)) {
        Accepted accepted;
        const bool goOn = makeOnThreads(run, total - made, useful, shape, clock, take, accepted);
        made += accepted.phrases;
        if (!goOn) {
            return false;
        }
    }
    while (made < total) {
        if (!makeOne()) {
            return false;
        }
    }
    return true;
}
