#include "tools/IncludeLayers.h"

#include "tools/BlankedSource.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <system_error>

namespace {
namespace fs = std::filesystem;

// The engine is one library, but its parts are layers too: `engine/` itself holds the basics every
// part uses, and each sub-folder is one part.
enum class Layer {
    Engine,
    Random,
    Words,
    Generator,
    Strength,
    Rules,
    PrintLayout,
    Ui,
    Output,
    Shell,
    Cli,
    Tools
};

constexpr unsigned bit(Layer layer) {
    return 1u << static_cast<unsigned>(layer);
}

struct LayerRule {
    Layer layer;
    const char* name;
    unsigned sees; // itself and the layers it links, as the CMake files link them
    bool qtFree;
};

// What links the engine library sees all of it.
constexpr unsigned kWholeEngine = bit(Layer::Engine) | bit(Layer::Random) | bit(Layer::Words) |
                                  bit(Layer::Generator) | bit(Layer::Strength) | bit(Layer::Rules);

// In the order of the enum. The random sources and the word database see only the basics; the
// generator is given a random source and a word database; the strength figure counts the generator's
// draws over the database's table sizes, and nothing in the engine reads the figure.
constexpr LayerRule kRules[] = {
    {Layer::Engine, "engine", bit(Layer::Engine), true},
    {Layer::Random, "engine/random", bit(Layer::Random) | bit(Layer::Engine), true},
    {Layer::Words, "engine/words", bit(Layer::Words) | bit(Layer::Engine), true},
    {Layer::Generator, "engine/generator",
     bit(Layer::Generator) | bit(Layer::Random) | bit(Layer::Words) | bit(Layer::Engine), true},
    {Layer::Strength, "engine/strength",
     bit(Layer::Strength) | bit(Layer::Generator) | bit(Layer::Words) | bit(Layer::Engine), true},
    // A site's password rules: read from their text, met by the generator's draws and rated by the
    // strength figure, so it sees the rest of the engine, and nothing in the engine sees it.
    {Layer::Rules, "engine/rules",
     bit(Layer::Rules) | bit(Layer::Strength) | bit(Layer::Generator) | bit(Layer::Random) |
         bit(Layer::Words) | bit(Layer::Engine),
     true},
    {Layer::PrintLayout, "print layout", bit(Layer::PrintLayout) | kWholeEngine, true},
    {Layer::Ui, "ui", bit(Layer::Ui) | kWholeEngine, false},
    {Layer::Output, "output", bit(Layer::Output) | bit(Layer::PrintLayout) | bit(Layer::Ui) | kWholeEngine,
     false},
    {Layer::Shell, "shell",
     bit(Layer::Shell) | bit(Layer::Output) | bit(Layer::PrintLayout) | bit(Layer::Ui) | kWholeEngine, false},
    {Layer::Cli, "cli", bit(Layer::Cli) | kWholeEngine, true},
    // The build's programs: they make the engine's table and the word database, and nothing sees them.
    {Layer::Tools, "tools", bit(Layer::Tools) | kWholeEngine, true},
};

struct EnginePart {
    const char* folder;
    Layer layer;
};
constexpr EnginePart kEngineParts[] = {
    {"random", Layer::Random},     {"words", Layer::Words}, {"generator", Layer::Generator},
    {"strength", Layer::Strength}, {"rules", Layer::Rules},
};

// Headers of a layer below that a layer still may not include.
struct RefusedHeader {
    Layer layer;
    const char* header;
    const char* why;
};
constexpr RefusedHeader kRefusedHeaders[] = {
    {Layer::Generator, "engine/words/WordDatabase.h",
     "it takes its words from a WordSource, whatever gives them"},
};

// Why a file of `layer` may not include `header` though its layer sees it; null when it may.
const char* refusal(Layer layer, const std::string& header) {
    for (const RefusedHeader& refused : kRefusedHeaders) {
        if (refused.layer == layer && header == refused.header) {
            return refused.why;
        }
    }
    return nullptr;
}

constexpr const char* kLayerFolders[] = {"engine", "ui", "output", "shell", "cli", "tools"};

const LayerRule& ruleOf(Layer layer) {
    return kRules[static_cast<std::size_t>(layer)];
}

// The layer a file of the project belongs to, by its folder; the print layout is the one module of
// output/ that its own Qt-free library builds. A file right in engine/ is one of the basics.
std::optional<Layer> layerOf(const fs::path& relative) {
    auto part = relative.begin();
    if (part == relative.end()) {
        return std::nullopt;
    }
    const std::string top = part->string();
    const bool directlyInside = std::distance(relative.begin(), relative.end()) == 2;
    if (top == "engine") {
        const auto second = std::next(part);
        if (!directlyInside && second != relative.end()) {
            for (const EnginePart& enginePart : kEngineParts) {
                if (second->string() == enginePart.folder) {
                    return enginePart.layer;
                }
            }
        }
        return Layer::Engine;
    }
    if (top == "ui") {
        return Layer::Ui;
    }
    if (top == "output") {
        return directlyInside && relative.stem() == "basPrint" ? Layer::PrintLayout : Layer::Output;
    }
    if (top == "shell") {
        return Layer::Shell;
    }
    if (top == "cli") {
        return Layer::Cli;
    }
    if (top == "tools") {
        return Layer::Tools;
    }
    return std::nullopt;
}

bool isIdentifierChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

bool isSource(const fs::path& path) {
    static const char* const kExtensions[] = {".cpp", ".cc",  ".cxx", ".h",  ".hh",
                                              ".hpp", ".hxx", ".inl", ".ipp"};
    const std::string extension = path.extension().string();
    if (extension == ".in") {
        return path.stem().extension() == ".h";
    }
    return std::find(std::begin(kExtensions), std::end(kExtensions), extension) != std::end(kExtensions);
}

struct Directive {
    int line;
    std::string name; // between the delimiters
    bool angle;
};

// The source with its lines joined as the compiler joins them first: a backslash at the end of a line
// (GCC lets spaces follow it) joins the next line on. firstLines[n] is the line of the file that the
// joined line n + 1 starts on.
struct JoinedSource {
    std::string text;
    std::vector<int> firstLines;
};

JoinedSource joinedLines(const std::string& text) {
    JoinedSource joined;
    joined.text.reserve(text.size());
    int line = 1;
    joined.firstLines.push_back(line);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\') {
            std::size_t end = i + 1;
            while (end < text.size() && (text[end] == ' ' || text[end] == '\t' || text[end] == '\r')) {
                ++end;
            }
            if (end < text.size() && text[end] == '\n') {
                ++line;
                i = end;
                continue;
            }
        }
        joined.text += text[i];
        if (text[i] == '\n') {
            ++line;
            joined.firstLines.push_back(line);
        }
    }
    return joined;
}

