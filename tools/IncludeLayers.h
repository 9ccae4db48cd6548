#pragma once
// The layering rule read off the sources: each layer includes only its own files and those of the
// layers below it, however an include is written (from the project root, relative to the including
// file, absolute, or through the build's folders of links; with `#` or `%:`, on one line or continued
// with backslashes). The libraries' header folders refuse only the first form; this catches the rest.
// A few headers below a layer are refused to it as well (the generator's words come from a
// WordSource). An include whose name a macro gives is not read.
#include <filesystem>
#include <string>
#include <vector>

struct WrongWayInclude {
    std::string file; // the including file, relative to the project root
    int line = 0;
    std::string written; // the include as written, with its quotes or angle brackets
    std::string target;  // the file it names, relative to the project root; "Qt" for a Qt header
    std::string refusal; // why a header the layer sees is refused to it; empty when the layer does not see it
};

// Every wrong-way include in the layers' folders under root.
std::vector<WrongWayInclude> wrongWayIncludes(const std::filesystem::path& root);

// The wrong-way includes of one source, as if it stood at `file` (relative to root) and held `text`.
std::vector<WrongWayInclude> wrongWayIncludesOf(const std::filesystem::path& root, const std::string& file,
                                                const std::string& text);

// One line for the developer: where, what, and what that layer may include.
std::string describe(const WrongWayInclude& include);
