#pragma once
// The layering rule read off the sources: each layer includes only its own files and those of the
// layers below it, however an include is written (from the project root, relative to the including
// file, absolute, or through the build's folders of links). The libraries' header folders refuse only
// the first form; this catches the rest.
#include <filesystem>
#include <string>
#include <vector>

struct WrongWayInclude {
    std::string file; // the including file, relative to the project root
    int line = 0;
    std::string written; // the include as written, with its quotes or angle brackets
    std::string target;  // the file it names, relative to the project root; "Qt" for a Qt header
};

// Every wrong-way include in the layers' folders under root.
std::vector<WrongWayInclude> wrongWayIncludes(const std::filesystem::path& root);

// The wrong-way includes of one source, as if it stood at `file` (relative to root) and held `text`.
std::vector<WrongWayInclude> wrongWayIncludesOf(const std::filesystem::path& root, const std::string& file,
                                                const std::string& text);

// One line for the developer: where, what, and what that layer may include.
std::string describe(const WrongWayInclude& include);
