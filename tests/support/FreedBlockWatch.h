#pragma once
// The program's allocator replaced (FreedBlockWatch.cpp), to see what a freed block still holds.
// Every block starts as zeros, so what it holds when freed was put there while it was in use.
// libsodium's wipe is replaced too, to count what a run zeroes.
#include <atomic>
#include <cstddef>
#include <string>
#include <vector>

struct FreedBlockWatch {
    // Looked for in every block freed while watching; set before, so the allocator never allocates.
    const std::vector<std::string>* secrets = nullptr;
    std::atomic<bool> watching{false};
    // Freed blocks that held one of the secrets.
    std::atomic<int> found{0};
    // The largest block asked for while watching, and the bytes libsodium's wipe zeroed.
    std::atomic<std::size_t> largest{0};
    std::atomic<std::size_t> wiped{0};
};

FreedBlockWatch& freedBlockWatch();
