// Where the word database is looked for: beside the program first, then in the shared data folder.
#include "engine/DatabaseLocation.h"
#include "support/WordDbFixture.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {
// Follows the word database from the search to the verdict on its file: the program's folder is
// worked out from the executable, the candidate paths from that folder, and the first candidate
// that is a file is taken. The choice then adds how far to check trust and what to tell the user.
// The search tests build real folders, with Beside meaning bin and Shared meaning share/zelvane
// under one prefix. The trust tests pass owners and modes as plain values, so they need neither
// root nor a second user.
enum class Place { Beside, Shared };

struct LocationCase {
    const char* name;
    // The order here is only the order of creation. BesideWinsOverShared lists Shared first, so
    // the winner cannot be simply the file made first.
    std::vector<Place> files;
    // A folder named like the database beside the program.
    bool folderBeside;
    // Empty when neither place holds a usable file.
    std::optional<Place> found;
};
// Test names show the row, not its bytes.
void PrintTo(const LocationCase& c, std::ostream* os) {
    *os << c.name;
}

class DatabaseLocation : public testing::TestWithParam<LocationCase> {};

// Lays out an installation under a temporary prefix, hands over only its bin folder, and expects
// the shared folder to be reached from there.
TEST_P(DatabaseLocation, TheFirstPlaceWithAFileWins) {
    const LocationCase& c = GetParam();
    const TempFolder prefix;
    const std::filesystem::path bin = prefix.path() / "bin";
    const std::filesystem::path share = prefix.path() / "share" / "zelvane";
    std::filesystem::create_directories(bin);
    std::filesystem::create_directories(share);
    const auto pathOf = [&](Place place) { return (place == Place::Beside ? bin : share) / "Vocabrix.mdb"; };
    for (const Place place : c.files) {
        // The content is no database. Finding goes by the presence of a regular file, and whether
        // it can be read is a later matter.
        std::ofstream(pathOf(place)) << "words";
    }
    if (c.folderBeside) {
        // A row that sets folderBeside must not list Beside among its files: the name would be
        // taken and create_directory would throw.
        std::filesystem::create_directory(pathOf(Place::Beside));
    }
    const std::optional<std::filesystem::path> found = findDatabase(bin);
    // Stops the test when only one side has a value, so that the row's place is not read below
    // when it is empty.
    ASSERT_EQ(found.has_value(), c.found.has_value());
    if (found) {
        // Compares the files themselves, not the spelling of their paths; the spelling is tested
        // on its own by DatabaseCandidates.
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

// Works on the text of the path alone, as none of these folders needs to exist. The shared folder
// is reached through the parent, /opt/zv, and a result such as /opt/zv/bin/../share would fail,
// because paths compare part by part. The order counts too: the search takes the first that fits.
TEST(DatabaseCandidates, AreTheTwoPlacesWrittenPlainly) {
    EXPECT_EQ(databaseCandidates("/opt/zv/bin"),
              (std::vector<std::filesystem::path>{"/opt/zv/bin/Vocabrix.mdb",
                                                  "/opt/zv/share/zelvane/Vocabrix.mdb"}));
}
