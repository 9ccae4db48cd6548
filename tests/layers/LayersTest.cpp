// Each layer includes only its own files and those of the layers below it, in whatever form the
// include is written, and so does each part of the engine; the engine, the print layout and the
// command line include no Qt.
#include "support/RowName.h"
#include "tools/IncludeLayers.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <set>
#include <string>

namespace {
namespace fs = std::filesystem;

// This must name the project root: TheSourcesIncludeOnlyDownwards walks it, and the kRealIncludes
// rows expect targets written relative to it.
const fs::path kSourceRoot = ZELVANE_SOURCE_DIR;

// A throwaway project root. Each test builds its own tree in it, so the result depends neither on
// the checkout nor on another test, and the whole folder goes when the object leaves scope.
class TempTree {
public:
    TempTree() {
        // mkdtemp writes the name it picked over the six X's, so it needs a writable buffer, and
        // `pattern` holds the real folder name afterwards.
        std::string pattern = (fs::temp_directory_path() / "zelvane-layers-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) {
            path_ = pattern;
        }
    }
    ~TempTree() {
        // The overload with an error code does not throw on a file system error, as an exception
        // leaving a destructor would end the test program. remove_all takes away links themselves
        // and does not follow them, which matters for the links made under build/layers.
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    // A copy would remove the same folder a second time, and the first removal would pull it from
    // under the other object.
    TempTree(const TempTree&) = delete;
    TempTree& operator=(const TempTree&) = delete;
    const fs::path& path() const { return path_; }
    void write(const std::string& file, const std::string& text) const {
        // Missing parent folders are made first, so a path such as engine/random/Target.h needs no
        // preparation. The stream is a temporary: it closes at the end of its statement, so the
        // text is on disk before the check reads it.
        fs::create_directories((path_ / file).parent_path());
        std::ofstream(path_ / file) << text;
    }

private:
    fs::path path_;
};

// One source and one header in each layer of a made-up project.
struct Place {
    // The name used in the "from -> to" strings, which must match kForbidden letter for letter. It
    // is the test's own label: describe() writes engine/random where this table says random.
    const char* layer;
    // Both paths are relative to the root, with forward slashes, because placeOf compares them as
    // plain text with what the check reports.
    const char* source;
    const char* header;
};
// Eleven rows give 121 ordered pairs, a layer with itself included. kForbidden lists 67 of them,
// so the other 54 must pass. The print layout shares the output folder with another layer, so its
// row needs its particular file names: the folder alone does not tell the two apart.
const Place kPlaces[] = {
    {"engine", "engine/Includer.cpp", "engine/Target.h"},
    {"random", "engine/random/Includer.cpp", "engine/random/Target.h"},
    {"words", "engine/words/Includer.cpp", "engine/words/Target.h"},
    {"generator", "engine/generator/Includer.cpp", "engine/generator/Target.h"},
    {"strength", "engine/strength/Includer.cpp", "engine/strength/Target.h"},
    {"print layout", "output/basPrint.cpp", "output/basPrint.h"},
    {"ui", "ui/Includer.cpp", "ui/Target.h"},
    {"output", "output/Includer.cpp", "output/Target.h"},
    {"shell", "shell/Includer.cpp", "shell/Target.h"},
    {"cli", "cli/Includer.cpp", "cli/Target.h"},
    {"tools", "tools/Includer.cpp", "tools/Target.h"},
};

// Every pair that runs the wrong way: what does not link a layer does not see it.
const std::set<std::string> kForbidden = {
    "engine -> random",
    "engine -> words",
    "engine -> generator",
    "engine -> strength",
    "random -> words",
    "random -> generator",
    "random -> strength",
    "words -> random",
    "words -> generator",
    "words -> strength",
    "generator -> strength",
    "strength -> random",
    "engine -> print layout",
    "engine -> ui",
    "engine -> output",
    "engine -> shell",
    "engine -> cli",
    "print layout -> ui",
    "print layout -> output",
    "print layout -> shell",
    "print layout -> cli",
    "ui -> print layout",
    "ui -> output",
    "ui -> shell",
    "ui -> cli",
    "output -> shell",
    "output -> cli",
    "shell -> cli",
    "cli -> print layout",
    "cli -> ui",
    "cli -> output",
    "cli -> shell",
    // Nothing in the engine sees what links it.
    "random -> print layout",
    "random -> ui",
    "random -> output",
    "random -> shell",
    "random -> cli",
    "words -> print layout",
    "words -> ui",
    "words -> output",
    "words -> shell",
    "words -> cli",
    "generator -> print layout",
    "generator -> ui",
    "generator -> output",
    "generator -> shell",
    "generator -> cli",
    "strength -> print layout",
    "strength -> ui",
    "strength -> output",
    "strength -> shell",
    "strength -> cli",
    // The build's programs see the engine only, and nothing sees them.
    "tools -> print layout",
    "tools -> ui",
    "tools -> output",
    "tools -> shell",
    "tools -> cli",
    "engine -> tools",
    "random -> tools",
    "words -> tools",
    "generator -> tools",
    "strength -> tools",
    "print layout -> tools",
    "ui -> tools",
    "output -> tools",
    "shell -> tools",
    "cli -> tools",
};

// The comparison is exact, so the check has to report a plain path whatever form the include had:
// engine/../ui/Target.h must come back as ui/Target.h, and so must the same header reached through
// a link. Anything else gives null.
const Place* placeOf(const std::string& file) {
    for (const Place& place : kPlaces) {
        if (file == place.source || file == place.header) {
            return &place;
        }
    }
    return nullptr;
}

// The pairs the check refuses, "includer -> included", from a tree where every source includes every
// header in one form.
std::set<std::string> refusedPairs(const TempTree& tree) {
    // A set, so a pair reported more than once counts once and the result compares directly with
    // kForbidden.
    std::set<std::string> pairs;
    for (const WrongWayInclude& include : wrongWayIncludes(tree.path())) {
        const Place* from = placeOf(include.file);
        const Place* to = placeOf(include.target);
        // A null here means the check named a file outside the table. The expectation records that
        // with the full description and goes on; the test below it keeps the null from being
        // dereferenced.
        EXPECT_TRUE(from && to) << describe(include);
        if (from && to) {
            pairs.insert(std::string(from->layer) + " -> " + to->layer);
        }
    }
    return pairs;
}

struct Form {
    // This becomes the last part of the test's name, so it must be unique in the table and made of
    // letters, digits or underscores, as GoogleTest demands.
    const char* name;
    // The include line of `header` in `source` (both relative to the project root) in a project at
    // `root`.
    std::string (*line)(const fs::path& root, const std::string& source, const std::string& header);
};
// Test names show the row, not its bytes.
using rows::PrintTo;

std::string topFolder(const std::string& header) {
    // "engine/random/Target.h" gives "engine". Without a slash, find returns npos and the whole
    // string comes back.
    return header.substr(0, header.find('/'));
}

// "../" as many times as `source` lies folders deep.
std::string upToTheRoot(const std::string& source) {
    std::string up;
    // For engine/random/Includer.cpp the folders are engine/random, engine and then the empty
    // path, so two rounds give "../../". The source must be relative: the parent of "/" is "/"
    // again, and the loop would not end.
    for (fs::path folder = fs::path(source).parent_path(); !folder.empty(); folder = folder.parent_path()) {
        up += "../";
    }
    return up;
}

const Form kForms[] = {
    {"FromTheRoot", [](const fs::path&, const std::string&,
                       const std::string& header) { return "#include \"" + header + "\""; }},
    // From the including file's folder the shortest way: "Target.h", "../words/Target.h".
    {"Relative",
     [](const fs::path&, const std::string& source, const std::string& header) {
         return "#include \"" + fs::path(header).lexically_relative(fs::path(source).parent_path()).string() +
                "\"";
     }},
    {"UpToTheRootAndDown",
     [](const fs::path&, const std::string& source, const std::string& header) {
         return "#include \"" + upToTheRoot(source) + header + "\"";
     }},
    {"Absolute", [](const fs::path& root, const std::string&,
                    const std::string& header) { return "#include \"" + (root / header).string() + "\""; }},
    {"AngleBrackets", [](const fs::path&, const std::string&,
                         const std::string& header) { return "#include <" + header + ">"; }},
    // A folder the layer may see, then out of it.
    {"BackOutOfTheEngine", [](const fs::path&, const std::string&,
                              const std::string& header) { return "#include \"engine/../" + header + "\""; }},
    // Through the folders of links the build gives each library.
    {"ThroughTheBuildsLinks",
     [](const fs::path&, const std::string& source, const std::string& header) {
         return "#include \"" + upToTheRoot(source) + "build/layers/" + topFolder(header) + "/" + header +
                "\"";
     }},
    {"SpacedOut", [](const fs::path&, const std::string&,
                     const std::string& header) { return "  #  include   \"" + header + "\""; }},
    // GCC joins a line that ends in a backslash (spaces after it too) to the next before it reads it.
    {"ContinuedOnTheNextLine", [](const fs::path&, const std::string&,
                                  const std::string& header) { return "#include \\\n\"" + header + "\""; }},
    {"KeywordSplitAcrossLines",
     [](const fs::path&, const std::string&, const std::string& header) {
         return "#inc\\  \r\nlude <" + header + ">";
     }},
    {"Digraph", [](const fs::path&, const std::string&,
                   const std::string& header) { return " %: include \"" + header + "\""; }},
};

class IncludeForms : public testing::TestWithParam<Form> {};

// Headers and links are laid down first, then the sources, and the check runs last on the finished
// tree, so each include has a real file to lead to in whatever form it is written.
TEST_P(IncludeForms, AreRefusedExactlyForTheWrongWayPairs) {
    const TempTree tree;
    for (const Place& place : kPlaces) {
        tree.write(place.header, "#pragma once\n");
        const std::string top = topFolder(place.header);
        fs::create_directories(tree.path() / "build/layers" / top);
        // Rows that share a top folder ask for the same link again: the five engine rows all want
        // build/layers/engine/engine. The error code takes the "already exists" of the later ones,
        // which would otherwise be thrown.
        std::error_code exists;
        fs::create_directory_symlink(tree.path() / top, tree.path() / "build/layers" / top / top, exists);
    }
    for (const Place& source : kPlaces) {
        std::string text;
        // Each source also includes its own layer's header, so the allowed pairs are tried as well
        // as the forbidden ones.
        for (const Place& header : kPlaces) {
            text += GetParam().line(tree.path(), source.source, header.header) + "\n";
        }
        tree.write(source.source, text);
    }
    // Equality cuts both ways: a wrong-way pair that slips through fails the test, and so does a
    // permitted pair that is refused.
    EXPECT_EQ(refusedPairs(tree), kForbidden);
}

INSTANTIATE_TEST_SUITE_P(Forms, IncludeForms, testing::ValuesIn(kForms),
                         [](const testing::TestParamInfo<Form>& info) {
                             // Without this function the tests would be told apart by index only;
                             // with it a failure names the form, such as Relative.
                             return std::string(info.param.name);
                         });

TEST(Layers, QtFreeLayersIncludeNoQtHeader) {
    const TempTree tree;
    for (const Place& place : kPlaces) {
        // Two spellings of a Qt header, the bare class name and the one with the module's folder,
        // go into every layer's source, including the layers that may use Qt.
        tree.write(place.source, "#include <QString>\n#include <QtCore/QObject>\n");
    }
    std::set<std::string> refused;
    for (const WrongWayInclude& include : wrongWayIncludes(tree.path())) {
        EXPECT_EQ(include.target, "Qt") << describe(include);
        // The line is part of the key, so both spellings have to be refused in a file; catching
        // one of them is not enough.
        refused.insert(include.file + ":" + std::to_string(include.line));
    }
    std::set<std::string> expected;
    // Eight of the eleven sources. Those of ui, output and shell are absent, so a report from one
    // of them makes the sets differ. The print layout is listed although its folder neighbour
    // output/Includer.cpp is not.
    for (const char* source :
         {"engine/Includer.cpp", "engine/random/Includer.cpp", "engine/words/Includer.cpp",
          "engine/generator/Includer.cpp", "engine/strength/Includer.cpp", "output/basPrint.cpp",
          "cli/Includer.cpp", "tools/Includer.cpp"}) {
        expected.insert(std::string(source) + ":1");
        expected.insert(std::string(source) + ":2");
    }
    EXPECT_EQ(refused, expected);
}

TEST(Layers, IncludesInCommentsAndRawStringsAreNotIncludes) {
    const TempTree tree;
    tree.write("shell/Target.h", "#pragma once\n");
    tree.write("ui/Includer.cpp", "// #include \"../shell/Target.h\"\n"
                                  "/* a block\n#include \"../shell/Target.h\"\n*/\n"
                                  "const char* text = R\"(\n#include \"../shell/Target.h\"\n)\";\n"
                                  "const char* url = \"http://example.org\";\n"
                                  "#include \"../shell/Target.h\" // the only real one, line 9\n");
    const std::vector<WrongWayInclude> refused = wrongWayIncludes(tree.path());
    // ASSERT stops the test here, so refused[0] is not read from an empty vector.
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_EQ(refused[0].line, 9);
}

// A continued directive is told by the line it starts on; a comment continued onto the next line hides
// what is there from the compiler too.
TEST(Layers, ContinuedLinesAreReadAsTheCompilerJoinsThem) {
    const TempTree tree;
    tree.write("shell/Target.h", "#pragma once\n");
    tree.write("ui/Includer.cpp", "#include \\\n  \"../shell/Target.h\"\n"
                                  "// a comment that goes on \\\n#include \"../shell/Target.h\"\n"
                                  "%:include \"../shell/Target.h\" // line 5\n");
    std::vector<int> lines;
    for (const WrongWayInclude& include : wrongWayIncludes(tree.path())) {
        lines.push_back(include.line);
    }
    EXPECT_EQ(lines, (std::vector<int>{1, 5}));
}

// The project itself: nothing runs the wrong way.
TEST(Layers, TheSourcesIncludeOnlyDownwards) {
    for (const WrongWayInclude& include : wrongWayIncludes(kSourceRoot)) {
        // ADD_FAILURE does not stop the loop, so one run lists every wrong-way include of the
        // project.
        ADD_FAILURE() << describe(include);
    }
}

// A scratch source in the project, placed at `file`: its first include may stand, its second runs the
// wrong way, though it would compile.
struct RealInclude {
    const char* name;
    // The text goes straight to wrongWayIncludesOf, so this test writes no such file. The path
    // decides the layer and the folder that relative includes start from.
    const char* file;
    const char* text;
    const char* target;
    // The whole sentence from describe(), with the permitted layers in order. A change to the
    // layer rules or to the wording has to be made here too.
    const char* description;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// RealInclude.
void PrintTo(const RealInclude& row, std::ostream* out) {
    *out << row.name;
}

const RealInclude kRealIncludes[] = {
    {"WindowReachingIntoTheShell", "ui/Scratch.cpp",
     "#include \"engine/Settings.h\"\n#include \"../shell/RunControl.h\"\n", "shell/RunControl.h",
     "ui/Scratch.cpp:2: #include \"../shell/RunControl.h\" opens shell/RunControl.h, in the shell layer; the "
     "ui "
     "layer includes only from engine, engine/random, engine/words, engine/generator, engine/strength, "
     "engine/rules, ui"},
    {"WordsReachingIntoTheGenerator", "engine/words/Scratch.cpp",
     "#include \"engine/Settings.h\"\n#include \"engine/generator/basPassphrase.h\"\n",
     "engine/generator/basPassphrase.h",
     "engine/words/Scratch.cpp:2: #include \"engine/generator/basPassphrase.h\" opens "
     "engine/generator/basPassphrase.h, in the engine/generator layer; the engine/words layer includes only "
     "from engine, engine/words"},
    {"RandomReachingIntoTheWords", "engine/random/Scratch.cpp",
     "#include \"../Clock.h\"\n#include \"../words/WordDatabase.h\"\n", "engine/words/WordDatabase.h",
     "engine/random/Scratch.cpp:2: #include \"../words/WordDatabase.h\" opens engine/words/WordDatabase.h, "
     "in "
     "the engine/words layer; the engine/random layer includes only from engine, engine/random"},
    {"GeneratorReachingIntoTheStrength", "engine/generator/Scratch.cpp",
     "#include \"engine/random/RandomSource.h\"\n#include \"engine/strength/Strength.h\"\n",
     "engine/strength/Strength.h",
     "engine/generator/Scratch.cpp:2: #include \"engine/strength/Strength.h\" opens "
     "engine/strength/Strength.h, "
     "in the engine/strength layer; the engine/generator layer includes only from engine, engine/random, "
     "engine/words, engine/generator"},
    {"StrengthReachingIntoTheRandom", "engine/strength/Scratch.cpp",
     "#include \"engine/generator/CharacterDraws.h\"\n#include \"engine/random/SodiumRandom.h\"\n",
     "engine/random/SodiumRandom.h",
     "engine/strength/Scratch.cpp:2: #include \"engine/random/SodiumRandom.h\" opens "
     "engine/random/SodiumRandom.h, in the engine/random layer; the engine/strength layer includes only from "
     "engine, engine/words, engine/generator, engine/strength"},
    {"BasicsReachingIntoAPart", "engine/Scratch.cpp",
     "#include \"Wipe.h\"\n#include \"words/WordTableSizes.h\"\n", "engine/words/WordTableSizes.h",
     "engine/Scratch.cpp:2: #include \"words/WordTableSizes.h\" opens engine/words/WordTableSizes.h, in the "
     "engine/words layer; the engine layer includes only from engine"},
    {"GeneratorReachingForTheDatabase", "engine/generator/Scratch.cpp",
     "#include \"engine/words/WordSource.h\"\n#include \"../words/WordDatabase.h\"\n",
     "engine/words/WordDatabase.h",
     "engine/generator/Scratch.cpp:2: #include \"../words/WordDatabase.h\" opens "
     "engine/words/WordDatabase.h, "
     "which the engine/generator layer may not include: it takes its words from a WordSource, whatever "
     "gives them"},
    {"ToolReachingIntoTheWindow", "tools/Scratch.cpp",
     "#include \"engine/words/SqliteHandles.h\"\n#include \"ui/frmMain.h\"\n", "ui/frmMain.h",
     "tools/Scratch.cpp:2: #include \"ui/frmMain.h\" opens ui/frmMain.h, in the ui layer; the tools layer "
     "includes only from engine, engine/random, engine/words, engine/generator, engine/strength, "
     "engine/rules, tools"},
};

class RealIncludes : public testing::TestWithParam<RealInclude> {};

TEST_P(RealIncludes, TheWrongWayOneIsRefused) {
    const RealInclude& row = GetParam();
    const std::vector<WrongWayInclude> refused = wrongWayIncludesOf(kSourceRoot, row.file, row.text);
    // Exactly one refusal shows that the first include of the row was let through; the line number
    // then shows that the second was the one caught.
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_EQ(refused[0].line, 2);
    EXPECT_EQ(refused[0].target, row.target);
    EXPECT_EQ(describe(refused[0]), row.description);
}

INSTANTIATE_TEST_SUITE_P(Layers, RealIncludes, testing::ValuesIn(kRealIncludes),
                         [](const testing::TestParamInfo<RealInclude>& info) {
                             return std::string(info.param.name);
                         });
} // namespace
