// The built program copied into a folder whose name is not UTF-8 and started from another folder
// that holds a planted word database: it takes its words from beside itself, never from where it was
// started.
#include "cli/ExitCodes.h"
#include "support/CapturedChild.h"
#include "support/WordDbFixture.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {
// Runs `program` in `folder` with `args` and this PATH; standard error is left to the test's own.
CapturedRun runIn(const std::filesystem::path& folder, const std::string& program,
                  const std::vector<std::string>& args, const std::string& path) {
    std::vector<std::string> words{program};
    words.insert(words.end(), args.begin(), args.end());
    return runCaptured(std::move(words), false,
                       [&] { return chdir(folder.c_str()) == 0 && setenv("PATH", path.c_str(), 1) == 0; });
}
} // namespace

TEST(ProgramFolder, AFolderNameThatIsNotUtf8IsWhereTheWordsComeFrom) {
    const TempFolder top;
    // prefix/bin/zelvane-cli with its words in prefix/share/zelvane, the prefix named by bytes that are
    // not UTF-8.
    const std::filesystem::path prefix = top.path() / "\xff\xfe-zelvane";
    const std::filesystem::path bin = prefix / "bin";
    std::filesystem::create_directories(bin);
    std::filesystem::create_directories(prefix / "share" / "zelvane");
    std::filesystem::copy_file(ZELVANE_CLI, bin / "zelvane-cli");
    const WordRows words = numberedWords(5, 5);
    writeWordDb(prefix / "share" / "zelvane" / "Vocabrix.mdb", {{"Char_5", words}});
    // The folder it is started from holds a planted database where a relative lookup would find it.
    const std::filesystem::path work = top.path() / "work" / "bin";
    std::filesystem::create_directories(work);
    writePlantedDb(work / "Vocabrix.mdb");
    std::filesystem::create_directories(top.path() / "work" / "share" / "zelvane");
    writePlantedDb(top.path() / "work" / "share" / "zelvane" / "Vocabrix.mdb");

    std::set<std::string> expected;
    for (const auto& row : words) {
        expected.insert(row.second);
    }
    const std::vector<std::string> args = {"-p", "-w", "5", "--word-length", "5"};
    // By its full path, and by its name alone through PATH.
    for (const std::string& program : {(bin / "zelvane-cli").string(), std::string("zelvane-cli")}) {
        SCOPED_TRACE(program);
        const CapturedRun run = runIn(work, program, args, bin.string());
        EXPECT_EQ(run.exitCode, kExitSuccess);
        std::istringstream phrase(run.out);
        EXPECT_EQ(std::set<std::string>(std::istream_iterator<std::string>(phrase), {}), expected) << run.out;
    }
}
