// Where the word database is looked for: beside the program first, then in the shared data folder;
// never in the working folder; and which files are trusted.
#include "engine/words/DatabaseLocation.h"
#include "support/WordDbFixture.h"

#include "support/RowName.h"

#include <gtest/gtest.h>

#include <fstream>

#include <sys/stat.h>

namespace {
enum class Place { Beside, Shared };

struct LocationCase {
    const char* name;
    std::vector<Place> files;
    // A folder named like the database beside the program.
    bool folderBeside;
    std::optional<Place> found;
};
// Test names show the row, not its bytes.
using rows::PrintTo;

class DatabaseLocation : public testing::TestWithParam<LocationCase> {};

TEST_P(DatabaseLocation, TheFirstPlaceWithAFileWins) {
    const LocationCase& c = GetParam();
    const TempFolder prefix;
    const std::filesystem::path bin = prefix.path() / "bin";
    const std::filesystem::path share = prefix.path() / "share" / "zelvane";
    std::filesystem::create_directories(bin);
    std::filesystem::create_directories(share);
    const auto pathOf = [&](Place place) { return (place == Place::Beside ? bin : share) / "Vocabrix.mdb"; };
    for (const Place place : c.files) {
        std::ofstream(pathOf(place)) << "words";
    }
    if (c.folderBeside) {
        std::filesystem::create_directory(pathOf(Place::Beside));
    }
    const std::optional<std::filesystem::path> found = findDatabase(bin);
    ASSERT_EQ(found.has_value(), c.found.has_value());
    if (found) {
        EXPECT_TRUE(std::filesystem::equivalent(*found, pathOf(*c.found)));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Folders, DatabaseLocation,
    testing::Values(LocationCase{"BesideTheProgram", {Place::Beside}, false, Place::Beside},
                    LocationCase{"InTheSharedFolder", {Place::Shared}, false, Place::Shared},
                    LocationCase{
                        "BesideWinsOverShared", {Place::Shared, Place::Beside}, false, Place::Beside},
                    LocationCase{"AFolderBesideIsPassedOver", {Place::Shared}, true, Place::Shared},
                    LocationCase{"Nowhere", {}, false, std::nullopt}),
    [](const testing::TestParamInfo<LocationCase>& info) { return info.param.name; });

} // namespace

TEST(DatabaseCandidates, AreTheTwoPlacesWrittenPlainly) {
    EXPECT_EQ(databaseCandidates("/opt/zv/bin"),
              (std::vector<std::filesystem::path>{"/opt/zv/bin/Vocabrix.mdb",
                                                  "/opt/zv/share/zelvane/Vocabrix.mdb"}));
}

namespace {
struct FolderCase {
    const char* name;
    std::optional<std::filesystem::path> selfLink;
    std::string argv0;
    std::optional<std::filesystem::path> folder;
};

class ProgramFolder : public testing::TestWithParam<FolderCase> {};

TEST_P(ProgramFolder, ComesFromTheExecutableNeverFromTheWorkingFolder) {
    const FolderCase& c = GetParam();
    EXPECT_EQ(programFolder(ExecutableClues{c.selfLink, c.argv0}), c.folder);
}

INSTANTIATE_TEST_SUITE_P(
    Clues, ProgramFolder,
    testing::Values(
        FolderCase{"FromProcSelfExe", "/opt/zv/bin/zelvane-cli", "zelvane-cli", "/opt/zv/bin"},
        FolderCase{"ProcWinsOverArgv0", "/opt/zv/bin/zelvane-cli", "/usr/bin/zelvane-cli", "/opt/zv/bin"},
        FolderCase{"FolderNameThatIsNotUtf8", "/opt/\xff\xfe/bin/zelvane", "zelvane", "/opt/\xff\xfe/bin"},
        FolderCase{"NoProcButAnAbsoluteArgv0", std::nullopt, "/opt/zv/bin/zelvane-cli", "/opt/zv/bin"},
        FolderCase{"NoProcStartedThroughPath", std::nullopt, "zelvane-cli", std::nullopt},
        FolderCase{"NoProcStartedFromTheWorkingFolder", std::nullopt, "./zelvane-cli", std::nullopt},
        FolderCase{"NoProcStartedFromBelowTheWorkingFolder", std::nullopt, "build/zelvane", std::nullopt},
        FolderCase{"NoProcNoArgv0", std::nullopt, "", std::nullopt}),
    [](const testing::TestParamInfo<FolderCase>& info) { return info.param.name; });
} // namespace

TEST(DatabaseCandidates, WithoutAProgramFolderAreTheInstalledDataFolderAlone) {
    const std::vector<std::filesystem::path> installed{installedDataFolder() / "Vocabrix.mdb"};
    EXPECT_TRUE(installedDataFolder().is_absolute());
    EXPECT_EQ(installedDataFolder().filename(), "zelvane");
    EXPECT_EQ(databaseCandidates(std::nullopt), installed);
    // What an executable's folder that could not be read used to give.
    EXPECT_EQ(databaseCandidates(std::filesystem::path()), installed);
    EXPECT_EQ(databaseCandidates(std::filesystem::path("bin")), installed);
}

TEST(DatabaseLookup, AnUnknownProgramFolderNeverFindsTheFileInTheWorkingFolder) {
    // Planted in both places the relative folder would lead to from the working folder.
    const TempFolder folder;
    const std::filesystem::path here = folder.path() / "bin" / "Vocabrix.mdb";
    const std::filesystem::path shared = folder.path() / "share" / "zelvane" / "Vocabrix.mdb";
    for (const std::filesystem::path& planted : {here, shared}) {
        std::filesystem::create_directories(planted.parent_path());
        writePlantedDb(planted);
    }
    const WorkingFolder inside(folder.path() / "bin");
    // What an unreadable executable's folder once gave, and a relative one.
    for (const std::filesystem::path& unknown : {std::filesystem::path(), std::filesystem::path(".")}) {
        SCOPED_TRACE(unknown);
        const std::optional<std::filesystem::path> found = findDatabase(unknown);
        std::error_code error;
        EXPECT_FALSE(found && std::filesystem::equivalent(*found, here, error));
        EXPECT_FALSE(found && std::filesystem::equivalent(*found, shared, error));
    }
}

TEST(DatabaseLookup, AFolderNameThatIsNotUtf8IsKeptAsItsBytes) {
    const TempFolder prefix;
    const std::filesystem::path bin = prefix.path() / "\xff-bin";
    std::filesystem::create_directories(bin);
    writeWordDb(bin / "Vocabrix.mdb", {{"Char_3", numberedWords(3, 3)}});
    const std::optional<std::filesystem::path> found = findDatabase(bin);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->native(), (bin / "Vocabrix.mdb").native());
}

