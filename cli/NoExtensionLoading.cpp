// A static program has no dynamic loader to offer. SQLite's extension loading, which the program
// never turns on, is linked (with --wrap=dlopen) to this refusal instead of the C library's loader.
extern "C" void* __wrap_dlopen(const char* /*file*/, int /*mode*/) {
    return nullptr;
}
