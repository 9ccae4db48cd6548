#include "support/FreedBlockWatch.h"

#include <cstdlib>
#include <cstring>
#include <new>

#include <malloc.h>

FreedBlockWatch& freedBlockWatch() {
    static FreedBlockWatch watch;
    return watch;
}

namespace {
void checkFreed(void* block) {
    FreedBlockWatch& watch = freedBlockWatch();
    if (!block || !watch.watching.load()) {
        return;
    }
    // The usable size can exceed the size requested; operator new zeroes this same range, so
    // leftovers from an earlier owner are not counted.
    const std::size_t size = malloc_usable_size(block);
    for (const std::string& secret : *watch.secrets) {
        if (memmem(block, size, secret.data(), secret.size()) != nullptr) {
            ++watch.found;
            return;
        }
    }
}
} // namespace

void* operator new(std::size_t size) {
    FreedBlockWatch& watch = freedBlockWatch();
    if (watch.watching.load()) {
        std::size_t largest = watch.largest.load();
        while (size > largest && !watch.largest.compare_exchange_weak(largest, size)) {
        }
    }
    void* block = std::malloc(size == 0 ? 1 : size);
    if (!block) {
        throw std::bad_alloc();
    }
    std::memset(block, 0, malloc_usable_size(block));
    return block;
}

void operator delete(void* block) noexcept {
    checkFreed(block);
    std::free(block);
}

void operator delete(void* block, std::size_t) noexcept {
    checkFreed(block);
    std::free(block);
}

// The program's own definition wins over the shared library's for every call the program makes.
extern "C" void sodium_memzero(void* const block, const std::size_t size) {
    FreedBlockWatch& watch = freedBlockWatch();
    if (watch.watching.load()) {
        watch.wiped += size;
    }
    // An empty list may have no storage at all.
    if (size > 0) {
        explicit_bzero(block, size);
    }
}