TEST(DatabaseChoice, SaysWhereItLookedOrWhichFileItTook) {
    const TempFolder prefix;
    const std::filesystem::path bin = prefix.path() / "bin";
    std::filesystem::create_directories(bin);
    const std::string shared = (prefix.path() / "share" / "zelvane" / "Vocabrix.mdb").string();

    const DatabaseChoice missing = chooseDatabase(bin);
    EXPECT_EQ(missing.file, bin / "Vocabrix.mdb");
    EXPECT_EQ(missing.scope, TrustScope::FileAndFolders);
    EXPECT_EQ(missing.advice, "The word database was looked for in:\r\n    " +
                                  (bin / "Vocabrix.mdb").string() + "\r\n    " + shared +
                                  "\r\nReinstalling the program restores the file.");

    writeWordDb(bin / "Vocabrix.mdb", {{"Char_3", numberedWords(3, 3)}});
    const DatabaseChoice found = chooseDatabase(bin);
    EXPECT_EQ(found.file, bin / "Vocabrix.mdb");
    EXPECT_EQ(found.scope, TrustScope::FileAndFolders);
    EXPECT_EQ(found.advice, "The word database:\r\n    " + (bin / "Vocabrix.mdb").string() +
                                "\r\nReinstalling the program restores the file.");

    // The user's own file wins, is checked alone and is named without a word of reinstalling.
    const DatabaseChoice named = chooseDatabase(bin, prefix.path() / "words.mdb");
    EXPECT_EQ(named.file, prefix.path() / "words.mdb");
    EXPECT_EQ(named.scope, TrustScope::FileOnly);
    EXPECT_EQ(named.advice, "The word database:\r\n    " + (prefix.path() / "words.mdb").string());
}

