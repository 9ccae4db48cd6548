#pragma once
// Whether the operating system's random source can be read. libsodium aborts the process without a
// word when it finds none, so the program asks first, and can say why.
#include <cstddef>
#include <functional>
#include <span>
#include <string>

// Fills the bytes from one source: the number of bytes read, or minus the errno of the failure.
using RandomRead = std::function<long(std::span<unsigned char> bytes)>;

// "" when a few bytes come from getrandom() or, failing that, from /dev/urandom, as libsodium
// would read them; otherwise the reason, naming each source and its error.
std::string systemRandomProblem();
// The same check on the reads given.
std::string systemRandomProblem(const RandomRead& getrandomRead, const RandomRead& urandomRead);
