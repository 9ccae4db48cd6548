// Every program a test starts is listed in tests/setup/test-programs.txt with the Debian package that
// has it, and `scripts/setup --tests` installs that package, so a fresh Debian machine runs every test.
#include "setup/ProgramScan.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {
namespace fs = std::filesystem;

// The list, the scan and the setup script are all reached through this path, which the build
// passes in as a macro, so none of them is looked up from the current folder.
const fs::path kSourceRoot = ZELVANE_SOURCE_DIR;
const char* const kListName = "tests/setup/test-programs.txt";

// A file that cannot be opened gives an empty string rather than an error, so a missing list shows
// up later as an inventory with no entries.
std::string readText(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Makes one shell word of any text. Inside single quotes only the quote itself is special, so each
// one closes the quoting, adds an escaped quote and opens it again: it's becomes 'it'\''s'.
std::string quoted(const std::string& text) {
    std::string out = "'";
    for (const char c : text) {
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return out + "'";
}

// The standard output of a shell command line, and its exit status.
std::string commandOutput(const std::string& command, int& status) {
    // starts: sh bash dpkg-query
    FILE* pipe = popen(command.c_str(), "r");
    std::string out;
    // This is a failure to start the shell itself. A command the shell cannot find still gives a
    // pipe, and shows as a nonzero status from pclose.
    if (pipe == nullptr) {
        status = -1;
        return out;
    }
    char buffer[4096];
    // The pipe is read to its end before pclose, since a child with more to write would otherwise
    // be cut off. Appending by count keeps a part-filled last block exact.
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
        out.append(buffer, n);
    }
    // This is a wait status, not the bare exit code: on Linux an exit code of 1 arrives as 256.
    // Compare it with 0 only, or take it apart with WEXITSTATUS.
    status = pclose(pipe);
    return out;
}

// The newline that ends the text adds no empty last line: "a\nb\n" gives a and b, and empty text
// gives no lines. Empty lines in between are kept.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> result;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        result.push_back(line);
    }
    return result;
}

// A program may occur many times in starts, once for each place, but has one entry in listed,
// keyed by its name.
struct Inventory {
    std::vector<ProgramStart> starts;
    std::map<std::string, ListedProgram> listed;
    std::vector<std::string> listErrors;
};

// Read once for all the tests here.
const Inventory& inventory() {
    // Built on the first call, which has to come after kSourceRoot is initialised; calls from test
    // bodies do. The tests then share it read-only.
    static const Inventory kInventory = [] {
        Inventory read;
        read.starts = scanTests(kSourceRoot);
        for (const ListedProgram& entry :
             readProgramList(readText(kSourceRoot / kListName), read.listErrors)) {
            // emplace keeps the first entry when a program is listed twice; the later one does not
            // replace it.
            read.listed.emplace(entry.program, entry);
        }
        return read;
    }();
    return kInventory;
}

// Where PATH finds an executable, or empty.
fs::path onPath(const std::string& program) {
    // With PATH unset there are no folders to walk, and the answer is empty.
    const char* path = std::getenv("PATH");
    std::istringstream folders(path == nullptr ? "" : path);
    for (std::string folder; std::getline(folders, folder, ':');) {
        // An empty element of PATH means the current folder: in "/usr/bin::/bin" the middle one is
        // searched as ".".
        const fs::path candidate = fs::path(folder.empty() ? "." : folder) / program;
        // A folder on PATH that this user may not search is passed over, as the shell does.
        std::error_code unreadable;
        // The file check follows links, so a link to an executable counts, and it keeps out
        // folders, which may also carry the execute bit. The path returned is that of the link,
        // not of its target.
        if (fs::is_regular_file(candidate, unreadable) && ::access(candidate.c_str(), X_OK) == 0) {
            return candidate;
        }
    }
    return {};
}

