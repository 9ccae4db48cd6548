// Built only by a test, which expects it to fail: the command line's library is compiled as strictly
// as the engine, so a narrowing, a change of sign or a shadowed name stops its build.
#include <cstddef>

short narrowed(int value) {
    return value;
}

std::size_t signChanged(int value) {
    return value;
}

int shadowed(int value) {
    const int result = value;
    {
        const int result = 2;
        value += result;
    }
    return result + value;
}
