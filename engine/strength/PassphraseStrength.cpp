// Which sum gives the figure, by the settings (passphraseStrength at the end dispatches):
//   a group and one word        the group is left out: the first word read, and its raised letters
//   one word length             sameLengthBits: every slot of the group, the table's read exact or
//                               taken as uniform
//   a range, pool of words x lengths at most kExactShuffleCount
//                               exactPoolBits: every order of the pool and every slot of the group
//   a range, larger pool, at most kWordsOneByOne words shown (or RangeSums::EachLayout)
//                               eachLayoutBits: every layout of tables, one by one
//   a range, larger pool, more words shown (or RangeSums::ByLetterCount)
//                               byLetterCountBits: the layouts grouped by how many letters they hold
// A table that holds fewer words than the phrase asks for gives zero, as the run fails.
#include "engine/strength/PassphraseStrength.h"

#include "engine/generator/CharacterDraws.h"
#include "engine/strength/CharacterLaw.h"
#include "engine/strength/MixedCaseLaw.h"
#include "engine/strength/ShuffleLaw.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <map>
#include <vector>

// A passphrase is the slot of its group, which table each other slot's word comes from (range mode),
// the words, the group's characters and, in mixed case, which letters are raised. Each of these can be
// read back from the phrase, so the entropy adds up along that chain. The slot, the words and the
// group are drawn apart from each other; the raised letters depend on where the letters are, that is
// on the slot and the word lengths (the "layout").
//
// In a range of lengths a shown word does not tell which of its table's n read slots it came from.
// The figure counts the words as if it did: exact when the read is taken as uniform (every slot
// alike), a lower bound for tables of up to kExactShuffleCount words.
namespace {
// What the words of one table add: its read is the first n entries of Shuffle_Numbers(size), and the
// phrase shows some of them.
class TableWords {
public:
    TableWords(std::int64_t size, int n) : byCount_(static_cast<std::size_t>(n) + 1) {
        const ShuffleLaw law(false, static_cast<int>(std::min<std::int64_t>(size, kExactShuffleCount + 1)));
        const bool fewSlots = n <= kExactShuffleCount;
        if (fewSlots) {
            bySlots_.resize(std::size_t{1} << n);
        }
        if (!law.exact()) {
            // A large table: the read taken as uniform, n (n-1) ... choices less the margins.
            const int count = static_cast<int>(std::min<std::int64_t>(size, 1 << 30));
            double bits = 0;
            for (int k = 1; k <= n; ++k) {
                bits += std::log2(static_cast<double>(size - k + 1));
                byCount_[static_cast<std::size_t>(k)] = {bits - shuffleShannonMargin(count, k),
                                                         bits - shuffleMinEntropyMargin(count, k)};
            }
            for (unsigned slots = 0; slots < bySlots_.size(); ++slots) {
                bySlots_[slots] = byCount_[static_cast<std::size_t>(std::popcount(slots))];
            }
            return;
        }
        exact_ = true;
        // A small table: the exact figure for every set of shown read slots (bit s for slot s + 1);
        // for k slots that could be any, the Shannon entropy averaged over the sets and the
        // min-entropy of the weakest.
        std::vector<int> sets(byCount_.size());
        for (Bits& bits : byCount_) {
            bits.minEntropy = INFINITY;
        }
        byCount_[0] = {};
        for (unsigned slots = 1; slots < bySlots_.size(); ++slots) {
            OutcomeLaw words;
            law.forEachOrder([&](std::span<const int> order, double p) {
                std::uint64_t key = 0;
                for (int s = 0; s < n; ++s) {
                    if (slots >> s & 1u) {
                        key = key * 8 + static_cast<std::uint64_t>(order[static_cast<std::size_t>(s)]);
                    }
                }
                words.add(key, p);
            });
            bySlots_[slots] = words.bits();
            const auto k = static_cast<std::size_t>(std::popcount(slots));
            byCount_[k].shannon += bySlots_[slots].shannon;
            byCount_[k].minEntropy = std::min(byCount_[k].minEntropy, bySlots_[slots].minEntropy);
            ++sets[k];
        }
        for (std::size_t k = 1; k < byCount_.size(); ++k) {
            byCount_[k].shannon /= sets[k];
        }
        spans_.assign(byCount_.size(), {INFINITY, -INFINITY});
        for (unsigned slots = 0; slots < bySlots_.size(); ++slots) {
            auto& [low, high] = spans_[static_cast<std::size_t>(std::popcount(slots))];
            low = std::min(low, bySlots_[slots].shannon);
            high = std::max(high, bySlots_[slots].shannon);
        }
    }

