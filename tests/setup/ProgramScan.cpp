/*
 * Finds the programs a project's tests start by reading the sources, without running them.
 * scanTests drives it: it gathers targets, found programs and definitions from the CMakeLists.txt
 * files first, then scans those files, the C++ files under tests and the shell scripts. Commands
 * from CMake and shell meet in readCommand, while C++ calls go to classify or, for shell text, to
 * parseShellText. A Collector for each scanned text gathers starts, scripts to scan next and
 * `starts:` comments; its finish has to come last, when all of them are known. readProgramList
 * stands apart and reads a list of programs and their packages.
 */
#include "setup/ProgramScan.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>

namespace {
namespace fs = std::filesystem;

// One word of a command: its text with the quotes taken off, expansions kept as written.
struct Word {
    // A command substitution leaves only a mark such as `$(...)` here, as its commands are
    // reported on their own.
    std::string text;
    bool dynamic = false; // holds an expansion, so its value is known only when the test runs
    // Where the word starts. `starts:` comments are matched against this number.
    int line = 0;
};

// A newline is not among these, since the splitters have to count lines and in a shell script it
// also ends a command.
bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

// The cast is needed because isalnum is undefined for negative values, which a plain char can have
// for bytes outside ASCII.
bool isNameChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// A path without a slash comes back whole, and one that ends in a slash gives an empty name.
std::string baseName(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::vector<std::string> splitWords(const std::string& text) {
    std::vector<std::string> words;
    std::istringstream in(text);
    for (std::string word; in >> word;) {
        words.push_back(word);
    }
    return words;
}

// `starts: a b` in a comment: the programs a start the scan cannot read runs.
void readAnnotation(const std::string& comment, int line,
                    std::map<int, std::vector<std::string>>& annotations) {
    // Names may be separated by commas or spaces: `starts: git, make` adds git and make to the
    // line. With no name after the colon no entry is made, so the line counts as having no
    // comment. Several comments on one line add up.
    static const std::regex kStarts(R"(\bstarts:\s*([^\n]*))");
    std::smatch match;
    if (std::regex_search(comment, match, kStarts)) {
        std::string names = match[1];
        std::replace(names.begin(), names.end(), ',', ' ');
        for (const std::string& name : splitWords(names)) {
            annotations[line].push_back(name);
        }
    }
}

// The starts of one file, with its `starts:` comments.
class Collector {
public:
    // Only a reference to the facts is kept, so they have to outlive the collector.
    Collector(std::string file, const BuildFacts& facts) : file_(std::move(file)), facts_(facts) {}

    const BuildFacts& facts() const { return facts_; }
    const std::string& file() const { return file_; }
    // Handed to the lexers, which fill it while they split the text.
    std::map<int, std::vector<std::string>>& annotations() { return annotations_; }

    // Both lists grow together, so lines_[i] belongs to starts_[i]; finish depends on that.
    void add(StartKind kind, const std::string& program, int line) {
        starts_.push_back({kind, program, file_ + ":" + std::to_string(line)});
        lines_.push_back(line);
    }
    void script(const fs::path& path) { scripts_.push_back(path); }

    // An unreadable start takes the programs of a `starts:` comment on its line or the line above.
    ScanResult finish() {
        ScanResult result;
        result.scripts = scripts_;
        for (std::size_t i = 0; i < starts_.size(); ++i) {
            // A start that could be read passes through unchanged, even where a `starts:` comment
            // stands beside it.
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
            // One unreadable start can become several, all reported at its own place. The names
            // are taken as given: a build output if the project has such a target, otherwise an
            // external program.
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
    // The line again as a number, because the place in starts_ is already text.
    std::vector<int> lines_;
    std::vector<fs::path> scripts_;
    std::map<int, std::vector<std::string>> annotations_;
};

// Compared with the whole folder part of a path, so /usr/bin/env matches but a program in a folder
// below /usr/bin does not.
const std::set<std::string> kSystemFolders = {"/bin", "/sbin", "/usr/bin", "/usr/sbin", "/usr/local/bin"};

// Which program a command word names.
std::pair<StartKind, std::string> classify(const Word& word, const Collector& collector) {
    // Literal words are settled first, from their name or folder, and words with expansions only
    // when they have one of the known forms. What fits nothing comes back as Unreadable with its
    // text as written, which finish can still replace from a `starts:` comment.
    const BuildFacts& facts = collector.facts();
    const std::string& text = word.text;
    const std::string base = baseName(text);
    if (!word.dynamic) {
        // A bare name is looked up among the targets first, so an executable of the project wins
        // over an installed program of the same name.
        if (text.find('/') == std::string::npos) {
            return {facts.targets.count(text) ? StartKind::BuildOutput : StartKind::External, text};
        }
        // Tested before the targets, so /usr/bin/x stays an installed program even if the project
        // builds an x.
        if (kSystemFolders.count(text.substr(0, text.rfind('/')))) {
            return {StartKind::External, base};
        }
        if (facts.targets.count(base)) {
            return {StartKind::BuildOutput, base};
        }
        return {StartKind::Unreadable, text};
    }
    static const std::regex kTargetFile(R"(\$<TARGET_FILE:([^>]+)>)");
    static const std::regex kVariable(R"(\$\{(\w+)\})");
    std::smatch match;
    // The whole word has to match: `$<TARGET_FILE:app>` gives app, while the same expression with
    // more text around it goes on to the later tests.
    if (std::regex_match(text, match, kTargetFile)) {
        return {StartKind::BuildOutput, match[1]};
    }
    if (std::regex_match(text, match, kVariable)) {
        static const std::map<std::string, std::string> kCmakePrograms = {
            {"CMAKE_COMMAND", "cmake"}, {"CMAKE_CTEST_COMMAND", "ctest"}, {"CMAKE_CPACK_COMMAND", "cpack"}};
        const std::string variable = match[1];
        if (const auto known = kCmakePrograms.find(variable); known != kCmakePrograms.end()) {
            return {StartKind::External, known->second};
        }
        // The variable was set by find_program, so the name searched for there is the program.
        if (const auto found = facts.foundPrograms.find(variable); found != facts.foundPrograms.end()) {
            return {StartKind::External, found->second};
        }
        // The variable names an executable here, though not which one, so the word is kept as
        // written. The lookup goes by file, since the same variable may mean something else in
        // another CMakeLists.txt.
        const auto local = facts.targetVariables.find(collector.file());
        if (local != facts.targetVariables.end() && local->second.count(variable)) {
            return {StartKind::BuildOutput, text};
        }
        return {StartKind::Unreadable, text};
    }
    // A path made at run time that ends in one of the project's executables, such as an installed copy.
    if (base.find('$') == std::string::npos && facts.targets.count(base)) {
        // `${ROOT}/bin/app` gives app. A `$` in the last part would leave the name itself unknown,
        // so such a word does not get here.
        return {StartKind::BuildOutput, base};
    }
    return {StartKind::Unreadable, text};
}

bool isAssignment(const Word& word) {
    // Matches `A=1`, `a[0]=x` and `PATH+=:/opt`. The name has to open the word, so an option such
    // as `--jobs=4` is no assignment.
    static const std::regex kAssignment(R"(^[A-Za-z_][A-Za-z0-9_]*(\[[^\]]*\])?\+?=)");
    return std::regex_search(word.text, kAssignment);
}

// A program that runs another one given in its arguments: the options it skips on the way.
struct Wrapper {
    // Options whose value is a separate word, so that two words are stepped over. `--signal=KILL`
    // is a single word and needs no entry.
    std::set<std::string> optionsWithValue;
    int positionals = 0;                  // arguments before the program, such as timeout's duration
    bool assignments = false;             // NAME=VALUE arguments before the program, as env takes them
    std::set<std::string> commandStrings; // options whose value is a shell command line
};

const std::map<std::string, Wrapper>& wrappers() {
    // Each entry gives, in this order, the options with a value, the number of positionals,
    // whether assignments may come first, and the options that hold a command line. If an option
    // with a value is left out of its list, that value is read as the program.
    static const std::map<std::string, Wrapper> kWrappers = {
        {"env", {{"-u", "--unset", "-C", "--chdir"}, 0, true, {"-S", "--split-string"}}},
        {"nice", {{"-n", "--adjustment"}, 0, false, {}}},
        {"nohup", {{}, 0, false, {}}},
        {"setsid", {{}, 0, false, {}}},
        {"stdbuf", {{"-i", "-o", "-e"}, 0, false, {}}},
        {"timeout", {{"-s", "--signal", "-k", "--kill-after"}, 1, false, {}}},
        {"xargs",
         {{"-a", "--arg-file", "-d", "--delimiter", "-E", "-I", "-L", "-n", "--max-args", "-P", "--max-procs",
           "-s", "--max-chars"},
          0,
          false,
          {}}},
        {"dbus-run-session", {{"--config-file", "--dbus-daemon"}, 0, false, {}}},
        {"xvfb-run",
         {{"-e", "--error-file", "-f", "--auth-file", "-n", "--server-num", "-p", "--xauth-protocol", "-s",
           "--server-args", "-w", "--wait"},
          0,
          false,
          {}}},
        {"setpriv",
         {{"--ruid", "--euid", "--rgid", "--egid", "--reuid", "--regid", "--groups", "--inh-caps",
           "--ambient-caps", "--bounding-set", "--securebits", "--pdeathsig", "--selinux-label",
           "--apparmor-profile"},
          0,
          false,
          {}}},
        {"runuser",
         {{"-u", "--user", "-g", "--group", "-G", "--supp-group", "-s", "--shell", "-w",
           "--whitelist-environment"},
          0,
          false,
          {"-c", "--command"}}},
        {"sudo",
         {{"-u", "--user", "-g", "--group", "-C", "-D", "--chdir", "-h", "-p", "-r", "-t", "-U"},
          0,
          true,
          {}}},
    };
    return kWrappers;
}

const std::set<std::string> kShells = {"bash", "sh", "dash"};

// Bash's builtins and keywords that run no program of their own.
const std::set<std::string> kBuiltins = {
    ":",       "[",       "alias",    "bg",      "bind",     "break",   "builtin",   "caller",
    "cd",      "compgen", "complete", "compopt", "continue", "declare", "dirs",      "disown",
    "echo",    "enable",  "exit",     "export",  "false",    "fc",      "fg",        "getopts",
    "hash",    "help",    "history",  "jobs",    "kill",     "let",     "local",     "logout",
    "mapfile", "popd",    "printf",   "pushd",   "pwd",      "read",    "readarray", "readonly",
    "return",  "set",     "shift",    "shopt",   "suspend",  "test",    "times",     "true",
    "type",    "typeset", "ulimit",   "umask",   "unalias",  "unset",   "wait",
};

// Declared ahead because this and readCommand call each other: a command can hold shell text, as
// `sh -c` does, and shell text holds commands.
void parseShellText(const std::string& text, int firstLine, Collector& collector,
                    const std::set<std::string>& outerFunctions);

struct CommandContext {
    Collector& collector;
    bool shell = false; // a shell runs the command, so its builtins and functions are no programs
    // Held by reference, so the set has to live as long as the context; both callers that build
    // one keep the set in a local variable beside it.
    const std::set<std::string>& functions;
};

// Reads the program a command starts from words[i] on, and those its arguments start in turn.
void readCommand(const std::vector<Word>& words, std::size_t i, CommandContext& context) {
    // Assignments before a command only set its environment. A line made of nothing else starts no
    // program and ends at the bounds check, as does an empty command.
    while (i < words.size() && isAssignment(words[i])) {
        ++i;
    }
    if (i >= words.size()) {
        return;
    }
    const Word& word = words[i];
    // Tests the bounds too, so the branches below can ask about a word that is not there, as after
    // a lone `exec`.
    const auto literalAt = [&](std::size_t k) { return k < words.size() && !words[k].dynamic; };
    // These names are special to a shell only. In a command that CMake runs directly, `test` or
    // `echo` is a program like any other, so shell is false there.
    if (context.shell && !word.dynamic) {
        const std::string& name = word.text;
        // Comes before the special names below because a shell function takes precedence over a
        // builtin or a program of the same name.
        if (context.functions.count(name) || name == "builtin") {
            return;
        }
        if (name == "command") {
            std::size_t k = i + 1;
            bool probe = false;
            // Any v or V in an option group makes this a lookup, so `command -v x` and `command
            // -pv x` both ask about x. `command -p x` runs x, which is then read as a command of
            // its own.
            for (; literalAt(k) && words[k].text.size() > 1 && words[k].text[0] == '-'; ++k) {
                probe = probe || words[k].text.find_first_of("vV") != std::string::npos;
            }
            if (!probe) {
                readCommand(words, k, context);
                return;
            }
            // `command -v NAME` looks for a program: the test needs it as much as one it starts.
            for (; k < words.size(); ++k) {
                if (!words[k].dynamic && !kBuiltins.count(words[k].text)) {
                    const auto [kind, program] = classify(words[k], context.collector);
                    context.collector.add(kind, program, words[k].line);
                }
            }
            return;
        }
        if (name == "exec" || name == "time") {
            std::size_t k = i + 1;
            while (literalAt(k) && words[k].text.size() > 1 && words[k].text[0] == '-') {
                // exec's `-a` takes the name the new process shows, so in `exec -a other prog` two
                // words are stepped over to reach prog. An `exec` that only redirects ends up
                // behind the last word, where readCommand returns.
                k += words[k].text == "-a" ? 2 : 1;
            }
            readCommand(words, k, context);
            return;
        }
        if (name == "trap") {
            std::size_t k = i + 1;
            if (literalAt(k) && words[k].text == "--") {
                ++k;
            }
            // A dash means there is no command text: `trap - INT` resets a signal and `trap -p`
            // prints. An empty string is fine here, since it parses to no commands.
            if (literalAt(k) && words[k].text[0] != '-') {
                parseShellText(words[k].text, words[k].line, context.collector, context.functions);
            }
            return;
        }
        if (name == "eval") {
            // The shell joins eval's arguments with spaces and reads the result afresh, so the
            // text is built the same way and parsed with the functions already known.
            std::string text;
            for (std::size_t k = i + 1; k < words.size(); ++k) {
                text += words[k].text + " ";
            }
            parseShellText(text, word.line, context.collector, context.functions);
            return;
        }
        if (name == "source" || name == ".") {
            // Only a literal absolute path is queued, because a relative one would depend on the
            // folder the script runs in. The file itself is scanned later, under its own name.
            if (literalAt(i + 1) && fs::path(words[i + 1].text).is_absolute()) {
                context.collector.script(words[i + 1].text);
            }
            return;
        }
        if (kBuiltins.count(name)) {
            return;
        }
    }
    const auto [kind, program] = classify(word, context.collector);
    context.collector.add(kind, program, word.line);
    // Only external programs are looked into further, as the tables below know their arguments by
    // program name.
    if (kind != StartKind::External) {
        return;
    }
    if (program == "which") {
        // Each name given to `which` is a program the test asks for, so it is added like a started
        // one.
        for (std::size_t k = i + 1; k < words.size(); ++k) {
            if (literalAt(k) && words[k].text[0] != '-') {
                const auto [probedKind, probed] = classify(words[k], context.collector);
                context.collector.add(probedKind, probed, words[k].line);
            }
        }
        return;
    }
    if (kShells.count(program)) {
        // Walks over the options to the script or the command string. `bash -ec 'text'` parses the
        // text and `bash -x /dir/run.sh` queues the script. The words after either are plain
        // arguments and start nothing.
        for (std::size_t k = i + 1; k < words.size(); ++k) {
            const Word& argument = words[k];
            const bool option = !argument.dynamic && argument.text.size() > 1 &&
                                (argument.text[0] == '-' || argument.text[0] == '+') && argument.text != "--";
            if (!option) {
                // After `--` the next word is the script, whatever it begins with.
                const std::size_t script = argument.text == "--" ? k + 1 : k;
                if (literalAt(script) && fs::path(words[script].text).is_absolute()) {
                    context.collector.script(words[script].text);
                }
                return;
            }
            const std::string& flag = argument.text;
            // These options take the next word as their value. It is stepped over here, so that
            // `pipefail` in `bash -o pipefail /dir/run.sh` is not taken for the script.
            if (flag == "-o" || flag == "+o" || flag == "-O" || flag == "+O" || flag == "--rcfile" ||
                flag == "--init-file") {
                ++k;
            } else if (flag[1] != '-' && flag.find('c') != std::string::npos) {
                // The text runs in a new shell, so the functions of the calling script are not
                // passed on. Its commands are placed from the line of the text onwards. A text
                // with an expansion in it is recorded as unreadable instead.
                if (literalAt(k + 1)) {
                    parseShellText(words[k + 1].text, words[k + 1].line, context.collector, {});
                } else if (k + 1 < words.size()) {
                    context.collector.add(StartKind::Unreadable, words[k + 1].text, words[k + 1].line);
                }
                return;
            }
        }
        return;
    }
    if (program == "find") {
        for (std::size_t k = i + 1; k < words.size(); ++k) {
            const std::string& predicate = words[k].text;
            if (predicate == "-exec" || predicate == "-execdir" || predicate == "-ok" ||
                predicate == "-okdir") {
                // The command runs up to `;` or `+`; a script's `\;` has already lost its
                // backslash in the lexer. The search goes on behind it, so `find . -exec grep x {}
                // + -exec rm {} +` reads both grep and rm.
                std::size_t end = k + 1;
                while (end < words.size() && words[end].text != ";" && words[end].text != "+") {
                    ++end;
                }
                const std::vector<Word> sub(words.begin() + static_cast<std::ptrdiff_t>(k + 1),
                                            words.begin() + static_cast<std::ptrdiff_t>(end));
                readCommand(sub, 0, context);
                k = end;
            }
        }
        return;
    }
    // For a program that is not in the table the arguments are data, and reading ends here.
    const auto wrapper = wrappers().find(program);
    if (wrapper == wrappers().end()) {
        return;
    }
    const Wrapper& how = wrapper->second;
    // A copy, since it counts down. In `timeout -k 5 10 prog` the -k is stepped over with its 5,
    // the 10 uses up the one positional, and prog is left for readCommand.
    int positionals = how.positionals;
    std::size_t k = i + 1;
    while (k < words.size()) {
        const Word& argument = words[k];
        if (!argument.dynamic && argument.text == "--") {
            ++k;
            break;
        }
        if (!argument.dynamic && argument.text.size() > 1 && argument.text[0] == '-') {
            // The option's value is the whole command line, as in `env -S 'prog arg'`, so there is
            // no further program to look for behind it.
            if (how.commandStrings.count(argument.text)) {
                if (literalAt(k + 1)) {
                    parseShellText(words[k + 1].text, words[k + 1].line, context.collector, {});
                } else if (k + 1 < words.size()) {
                    context.collector.add(StartKind::Unreadable, words[k + 1].text, words[k + 1].line);
                }
                return;
            }
            // An option that is not listed counts as one word, which also covers forms like
            // `--chdir=/tmp`.
            k += how.optionsWithValue.count(argument.text) ? 2 : 1;
            continue;
        }
        if (how.assignments && isAssignment(argument)) {
            ++k;
            continue;
        }
        if (positionals > 0) {
            --positionals;
            ++k;
            continue;
        }
        break;
    }
    // The recursion resolves wrappers inside wrappers: `env A=1 nice prog` adds env, nice and
    // prog. A wrapper with nothing left to run adds no more than itself.
    readCommand(words, k, context);
}

// ---- Shell ------------------------------------------------------------------------------------

enum class ShellTokenKind { Word, Operator, Newline, SubstitutionOpen, SubstitutionClose };

struct ShellToken {
    ShellTokenKind kind = ShellTokenKind::Word;
    Word word; // the text of an operator, too
};

// Splits a script into words and operators. A command substitution's tokens come, between an open
// and a close token, before the word that holds it; here-document bodies are left out.
class ShellLexer {
public:
    // Keeps a reference to the text, which has to stay alive until run returns. With firstLine,
    // text nested in a command is counted on from the line of the word that holds it.
    ShellLexer(const std::string& text, int firstLine, std::map<int, std::vector<std::string>>& annotations)
        : text_(text), line_(firstLine), annotations_(annotations) {}

    std::vector<ShellToken> run() {
        // The tokens are moved out at the end, so a lexer is good for one run.
        lexList(0);
        return std::move(tokens_);
    }

private:
    // Reads as '\0' past the end, so looking one or two characters ahead needs no bounds check.
    char at(std::size_t k) const { return k < text_.size() ? text_[k] : '\0'; }

    void emit(ShellTokenKind kind, std::string text = {}, bool dynamic = false, int line = 0) {
        tokens_.push_back({kind, {std::move(text), dynamic, line == 0 ? line_ : line}});
    }

    // Tokens up to the closer (')' of a substitution, '`', or the end for 0).
    void lexList(char closer) {
        // Counts plain parentheses inside a substitution. In `$(a; (b); c)` the ')' after b closes
        // the subshell, and only the last one ends the list.
        int depth = 0;
        while (i_ < text_.size()) {
            const char c = text_[i_];
            if (isSpace(c)) {
                ++i_;
            } else if (c == '\\' && at(i_ + 1) == '\n') {
                i_ += 2;
                ++line_;
            } else if (c == '\n') {
                emit(ShellTokenKind::Newline);
                ++i_;
                ++line_;
                // The bodies of here-documents announced on this line start right behind its
                // newline. Read as script, their text would turn into commands.
                skipHereDocuments();
            } else if (c == '#') {
                // A `#` opens a comment only where a word could begin. Inside a word lexWord takes
                // it as a plain character, so `a#b` stays whole.
                const std::size_t end = std::min(text_.find('\n', i_), text_.size());
                readAnnotation(text_.substr(i_, end - i_), line_, annotations_);
                i_ = end;
            } else if (closer == '`' && c == '`') {
                ++i_;
                return;
            } else if (c == ')' && closer == ')' && depth == 0) {
                ++i_;
                return;
            } else if (c == '(' || c == ')') {
                depth += c == '(' ? 1 : -1;
                emit(ShellTokenKind::Operator, std::string(1, c));
                ++i_;
            } else if (c == '|' || c == '&' || c == ';' || c == '<' || c == '>') {
                lexOperator(closer);
            } else {
                lexWord(closer);
            }
        }
    }

    void lexOperator(char closer) {
        // The first match wins, so a longer operator has to stand before its own beginnings: `;;&`
        // before `;;` before `;`, and `<<<` before `<<`. Each character that leads here also has
        // an entry of its own, so one of them matches.
        static const char* const kOperators[] = {"&&",  "||",  ";;&", ";;", ";&", "|&", "&>>", "&>",
                                                 "<<<", "<<-", "<<",  ">>", ">&", "<&", "<>",  ">|",
                                                 "<(",  ">(",  ";",   "&",  "|",  "<",  ">"};
        for (const char* op : kOperators) {
            const std::string symbol = op;
            if (text_.compare(i_, symbol.size(), symbol) != 0) {
                continue;
            }
            i_ += symbol.size();
            if (symbol == "<(" || symbol == ">(") {
                // A process substitution leaves no word behind, only the tokens of its commands:
                // `diff a <(sort b)` yields the commands `sort b` and `diff a`.
                emit(ShellTokenKind::SubstitutionOpen);
                lexList(')');
                emit(ShellTokenKind::SubstitutionClose);
                return;
            }
            emit(ShellTokenKind::Operator, symbol);
            if (symbol == "<<" || symbol == "<<-") {
                // The delimiter is read as a word at once, which takes its quotes off, so
                // `<<'EOF'` waits for a line EOF. Its token stays in the list, and the parser
                // drops it as the target of a redirection.
                while (isSpace(at(i_))) {
                    ++i_;
                }
                const std::size_t before = tokens_.size();
                lexWord(closer);
                // Without a new token there was no delimiter, as when the line ends here, and no
                // body is expected.
                if (tokens_.size() > before) {
                    hereDocuments_.push_back({tokens_.back().word.text, symbol == "<<-"});
                }
            }
            return;
        }
    }

    void skipHereDocuments() {
        // Several here-documents on one line are taken in the order they were announced, each up
        // to its own delimiter. If a delimiter does not come, the body runs to the end of the
        // text.
        for (const auto& [delimiter, stripTabs] : hereDocuments_) {
            while (i_ < text_.size()) {
                const std::size_t end = std::min(text_.find('\n', i_), text_.size());
                std::string line = text_.substr(i_, end - i_);
                i_ = std::min(end + 1, text_.size());
                // A body yields no tokens but its lines count, or else the starts behind it would
                // be placed too early.
                ++line_;
                if (stripTabs) {
                    // `<<-` ignores tabs, but not spaces, before the delimiter. On a line of tabs
                    // only the search gives npos, and erase then empties the line.
                    line.erase(0, line.find_first_not_of('\t'));
                }
                if (line == delimiter) {
                    break;
                }
            }
        }
        hereDocuments_.clear();
    }

    void lexWord(char closer) {
        // The word gets the line it starts on, since quotes and continuations can carry it over
        // several.
        Word word{{}, false, line_};
        // Needed to tell the descriptor in `2>x` from a quoted "2", which is an argument.
        bool quoted = false;
        const std::size_t start = i_;
        while (i_ < text_.size()) {
            const char c = text_[i_];
            if (isSpace(c) || c == '\n' || (closer == '`' && c == '`')) {
                break;
            }
            if (c == '\\') {
                // A backslash before a newline joins the lines and adds nothing. Before anything
                // else it makes that character literal, which is how `\;` becomes the word `;`.
                if (at(i_ + 1) == '\n') {
                    ++line_;
                } else if (i_ + 1 < text_.size()) {
                    word.text += text_[i_ + 1];
                }
                i_ += 2;
                quoted = true;
            } else if (c == '\'') {
                const std::size_t end = std::min(text_.find('\'', i_ + 1), text_.size());
                // Nothing is special between single quotes, so a `$` there does not make the word
                // dynamic. An unclosed quote runs to the end of the text.
                const std::string part = text_.substr(i_ + 1, end - i_ - 1);
                line_ += static_cast<int>(std::count(part.begin(), part.end(), '\n'));
                word.text += part;
                i_ = end + 1;
                quoted = true;
            } else if (c == '"') {
                ++i_;
                lexDoubleQuoted(word);
                quoted = true;
            } else if (c == '$') {
                lexDollar(word);
            } else if (c == '`') {
                lexBackquoted(word);
            } else if (c == '(' && !word.text.empty() && word.text.back() == '=') {
                // An array assignment: its elements are data.
                int depth = 0;
                // Copied raw up to the matching ')'. Split into tokens, the x of `a=(x y)` would
                // be taken for a command.
                do {
                    depth += text_[i_] == '(' ? 1 : text_[i_] == ')' ? -1 : 0;
                    line_ += text_[i_] == '\n' ? 1 : 0;
                    word.text += text_[i_++];
                } while (i_ < text_.size() && depth > 0);
            } else if (c == '|' || c == '&' || c == ';' || c == '<' || c == '>' || c == '(' || c == ')') {
                // A descriptor number before a redirection belongs to it: `2>&1`.
                const bool descriptor =
                    (c == '<' || c == '>') && !quoted && !word.dynamic && !word.text.empty() &&
                    std::all_of(word.text.begin(), word.text.end(),
                                [](char d) { return std::isdigit(static_cast<unsigned char>(d)); });
                if (descriptor) {
                    // Returns without a token, so the number does not become an argument; lexList
                    // then finds the redirection and reads it.
                    return;
                }
                break;
            } else {
                word.text += c;
                ++i_;
            }
        }
        // Tests the position and not the text, so '' gives an empty word and keeps its place among
        // the arguments.
        if (i_ > start) {
            tokens_.push_back({ShellTokenKind::Word, word});
        }
    }

    // Starts behind the opening quote and ends past the closing one. Expansions work as they do
    // outside quotes, so "$(date)" yields its commands and makes the word dynamic.
    void lexDoubleQuoted(Word& word) {
        while (i_ < text_.size() && text_[i_] != '"') {
            const char c = text_[i_];
            if (c == '\\' && i_ + 1 < text_.size()) {
                // In double quotes a backslash escapes only the dollar, the backquote, the double
                // quote, itself and a newline. Before anything else it stays, so "\d" keeps both
                // characters.
                const char next = text_[i_ + 1];
                if (next == '\n') {
                    ++line_;
                } else if (next == '$' || next == '`' || next == '"' || next == '\\') {
                    word.text += next;
                } else {
                    word.text += c;
                    word.text += next;
                }
                i_ += 2;
            } else if (c == '$') {
                lexDollar(word);
            } else if (c == '`') {
                lexBackquoted(word);
            } else {
                line_ += c == '\n' ? 1 : 0;
                word.text += c;
                ++i_;
            }
        }
        ++i_;
    }

    // The commands between the backquotes come out as tokens of their own, and a fixed mark takes
    // their place in the word, whose value is then unknown.
    void lexBackquoted(Word& word) {
        ++i_;
        emit(ShellTokenKind::SubstitutionOpen);
        lexList('`');
        emit(ShellTokenKind::SubstitutionClose);
        word.text += "`...`";
        word.dynamic = true;
    }

    // Copies a balanced run such as ${...} or $((...)) into the word as written.
    void copyBalanced(Word& word, char open, char close) {
        // Has to begin on the opening character, which raises depth to 1; the loop ends when it is
        // back at 0. That way `${a:-${b}}` is copied as a whole.
        int depth = 0;
        do {
            depth += text_[i_] == open ? 1 : text_[i_] == close ? -1 : 0;
            line_ += text_[i_] == '\n' ? 1 : 0;
            word.text += text_[i_++];
        } while (i_ < text_.size() && depth > 0);
    }

    void lexDollar(Word& word) {
        const char next = at(i_ + 1);
        // Arithmetic is tested before command substitution, as both begin with `$(`. `$((n + 1))`
        // is only copied and yields no command tokens.
        if (next == '(' && at(i_ + 2) == '(') {
            word.text += '$';
            ++i_;
            copyBalanced(word, '(', ')');
            word.dynamic = true;
        } else if (next == '(') {
            // lexList takes the closing ')' itself. It comes back here for a substitution inside
            // this one, so `$(a $(b))` gives two nested pairs of tokens.
            i_ += 2;
            emit(ShellTokenKind::SubstitutionOpen);
            lexList(')');
            emit(ShellTokenKind::SubstitutionClose);
            word.text += "$(...)";
            word.dynamic = true;
        } else if (next == '{') {
            word.text += '$';
            ++i_;
            copyBalanced(word, '{', '}');
            word.dynamic = true;
        } else if (next == '\'') {
            // ANSI-C quoting: $'\n'.
            i_ += 2;
            // The value is fully known, so the word is not marked dynamic. Only \n and \t are
            // translated and any other escaped character is taken as itself, so \' does not end
            // the string.
            while (i_ < text_.size() && text_[i_] != '\'') {
                if (text_[i_] == '\\' && i_ + 1 < text_.size()) {
                    const char escaped = text_[i_ + 1];
                    word.text += escaped == 'n' ? '\n' : escaped == 't' ? '\t' : escaped;
                    i_ += 2;
                } else {
                    word.text += text_[i_++];
                }
            }
            ++i_;
        } else if (next == '"') {
            // A `$"..."` string is read like any other in double quotes; the dollar is dropped.
            i_ += 2;
            lexDoubleQuoted(word);
        } else if (isNameChar(next)) {
            // Takes the longest run of name characters, so `$dir/app` keeps `/app` as plain text
            // and classify can still see the last part.
            word.text += '$';
            ++i_;
            while (i_ < text_.size() && isNameChar(text_[i_])) {
                word.text += text_[i_++];
            }
            word.dynamic = true;
        } else if (next != '\0' && std::string("@*#?$!-").find(next) != std::string::npos) {
            // Special parameters such as `$@` and `$?` are one character behind the dollar, with
            // nothing further to collect.
            word.text += text_.substr(i_, 2);
            i_ += 2;
            word.dynamic = true;
        } else {
            // Before anything else a dollar is an ordinary character and leaves the word literal.
            word.text += '$';
            ++i_;
        }
    }

    const std::string& text_;
    std::size_t i_ = 0;
    int line_;
    std::map<int, std::vector<std::string>>& annotations_;
    std::vector<ShellToken> tokens_;
    // Delimiters waiting for the next newline, with true for `<<-`. lexOperator adds them, and
    // skipHereDocuments empties the list.
    std::vector<std::pair<std::string, bool>> hereDocuments_;
};

// Groups the tokens into simple commands, leaving out keywords, redirections and their targets, loop
// headers, test expressions and function definitions (whose names it collects).
class ShellParser {
public:
    // The tokens are only referred to and have to outlive the parser. commands() and functions()
    // are empty until run has been called.
    explicit ShellParser(const std::vector<ShellToken>& tokens) : tokens_(tokens) {}

    void run() {
        for (std::size_t k = 0; k < tokens_.size(); ++k) {
            const ShellToken& token = tokens_[k];
            const std::string& text = token.word.text;
            switch (token.kind) {
            case ShellTokenKind::SubstitutionOpen:
                // The command around the substitution is set aside half read. `a $(b c) d` gives
                // `b c` first and then `a $(...) d`.
                stack_.push_back(state_);
                state_ = State{};
                break;
            case ShellTokenKind::SubstitutionClose:
                // The last command inside needs no separator of its own, so it is closed before
                // the outer state comes back.
                flush();
                if (!stack_.empty()) {
                    state_ = stack_.back();
                    stack_.pop_back();
                }
                break;
            case ShellTokenKind::Word:
                addWord(token.word);
                break;
            case ShellTokenKind::Newline:
                // A newline inside `[[ ... ]]` does not end the test.
                if (!inTest()) {
                    flush();
                }
                break;
            case ShellTokenKind::Operator:
                if (inTest()) {
                    // In a test `<`, `&&` and `(` are part of the expression. Kept as words, they
                    // neither redirect nor separate commands.
                    state_.words.push_back(token.word);
                } else if (text == "(") {
                    openParenthesis(k);
                } else if (text == ")") {
                    closeParenthesis();
                } else if (text == ";;" || text == ";&" || text == ";;&") {
                    // The order matters: flush throws its words away while casePattern is set, so
                    // the last command of a branch has to be closed before the next pattern
                    // begins.
                    flush();
                    state_.casePattern = true;
                } else if (text == ";" || text == "&" || text == "&&" || text == "||" || text == "|" ||
                           text == "|&") {
                    flush();
                } else {
                    state_.skipNext = true; // a redirection: its target is no command
                }
                break;
            }
        }
        // Text need not end in a newline, and the last command would be lost without this.
        flush();
    }

    const std::vector<std::vector<Word>>& commands() const { return commands_; }
    const std::set<std::string>& functions() const { return functions_; }

private:
    // What is known about the command being read. Each substitution works on its own copy, so an
    // inner command cannot disturb the one around it.
    struct State {
        std::vector<Word> words;
        // A redirection was just read, and the next word is its target.
        bool skipNext = false;
        // Set from `in` or `;;` up to the ')' behind the pattern, where words are patterns and not
        // commands.
        bool casePattern = false;
        // The '(' of a definition like `name()` has been read and its ')' is still to come.
        bool functionParenthesis = false;
        // Open parentheses of a `((...))`, 0 outside of one.
        int arithmetic = 0;
    };

    bool inTest() const {
        // Judged by the words gathered so far: true from a `[[` in first place until `]]` is the
        // latest word.
        return !state_.words.empty() && state_.words[0].text == "[[" && state_.words.back().text != "]]";
    }

    void addWord(const Word& word) {
        if (state_.arithmetic > 0) {
            return;
        }
        if (state_.skipNext) {
            state_.skipNext = false;
            return;
        }
        // An `esac` where a pattern could stand ends the case. If the last branch has no `;;`, the
        // word arrives as the start of a command instead, and flush strips it.
        if (state_.casePattern && state_.words.empty() && !word.dynamic && word.text == "esac") {
            state_.casePattern = false;
            return;
        }
        // `case WORD in` is complete with this third word. It is dropped, and a pattern has to
        // follow.
        if (state_.words.size() == 2 && state_.words[0].text == "case" && word.text == "in") {
            state_.words.clear();
            state_.casePattern = true;
            return;
        }
        state_.words.push_back(word);
    }

    void openParenthesis(std::size_t k) {
        if (state_.arithmetic > 0) {
            ++state_.arithmetic;
            return;
        }
        const std::vector<Word>& words = state_.words;
        // Matches `name (` and `function name (`. The name is kept so that readCommand does not
        // report calls of the function as programs.
        const bool definition =
            (words.size() == 1 && !words[0].dynamic) || (words.size() == 2 && words[0].text == "function");
        if (definition) {
            functions_.insert(words.back().text);
            state_.words.clear();
            state_.functionParenthesis = true;
            return;
        }
        flush();
        // Two opening parentheses in a row begin arithmetic, whose words are no commands. The
        // count is 1 for this one and 2 after the next, so it is back at 0 after `))`.
        const bool arithmetic = k + 1 < tokens_.size() && tokens_[k + 1].kind == ShellTokenKind::Operator &&
                                tokens_[k + 1].word.text == "(";
        if (arithmetic) {
            state_.arithmetic = 1;
        }
    }

    void closeParenthesis() {
        if (state_.arithmetic > 0) {
            --state_.arithmetic;
            state_.words.clear();
            return;
        }
        // This only closes the `()` of a definition. The body behind it is read like other
        // commands, so what a function starts is reported whether or not it is called.
        if (state_.functionParenthesis) {
            state_.functionParenthesis = false;
            return;
        }
        // For `a|b)` the b is still here. It is thrown away, and the commands of the branch begin.
        if (state_.casePattern) {
            state_.words.clear();
            state_.casePattern = false;
            return;
        }
        // The end of a subshell also ends the last command in it.
        flush();
    }

    void flush() {
        static const std::set<std::string> kLeading = {"if",    "then",  "elif", "else",  "do",
                                                       "while", "until", "!",    "{",     "}",
                                                       "fi",    "done",  "esac", "coproc"};
        std::vector<Word> words = std::move(state_.words);
        // The content of a moved-from vector is not specified, so it is cleared before the next
        // command uses it.
        state_.words.clear();
        // In `cmd < <(other)` no word follows the first `<`, so the mark is still set at the end
        // of the line and must not swallow the next command's name.
        state_.skipNext = false;
        std::size_t first = 0;
        // Keywords can stand in a row, so all leading ones go: `then if ! cmd` becomes `cmd`. A
        // lone `done` or `}` leaves nothing and adds no command.
        while (first < words.size() && !words[first].dynamic && kLeading.count(words[first].text)) {
            ++first;
        }
        words.erase(words.begin(), words.begin() + static_cast<std::ptrdiff_t>(first));
        // While a pattern is open the words are alternatives, such as the a of `a|b)`, which
        // arrives here because of the `|`.
        if (words.empty() || state_.casePattern) {
            return;
        }
        const std::string& head = words[0].text;
        // What follows these heads is data: the a and b of `for f in a b` name no programs.
        if (head == "for" || head == "select" || head == "[[" || head == "case") {
            return;
        }
        if (head == "function") {
            // A definition written `function name` without parentheses does not pass through
            // openParenthesis, so its name is taken here.
            if (words.size() > 1) {
                functions_.insert(words[1].text);
            }
            return;
        }
        commands_.push_back(std::move(words));
    }

    const std::vector<ShellToken>& tokens_;
    State state_;
    std::vector<State> stack_;
    std::vector<std::vector<Word>> commands_;
    std::set<std::string> functions_;
};

void parseShellText(const std::string& text, int firstLine, Collector& collector,
                    const std::set<std::string>& outerFunctions) {
    // Splitting also fills the collector's comments, so they are in place before finish looks for
    // them.
    const std::vector<ShellToken> tokens = ShellLexer(text, firstLine, collector.annotations()).run();
    ShellParser parser(tokens);
    parser.run();
    // Function names come from the whole text before any command is read, so a call above its
    // definition is not mistaken for a program. The outer names are added for `eval` and `trap`,
    // whose text runs in the same shell.
    std::set<std::string> functions = outerFunctions;
    functions.insert(parser.functions().begin(), parser.functions().end());
    CommandContext context{collector, true, functions};
    for (const std::vector<Word>& command : parser.commands()) {
        readCommand(command, 0, context);
    }
}

// ---- CMake ------------------------------------------------------------------------------------

struct CmakeCommand {
    // In lower case, since CMake ignores the case of command names.
    std::string name;
    std::vector<Word> arguments;
    int line = 0;
};

std::vector<CmakeCommand> cmakeCommands(const std::string& text,
                                        std::map<int, std::vector<std::string>>* annotations) {
    // Walks the text once and returns each `name(...)` with its arguments, passing over names that
    // no '(' follows. annotations may be null when only the commands are wanted, as in
    // readBuildFacts.
    std::vector<CmakeCommand> commands;
    std::size_t i = 0;
    int line = 1;
    const auto skipComment = [&] {
        if (text.compare(i, 3, "#[[") == 0 || text.compare(i, 4, "#[=[") == 0) {
            // The closer has to match the opener, since a `#[=[` comment may hold a `]]`. Its
            // newlines are counted here, and `starts:` is not looked for in such a block.
            const std::string close = text[i + 2] == '=' ? "]=]" : "]]";
            const std::size_t end = std::min(text.find(close, i), text.size());
            line += static_cast<int>(std::count(text.begin() + static_cast<std::ptrdiff_t>(i),
                                                text.begin() + static_cast<std::ptrdiff_t>(end), '\n'));
            i = std::min(end + close.size(), text.size());
            return;
        }
        const std::size_t end = std::min(text.find('\n', i), text.size());
        if (annotations != nullptr) {
            readAnnotation(text.substr(i, end - i), line, *annotations);
        }
        // Stops on the newline, which the calling loop then counts.
        i = end;
    };
    while (i < text.size()) {
        const char c = text[i];
        if (c == '\n') {
            ++line;
            ++i;
        } else if (c == '#') {
            skipComment();
        } else if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') {
            CmakeCommand command;
            command.line = line;
            while (i < text.size() && isNameChar(text[i])) {
                command.name += static_cast<char>(std::tolower(static_cast<unsigned char>(text[i++])));
            }
            while (i < text.size() && isSpace(text[i])) {
                ++i;
            }
            if (i >= text.size() || text[i] != '(') {
                // The name has been read by now, so the outer loop goes on behind it and cannot
                // stall.
                continue;
            }
            ++i;
            // Parentheses inside the list, as in `if((A) AND B)`, are not kept as arguments but
            // have to be counted, so that only the matching ')' ends the command.
            int depth = 0;
            while (i < text.size()) {
                const char d = text[i];
                if (d == '\n') {
                    ++line;
                    ++i;
                } else if (isSpace(d)) {
                    ++i;
                } else if (d == '#') {
                    skipComment();
                } else if (d == '(') {
                    ++depth;
                    ++i;
                } else if (d == ')') {
                    ++i;
                    if (depth-- == 0) {
                        break;
                    }
                } else if (d == '"') {
                    // A quoted argument stays one word with its spaces and newlines, and is kept
                    // even when it is empty.
                    Word word{{}, false, line};
                    ++i;
                    while (i < text.size() && text[i] != '"') {
                        if (text[i] == '\\' && i + 1 < text.size()) {
                            const char next = text[i + 1];
                            // A backslash at the end of a line joins it with the next: the line is
                            // counted and nothing is added.
                            if (next == '\n') {
                                ++line;
                            } else {
                                word.text += next == 'n' ? '\n' : next == 't' ? '\t' : next;
                            }
                            i += 2;
                        } else {
                            line += text[i] == '\n' ? 1 : 0;
                            word.text += text[i++];
                        }
                    }
                    ++i;
                    command.arguments.push_back(word);
                } else {
                    // An unquoted argument; a quoted run inside it, as in NAME="value", is kept as written.
                    Word word{{}, false, line};
                    while (i < text.size() && !isSpace(text[i]) && text[i] != '\n' && text[i] != '(' &&
                           text[i] != ')' && text[i] != '#') {
                        if (text[i] == '"') {
                            // Without a closing quote the run goes up to the last character, so
                            // `end + 1` does not pass the end of the text.
                            const std::size_t end = std::min(text.find('"', i + 1), text.size() - 1);
                            word.text += text.substr(i, end - i + 1);
                            i = end + 1;
                        } else if (text[i] == '\\' && i + 1 < text.size()) {
                            word.text += text[i + 1];
                            i += 2;
                        } else {
                            word.text += text[i++];
                        }
                    }
                    command.arguments.push_back(word);
                }
            }
            commands.push_back(std::move(command));
        } else {
            ++i;
        }
    }
    // Variables and generator expressions get their values from CMake, so a word with either is
    // marked as not known here.
    for (CmakeCommand& command : commands) {
        for (Word& word : command.arguments) {
            word.dynamic =
                word.text.find("${") != std::string::npos || word.text.find("$<") != std::string::npos;
        }
    }
    return commands;
}

std::string replaceAll(std::string text, const std::string& from, const std::string& to) {
    // The search goes on behind the inserted text, so a replacement that contains `from` is not
    // replaced again. `from` must not be empty, or the loop would not end.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

// ---- C++ --------------------------------------------------------------------------------------

enum class CppTokenKind { Identifier, String, Punctuation, Other };

struct CppToken {
    CppTokenKind kind;
    std::string text; // a string literal's value
    int line;
};

class CppLexer {
public:
    // Text and comments are held by reference. run has to come before defines(), and only once, as
    // it hands its tokens over.
    CppLexer(const std::string& text, std::map<int, std::vector<std::string>>& annotations)
        : text_(text), annotations_(annotations) {}

    std::vector<CppToken> run() {
        // A `#` begins a directive only as the first thing on its line; blanks before it leave
        // this set.
        bool lineStart = true;
        while (i_ < text_.size()) {
            const char c = text_[i_];
            if (c == '\n') {
                ++line_;
                ++i_;
                lineStart = true;
                continue;
            }
            if (isSpace(c)) {
                ++i_;
                continue;
            }
            if (c == '#' && lineStart) {
                // Directives yield no tokens, so an `#include <QProcess>` alone does not count as
                // a use of QProcess in scanCpp.
                directive();
                continue;
            }
            lineStart = false;
            if (text_.compare(i_, 2, "//") == 0) {
                const std::size_t end = std::min(text_.find('\n', i_), text_.size());
                readAnnotation(text_.substr(i_, end - i_), line_, annotations_);
                i_ = end;
            } else if (text_.compare(i_, 2, "/*") == 0) {
                const std::size_t end = std::min(text_.find("*/", i_ + 2), text_.size());
                std::istringstream lines(text_.substr(i_, end - i_));
                int line = line_;
                for (std::string part; std::getline(lines, part); ++line) {
                    readAnnotation(part, line, annotations_);
                }
                line_ += static_cast<int>(std::count(text_.begin() + static_cast<std::ptrdiff_t>(i_),
                                                     text_.begin() + static_cast<std::ptrdiff_t>(end), '\n'));
                i_ = std::min(end + 2, text_.size());
            } else if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') {
                std::string name;
                while (i_ < text_.size() && isNameChar(text_[i_])) {
                    name += text_[i_++];
                }
                // An encoding prefix belongs to the literal and is dropped, so u8"ls" gives the
                // string ls and no identifier u8.
                const bool prefix = name == "u8" || name == "u" || name == "U" || name == "L";
                const bool raw = name == "R" || name == "u8R" || name == "uR" || name == "UR" || name == "LR";
                if (at(i_) == '"' && raw && text_.find('(', i_) != std::string::npos) {
                    rawString();
                } else if (at(i_) == '"' && prefix) {
                    quoted('"');
                } else {
                    tokens_.push_back({CppTokenKind::Identifier, name, line_});
                }
            } else if (std::isdigit(static_cast<unsigned char>(c))) {
                // A number, with digit separators: 1'000.
                while (i_ < text_.size() &&
                       (isNameChar(text_[i_]) || text_[i_] == '.' || text_[i_] == '\'')) {
                    ++i_;
                }
                // The value is not kept, so a number inside an expression that cannot be read is
                // reported as 0.
                tokens_.push_back({CppTokenKind::Other, "0", line_});
            } else if (c == '"' || c == '\'') {
                quoted(c);
            } else if (text_.compare(i_, 2, "::") == 0 || text_.compare(i_, 2, "->") == 0) {
                // These two have to be single tokens, because scanCpp and argumentValue compare
                // against them whole.
                tokens_.push_back({CppTokenKind::Punctuation, text_.substr(i_, 2), line_});
                i_ += 2;
            } else {
                tokens_.push_back({CppTokenKind::Punctuation, std::string(1, c), line_});
                ++i_;
            }
        }
        return std::move(tokens_);
    }

    const std::map<std::string, std::string>& defines() const { return defines_; }

private:
    char at(std::size_t k) const { return k < text_.size() ? text_[k] : '\0'; }

    void directive() {
        // Lines joined by a backslash are put together first, so a #define spread over several is
        // matched as one.
        std::string line;
        while (i_ < text_.size() && text_[i_] != '\n') {
            if (text_[i_] == '\\' && at(i_ + 1) == '\n') {
                i_ += 2;
                ++line_;
                continue;
            }
            line += text_[i_++];
        }
        // Needs a space right behind the name, so a macro with parameters, as in `#define F(x) x`,
        // is left out. The value keeps its quotes; argumentValue takes them off.
        static const std::regex kDefine(R"(^#\s*define\s+(\w+)\s+(.*?)\s*$)");
        std::smatch match;
        if (std::regex_match(line, match, kDefine)) {
            defines_[match[1]] = match[2];
        }
    }

    void quoted(char quote) {
        const int line = line_;
        std::string value;
        // Starts on the opening quote, so any prefix has to be consumed before the call.
        ++i_;
        while (i_ < text_.size() && text_[i_] != quote && text_[i_] != '\n') {
            if (text_[i_] == '\\' && i_ + 1 < text_.size()) {
                const char escaped = text_[i_ + 1];
                value += escaped == 'n' ? '\n' : escaped == 't' ? '\t' : escaped == '0' ? '\0' : escaped;
                i_ += 2;
            } else {
                value += text_[i_++];
            }
        }
        ++i_;
        // A character literal becomes Other, so it cannot pass for the name of a program.
        tokens_.push_back({quote == '"' ? CppTokenKind::String : CppTokenKind::Other, value, line});
    }

    void rawString() {
        const int line = line_;
        const std::size_t open = text_.find('(', i_);
        // Built from the delimiter between the quote and the '(', which the caller has checked to
        // exist. R"x(a)x" ends only at )x", so quotes and parentheses in the value are kept.
        const std::string close = std::string(")").append(text_, i_ + 1, open - i_ - 1).append("\"");
        const std::size_t end = std::min(text_.find(close, open), text_.size());
        const std::string value = text_.substr(open + 1, end - open - 1);
        line_ += static_cast<int>(std::count(value.begin(), value.end(), '\n'));
        i_ = std::min(end + close.size(), text_.size());
        tokens_.push_back({CppTokenKind::String, value, line});
    }

    const std::string& text_;
    std::size_t i_ = 0;
    int line_ = 1;
    std::map<int, std::vector<std::string>>& annotations_;
    std::vector<CppToken> tokens_;
    std::map<std::string, std::string> defines_;
};

// The tokens of argument `index` of the call whose '(' is at open.
std::vector<CppToken> callArgument(const std::vector<CppToken>& tokens, std::size_t open, int index) {
    // Commas separate arguments only at depth 0, so in `f(g(a, b), c)` argument 1 is c. The result
    // is empty when the call has no such argument, which scanCpp uses to recognise `start()`.
    std::vector<CppToken> argument;
    int depth = 0;
    int current = 0;
    for (std::size_t k = open + 1; k < tokens.size(); ++k) {
        const CppToken& token = tokens[k];
        const bool punctuation = token.kind == CppTokenKind::Punctuation;
        if (punctuation && (token.text == "(" || token.text == "{" || token.text == "[")) {
            ++depth;
        } else if (punctuation && (token.text == ")" || token.text == "}" || token.text == "]")) {
            // Tested before the count goes down: the call's own ')' arrives at depth 0, while that
            // of a nested call arrives at 1 or more.
            if (depth-- == 0) {
                break;
            }
        } else if (punctuation && token.text == "," && depth == 0) {
            ++current;
            continue;
        }
        if (current == index) {
            argument.push_back(token);
        } else if (current > index) {
            break;
        }
    }
    return argument;
}

bool isPunctuation(const CppToken& token, const char* text) {
    return token.kind == CppTokenKind::Punctuation && token.text == text;
}

bool isIdentifier(const CppToken& token, const char* text) {
    return token.kind == CppTokenKind::Identifier && token.text == text;
}

// The value an argument expression names, when it is a literal or a macro: "pdftotext",
// QStringLiteral("pdftotext"), QStringLiteral(ZELVANE_EXECUTABLE).
bool argumentValue(std::vector<CppToken> tokens, const std::map<std::string, std::string>& defines,
                   const BuildFacts& facts, Word& value) {
    static const std::set<std::string> kWrappers = {
        "QStringLiteral",    "QString", "QLatin1String", "QLatin1StringView", "QByteArray",
        "QByteArrayLiteral", "string",  "fromUtf8",      "fromLatin1",        "fromLocal8Bit"};
    for (;;) {
        // Qualifiers are stepped over to reach the wrapper's own name. `QString::fromUtf8("x")` is
        // peeled to "x" in one round, `QString(QLatin1String("x"))` in two.
        std::size_t k = 0;
        while (k + 1 < tokens.size() && tokens[k].kind == CppTokenKind::Identifier &&
               isPunctuation(tokens[k + 1], "::")) {
            k += 2;
        }
        // Only the first and last tokens are looked at, so `QString("a") + f("b")` is peeled as
        // well. What remains of it is not made of strings alone, and the result is still false.
        const bool wrapped = k + 1 < tokens.size() && tokens[k].kind == CppTokenKind::Identifier &&
                             kWrappers.count(tokens[k].text) && isPunctuation(tokens[k + 1], "(") &&
                             isPunctuation(tokens.back(), ")");
        if (!wrapped) {
            break;
        }
        tokens = std::vector<CppToken>(tokens.begin() + static_cast<std::ptrdiff_t>(k + 2), tokens.end() - 1);
    }
    // Neighbouring literals form one string in C++, so "pdf" "totext" gives pdftotext.
    if (!tokens.empty() && std::all_of(tokens.begin(), tokens.end(),
                                       [](const CppToken& t) { return t.kind == CppTokenKind::String; })) {
        value = Word{{}, false, tokens[0].line};
        for (const CppToken& token : tokens) {
            value.text += token.text;
        }
        return true;
    }
    if (tokens.size() == 1 && tokens[0].kind == CppTokenKind::Identifier) {
        std::string definition;
        // A #define in the file itself wins over a definition made in CMake.
        if (const auto local = defines.find(tokens[0].text); local != defines.end()) {
            definition = local->second;
        } else if (const auto built = facts.definitions.find(tokens[0].text);
                   built != facts.definitions.end()) {
            definition = built->second;
        } else {
            return false;
        }
        // Both sources keep the value as written, quotes included, and the name of a program has
        // none.
        if (definition.size() >= 2 && definition.front() == '"' && definition.back() == '"') {
            definition = definition.substr(1, definition.size() - 2);
        }
        // A definition from CMake can hold an expression such as `$<TARGET_FILE:app>`. Marked as
        // dynamic, it is resolved to app by classify.
        value = Word{definition,
                     definition.find("$<") != std::string::npos || definition.find("${") != std::string::npos,
                     tokens[0].line};
        return true;
    }
    // Anything else, such as a variable or a sum, has no value that can be read from the tokens;
    // `value` is left as it was.
    return false;
}

std::string joined(const std::vector<CppToken>& tokens) {
    // Writes an expression back without spaces and with its string quotes restored, for reporting
    // a start that could not be read.
    std::string text;
    for (const CppToken& token : tokens) {
        text += token.kind == CppTokenKind::String ? "\"" + token.text + "\"" : token.text;
    }
    return text;
}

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

void readBuildFacts(const std::string& text, const std::string& file, BuildFacts& facts) {
    static const std::regex kVariable(R"(\$\{(\w+)\})");
    std::string function;                // the function being defined, lower case
    std::vector<std::string> parameters; // its parameters
    // Adds to the facts, so the same object is passed for one file after another. A call of a
    // function that makes an executable is recognised only if the function was read earlier, in
    // this text or a previous one.
    for (const CmakeCommand& command : cmakeCommands(text, nullptr)) {
        const std::vector<Word>& arguments = command.arguments;
        if (command.name == "endfunction") {
            // The parameters may stay, since they are used only while a function name is set.
            function.clear();
            continue;
        }
        if (arguments.empty()) {
            continue;
        }
        std::smatch match;
        if (command.name == "function") {
            function = arguments[0].text;
            // cmakeCommands returns calls in lower case, so the stored name has to be in lower
            // case for the lookup to succeed.
            std::transform(function.begin(), function.end(), function.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
            parameters.clear();
            for (std::size_t k = 1; k < arguments.size(); ++k) {
                parameters.push_back(arguments[k].text);
            }
        } else if (command.name == "add_executable") {
            if (std::regex_match(arguments[0].text, match, kVariable)) {
                // The executable's name is a variable. It is remembered for this file, and if it
                // is a parameter of the surrounding function, so is its position. With
                // `function(add_tool name)` around `add_executable(${name} a.cpp)` the position is
                // 0, and a later `add_tool(foo)` makes foo a target.
                facts.targetVariables[file].insert(match[1]);
                const auto parameter = std::find(parameters.begin(), parameters.end(), match[1].str());
                if (!function.empty() && parameter != parameters.end()) {
                    facts.targetFunctions[function] =
                        static_cast<std::size_t>(parameter - parameters.begin());
                }
            } else if (!arguments[0].dynamic) {
                facts.targets.insert(arguments[0].text);
            }
        } else if (command.name == "find_program" && arguments.size() > 1) {
            // `find_program(VAR NAMES a b)` and `find_program(VAR a)` both record a; further names
            // are left out.
            const bool names = arguments[1].text == "NAMES" && arguments.size() > 2;
            facts.foundPrograms[arguments[0].text] = arguments[names ? 2 : 1].text;
        } else if (command.name == "target_compile_definitions" ||
                   command.name == "add_compile_definitions") {
            for (const Word& argument : arguments) {
                // Target names and words such as PRIVATE have no equals sign and are passed over.
                // The cut is at the first one, so `A=b=c` defines A as `b=c`.
                const std::size_t equals = argument.text.find('=');
                if (equals != std::string::npos) {
                    facts.definitions[argument.text.substr(0, equals)] = argument.text.substr(equals + 1);
                }
            }
        } else if (const auto maker = facts.targetFunctions.find(command.name);
                   maker != facts.targetFunctions.end() && maker->second < arguments.size() &&
                   !arguments[maker->second].dynamic) {
            // A call of a function that makes an executable named by one of its arguments.
            facts.targets.insert(arguments[maker->second].text);
        }
    }
}

ScanResult scanCmake(const std::string& text, const std::string& file, const BuildFacts& facts,
                     const fs::path& sourceDir, const fs::path& root) {
    Collector collector(file, facts);
    // The keywords in these two sets end the words of a COMMAND. One that is not listed would be
    // read as an argument of the program.
    static const std::set<std::string> kTestKeywords = {"CONFIGURATIONS", "WORKING_DIRECTORY",
                                                        "COMMAND_EXPAND_LISTS"};
    static const std::set<std::string> kProcessKeywords = {"WORKING_DIRECTORY",
                                                           "TIMEOUT",
                                                           "RESULT_VARIABLE",
                                                           "RESULTS_VARIABLE",
                                                           "OUTPUT_VARIABLE",
                                                           "ERROR_VARIABLE",
                                                           "INPUT_FILE",
                                                           "OUTPUT_FILE",
                                                           "ERROR_FILE",
                                                           "OUTPUT_QUIET",
                                                           "ERROR_QUIET",
                                                           "COMMAND_ECHO",
                                                           "OUTPUT_STRIP_TRAILING_WHITESPACE",
                                                           "ERROR_STRIP_TRAILING_WHITESPACE",
                                                           "ENCODING",
                                                           "ECHO_OUTPUT_VARIABLE",
                                                           "ECHO_ERROR_VARIABLE",
                                                           "COMMAND_ERROR_IS_FATAL"};
    // CMake runs these commands without a shell, so there are no functions and the names of
    // builtins count as programs.
    const std::set<std::string> functions;
    CommandContext context{collector, false, functions};
    for (CmakeCommand& command : cmakeCommands(text, &collector.annotations())) {
        for (Word& word : command.arguments) {
            // With the source folders filled in, a script below them has an absolute path that
            // readCommand can queue. The dynamic flag is worked out anew, as the only expansion
            // may now be gone.
            word.text = replaceAll(word.text, "${CMAKE_CURRENT_SOURCE_DIR}", sourceDir.string());
            word.text = replaceAll(word.text, "${CMAKE_SOURCE_DIR}", root.string());
            word.text = replaceAll(word.text, "${PROJECT_SOURCE_DIR}", root.string());
            word.dynamic =
                word.text.find("${") != std::string::npos || word.text.find("$<") != std::string::npos;
        }
        const std::vector<Word>& arguments = command.arguments;
        std::vector<std::vector<Word>> lines;
        if (command.name == "add_test" && !arguments.empty()) {
            // Takes the words between COMMAND and the next keyword: `add_test(NAME t COMMAND app
            // -x WORKING_DIRECTORY d)` gives `app -x`.
            if (arguments[0].text == "NAME") {
                std::vector<Word> words;
                bool inCommand = false;
                for (const Word& argument : arguments) {
                    if (argument.text == "COMMAND") {
                        inCommand = true;
                    } else if (kTestKeywords.count(argument.text) || argument.text == "NAME") {
                        inCommand = false;
                    } else if (inCommand) {
                        words.push_back(argument);
                    }
                }
                lines.push_back(words);
            } else {
                // In the short form `add_test(t app -x)` everything behind the test's name is the
                // command.
                lines.emplace_back(arguments.begin() + 1, arguments.end());
            }
        } else if (command.name == "execute_process") {
            bool inCommand = false;
            for (const Word& argument : arguments) {
                if (argument.text == "COMMAND") {
                    // A call may have several COMMANDs, each a program of its own. The new line is
                    // added before inCommand is set, so `lines.back()` below has something to
                    // return.
                    lines.emplace_back();
                    inCommand = true;
                } else if (kProcessKeywords.count(argument.text)) {
                    inCommand = false;
                } else if (inCommand) {
                    lines.back().push_back(argument);
                }
            }
        }
        for (const std::vector<Word>& words : lines) {
            readCommand(words, 0, context);
        }
    }
    return collector.finish();
}

ScanResult scanShell(const std::string& text, const std::string& file, const BuildFacts& facts) {
    Collector collector(file, facts);
    parseShellText(text, 1, collector, {});
    return collector.finish();
}

ScanResult scanCpp(const std::string& text, const std::string& file, const BuildFacts& facts) {
    // Goes over the tokens twice, first for the names of QProcess objects and then for calls on
    // them, so a call is found even above the declaration. The names count for the whole file,
    // whatever their scope.
    Collector collector(file, facts);
    CppLexer lexer(text, collector.annotations());
    const std::vector<CppToken> tokens = lexer.run();

    // The names of QProcess objects: `QProcess text;`, `QProcess* p`, `p = new QProcess`,
    // `std::unique_ptr<QProcess> p`.
    std::set<std::string> processes;
    bool mentionsProcess = false;
    for (std::size_t k = 0; k < tokens.size(); ++k) {
        if (!isIdentifier(tokens[k], "QProcess")) {
            continue;
        }
        mentionsProcess = true;
        // Steps over one `*`, `&` or `>` to the declared name. In `QProcess::execute` a `::`
        // follows instead, and no name is taken.
        std::size_t after = k + 1;
        if (after < tokens.size() &&
            (isPunctuation(tokens[after], "*") || isPunctuation(tokens[after], "&") ||
             isPunctuation(tokens[after], ">"))) {
            ++after;
        }
        if (after < tokens.size() && tokens[after].kind == CppTokenKind::Identifier) {
            processes.insert(tokens[after].text);
        }
        // `p = new QProcess`, `p(new QProcess)`, `p = std::make_unique<QProcess>()`: the name before the =.
        std::size_t back = k;
        if (back >= 1 && isIdentifier(tokens[back - 1], "new")) {
            --back;
        } else if (back >= 2 && isPunctuation(tokens[back - 1], "<") &&
                   (isIdentifier(tokens[back - 2], "make_unique") ||
                    isIdentifier(tokens[back - 2], "make_shared"))) {
            // From make_unique the position moves on over `std::`. For `p =
            // std::make_unique<QProcess>()` it ends on std, with `=` and p as the two tokens
            // before it.
            back -= 2;
            while (back >= 2 && isPunctuation(tokens[back - 1], "::") &&
                   tokens[back - 2].kind == CppTokenKind::Identifier) {
                back -= 2;
            }
        } else {
            continue;
        }
        if (back >= 2 && tokens[back - 2].kind == CppTokenKind::Identifier &&
            (isPunctuation(tokens[back - 1], "=") || isPunctuation(tokens[back - 1], "(") ||
             isPunctuation(tokens[back - 1], "{"))) {
            processes.insert(tokens[back - 2].text);
        }
    }

    static const std::set<std::string> kExec = {"execl",  "execlp",  "execle", "execv",
                                                "execvp", "execvpe", "execve"};
    static const std::set<std::string> kProcessStatics = {"execute", "startDetached", "startCommand"};
    static const std::set<std::string> kProcessMembers = {"start", "startDetached", "setProgram",
                                                          "startCommand"};
    int calls = 0;
    for (std::size_t k = 0; k + 1 < tokens.size(); ++k) {
        const CppToken& token = tokens[k];
        if (token.kind != CppTokenKind::Identifier) {
            continue;
        }
        // A member function that happens to be called `system` is not the C function.
        // `std::system` still counts, since `::` is no member access.
        const bool member =
            k > 0 && (isPunctuation(tokens[k - 1], ".") || isPunctuation(tokens[k - 1], "->"));
        // These describe the call that was found: where its '(' is, which argument names the
        // program, and whether that argument is a shell command line.
        std::size_t open = 0;
        int index = 0;
        bool shell = false;
        bool firstWord = false;
        if ((token.text == "popen" || token.text == "system") && !member &&
            isPunctuation(tokens[k + 1], "(")) {
            open = k + 1;
            shell = true;
        } else if (kExec.count(token.text) && !member && isPunctuation(tokens[k + 1], "(")) {
            open = k + 1;
        } else if ((token.text == "posix_spawn" || token.text == "posix_spawnp") && !member &&
                   isPunctuation(tokens[k + 1], "(")) {
            open = k + 1;
            // The first argument of posix_spawn receives the process id, so the program is the
            // second.
            index = 1;
        } else if (token.text == "QProcess" && k + 3 < tokens.size() && isPunctuation(tokens[k + 1], "::") &&
                   tokens[k + 2].kind == CppTokenKind::Identifier &&
                   kProcessStatics.count(tokens[k + 2].text) && isPunctuation(tokens[k + 3], "(")) {
            open = k + 3;
            firstWord = tokens[k + 2].text == "startCommand";
        } else if (processes.count(token.text) && k + 3 < tokens.size() &&
                   (isPunctuation(tokens[k + 1], ".") || isPunctuation(tokens[k + 1], "->")) &&
                   tokens[k + 2].kind == CppTokenKind::Identifier &&
                   kProcessMembers.count(tokens[k + 2].text) && isPunctuation(tokens[k + 3], "(")) {
            open = k + 3;
            firstWord = tokens[k + 2].text == "startCommand";
        } else {
            continue;
        }
        // Counted before the argument is looked at, so a bare `start()` also shows that the file's
        // use of QProcess was found.
        ++calls;
        const std::vector<CppToken> argument = callArgument(tokens, open, index);
        if (argument.empty()) {
            continue; // start() runs what setProgram() named
        }
        Word value;
        if (!argumentValue(argument, lexer.defines(), facts, value)) {
            // Recorded with the expression as written. A `starts:` comment on that line or the one
            // above can still name the programs.
            collector.add(StartKind::Unreadable, joined(argument), argument[0].line);
            continue;
        }
        // argumentValue gives the line of the innermost literal; the start is placed at the first
        // token of the argument instead.
        value.line = argument[0].line;
        if (shell) {
            // popen and system pass their text to sh, so sh is a start of its own, and the text is
            // then read as a script.
            collector.add(StartKind::External, "sh", value.line);
            parseShellText(value.text, value.line, collector, {});
            continue;
        }
        // A value of several words names the first: "git status" gives git. A dynamic value is not
        // split, since classify has to see its expression whole.
        if (!value.dynamic) {
            const std::vector<std::string> words = splitWords(value.text);
            value.text =
                words.empty() ? std::string() : (firstWord || words.size() > 1 ? words[0] : value.text);
        }
        const auto [kind, program] = classify(value, collector);
        collector.add(kind, program, value.line);
    }
    if (mentionsProcess && calls == 0) {
        collector.add(StartKind::Unreadable, "a QProcess whose start the scan cannot find", 1);
    }
    return collector.finish();
}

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