TEST(TestPrograms, TheListIsWellFormed) {
    EXPECT_FALSE(inventory().listed.empty()) << kListName << " is missing";
    // Comparing with an empty vector, rather than asking for emptiness, makes a failure print the
    // errors themselves.
    EXPECT_EQ(inventory().listErrors, std::vector<std::string>{});
}

TEST(TestPrograms, TheScanFindsTheTestsStarts) {
    // The test binaries, the program and a system tool: a scan that finds none of them reads nothing.
    std::set<std::string> found;
    for (const ProgramStart& start : inventory().starts) {
        found.insert(start.program);
    }
    for (const char* program : {"zelvane", "zelvane-cli", "pdftotext", "bash", "cmake"}) {
        EXPECT_TRUE(found.count(program)) << program;
    }
}

TEST(TestPrograms, EachProgramATestStartsIsListed) {
    std::map<std::string, std::string> unlisted; // program -> where tests start it
    for (const ProgramStart& start : inventory().starts) {
        // Failures are added without leaving the loop, so one run reports each unreadable start
        // and each unlisted program.
        if (start.kind == StartKind::Unreadable) {
            ADD_FAILURE() << start.place << " starts a program the check cannot read (" << start.program
                          << "): write its name, or name it in a `starts:` comment on that line or above";
        } else if (start.kind == StartKind::External && !inventory().listed.count(start.program)) {
            // The first place creates an empty string here and later places join it after a comma,
            // so a program started in five places gives one failure that names all five.
            std::string& places = unlisted[start.program];
            places += (places.empty() ? "" : ", ") + start.place;
        }
    }
    for (const auto& [program, places] : unlisted) {
        ADD_FAILURE()
            << program << " (started at " << places << ") is not in " << kListName
            << ": add it with the Debian package that has it, and that package to scripts/setup --tests";
    }
}

TEST(TestPrograms, EachListedProgramIsStartedByATest) {
    std::set<std::string> started;
    for (const ProgramStart& start : inventory().starts) {
        started.insert(start.program);
    }
    for (const auto& [program, entry] : inventory().listed) {
        // An indirect entry passes without a start in the tests, since another program starts it
        // and the scan of the tests need not see that.
        EXPECT_TRUE(entry.indirect || started.count(program))
            << program << " (" << kListName << ":" << entry.line
            << ") is started by no test: take it off, or mark it indirect if a listed program starts it";
    }
}

TEST(TestPrograms, SetupForTestsInstallsEachListedPackage) {
    int status = 0;
    const std::string out =
        commandOutput("bash " + quoted((kSourceRoot / "scripts/setup").string()) + " --list --tests", status);
    // Stops here on failure, as a partial package list would blame packages that are in order. A
    // shell that did not start gives -1 and stops here too.
    ASSERT_EQ(status, 0) << "scripts/setup --list --tests failed";
    const std::vector<std::string> packages = lines(out);
    const std::set<std::string> installed(packages.begin(), packages.end());
    ASSERT_FALSE(installed.empty());
    for (const auto& [program, entry] : inventory().listed) {
        // Base packages are let through because setup need not install them;
        // BasePackagesAreOnEveryDebianSystem checks that claim.
        EXPECT_TRUE(entry.base || installed.count(entry.package))
            << program << " comes from " << entry.package << ", which scripts/setup --tests does not install";
    }
}

