#pragma once
// The 29 special characters, written out as the user sees them rather than taken from the code a test
// checks, and the omit lists that leave some of them.
#include <string>

inline const std::string kSpecials = "!#$%&()*+,-./:;<=>?@[\\]^_{|}~";

// The omit list that leaves only the special characters in `kept`.
inline std::string allBut(const std::string& kept) {
    std::string omit;
    for (const char c : kSpecials) {
        if (kept.find(c) == std::string::npos) {
            omit += c;
        }
    }
    return omit;
}