// The includes of a source whose lines are joined, by their joined line. A directive starts with `#`
// or its digraph `%:`.
std::vector<Directive> includesIn(const std::string& code) {
    std::vector<Directive> found;
    std::istringstream lines(code);
    int number = 0;
    for (std::string line; std::getline(lines, line);) {
        ++number;
        std::size_t i = line.find_first_not_of(" \t");
        if (i == std::string::npos) {
            continue;
        }
        if (line[i] == '#') {
            i += 1;
        } else if (line.compare(i, 2, "%:") == 0) {
            i += 2;
        } else {
            continue;
        }
        i = line.find_first_not_of(" \t", i);
        if (i == std::string::npos) {
            continue;
        }
        std::size_t end = i;
        while (end < line.size() && isIdentifierChar(line[end])) {
            ++end;
        }
        const std::string keyword = line.substr(i, end - i);
        if (keyword != "include" && keyword != "include_next" && keyword != "import") {
            continue;
        }
        const std::size_t open = line.find_first_not_of(" \t", end);
        if (open == std::string::npos || (line[open] != '"' && line[open] != '<')) {
            continue; // a macro names the file; nothing to read here
        }
        const bool angle = line[open] == '<';
        const std::size_t close = line.find(angle ? '>' : '"', open + 1);
        if (close == std::string::npos) {
            continue;
        }
        found.push_back(Directive{number, line.substr(open + 1, close - open - 1), angle});
    }
    return found;
}

// The project file an include opens, as the compiler looks for it: a quoted name beside the including
// file first, then from the project root (every layer's header folder is a view of it); an absolute
// name as it is. Links are followed, so a path through the build's link folders lands on the source.
// None when it opens nothing in the project (a system or generated header).
std::optional<fs::path> resolve(const fs::path& root, const fs::path& file, const Directive& include) {
    const fs::path name(include.name);
    std::vector<fs::path> candidates;
    if (name.is_absolute()) {
        candidates.push_back(name);
    } else {
        if (!include.angle) {
            candidates.push_back(root / file.parent_path() / name);
        }
        candidates.push_back(root / name);
    }
    for (const fs::path& candidate : candidates) {
        std::error_code error;
        if (!fs::is_regular_file(candidate, error)) {
            continue;
        }
        const fs::path real = fs::canonical(candidate, error);
        if (error) {
            return std::nullopt;
        }
        const fs::path relative = real.lexically_relative(root);
        if (relative.empty() || *relative.begin() == "..") {
            return std::nullopt;
        }
        return relative;
    }
    return std::nullopt;
}