namespace {
constexpr uid_t kUser = 1000;
constexpr uid_t kOtherUser = 2000;

EntryFacts folder(const char* path, mode_t permissions, uid_t owner = 0) {
    return EntryFacts{path, static_cast<mode_t>(S_IFDIR | permissions), owner};
}

struct TrustCase {
    const char* name;
    EntryFacts file;
    // From / down to the file's own folder.
    std::vector<EntryFacts> folders;
    std::string reason;
    uid_t user = kUser;
};

const EntryFacts kOwnFile{"/home/u/zv/Vocabrix.mdb", S_IFREG | 0644, kUser};
const std::vector<EntryFacts> kOwnFolders{folder("/", 0755), folder("/home", 0755),
                                          folder("/home/u", 0750, kUser), folder("/home/u/zv", 0755, kUser)};
const std::vector<EntryFacts> kOtherUsersTmpShare{folder("/", 0755), folder("/tmp", 01777),
                                                  folder("/tmp/share", 0755, kOtherUser),
                                                  folder("/tmp/share/zelvane", 0755, kOtherUser)};

class Trust : public testing::TestWithParam<TrustCase> {};

TEST_P(Trust, OnlyRootAndTheUserCanChangeTheFile) {
    const TrustCase& c = GetParam();
    EXPECT_EQ(distrustReason(c.file, c.folders, c.user), c.reason);
}

INSTANTIATE_TEST_SUITE_P(
    Facts, Trust,
    testing::Values(
        TrustCase{"TheUsersFileInTheUsersFolders", kOwnFile, kOwnFolders, ""},
        TrustCase{"RootsFileInRootsFolders",
                  {"/usr/share/zelvane/Vocabrix.mdb", S_IFREG | 0644, 0},
                  {folder("/", 0755), folder("/usr", 0755), folder("/usr/share", 0755),
                   folder("/usr/share/zelvane", 0755)},
                  ""},
        TrustCase{"AStickyTmpOfRootOnTheWay",
                  {"/tmp/zv/Vocabrix.mdb", S_IFREG | 0600, kUser},
                  {folder("/", 0755), folder("/tmp", 01777), folder("/tmp/zv", 0700, kUser)},
                  ""},
        TrustCase{"AStickyFolderOfTheUserThatOthersWriteTo",
                  {"/srv/drop/Vocabrix.mdb", S_IFREG | 0644, kUser},
                  {folder("/", 0755), folder("/srv", 0755), folder("/srv/drop", 01777, kUser)},
                  ""},
        TrustCase{"AFolderOfAnotherUserUnderTmp",
                  {"/tmp/share/zelvane/Vocabrix.mdb", S_IFREG | 0644, kOtherUser},
                  kOtherUsersTmpShare,
                  "the folder /tmp/share is owned by another user"},
        TrustCase{"AStickyFolderOfAnotherUser",
                  kOwnFile,
                  {folder("/", 0755), folder("/home", 01777, kOtherUser), folder("/home/u", 0750, kUser)},
                  "the folder /home is owned by another user"},
        TrustCase{"AGroupWritableFolder",
                  kOwnFile,
                  {folder("/", 0755), folder("/home", 0755), folder("/home/u", 0770, kUser)},
                  "the folder /home/u is writable by its group"},
        TrustCase{"AFolderEveryoneWritesToWithoutTheStickyBit",
                  kOwnFile,
                  {folder("/", 0755), folder("/home", 0757), folder("/home/u", 0750, kUser)},
                  "the folder /home is writable by every user"},
        TrustCase{"TheHighestFolderAtFaultIsNamed",
                  kOwnFile,
                  {folder("/", 0755), folder("/home", 0775), folder("/home/u", 0777, kUser)},
                  "the folder /home is writable by its group"},
        TrustCase{"AFileOfAnotherUser",
                  {"/home/u/zv/Vocabrix.mdb", S_IFREG | 0644, kOtherUser},
                  kOwnFolders,
                  "it is owned by another user"},
        TrustCase{"AGroupWritableFile",
                  {"/home/u/zv/Vocabrix.mdb", S_IFREG | 0664, kUser},
                  kOwnFolders,
                  "it is writable by its group"},
        TrustCase{"AFileEveryoneWritesTo",
                  {"/home/u/zv/Vocabrix.mdb", S_IFREG | 0666, kUser},
                  kOwnFolders,
                  "it is writable by every user"},
        TrustCase{"TheStickyBitDoesNotSaveAFile",
                  {"/home/u/zv/Vocabrix.mdb", S_IFREG | 01646, kUser},
                  kOwnFolders,
                  "it is writable by every user"},
        TrustCase{"ANamedPipe",
                  {"/home/u/zv/Vocabrix.mdb", S_IFIFO | 0644, kUser},
                  kOwnFolders,
                  "it is a named pipe, not a regular file"},
        TrustCase{"AFolderInItsPlace",
                  {"/home/u/zv/Vocabrix.mdb", S_IFDIR | 0755, kUser},
                  kOwnFolders,
                  "it is a folder, not a regular file"},
        TrustCase{"ADevice",
                  {"/dev/zero", S_IFCHR | 0666, 0},
                  {folder("/", 0755), folder("/dev", 0755)},
                  "it is a device, not a regular file"},
        // A file the user named is checked alone.
        TrustCase{"ANamedFileAlone", {"/tmp/share/zelvane/words.mdb", S_IFREG | 0644, kUser}, {}, ""},
        TrustCase{"RootTrustsOnlyItself", kOwnFile, kOwnFolders,
                  "the folder /home/u is owned by another user", 0}),
    [](const testing::TestParamInfo<TrustCase>& info) { return info.param.name; });
} // namespace