    // The words shown from these read slots.
    Bits shown(unsigned slots) const {
        return bySlots_.empty() ? byCount_[static_cast<std::size_t>(std::popcount(slots))] : bySlots_[slots];
    }
    // The words shown from k read slots that could be any.
    Bits anyOf(int k) const { return byCount_[static_cast<std::size_t>(k)]; }
    // Whether it matters which read slots are shown, not only how many.
    bool slotsMatter() const { return exact_; }
    // The least and the most the words shown from k read slots add (Shannon), over which slots.
    std::pair<double, double> span(int k) const {
        if (!exact_) {
            return {byCount_[static_cast<std::size_t>(k)].shannon,
                    byCount_[static_cast<std::size_t>(k)].shannon};
        }
        return spans_[static_cast<std::size_t>(k)];
    }

private:
    std::vector<Bits> byCount_;                    // by the number of shown slots
    std::vector<Bits> bySlots_;                    // by the shown slots themselves, when there are few
    std::vector<std::pair<double, double>> spans_; // by the number of shown slots, for a small table
    bool exact_ = false;
};

// The group's slot: the first entry of Shuffle_Numbers(words).
struct SlotLaw {
    std::vector<double> p; // P(slot v + 1); empty without a group
    Bits margin;           // to take off when the law is taken as uniform
};

SlotLaw slotLaw(bool group, int words) {
    SlotLaw slots;
    if (!group) {
        return slots;
    }
    const ShuffleLaw law(false, words);
    slots.p.resize(static_cast<std::size_t>(words));
    if (law.exact()) {
        for (int v = 0; v < words; ++v) {
            slots.p[static_cast<std::size_t>(v)] = law.prefixSet(1u << v);
        }
    } else {
        std::fill(slots.p.begin(), slots.p.end(), 1.0 / words);
        slots.margin = {shuffleShannonMargin(words, 1), shuffleMinEntropyMargin(words, 1)};
    }
    return slots;
}

// With this many words shown or fewer, a range's layouts are summed one by one: there are few, and a
// phrase short enough for the exact raised-letter law needs its letters' places.
constexpr int kWordsOneByOne = 2;

struct Phrase {
    int words = 0;
    int shortest = 0;    // the word length, or the range's first
    int groupLength = 0; // 0 without a group
    bool mixed = false;
    std::vector<TableWords> tables; // one per length, from the shortest
};

// Raised-letter figures taken as uniform depend on three numbers only, which many layouts share.
using RaisedFigures = std::map<std::array<std::int64_t, 3>, Bits>;

// The raised letters of a phrase whose slots hold tokens of these lengths, the group (no letters) in
// groupSlot (from 1; 0 for none).
Bits raisedBits(const std::vector<int>& lengths, int groupSlot, RaisedFigures& known) {
    std::int64_t textLength = -1;
    std::int64_t letters = 0;
    for (std::size_t slot = 0; slot < lengths.size(); ++slot) {
        textLength += lengths[slot] + 1;
        letters += static_cast<int>(slot) + 1 == groupSlot ? 0 : lengths[slot];
    }
    const MixedCaseDraw draw = mixedCaseDraw(textLength);
    // The shuffle's values 1..count stand for text positions 0..count-1: the last character never
    // changes.
    if (groupSlot != static_cast<int>(lengths.size())) {
        --letters;
    }
    const ShuffleLaw law(false, static_cast<int>(draw.count));
    if (!law.exact()) {
        const auto [found, added] = known.try_emplace({draw.count, draw.raised, letters});
        if (added) {
            const auto entries = static_cast<int>(std::min({draw.raised, draw.count - draw.raised, letters}));
            const Bits raised = raisedLettersBits(draw.count, draw.raised, letters);
            const auto count = static_cast<int>(draw.count);
            found->second = {raised.shannon - shuffleShannonMargin(count, entries),
                             raised.minEntropy - shuffleSetMinEntropyMargin(count, entries)};
        }
        return found->second;
    }
    // A short phrase: where its letters are matters. Bit i stands for position i.
    unsigned letterMask = 0;
    int position = 0;
    for (std::size_t slot = 0; slot < lengths.size(); ++slot) {
        const bool isGroup = static_cast<int>(slot) + 1 == groupSlot;
        for (int i = 0; i < lengths[slot]; ++i, ++position) {
            if (!isGroup && position < draw.count) {
                letterMask |= 1u << position;
            }
        }
        ++position;
    }
    std::vector<double> pattern(std::size_t{1} << law.count());
    for (unsigned mask = 0; mask < pattern.size(); ++mask) {
        if (std::popcount(mask) == draw.raised) {
            pattern[mask & letterMask] += law.prefixSet(mask);
        }
    }
    return bitsOf(pattern);
}

// One way the phrase can be laid out, with what its words add.
struct Layout {
    int groupSlot = 0;
    std::vector<int> lengths;
    double probability = 0;
    double wordsShannon = 0;           // times the probability: E[words' entropy] summed over layouts
    double wordsMinEntropy = INFINITY; // of its likeliest words
};

// Sums up a list of layouts; `margin` is what the layout distribution's own figures lose for a shuffle
// taken as uniform.
Bits layoutsBits(const std::vector<Layout>& layouts, bool mixed, const Bits& margin) {
    std::vector<double> p;
    double shannon = 0;
    double likeliest = 0;
    RaisedFigures known;
    for (const Layout& layout : layouts) {
        p.push_back(layout.probability);
        shannon += layout.wordsShannon;
        double caseLikeliest = 1;
        if (mixed) {
            const Bits raised = raisedBits(layout.lengths, layout.groupSlot, known);
            shannon += layout.probability * raised.shannon;
            caseLikeliest = std::exp2(-raised.minEntropy);
        }
        likeliest =
            std::max(likeliest, layout.probability * std::exp2(-layout.wordsMinEntropy) * caseLikeliest);
    }
    const Bits order = bitsOf(p);
    return {order.shannon + shannon - margin.shannon, -std::log2(likeliest) - margin.minEntropy};
}

// Slots other than the group's, from 1.
std::vector<int> wordSlots(int words, int groupSlot) {
    std::vector<int> slots;
    for (int s = 1; s <= words; ++s) {
        if (s != groupSlot) {
            slots.push_back(s);
        }
    }
    return slots;
}

// What the raised letters add to a range's phrase with this many letters over the shortest words,
// the group last or not, as the figure averages it: [low, high]. Where the text is short enough for
// the exact law the letters' places matter, so every layout of those letters is looked at; a text
// that short has two words at most.
std::pair<double, double> raisedSpan(const Phrase& phrase, int shownWords, std::int64_t extra,
                                     bool groupLast) {
    const std::int64_t letters = static_cast<std::int64_t>(shownWords) * phrase.shortest + extra;
    const MixedCaseDraw draw = mixedCaseDraw(letters + phrase.groupLength + phrase.words - 1);
    if (draw.count > kExactShuffleCount) {
        const std::int64_t raisable = letters - (groupLast ? 0 : 1);
        const auto entries = static_cast<int>(std::min({draw.raised, draw.count - draw.raised, raisable}));
        const double bits = raisedLettersBits(draw.count, draw.raised, raisable).shannon -
                            shuffleShannonMargin(static_cast<int>(draw.count), entries);
        return {bits, bits};
    }
    const int n = phrase.words;
    const auto tables = static_cast<int>(phrase.tables.size());
    std::pair<double, double> span{INFINITY, -INFINITY};
    RaisedFigures known;
    const int firstSlot = phrase.groupLength == 0 ? 0 : groupLast ? n : 1;
    const int lastSlot = phrase.groupLength == 0 ? 0 : groupLast ? n : n - 1;
    for (int groupSlot = firstSlot; groupSlot <= lastSlot; ++groupSlot) {
        const std::vector<int> slots = wordSlots(n, groupSlot);
        std::vector<int> sequence(slots.size());
        for (;;) {
            int added = 0;
            std::vector<int> lengths(static_cast<std::size_t>(n), phrase.groupLength);
            for (std::size_t i = 0; i < slots.size(); ++i) {
                added += sequence[i];
                lengths[static_cast<std::size_t>(slots[i] - 1)] = phrase.shortest + sequence[i];
            }
            if (added == extra) {
                const double bits = raisedBits(lengths, groupSlot, known).shannon;
                span = {std::min(span.first, bits), std::max(span.second, bits)};
            }
            std::size_t i = 0;
            while (i < sequence.size() && ++sequence[i] == tables) {
                sequence[i++] = 0;
            }
            if (i == sequence.size()) {
                break;
            }
        }
    }
    return span.first <= span.second ? span : std::pair<double, double>{0, 0};
}

// What the shuffles' leans (shuffleEntryLean) may cost a range's Shannon figure, which averages the
// words and the raised letters over which table each slot draws from and over whether the group is
// last: per shown slot, the pool's lean times the most one slot's table changes the average's terms;
// and the group slot's lean times the most the group being last changes the raised letters.
double rangeLeanMargin(const Phrase& phrase, const SlotLaw& slots, int shownWords) {
    const int n = phrase.words;
    const auto tables = static_cast<std::int64_t>(phrase.tables.size());
    const double poolLean = shuffleEntryLean(n * static_cast<int>(tables));
    const double slotLean = phrase.groupLength > 0 ? shuffleEntryLean(n) : 0;
    if (poolLean == 0 && slotLean == 0) {
        return 0;
    }
    // One slot moved to another entry: it takes a word from another table (the k-th it gives, k up to
    // n) instead, or, in a small table, from another of its read slots.
    double lowest = INFINITY;
    double highest = -INFINITY;
    double withinTable = 0;
    for (const TableWords& table : phrase.tables) {
        for (int k = 1; k <= std::min(n, shownWords); ++k) {
            const auto [low, high] = table.span(k);
            const auto [fewerLow, fewerHigh] = table.span(k - 1);
            lowest = std::min(lowest, low - fewerHigh);
            highest = std::max(highest, high - fewerLow);
            withinTable = std::max(withinTable, high - low);
        }
    }
    double slotChange = std::max(highest - lowest, withinTable);
    double lastChange = 0;
    if (phrase.mixed) {
        // ... and the phrase's letters by up to tables - 1.
        const std::int64_t widest = static_cast<std::int64_t>(shownWords) * (tables - 1);
        const double groupLast = phrase.groupLength > 0 ? slots.p.back() : 0;
        std::array<std::vector<std::pair<double, double>>, 2> spans; // by whether the group is last
        for (const bool last : {false, true}) {
            if (last ? phrase.groupLength > 0 : groupLast < 1) {
                for (std::int64_t extra = 0; extra <= widest; ++extra) {
                    spans[last].push_back(raisedSpan(phrase, shownWords, extra, last));
                }
            }
        }
        double raisedChange = 0;
        for (const auto& span : spans) {
            for (std::size_t extra = 0; extra < span.size(); ++extra) {
                const std::size_t reach = std::min(span.size(), extra + static_cast<std::size_t>(tables));
                for (std::size_t other = extra + 1; other < reach; ++other) {
                    raisedChange = std::max({raisedChange, span[extra].second - span[other].first,
                                             span[other].second - span[extra].first});
                }
            }
        }
        if (!spans[0].empty() && !spans[1].empty()) {
            for (std::size_t extra = 0; extra < spans[0].size(); ++extra) {
                lastChange = std::max({lastChange, spans[0][extra].second - spans[1][extra].first,
                                       spans[1][extra].second - spans[0][extra].first});
            }
        }
        slotChange += raisedChange;
    }
    return shownWords * poolLean * slotChange + slotLean * lastChange;
}

// The group slots with their probabilities; slot 0 alone without a group.
std::vector<std::pair<int, double>> groupSlots(const Phrase& phrase, const SlotLaw& slots) {
    std::vector<std::pair<int, double>> list;
    if (phrase.groupLength == 0) {
        list.emplace_back(0, 1.0);
        return list;
    }
    for (std::size_t v = 0; v < slots.p.size(); ++v) {
        if (slots.p[v] > 0) {
            list.emplace_back(static_cast<int>(v) + 1, slots.p[v]);
        }
    }
    return list;
}

// One word length: the words are the read's entries in the slots the group leaves.
Bits sameLengthBits(const Phrase& phrase, const SlotLaw& slots) {
    std::vector<Layout> layouts;
    for (const auto& [groupSlot, p] : groupSlots(phrase, slots)) {
        unsigned shown = 0;
        for (const int s : wordSlots(phrase.words, groupSlot)) {
            shown |= 1u << (s - 1);
        }
        const Bits words = phrase.tables[0].shown(shown);
        layouts.push_back({groupSlot,
                           std::vector<int>(static_cast<std::size_t>(phrase.words), phrase.shortest), p,
                           p * words.shannon, words.minEntropy});
    }
    // A group slot taken as uniform leans (shuffleEntryLean): what it changes costs at first order.
    Bits margin = slots.margin;
    if (const double lean = phrase.groupLength > 0 ? shuffleEntryLean(phrase.words) : 0; lean > 0) {
        RaisedFigures known;
        double lowest = INFINITY;
        double highest = -INFINITY;
        for (const Layout& layout : layouts) {
            const double added =
                layout.wordsShannon / layout.probability +
                (phrase.mixed ? raisedBits(layout.lengths, layout.groupSlot, known).shannon : 0);
            lowest = std::min(lowest, added);
            highest = std::max(highest, added);
        }
        margin.shannon += lean * (highest - lowest);
    }
    return layoutsBits(layouts, phrase.mixed, margin);
}

// A range of lengths, its pool of n words per length shuffled exactly: every pool order and group slot.
Bits exactPoolBits(const Phrase& phrase, const SlotLaw& slots) {
    const int n = phrase.words;
    const auto tables = phrase.tables.size();
    struct Slot {
        int group;
        double p;
        std::vector<int> words;
    };
    std::vector<Slot> groups;
    for (const auto& [group, p] : groupSlots(phrase, slots)) {
        groups.push_back({group, p, wordSlots(n, group)});
    }
    // A layout is the group's slot and the table of each shown word: a small dense index.
    std::size_t sequences = 1;
    for (int i = 0; i < n; ++i) {
        sequences *= tables;
    }
    std::vector<Layout> layouts(static_cast<std::size_t>(n + 1) * sequences);
    // Adds what one pool order gives with one group slot: tableOf(s) is the table of slot s's word,
    // shown[t] the read slots shown of table t.
    std::vector<unsigned> shown(tables);
    const auto add = [&](const Slot& group, auto tableOf, double p) {
        std::size_t key = static_cast<std::size_t>(group.group);
        for (const int s : group.words) {
            key = key * tables + tableOf(s);
        }
        Bits words;
        for (std::size_t t = 0; t < tables; ++t) {
            words += phrase.tables[t].shown(shown[t]);
        }
        Layout& layout = layouts[key];
        if (layout.probability == 0) {
            layout.groupSlot = group.group;
            layout.lengths.assign(static_cast<std::size_t>(n), phrase.groupLength);
            for (const int s : group.words) {
                layout.lengths[static_cast<std::size_t>(s - 1)] =
                    phrase.shortest + static_cast<int>(tableOf(s));
            }
        }
        layout.probability += p * group.p;
        layout.wordsShannon += p * group.p * words.shannon;
        layout.wordsMinEntropy = std::min(layout.wordsMinEntropy, words.minEntropy);
    };
    const ShuffleLaw pool(false, n * static_cast<int>(tables));
    const bool slotsMatter = std::any_of(phrase.tables.begin(), phrase.tables.end(),
                                         [](const TableWords& t) { return t.slotsMatter(); });
    if (!slotsMatter) {
        // Large tables: only which table each slot draws from matters, so the orders are summed by that
        // first.
        std::vector<double> bySequence(sequences);
        pool.forEachOrder([&](std::span<const int> order, double p) {
            std::size_t code = 0; // the tables of the phrase's n slots, the first slot lowest
            for (std::size_t s = static_cast<std::size_t>(n); s-- > 0;) {
                code = code * tables + static_cast<std::size_t>((order[s] - 1) / n);
            }
            bySequence[code] += p;
        });
        std::vector<std::size_t> tableOfSlot(static_cast<std::size_t>(n) + 1);
        for (std::size_t code = 0; code < sequences; ++code) {
            if (bySequence[code] == 0) {
                continue;
            }
            for (std::size_t s = 1, rest = code; s <= static_cast<std::size_t>(n); ++s, rest /= tables) {
                tableOfSlot[s] = rest % tables;
            }
            for (const Slot& group : groups) {
                std::fill(shown.begin(), shown.end(), 0u);
                for (const int s : group.words) {
                    unsigned& mask = shown[tableOfSlot[static_cast<std::size_t>(s)]];
                    mask = mask << 1 | 1u; // any read slots: only how many count
                }
                add(
                    group, [&](int s) { return tableOfSlot[static_cast<std::size_t>(s)]; }, bySequence[code]);
            }
        }
    } else {
        // A small table: which of its read slots are shown matters as well.
        pool.forEachOrder([&](std::span<const int> order, double p) {
            const auto entry = [&](int s) { return order[static_cast<std::size_t>(s - 1)] - 1; };
            for (const Slot& group : groups) {
                std::fill(shown.begin(), shown.end(), 0u);
                for (const int s : group.words) {
                    shown[static_cast<std::size_t>(entry(s) / n)] |= 1u << (entry(s) % n);
                }
                add(
                    group, [&](int s) { return static_cast<std::size_t>(entry(s) / n); }, p);
            }
        });
    }
    std::erase_if(layouts, [](const Layout& layout) { return layout.probability == 0; });
    return layoutsBits(layouts, phrase.mixed, slots.margin);
}

// A range whose pool shuffle is taken as uniform, one layout at a time: every sequence of tables, each
// with the chance of drawing it from the pool without putting back.
Bits eachLayoutBits(const Phrase& phrase, const SlotLaw& slots, int shownWords) {
    const int n = phrase.words;
    const auto tables = static_cast<int>(phrase.tables.size());
    const int pool = n * tables;
    std::vector<Layout> layouts;
    std::vector<int> sequence(static_cast<std::size_t>(shownWords));
    for (;;) {
        double p = 1;
        std::vector<int> drawn(static_cast<std::size_t>(tables));
        for (int i = 0; i < shownWords; ++i) {
            const int t = sequence[static_cast<std::size_t>(i)];
            p *= static_cast<double>(n - drawn[static_cast<std::size_t>(t)]) / (pool - i);
            ++drawn[static_cast<std::size_t>(t)];
        }
        Bits words;
        for (int t = 0; t < tables; ++t) {
            words += phrase.tables[static_cast<std::size_t>(t)].anyOf(drawn[static_cast<std::size_t>(t)]);
        }
        for (const auto& [groupSlot, pSlot] : groupSlots(phrase, slots)) {
            std::vector<int> lengths(static_cast<std::size_t>(n), phrase.groupLength);
            std::size_t next = 0;
            for (const int s : wordSlots(n, groupSlot)) {
                lengths[static_cast<std::size_t>(s - 1)] = phrase.shortest + sequence[next++];
            }
            layouts.push_back({groupSlot, lengths, p * pSlot, p * pSlot * words.shannon, words.minEntropy});
        }
        std::size_t i = 0;
        while (i < sequence.size() && ++sequence[i] == tables) {
            sequence[i++] = 0;
        }
        if (i == sequence.size()) {
            break;
        }
    }
    const Bits margin{shuffleShannonMargin(pool, shownWords) + rangeLeanMargin(phrase, slots, shownWords),
                      shuffleMinEntropyMargin(pool, shownWords)};
    return layoutsBits(layouts, phrase.mixed, slots.margin + margin);
}

// A range whose pool shuffle is taken as uniform, the layouts grouped. The shown words are a uniform
// draw without putting back from the pool: each table gives a hypergeometric number of them, and the
// raised letters depend only on how many letters there are and whether the group is last. The
// min-entropy is then bounded part by part: the likeliest slot, words and raised letters need not
// come together.
Bits byLetterCountBits(const Phrase& phrase, const SlotLaw& slots, int shownWords) {
    const int n = phrase.words;
    const auto tables = static_cast<std::size_t>(phrase.tables.size());
    const int pool = n * static_cast<int>(tables);
    const auto most = static_cast<std::size_t>(std::min(n, shownWords)); // words one table can give
    const std::vector<double> choose = binomialRow(n);
    std::vector<double> falling(most + 1); // log2 of n (n-1) ... (n-k+1)
    std::vector<std::vector<Bits>> shown(tables, std::vector<Bits>(most + 1));
    for (std::size_t k = 0; k <= most; ++k) {
        falling[k] =
            k == 0 ? 0 : falling[k - 1] + std::log2(static_cast<double>(n - static_cast<int>(k) + 1));
        for (std::size_t t = 0; t < tables; ++t) {
            shown[t][k] = phrase.tables[t].anyOf(static_cast<int>(k));
        }
    }
    const double draws = binomialRow(pool)[static_cast<std::size_t>(shownWords)];
    const std::vector<double> othersChoose = binomialRow(pool - n);
    // P(k of the shown words are from one table), alike for every table.
    std::vector<double> fromTable(most + 1);
    for (std::size_t k = 0; k <= most; ++k) {
        const auto fromOthers = static_cast<std::size_t>(shownWords) - k;
        fromTable[k] = fromOthers < othersChoose.size() ? choose[k] * othersChoose[fromOthers] / draws : 0;
    }
    // Which table each slot's word is from: every order of the same counts is equally likely.
    Bits total;
    total.shannon = log2Falling(pool, shownWords);
    for (std::size_t k = 0; k <= most; ++k) {
        total.shannon -= static_cast<double>(tables) * fromTable[k] * falling[k];
        for (std::size_t t = 0; t < tables; ++t) {
            total.shannon += fromTable[k] * shown[t][k].shannon;
        }
    }
    // The likeliest tables and words together: the best counts, found table by table.
    std::vector<double> best(static_cast<std::size_t>(shownWords) + 1, -INFINITY);
    best[0] = 0;
    for (std::size_t t = 0; t < tables; ++t) {
        std::vector<double> next(best.size(), -INFINITY);
        for (std::size_t used = 0; used < best.size(); ++used) {
            for (std::size_t k = 0; k <= most && used + k < best.size(); ++k) {
                next[used + k] = std::max(next[used + k], best[used] + falling[k] - shown[t][k].minEntropy);
            }
        }
        best = std::move(next);
    }
    total.minEntropy = log2Falling(pool, shownWords) - best.back();
    total.shannon -= shuffleShannonMargin(pool, shownWords) + rangeLeanMargin(phrase, slots, shownWords);
    total.minEntropy -= shuffleMinEntropyMargin(pool, shownWords);
    if (phrase.groupLength > 0) {
        const Bits slot = bitsOf(slots.p);
        total += Bits{slot.shannon - slots.margin.shannon, slot.minEntropy - slots.margin.minEntropy};
    }
    if (!phrase.mixed) {
        return total;
    }
    // How many letters: the shown words' lengths summed, table by table (t letters over the shortest
    // for each word from table t; C(n, k) ways to take k of a table's n words).
    const std::size_t widest = static_cast<std::size_t>(shownWords) * (tables - 1);
    std::vector<double> ways((static_cast<std::size_t>(shownWords) + 1) * (widest + 1));
    const auto at = [&](std::size_t used, std::size_t extra) -> std::size_t {
        return used * (widest + 1) + extra;
    };
    for (std::size_t k = 0; k <= most; ++k) {
        ways[at(k, 0)] = choose[k]; // the shortest length's table adds no letters over the shortest
    }
    for (std::size_t t = 1; t < tables; ++t) {
        std::vector<double> next(ways.size());
        for (std::size_t used = 0; used <= static_cast<std::size_t>(shownWords); ++used) {
            const std::size_t reached = used * (t - 1); // the most extra letters the tables so far give
            const double* from = &ways[at(used, 0)];
            for (std::size_t k = 0; k <= most && used + k <= static_cast<std::size_t>(shownWords); ++k) {
                double* to = &next[at(used + k, k * t)];
                for (std::size_t extra = 0; extra <= reached; ++extra) {
                    to[extra] += from[extra] * choose[k];
                }
            }
        }
        ways = std::move(next);
    }
    const double groupLast = phrase.groupLength > 0 ? slots.p.back() : 0;
    Bits raised{0, INFINITY};
    for (std::size_t extra = 0; extra <= widest; ++extra) {
        const double p = ways[at(static_cast<std::size_t>(shownWords), extra)] / draws;
        if (p == 0) {
            continue;
        }
        const auto letters =
            static_cast<std::int64_t>(shownWords) * phrase.shortest + static_cast<std::int64_t>(extra);
        const MixedCaseDraw draw = mixedCaseDraw(letters + phrase.groupLength + n - 1);
        const auto count = static_cast<int>(draw.count);
        for (const bool last : {true, false}) {
            const double pLast = last ? groupLast : 1 - groupLast;
            if (pLast == 0) {
                continue;
            }
            // The last character never changes: the last word's last letter, unless the group is last.
            const std::int64_t raisable = letters - (last ? 0 : 1);
            const auto entries =
                static_cast<int>(std::min({draw.raised, draw.count - draw.raised, raisable}));
            const Bits bits = raisedLettersBits(draw.count, draw.raised, raisable);
            raised.shannon += p * pLast * (bits.shannon - shuffleShannonMargin(count, entries));
            raised.minEntropy =
                std::min(raised.minEntropy, bits.minEntropy - shuffleSetMinEntropyMargin(count, entries));
        }
    }
    return total + raised;
}

// The raised letters of a layout; nothing for a text too short to raise any.
Bits raisedOrNone(const std::vector<int>& lengths, int groupSlot, RaisedFigures& known) {
    std::int64_t textLength = -1;
    for (const int length : lengths) {
        textLength += length + 1;
    }
    return mixedCaseDraw(textLength).count == 0 ? Bits{} : raisedBits(lengths, groupSlot, known);
}

// One table whose words have several lengths, in mixed case: which letters are raised follows the
// lengths of the words drawn. A small table's read is followed order by order with its records'
// lengths; a larger one's is taken as uniform, so the shown words are a uniform draw without putting
// back, whose letters' sum (from the table's words by length) is all the raised letters depend on in
// a long text, and whose lengths in order are enumerated for a short one.
Bits oneTableMixedBits(const Phrase& phrase, const SlotLaw& slots, const WordTableSizes& sizes) {
    const int n = phrase.words;
    const std::int64_t size = sizes.oneTableSize();
    const auto groups = groupSlots(phrase, slots);
    RaisedFigures known;
    if (size <= kExactShuffleCount) {
        // Every order of the read and every slot of the group: the words shown, and what they raise.
        const ShuffleLaw law(false, static_cast<int>(size));
        std::map<std::pair<int, std::uint64_t>, std::pair<double, Bits>> outcomes;
        double raisedShannon = 0;
        law.forEachOrder([&](std::span<const int> order, double p) {
            for (const auto& [groupSlot, pSlot] : groups) {
                std::uint64_t key = 0;
                std::vector<int> lengths(static_cast<std::size_t>(n), phrase.groupLength);
                for (const int s : wordSlots(n, groupSlot)) {
                    const int record = order[static_cast<std::size_t>(s - 1)];
                    key = key * 8 + static_cast<std::uint64_t>(record);
                    lengths[static_cast<std::size_t>(s - 1)] =
                        sizes.oneTableFirstLengths[static_cast<std::size_t>(record - 1)];
                }
                const Bits raised = raisedOrNone(lengths, groupSlot, known);
                auto& [probability, figure] = outcomes[{groupSlot, key}];
                probability += p * pSlot;
                figure = raised;
                raisedShannon += p * pSlot * raised.shannon;
            }
        });
        std::vector<double> p;
        double likeliest = 0;
        for (const auto& [key, outcome] : outcomes) {
            p.push_back(outcome.first);
            likeliest = std::max(likeliest, outcome.first * std::exp2(-outcome.second.minEntropy));
        }
        return {bitsOf(p).shannon + raisedShannon, -std::log2(likeliest)};
    }
    const int shown = phrase.groupLength > 0 ? n - 1 : n;
    const auto& byLength = sizes.oneTableByLength;
    const auto lengths = static_cast<int>(byLength.size()) - 1;
    const int widest = shown * lengths;
    // ways[k][s]: the sets of k words whose letters sum to s.
    std::vector<std::vector<double>> ways(static_cast<std::size_t>(shown) + 1,
                                          std::vector<double>(static_cast<std::size_t>(widest) + 1));
    ways[0][0] = 1;
    for (int length = 1; length <= lengths; ++length) {
        const std::int64_t words = byLength[static_cast<std::size_t>(length)];
        if (words == 0) {
            continue;
        }
        std::vector<double> choose(static_cast<std::size_t>(shown) + 1);
        choose[0] = 1;
        for (int i = 1; i <= shown; ++i) {
            choose[static_cast<std::size_t>(i)] =
                choose[static_cast<std::size_t>(i - 1)] * static_cast<double>(words - i + 1) / i;
        }
        for (int k = shown; k >= 1; --k) {
            for (int i = 1; i <= k; ++i) {
                const double c = choose[static_cast<std::size_t>(i)];
                if (c <= 0) {
                    break;
                }
                for (int sum = i * length; sum <= widest; ++sum) {
                    ways[static_cast<std::size_t>(k)][static_cast<std::size_t>(sum)] +=
                        ways[static_cast<std::size_t>(k - i)][static_cast<std::size_t>(sum - i * length)] * c;
                }
            }
        }
    }
    const double sets = std::exp2(log2Binomial(size, shown));
    // The text: the shown words' letters, the group and the spaces between the n slots.
    const auto textOf = [&](int letters) {
        return static_cast<std::int64_t>(letters) + phrase.groupLength + n - 1;
    };
    const auto isShort = [&](int letters) {
        return mixedCaseDraw(textOf(letters)).count <= kExactShuffleCount;
    };
    // Per group slot: what the raised letters add on average, and the least they can add.
    std::vector<double> expected(groups.size());
    std::vector<double> least(groups.size(), INFINITY);
    double lowest = INFINITY;
    double highest = -INFINITY;
    const auto count = [&](std::size_t g, const std::vector<int>& layout, double p) {
        const Bits raised = raisedOrNone(layout, groups[g].first, known);
        expected[g] += p * raised.shannon;
        least[g] = std::min(least[g], raised.minEntropy);
        lowest = std::min(lowest, raised.shannon);
        highest = std::max(highest, raised.shannon);
    };
    for (std::size_t g = 0; g < groups.size(); ++g) {
        const std::vector<int> slotsOfWords = wordSlots(n, groups[g].first);
        for (int letters = shown; letters <= widest; ++letters) {
            const double p = ways[static_cast<std::size_t>(shown)][static_cast<std::size_t>(letters)] / sets;
            if (p <= 0 || isShort(letters)) {
                continue;
            }
            // A long text: only the sum counts, so one word may stand for all of them.
            std::vector<int> layout(static_cast<std::size_t>(n), phrase.groupLength);
            for (const int s : slotsOfWords) {
                layout[static_cast<std::size_t>(s - 1)] = 0;
            }
            layout[static_cast<std::size_t>(slotsOfWords.front() - 1)] = letters;
            count(g, layout, p);
        }
        // A short text: every sequence of lengths, with the chance of drawing it without putting back.
        std::vector<int> sequence;
        std::array<std::int64_t, kLongestListWord + 1> taken{};
        const auto visit = [&](const auto& self, int letters, double p) -> void {
            if (sequence.size() == static_cast<std::size_t>(shown)) {
                if (!isShort(letters)) {
                    return;
                }
                std::vector<int> layout(static_cast<std::size_t>(n), phrase.groupLength);
                for (std::size_t i = 0; i < slotsOfWords.size(); ++i) {
                    layout[static_cast<std::size_t>(slotsOfWords[i] - 1)] = sequence[i];
                }
                count(g, layout, p);
                return;
            }
            const auto drawn = static_cast<std::int64_t>(sequence.size());
            for (int length = 1; length <= lengths && isShort(letters + length); ++length) {
                const std::int64_t left =
                    byLength[static_cast<std::size_t>(length)] - taken[static_cast<std::size_t>(length)];
                if (left <= 0) {
                    continue;
                }
                sequence.push_back(length);
                ++taken[static_cast<std::size_t>(length)];
                self(self, letters + length,
                     p * static_cast<double>(left) / static_cast<double>(size - drawn));
                --taken[static_cast<std::size_t>(length)];
                sequence.pop_back();
            }
        };
        if (isShort(shown)) {
            visit(visit, 0, 1.0);
        }
    }
    const Bits words = phrase.tables[0].anyOf(shown);
    const Bits slot = bitsOf(slots.p);
    double shannon = slot.shannon - slots.margin.shannon + words.shannon;
    double likeliest = 0;
    double lowestSlot = INFINITY;
    double highestSlot = -INFINITY;
    for (std::size_t g = 0; g < groups.size(); ++g) {
        shannon += groups[g].second * expected[g];
        likeliest = std::max(likeliest, groups[g].second * std::exp2(-least[g]));
        lowestSlot = std::min(lowestSlot, expected[g]);
        highestSlot = std::max(highestSlot, expected[g]);
    }
    // The shuffles' leans (shuffleEntryLean): the group's slot changes what the raised letters add on
    // average, and each shown read entry which length's words it lands on.
    if (phrase.groupLength > 0) {
        shannon -= shuffleEntryLean(n) * (highestSlot - lowestSlot);
    }
    if (highest > lowest) {
        shannon -= shown * shuffleEntryLean(static_cast<int>(std::min<std::int64_t>(size, 1 << 30))) *
                   (highest - lowest);
    }
    return {shannon, words.minEntropy - std::log2(likeliest) - slots.margin.minEntropy};
}
} // namespace