bool isQtHeader(const std::string& name) {
    return name.size() > 1 && name[0] == 'Q' &&
           (std::isupper(static_cast<unsigned char>(name[1])) || name[1] == 't');
}

std::vector<WrongWayInclude> check(const fs::path& canonicalRoot, const fs::path& file,
                                   const std::string& text) {
    std::vector<WrongWayInclude> wrong;
    const std::optional<Layer> from = layerOf(file);
    if (!from) {
        return wrong;
    }
    const LayerRule& rule = ruleOf(*from);
    // Only real directives count: not one in a comment or a raw string; a quoted name stays whole.
    const JoinedSource joined = joinedLines(text);
    for (const Directive& include : includesIn(withoutComments(joined.text, Literals::Keep))) {
        const std::string written = include.angle ? "<" + include.name + ">" : "\"" + include.name + "\"";
        const int line = joined.firstLines[static_cast<std::size_t>(include.line - 1)];
        const std::optional<fs::path> target = resolve(canonicalRoot, file, include);
        if (!target) {
            if (rule.qtFree && isQtHeader(include.name)) {
                wrong.push_back(WrongWayInclude{file.generic_string(), line, written, "Qt", {}});
            }
            continue;
        }
        const std::optional<Layer> to = layerOf(*target);
        if (to && (rule.sees & bit(*to)) == 0) {
            wrong.push_back(
                WrongWayInclude{file.generic_string(), line, written, target->generic_string(), {}});
        } else if (const char* why = refusal(*from, target->generic_string())) {
            wrong.push_back(
                WrongWayInclude{file.generic_string(), line, written, target->generic_string(), why});
        }
    }
    return wrong;
}

fs::path canonicalOf(const fs::path& root) {
    std::error_code error;
    const fs::path real = fs::canonical(root, error);
    return error ? root : real;
}
} // namespace

std::vector<WrongWayInclude> wrongWayIncludes(const fs::path& root) {
    const fs::path canonicalRoot = canonicalOf(root);
    std::vector<WrongWayInclude> wrong;
    for (const char* folder : kLayerFolders) {
        std::error_code error;
        if (!fs::is_directory(canonicalRoot / folder, error)) {
            continue;
        }
        for (const auto& entry : fs::recursive_directory_iterator(canonicalRoot / folder)) {
            if (!entry.is_regular_file() || !isSource(entry.path())) {
                continue;
            }
            std::ifstream in(entry.path(), std::ios::binary);
            std::ostringstream text;
            text << in.rdbuf();
            const std::vector<WrongWayInclude> found =
                check(canonicalRoot, entry.path().lexically_relative(canonicalRoot), text.str());
            wrong.insert(wrong.end(), found.begin(), found.end());
        }
    }
    std::sort(wrong.begin(), wrong.end(), [](const WrongWayInclude& a, const WrongWayInclude& b) {
        return a.file != b.file ? a.file < b.file : a.line < b.line;
    });
    return wrong;
}

std::vector<WrongWayInclude> wrongWayIncludesOf(const fs::path& root, const std::string& file,
                                                const std::string& text) {
    return check(canonicalOf(root), fs::path(file).lexically_normal(), text);
}

std::string describe(const WrongWayInclude& include) {
    const Layer from = *layerOf(include.file);
    const LayerRule& rule = ruleOf(from);
    std::string text = include.file + ":" + std::to_string(include.line) + ": #include " + include.written;
    if (include.target == "Qt") {
        return text + " is a Qt header, and the " + rule.name + " layer is free of Qt";
    }
    if (!include.refusal.empty()) {
        return text + " opens " + include.target + ", which the " + rule.name +
               " layer may not include: " + include.refusal;
    }
    text += " opens " + include.target + ", in the " + ruleOf(*layerOf(include.target)).name +
            " layer; the " + rule.name + " layer includes only from";
    const char* separator = " ";
    for (const LayerRule& below : kRules) {
        if ((rule.sees & bit(below.layer)) != 0) {
            text += separator;
            text += below.name;
            separator = ", ";
        }
    }
    return text;
}
