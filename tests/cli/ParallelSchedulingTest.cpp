// How a threaded phrase run uses its threads: each worker is started once for the whole run, and a
// worker that falls behind holds up no other, while the output stays that of one thread.
#include "cli/CommandLine.h"
#include "cli/ParallelPhrases.h"
#include "engine/generator/basPassphrase.h"
#include "engine/random/SodiumRandom.h"
#include "engine/words/WordSource.h"
#include "support/RecordingMessages.h"
#include "support/RowName.h"
#include "support/SteppingClock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

namespace {
constexpr std::uint64_t kSeed = 29;
constexpr std::int32_t kWordsPerTable = 200;

// Words of every length, made of the letters of their number: the same tables for every thread.
std::string wordOf(int length, std::int32_t number) {
    std::string word(static_cast<std::size_t>(length), 'a');
    for (std::size_t i = 0; i < word.size() && number > 0; ++i, number /= 26) {
        word[i] = static_cast<char>('a' + number % 26);
    }
    return word;
}

// What the workers' words see: which threads read them, and, once, one worker held at its first read
// until the others have read `othersFirst` times (a guard lets it go should they never get there).
class ReadWatch {
public:
    explicit ReadWatch(long othersFirst = 0) : othersFirst_(othersFirst) {}

    void arrive() {
        const pid_t thread = ::gettid();
        std::unique_lock lock(mutex_);
        threads_.insert(thread);
        if (othersFirst_ > 0 && !held_) {
            held_ = thread;
            heldTillOthersRead_ = othersRead_.wait_for(lock, kGuard, [&] { return others_ >= othersFirst_; });
            return;
        }
        if (held_ && thread != *held_) {
            ++others_;
            othersRead_.notify_all();
        }
    }
    std::size_t threads() {
        const std::scoped_lock lock(mutex_);
        return threads_.size();
    }
    bool heldTillOthersRead() {
        const std::scoped_lock lock(mutex_);
        return heldTillOthersRead_;
    }

private:
    // Only so that a run that cannot get past the held worker ends; never reached when it can.
    static constexpr std::chrono::seconds kGuard{20};
    long othersFirst_;
    std::mutex mutex_;
    std::condition_variable othersRead_;
    std::set<pid_t> threads_;
    std::optional<pid_t> held_;
    long others_ = 0;
    bool heldTillOthersRead_ = false;
};

class WatchedWords final : public WordSource {
public:
    explicit WatchedWords(ReadWatch* watch = nullptr) : watch_(watch) {}
    bool Read_Words(const std::string& table, std::int32_t n, OneBased<std::string>& words,
                    const NumberShuffle& shuffle) override {
        if (watch_) {
            watch_->arrive();
        }
        const int length = table.back() - '0';
        const std::span<const std::int32_t> order = shuffle(kWordsPerTable);
        words.assignEmpty(static_cast<std::size_t>(n));
        for (std::size_t slot = 1; slot <= static_cast<std::size_t>(n); ++slot) {
            words[slot] = wordOf(length, order[slot - 1]);
        }
        return true;
    }
    WordTableSizes count() const override {
        WordTableSizes sizes;
        sizes.words.fill(kWordsPerTable);
        return sizes;
    }

private:
    ReadWatch* watch_;
};

Settings phraseSettings(int count) {
    const ParsedCommandLine parsed = parseCommandLine({"-p", "-w", "5", "-n", std::to_string(count)});
    EXPECT_TRUE(parsed.request) << parsed.error;
    return parsed.request->settings;
}

std::string oneAfterAnother(const Settings& settings) {
    SteppingClock clock;
    SodiumRandom random = SodiumRandom::fromSeed(kSeed);
    RecordingMessages messages;
    WatchedWords words;
    basPassphrase engine(random, clock, Yield{}, messages);
    std::string out;
    for (int i = 0; i < settings.quantity; ++i) {
        out += engine.run(settings, words) + '\n';
    }
    return out;
}

// The phrases of a run on `threads` threads whose workers' words report to `watch`.
std::string onThreads(const Settings& settings, unsigned threads, ReadWatch& watch) {
    SteppingClock clock;
    SodiumRandom random = SodiumRandom::fromSeed(kSeed);
    RecordingMessages messages;
    WatchedWords words;
    const PhraseRun run{
        settings, random, clock, messages, words, [&](MessageSink&) -> std::unique_ptr<WordSource> {
            return std::make_unique<WatchedWords>(&watch);
        }};
    std::string out;
    const bool made = makePhrasesInParallel(run, threads, [&](std::string& phrase) {
        out += phrase + '\n';
        return true;
    });
    EXPECT_TRUE(made);
    EXPECT_TRUE(messages.messages.empty());
    return out;
}

struct ThreadsCase {
    std::string name;
    unsigned threads;
    int phrases;
};
using rows::PrintTo;

class WorkerThreads : public testing::TestWithParam<ThreadsCase> {};

// However many phrases a run makes, it makes them on no more threads than it was given: each worker
// is started once, not once for every few dozen phrases.
TEST_P(WorkerThreads, AreStartedOncePerRun) {
    const ThreadsCase& row = GetParam();
    const Settings settings = phraseSettings(row.phrases);
    ReadWatch watch;
    EXPECT_EQ(onThreads(settings, row.threads, watch), oneAfterAnother(settings));
    EXPECT_GE(watch.threads(), 1u);
    EXPECT_LE(watch.threads(), row.threads);
}

INSTANTIATE_TEST_SUITE_P(Runs, WorkerThreads,
                         testing::Values(ThreadsCase{"TwoThreads", 2, 3000},
                                         ThreadsCase{"FourThreads", 4, 3000},
                                         ThreadsCase{"EightThreads", 8, 5000}),
                         [](const testing::TestParamInfo<ThreadsCase>& info) { return info.param.name; });

// One worker held at its first phrase: the other goes on making the phrases after it, past the 64 a
// thread that a run once made between two waits for all its threads, and the output is unchanged once
// the held one goes on.
TEST(WorkerThatFallsBehind, HoldsUpNoOther) {
    const Settings settings = phraseSettings(1000);
    constexpr long kOthersFirst = 160;
    ReadWatch watch(kOthersFirst);
    EXPECT_EQ(onThreads(settings, 2, watch), oneAfterAnother(settings));
    EXPECT_TRUE(watch.heldTillOthersRead());
}
} // namespace
