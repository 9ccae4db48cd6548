// The floor under zelvane-cli's start: a program that does nothing, linked with the shared libraries
// the command line has the loader map at start (libsodium, the C++ runtime and what they need).
// What zelvane-cli takes beyond this is its own; this much only a static link would save.
int main() {
    return 0;
}