TEST(TestPrograms, BasePackagesAreOnEveryDebianSystem) {
    std::set<std::string> base;
    for (const auto& [program, entry] : inventory().listed) {
        if (entry.base) {
            base.insert(entry.package);
        }
    }
    // Without names dpkg-query -W would list every installed package, and the loop over base would
    // check nothing.
    ASSERT_FALSE(base.empty());
    // The single quotes keep the shell from expanding the ${...} fields, and dpkg-query itself
    // turns the \n into a line end.
    std::string command = "dpkg-query -W -f='${Package} ${Essential} ${Priority}\\n'";
    for (const std::string& package : base) {
        command.append(" ").append(quoted(package));
    }
    int status = 0;
    std::map<std::string, std::string> marks;
    // The status is left unchecked because one unknown package makes it nonzero while the others
    // are still printed. The unknown one is found below by its missing mark.
    for (const std::string& line : lines(commandOutput(command + " 2>/dev/null", status))) {
        // Splits at the first space only: "bash yes required" is stored as bash with the mark "yes
        // required".
        const std::size_t space = line.find(' ');
        marks[line.substr(0, space)] = line.substr(space + 1);
    }
    for (const std::string& package : base) {
        // Has to come before marks[package], which would add an empty mark for an unknown package.
        ASSERT_TRUE(marks.count(package)) << package << " is marked base but dpkg does not know it";
        const std::string& mark = marks[package];
        const bool essential = mark.rfind("yes ", 0) == 0;
        // Takes what follows the first space of the mark, so "no required" passes on its priority
        // alone.
        const bool required = mark.substr(mark.find(' ') + 1) == "required";
        EXPECT_TRUE(essential || required)
            << package << " is marked base but is neither Essential nor of priority required (" << mark
            << "), so a plain Debian system may lack it: let scripts/setup --tests install it";
    }
}

// The path dpkg has for a program: Debian 12 records /bin/bash though the merged /usr finds it in /usr/bin.
std::vector<std::string> recordedPaths(const fs::path& found) {
    std::vector<std::string> paths{found.string()};
    const std::string folder = found.parent_path().string();
    if (folder == "/usr/bin" || folder == "/usr/sbin") {
        // Dropping the four characters of "/usr" turns /usr/bin/bash into /bin/bash. Programs
        // found in other folders, such as /usr/local/bin, keep their one path.
        paths.push_back(folder.substr(4) + "/" + found.filename().string());
    }
    return paths;
}

TEST(TestPrograms, EachListedProgramIsInstalledFromItsPackage) {
    // Leads from each path asked about back to its program, as dpkg answers by path. A program may
    // have two paths here.
    std::map<std::string, std::string> programOfPath;
    for (const auto& [program, entry] : inventory().listed) {
        const fs::path found = onPath(program);
        if (found.empty()) {
            ADD_FAILURE() << program << " is not installed: scripts/setup --tests installs " << entry.package;
            continue;
        }
        for (const std::string& path : recordedPaths(found)) {
            programOfPath[path] = program;
        }
    }
    std::string command = "dpkg-query -S";
    for (const auto& [path, program] : programOfPath) {
        command.append(" ").append(quoted(path));
    }
    // Not checked: of the two spellings of a path dpkg often knows just one, and the other makes
    // the status nonzero.
    int status = 0;
    std::map<std::string, std::set<std::string>> owners; // program -> packages dpkg names for it
    for (const std::string& line : lines(commandOutput(command + " 2>/dev/null", status))) {
        // "pkg1, pkg2: /usr/bin/x"; diversions are told as "diversion by pkg from: /x".
        const std::size_t colon = line.find(": /");
        if (colon == std::string::npos || line.rfind("diversion by ", 0) == 0) {
            continue;
        }
        const auto program = programOfPath.find(line.substr(colon + 2));
        if (program == programOfPath.end()) {
            continue;
        }
        std::istringstream packages(line.substr(0, colon));
        for (std::string package; std::getline(packages, package, ',');) {
            package.erase(0, package.find_first_not_of(' '));
            // Cuts off the architecture, so "pkg:amd64" counts as pkg, the form the list is
            // compared in.
            owners[program->second].insert(package.substr(0, package.find(':')));
        }
    }
    // Where dpkg knows no file of the program, it is an alternative or a link made at install time.
    for (const auto& [program, packages] : owners) {
        // One match among several owners is enough. Both lookups are sure to succeed: the program
        // came from listed, and a set in owners is created with its first package. The message
        // names just the first owner in sorted order.
        EXPECT_TRUE(packages.count(inventory().listed.at(program).package))
            << program << " is listed as from " << inventory().listed.at(program).package
            << " but comes from " << *packages.begin();
    }
}
} // namespace
