// Where the word database is looked for: beside the executable, then in the installed data folder.
#include "engine/DatabaseLocation.h"
#include "support/WordDbFixture.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {
void touch(const std::filesystem::path& file) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << "x";
}
} // namespace

TEST(DatabaseLocationTest, BesideTheExecutableComesFirstThenTheDataFolder) {
    struct Case {
        const char* name;
        bool beside;
        bool installed;
        const char* expected; // relative to the prefix; "" for none
    };
    const std::vector<Case> cases = {
        {"both", true, true, "bin/Vocabrix.mdb"},
        {"only beside", true, false, "bin/Vocabrix.mdb"},
        {"only installed", false, true, "share/zelvane/Vocabrix.mdb"},
        {"neither", false, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder prefix;
        if (c.beside) {
            touch(prefix.path() / "bin" / "Vocabrix.mdb");
        }
        if (c.installed) {
            touch(prefix.path() / "share" / "zelvane" / "Vocabrix.mdb");
        }
        std::filesystem::create_directories(prefix.path() / "bin");
        const std::string expected = *c.expected ? (prefix.path() / c.expected).string() : std::string();
        EXPECT_EQ(findWordDatabase((prefix.path() / "bin").string()), expected);
    }
}

TEST(DatabaseLocationTest, CandidatesAreTheTwoPlacesWrittenPlainly) {
    EXPECT_EQ(wordDatabaseCandidates("/opt/zv/bin"),
              (std::vector<std::string>{"/opt/zv/bin/Vocabrix.mdb", "/opt/zv/share/zelvane/Vocabrix.mdb"}));
}

TEST(DatabaseLocationTest, AFolderOfThatNameIsNoDatabase) {
    TempFolder prefix;
    std::filesystem::create_directories(prefix.path() / "bin" / "Vocabrix.mdb");
    touch(prefix.path() / "share" / "zelvane" / "Vocabrix.mdb");
    EXPECT_EQ(findWordDatabase((prefix.path() / "bin").string()),
              (prefix.path() / "share" / "zelvane" / "Vocabrix.mdb").string());
}
