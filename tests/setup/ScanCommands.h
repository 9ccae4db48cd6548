#pragma once
// What every scanner shares: the starts it finds and the facts of the build, a command's words, the
// collector of one file's starts, and the reading of one command (the program it names and those its
// arguments start in turn: env, timeout, bash -c and the like). Used by the language scanners only.
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

enum class StartKind {
    External,    // a program of the system, found on PATH or under a system folder
    BuildOutput, // one of the project's own executables
    Unreadable,  // the scan cannot tell which program
};

struct ProgramStart {
    StartKind kind = StartKind::External;
    std::string program; // the executable's name; for an unreadable start, what was written
    std::string place;   // file:line
};

// What the CMake files tell about names a test command may use.
struct BuildFacts {
    std::set<std::string> targets;                                // add_executable names
    std::map<std::string, std::string> definitions;               // compile definitions, NAME -> value
    std::map<std::string, std::string> foundPrograms;             // find_program variable -> program name
    std::map<std::string, std::set<std::string>> targetVariables; // file -> variables naming a target
    std::map<std::string, std::size_t> targetFunctions; // function -> its argument that names a target
};

struct ScanResult {
    std::vector<ProgramStart> starts;
    std::vector<std::filesystem::path> scripts; // scripts a test command runs, to be read as well
};

// One word of a command: its text with the quotes taken off, expansions kept as written.
struct Word {
    std::string text;
    bool dynamic = false; // holds an expansion, so its value is known only when the test runs
    int line = 0;
};

bool isSpace(char c);
bool isNameChar(char c);
std::vector<std::string> splitWords(const std::string& text);
// `starts: a b` in a comment: the programs a start the scan cannot read runs.
void readAnnotation(const std::string& comment, int line,
                    std::map<int, std::vector<std::string>>& annotations);

// The starts of one file, with its `starts:` comments.
class Collector {
public:
    Collector(std::string file, const BuildFacts& facts) : file_(std::move(file)), facts_(facts) {}

    const BuildFacts& facts() const { return facts_; }
    const std::string& file() const { return file_; }
    std::map<int, std::vector<std::string>>& annotations() { return annotations_; }

    void add(StartKind kind, const std::string& program, int line) {
        starts_.push_back({kind, program, file_ + ":" + std::to_string(line)});
        lines_.push_back(line);
    }
    void script(const std::filesystem::path& path) { scripts_.push_back(path); }

    // An unreadable start takes the programs of a `starts:` comment on its line or the line above.
    ScanResult finish() {
        ScanResult result;
        result.scripts = scripts_;
        for (std::size_t i = 0; i < starts_.size(); ++i) {
            if (starts_[i].kind != StartKind::Unreadable) {
                result.starts.push_back(starts_[i]);
                continue;
            }
            auto named = annotations_.find(lines_[i]);
            if (named == annotations_.end()) {
                named = annotations_.find(lines_[i] - 1);
            }
            if (named == annotations_.end()) {
                result.starts.push_back(starts_[i]);
                continue;
            }
            for (const std::string& name : named->second) {
                const StartKind kind =
                    facts_.targets.count(name) ? StartKind::BuildOutput : StartKind::External;
                result.starts.push_back({kind, name, starts_[i].place});
            }
        }
        return result;
    }

private:
    std::string file_;
    const BuildFacts& facts_;
    std::vector<ProgramStart> starts_;
    std::vector<int> lines_;
    std::vector<std::filesystem::path> scripts_;
    std::map<int, std::vector<std::string>> annotations_;
};

// Which program a command word names.
std::pair<StartKind, std::string> classify(const Word& word, const Collector& collector);

struct CommandContext {
    Collector& collector;
    bool shell = false; // a shell runs the command, so its builtins and functions are no programs
    const std::set<std::string>& functions;
};

// Reads the program a command starts from words[i] on, and those its arguments start in turn.
void readCommand(const std::vector<Word>& words, std::size_t i, CommandContext& context);
