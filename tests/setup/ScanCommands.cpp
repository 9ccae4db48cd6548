#include "setup/ScanCommands.h"

#include "setup/ShellScan.h"

#include <algorithm>
#include <cctype>
#include <regex>
#include <sstream>

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

bool isNameChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

std::vector<std::string> splitWords(const std::string& text) {
    std::vector<std::string> words;
    std::istringstream in(text);
    for (std::string word; in >> word;) {
        words.push_back(word);
    }
    return words;
}

void readAnnotation(const std::string& comment, int line,
                    std::map<int, std::vector<std::string>>& annotations) {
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

namespace {
std::string baseName(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

const std::set<std::string> kSystemFolders = {"/bin", "/sbin", "/usr/bin", "/usr/sbin", "/usr/local/bin"};

bool isAssignment(const Word& word) {
    static const std::regex kAssignment(R"(^[A-Za-z_][A-Za-z0-9_]*(\[[^\]]*\])?\+?=)");
    return std::regex_search(word.text, kAssignment);
}

// A program that runs another one given in its arguments: the options it skips on the way.
struct Wrapper {
    std::set<std::string> optionsWithValue;
    int positionals = 0;                  // arguments before the program, such as timeout's duration
    bool assignments = false;             // NAME=VALUE arguments before the program, as env takes them
    std::set<std::string> commandStrings; // options whose value is a shell command line
};

const std::map<std::string, Wrapper>& wrappers() {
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
} // namespace

std::pair<StartKind, std::string> classify(const Word& word, const Collector& collector) {
    const BuildFacts& facts = collector.facts();
    const std::string& text = word.text;
    const std::string base = baseName(text);
    if (!word.dynamic) {
        if (text.find('/') == std::string::npos) {
            return {facts.targets.count(text) ? StartKind::BuildOutput : StartKind::External, text};
        }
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
        if (const auto found = facts.foundPrograms.find(variable); found != facts.foundPrograms.end()) {
            return {StartKind::External, found->second};
        }
        const auto local = facts.targetVariables.find(collector.file());
        if (local != facts.targetVariables.end() && local->second.count(variable)) {
            return {StartKind::BuildOutput, text};
        }
        return {StartKind::Unreadable, text};
    }
    // A path made at run time that ends in one of the project's executables, such as an installed copy.
    if (base.find('$') == std::string::npos && facts.targets.count(base)) {
        return {StartKind::BuildOutput, base};
    }
    return {StartKind::Unreadable, text};
}

void readCommand(const std::vector<Word>& words, std::size_t i, CommandContext& context) {
    while (i < words.size() && isAssignment(words[i])) {
        ++i;
    }
    if (i >= words.size()) {
        return;
    }
    const Word& word = words[i];
    const auto literalAt = [&](std::size_t k) { return k < words.size() && !words[k].dynamic; };
    if (context.shell && !word.dynamic) {
        const std::string& name = word.text;
        if (context.functions.count(name) || name == "builtin") {
            return;
        }
        if (name == "command") {
            std::size_t k = i + 1;
            bool probe = false;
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
            if (literalAt(k) && words[k].text[0] != '-') {
                parseShellText(words[k].text, words[k].line, context.collector, context.functions);
            }
            return;
        }
        if (name == "eval") {
            std::string text;
            for (std::size_t k = i + 1; k < words.size(); ++k) {
                text += words[k].text + " ";
            }
            parseShellText(text, word.line, context.collector, context.functions);
            return;
        }
        if (name == "source" || name == ".") {
            if (literalAt(i + 1) && std::filesystem::path(words[i + 1].text).is_absolute()) {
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
    if (kind != StartKind::External) {
        return;
    }
    if (program == "which") {
        for (std::size_t k = i + 1; k < words.size(); ++k) {
            if (literalAt(k) && words[k].text[0] != '-') {
                const auto [probedKind, probed] = classify(words[k], context.collector);
                context.collector.add(probedKind, probed, words[k].line);
            }
        }
        return;
    }
    if (kShells.count(program)) {
        for (std::size_t k = i + 1; k < words.size(); ++k) {
            const Word& argument = words[k];
            const bool option = !argument.dynamic && argument.text.size() > 1 &&
                                (argument.text[0] == '-' || argument.text[0] == '+') && argument.text != "--";
            if (!option) {
                const std::size_t script = argument.text == "--" ? k + 1 : k;
                if (literalAt(script) && std::filesystem::path(words[script].text).is_absolute()) {
                    context.collector.script(words[script].text);
                }
                return;
            }
            const std::string& flag = argument.text;
            if (flag == "-o" || flag == "+o" || flag == "-O" || flag == "+O" || flag == "--rcfile" ||
                flag == "--init-file") {
                ++k;
            } else if (flag[1] != '-' && flag.find('c') != std::string::npos) {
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
    const auto wrapper = wrappers().find(program);
    if (wrapper == wrappers().end()) {
        return;
    }
    const Wrapper& how = wrapper->second;
    int positionals = how.positionals;
    std::size_t k = i + 1;
    while (k < words.size()) {
        const Word& argument = words[k];
        if (!argument.dynamic && argument.text == "--") {
            ++k;
            break;
        }
        if (!argument.dynamic && argument.text.size() > 1 && argument.text[0] == '-') {
            if (how.commandStrings.count(argument.text)) {
                if (literalAt(k + 1)) {
                    parseShellText(words[k + 1].text, words[k + 1].line, context.collector, {});
                } else if (k + 1 < words.size()) {
                    context.collector.add(StartKind::Unreadable, words[k + 1].text, words[k + 1].line);
                }
                return;
            }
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
    readCommand(words, k, context);
}
