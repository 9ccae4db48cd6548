#include "setup/ProgramScan.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <sstream>

namespace {
namespace fs = std::filesystem;

void scanFile(const fs::path& path, const fs::path& root, std::vector<ProgramStart>& starts,
              const std::function<ScanResult(const std::string&, const std::string&)>& scan,
              std::vector<fs::path>* scripts) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    // The scan gets the path relative to root. readBuildFacts used the same form as the key of
    // targetVariables, and the two have to agree for classify to find a file's variables.
    ScanResult result = scan(text.str(), fs::relative(path, root).string());
    starts.insert(starts.end(), result.starts.begin(), result.starts.end());
    // A null list means that the caller does not follow scripts from this kind of file.
    if (scripts != nullptr) {
        scripts->insert(scripts->end(), result.scripts.begin(), result.scripts.end());
    }
}

// The files under folder, leaving out build trees and hidden folders.
std::vector<fs::path> sourceFiles(const fs::path& folder) {
    std::vector<fs::path> files;
    // Checked first because the iterator throws for a folder that does not exist.
    if (!fs::exists(folder)) {
        return files;
    }
    for (auto it = fs::recursive_directory_iterator(folder); it != fs::recursive_directory_iterator(); ++it) {
        if (it->is_directory() &&
            (it->path().filename().string()[0] == '.' || fs::exists(it->path() / "CMakeCache.txt"))) {
            // Called while the iterator stands on the folder, this keeps it from being entered.
            // The test applies to folders found below the starting one, not to that one itself.
            it.disable_recursion_pending();
        } else if (it->is_regular_file()) {
            files.push_back(it->path());
        }
    }
    // The order of directory entries is up to the file system. Sorting gives the same report each
    // time and a fixed order for readBuildFacts.
    std::sort(files.begin(), files.end());
    return files;
}
} // namespace

std::vector<ProgramStart> scanTests(const fs::path& root) {
    // All CMakeLists.txt files are read for facts before the first is scanned, as a test may run a
    // target or use a definition that another file makes.
    BuildFacts facts;
    std::vector<fs::path> cmakeFiles;
    for (const fs::path& path : sourceFiles(root)) {
        if (path.filename() == "CMakeLists.txt") {
            cmakeFiles.push_back(path);
            std::ifstream in(path);
            std::stringstream text;
            text << in.rdbuf();
            readBuildFacts(text.str(), fs::relative(path, root).string(), facts);
        }
    }
    std::vector<ProgramStart> starts;
    std::vector<fs::path> scripts;
    for (const fs::path& path : cmakeFiles) {
        scanFile(
            path, root, starts,
            [&](const std::string& text, const std::string& file) {
                return scanCmake(text, file, facts, path.parent_path(), root);
            },
            &scripts);
    }
    // Scripts taken from the list so far. This also ends the loop for scripts that start each
    // other.
    std::set<fs::path> scanned;
    for (const fs::path& path : sourceFiles(root / "tests")) {
        const std::string extension = path.extension().string();
        if (extension == ".cpp" || extension == ".h") {
            scanFile(
                path, root, starts,
                [&](const std::string& text, const std::string& file) { return scanCpp(text, file, facts); },
                nullptr);
        } else if (extension == ".sh") {
            // Queued and not scanned at once, since a CMake file may have named the same script
            // already.
            scripts.push_back(path);
        }
    }
    // Scripts that the tests run, and those they run in turn.
    while (!scripts.empty()) {
        // Two spellings of one path become the same entry, and weakly_canonical accepts a path
        // that does not exist, which is tested only below. The result is a copy, so the entry can
        // be removed from the list.
        const fs::path path = fs::weakly_canonical(scripts.back());
        scripts.pop_back();
        if (!scanned.insert(path).second) {
            continue;
        }
        if (!fs::exists(path)) {
            // Only the path was queued and not the line that named it, so the place is given in
            // words.
            starts.push_back(
                {StartKind::Unreadable, path.string(), "a test command (the script is missing)"});
            continue;
        }
        // Scanning may add scripts to the list being worked off, and the loop goes on until no new
        // ones turn up.
        scanFile(
            path, root, starts,
            [&](const std::string& text, const std::string& file) { return scanShell(text, file, facts); },
            &scripts);
    }
    return starts;
}

// Reads lines of the form `program package [base] [indirect]`. Problems go to errors with their
// line number and reading goes on, so one call reports them all.
std::vector<ListedProgram> readProgramList(const std::string& text, std::vector<std::string>& errors) {
    std::vector<ListedProgram> programs;
    std::set<std::string> seen;
    std::istringstream in(text);
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        // A `#` cuts off the rest of the line. Without one, find gives npos and substr takes the
        // whole line.
        const std::vector<std::string> fields = splitWords(line.substr(0, line.find('#')));
        if (fields.empty()) {
            continue;
        }
        const std::string where = "test-programs.txt:" + std::to_string(number) + ": ";
        if (fields.size() < 2) {
            errors.push_back(where + "a program needs the package that has it");
            continue;
        }
        ListedProgram entry{fields[0], fields[1], false, false, number};
        for (std::size_t k = 2; k < fields.size(); ++k) {
            if (fields[k] == "base") {
                entry.base = true;
            } else if (fields[k] == "indirect") {
                entry.indirect = true;
            } else {
                // The unknown mark is reported, but the entry is kept with the marks that are
                // known.
                errors.push_back(where + "unknown mark " + fields[k] + " (known: base, indirect)");
            }
        }
        // The first listing of a program stands; a repeated one is reported and left out.
        if (!seen.insert(entry.program).second) {
            errors.push_back(where + entry.program + " is listed twice");
            continue;
        }
        programs.push_back(entry);
    }
    return programs;
}