Bits passphraseStrength(const Settings& settings, const WordTableSizes& sizes, RangeSums sums) {
    Phrase phrase;
    phrase.words = settings.words;
    phrase.shortest = settings.minWordLength;
    phrase.mixed = settings.caseStyle == CaseStyle::Mixed;
    const bool range = settings.maxWordLength != 0;
    const int longest = longestWordLength(settings.minWordLength, settings.maxWordLength);
    if (phrase.words < 1 || longest < phrase.shortest) {
        return {};
    }
    // Every table the run reads must hold the words it asks for, or the run fails.
    if (sizes.oneTable) {
        const std::int64_t size = sizes.oneTableSize();
        if (size < phrase.words) {
            return {};
        }
        phrase.tables.emplace_back(size, phrase.words);
    }
    for (int length = phrase.shortest; !sizes.oneTable && length <= longest; ++length) {
        const std::int64_t size = sizes.of(length);
        if (size < phrase.words) {
            return {};
        }
        phrase.tables.emplace_back(size, phrase.words);
    }
    const NonLetterKind group = nonLetterKind(settings.phraseSpecial, settings.omit);
    if (group != NonLetterKind::None && dropsGroup(phrase.words)) {
        // The group is made and then left out: the phrase is the first word read from the shortest
        // length's table, or from the one table.
        const Bits word = phrase.tables[0].shown(1u);
        RaisedFigures known;
        if (phrase.mixed && sizes.oneTable) {
            return oneTableMixedBits(phrase, slotLaw(false, 1), sizes);
        }
        return phrase.mixed ? word + raisedBits({phrase.shortest}, 0, known) : word;
    }
    Bits characters;
    if (group != NonLetterKind::None) {
        phrase.groupLength = groupLength(settings.minWordLength, settings.maxWordLength);
        characters = phrase.groupLength * nonLetterBits(group, settings.omit);
    }
    const SlotLaw slots = slotLaw(phrase.groupLength > 0, phrase.words);
    const int shownWords = phrase.groupLength > 0 ? phrase.words - 1 : phrase.words;
    if (sizes.oneTable && phrase.mixed) {
        return characters + oneTableMixedBits(phrase, slots, sizes);
    }
    if (!range || sizes.oneTable) {
        return characters + sameLengthBits(phrase, slots);
    }
    const int pool = phrase.words * static_cast<int>(phrase.tables.size());
    if (pool <= kExactShuffleCount) {
        return characters + exactPoolBits(phrase, slots);
    }
    const bool eachLayout =
        sums == RangeSums::EachLayout || (sums == RangeSums::Chosen && shownWords <= kWordsOneByOne);
    return characters + (eachLayout ? eachLayoutBits(phrase, slots, shownWords)
                                    : byLetterCountBits(phrase, slots, shownWords));
}
