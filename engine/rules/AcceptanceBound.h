#pragma once
// How often a password the generator draws with some settings meets a site's rules: a lower bound
// on the chance, which the planner (engine/rules/RulesPlanner.h) weighs settings by and the strength
// under the rules is figured from. HACKING.md ("Passwords to a site's rules") derives it.
#include "engine/Settings.h"
#include "engine/rules/CharacterLaws.h"
#include "engine/rules/PasswordRules.h"

#include <array>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class AcceptanceBound {
public:
    // The most states the count of the required classes may take; rules that need more are not
    // bounded (tooIntricate()).
    static constexpr std::size_t kMostStates = 256;
    // The most required properties a password can meet: one character each, at most the longest length.
    static constexpr std::size_t kMostRequired =
        static_cast<std::size_t>(kCommandLineLimits.maxPasswordLength);

    explicit AcceptanceBound(const PasswordRules& rules);

    // The required classes overlap in too many ways to be counted exactly.
    bool tooIntricate() const { return tooIntricate_; }
    // A lower bound on the chance that one password made with these settings (a batch of one) meets
    // every rule; 0 when the settings can never meet them, or the rules are too intricate.
    double of(const Settings& settings);

    // A law of one character: the chance of each code.
    using Law = CodeLaw;
    // How many positions draw from one law.
    struct Positions {
        const Law* law;
        int count;
    };
    // The chance that every character of positions drawn independently from these laws is allowed
    // and the required classes each find a character of their own among them: exact, one position
    // after another (the plain way, which `of` takes in steps it keeps).
    double allowedAndMatched(const std::vector<Positions>& positions) const;

private:
    using Signature = std::bitset<kMostRequired>;
    // The chance of each state.
    using Chances = std::vector<double>;
    // One character of a law: allowed and serving no property, or of each signature.
    struct Draw {
        double plain = 0;
        std::vector<double> mass;
    };
    Draw drawOf(const Law& law) const;
    // The chances after one more character.
    Chances forward(const Chances& chances, const Draw& draw) const;
    // From the chance of being matched at the end from each state, that with one more character first.
    Chances backward(const Chances& matched, const Draw& draw) const;
    double dot(const Chances& a, const Chances& b) const;
    // The chances after the first letter and k converted characters, k = 0, 1, ...: kept per first
    // letter's law and conversion, grown as asked.
    const Chances& firstAndConverted(const Law& first, const std::string& conversion, const Law& converted,
                                     int count);
    // The chance of ending matched after k more letters of the law, from each state: kept per law.
    const Chances& lettersToEnd(const Law& letters, int count);

    PasswordRules rules_;
    bool tooIntricate_ = false;
    // Which required properties each code can serve, as an index into signatures_, or -1 for none.
    std::array<int, 128> signatureOf_{};
    // Each set of required properties some code serves, with how many of its codes a matching can use
    // (its size): the counts the state follows, each up to that.
    std::vector<int> caps_;
    std::vector<std::size_t> radix_;
    std::size_t states_ = 1;
    // next_[state * signatures + g]: the state once one more character of signature g is drawn.
    std::vector<std::uint32_t> next_;
    // Whether the counts of a state let every required property have a character of its own.
    std::vector<bool> matched_;
    std::map<std::pair<const Law*, std::string>, std::vector<Chances>> firstAndConverted_;
    std::map<const Law*, std::vector<Chances>> lettersToEnd_;
};
