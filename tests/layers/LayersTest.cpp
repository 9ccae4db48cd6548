// Each layer includes only its own files and those of the layers below it, in whatever form the
// include is written; the engine, the print layout and the command line include no Qt.
#include "layers/IncludeLayers.h"
#include "support/RowName.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <set>
#include <string>

namespace {
namespace fs = std::filesystem;

const fs::path kSourceRoot = ZELVANE_SOURCE_DIR;

class TempTree {
public:
    TempTree() {
        std::string pattern = (fs::temp_directory_path() / "zelvane-layers-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) {
            path_ = pattern;
        }
    }
    ~TempTree() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    TempTree(const TempTree&) = delete;
    TempTree& operator=(const TempTree&) = delete;
    const fs::path& path() const { return path_; }
    void write(const std::string& file, const std::string& text) const {
        fs::create_directories((path_ / file).parent_path());
        std::ofstream(path_ / file) << text;
    }

private:
    fs::path path_;
};

// One source and one header in each layer of a made-up project.
struct Place {
    const char* layer;
    const char* source;
    const char* header;
};
const Place kPlaces[] = {
    {"engine", "engine/Includer.cpp", "engine/Target.h"},
    {"print layout", "output/basPrint.cpp", "output/basPrint.h"},
    {"ui", "ui/Includer.cpp", "ui/Target.h"},
    {"output", "output/Includer.cpp", "output/Target.h"},
    {"shell", "shell/Includer.cpp", "shell/Target.h"},
    {"cli", "cli/Includer.cpp", "cli/Target.h"},
};

// Every pair that runs the wrong way: what does not link a layer does not see it.
const std::set<std::string> kForbidden = {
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
};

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
    std::set<std::string> pairs;
    for (const WrongWayInclude& include : wrongWayIncludes(tree.path())) {
        const Place* from = placeOf(include.file);
        const Place* to = placeOf(include.target);
        EXPECT_TRUE(from && to) << describe(include);
        if (from && to) {
            pairs.insert(std::string(from->layer) + " -> " + to->layer);
        }
    }
    return pairs;
}

struct Form {
    const char* name;
    // The include line of `header` (relative to the project root) in a project at `root`.
    std::string (*line)(const fs::path& root, const std::string& header);
};
// Test names show the row, not its bytes.
using rows::PrintTo;

std::string topFolder(const std::string& header) {
    return header.substr(0, header.find('/'));
}

const Form kForms[] = {
    {"FromTheRoot", [](const fs::path&, const std::string& header) { return "#include \"" + header + "\""; }},
    {"Relative", [](const fs::path&, const std::string& header) { return "#include \"../" + header + "\""; }},
    {"Absolute", [](const fs::path& root,
                    const std::string& header) { return "#include \"" + (root / header).string() + "\""; }},
    {"AngleBrackets", [](const fs::path&, const std::string& header) { return "#include <" + header + ">"; }},
    // A folder the layer may see, then out of it.
    {"BackOutOfTheEngine",
     [](const fs::path&, const std::string& header) { return "#include \"engine/../" + header + "\""; }},
    // Through the folders of links the build gives each library.
    {"ThroughTheBuildsLinks",
     [](const fs::path&, const std::string& header) {
         return "#include \"../build/layers/" + topFolder(header) + "/" + header + "\"";
     }},
    {"SpacedOut",
     [](const fs::path&, const std::string& header) { return "  #  include   \"" + header + "\""; }},
};

class IncludeForms : public testing::TestWithParam<Form> {};

TEST_P(IncludeForms, AreRefusedExactlyForTheWrongWayPairs) {
    const TempTree tree;
    for (const Place& place : kPlaces) {
        tree.write(place.header, "#pragma once\n");
        const std::string top = topFolder(place.header);
        fs::create_directories(tree.path() / "build/layers" / top);
        std::error_code exists;
        fs::create_directory_symlink(tree.path() / top, tree.path() / "build/layers" / top / top, exists);
    }
    for (const Place& source : kPlaces) {
        std::string text;
        for (const Place& header : kPlaces) {
            text += GetParam().line(tree.path(), header.header) + "\n";
        }
        tree.write(source.source, text);
    }
    EXPECT_EQ(refusedPairs(tree), kForbidden);
}

INSTANTIATE_TEST_SUITE_P(Forms, IncludeForms, testing::ValuesIn(kForms),
                         [](const testing::TestParamInfo<Form>& info) {
                             return std::string(info.param.name);
                         });

TEST(Layers, QtFreeLayersIncludeNoQtHeader) {
    const TempTree tree;
    for (const Place& place : kPlaces) {
        tree.write(place.source, "#include <QString>\n#include <QtCore/QObject>\n");
    }
    std::set<std::string> refused;
    for (const WrongWayInclude& include : wrongWayIncludes(tree.path())) {
        EXPECT_EQ(include.target, "Qt") << describe(include);
        refused.insert(include.file + ":" + std::to_string(include.line));
    }
    EXPECT_EQ(refused, (std::set<std::string>{"cli/Includer.cpp:1", "cli/Includer.cpp:2",
                                              "engine/Includer.cpp:1", "engine/Includer.cpp:2",
                                              "output/basPrint.cpp:1", "output/basPrint.cpp:2"}));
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
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_EQ(refused[0].line, 9);
}

// The project itself: nothing runs the wrong way.
TEST(Layers, TheSourcesIncludeOnlyDownwards) {
    for (const WrongWayInclude& include : wrongWayIncludes(kSourceRoot)) {
        ADD_FAILURE() << describe(include);
    }
}

// A window source that reaches into the shell by a relative path is refused, though it would compile.
TEST(Layers, TheWindowReachingIntoTheShellIsRefused) {
    const std::vector<WrongWayInclude> refused = wrongWayIncludesOf(kSourceRoot, "ui/Scratch.cpp",
                                                                    "#include \"engine/Settings.h\"\n"
                                                                    "#include \"../shell/RunControl.h\"\n");
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_EQ(refused[0].line, 2);
    EXPECT_EQ(refused[0].target, "shell/RunControl.h");
    EXPECT_EQ(describe(refused[0]),
              "ui/Scratch.cpp:2: #include \"../shell/RunControl.h\" opens shell/RunControl.h, "
              "in the shell layer; the ui layer includes only from engine, ui");
}
} // namespace
