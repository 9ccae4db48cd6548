#include "setup/CmakeScan.h"

#include <algorithm>
#include <cctype>
#include <regex>

namespace {
namespace fs = std::filesystem;

struct CmakeCommand {
    std::string name;
    std::vector<Word> arguments;
    int line = 0;
};

std::vector<CmakeCommand> cmakeCommands(const std::string& text,
                                        std::map<int, std::vector<std::string>>* annotations) {
    std::vector<CmakeCommand> commands;
    std::size_t i = 0;
    int line = 1;
    const auto skipComment = [&] {
        if (text.compare(i, 3, "#[[") == 0 || text.compare(i, 4, "#[=[") == 0) {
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
                continue;
            }
            ++i;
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
                    Word word{{}, false, line};
                    ++i;
                    while (i < text.size() && text[i] != '"') {
                        if (text[i] == '\\' && i + 1 < text.size()) {
                            const char next = text[i + 1];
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
    for (CmakeCommand& command : commands) {
        for (Word& word : command.arguments) {
            word.dynamic =
                word.text.find("${") != std::string::npos || word.text.find("$<") != std::string::npos;
        }
    }
    return commands;
}

std::string replaceAll(std::string text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}
} // namespace

void readBuildFacts(const std::string& text, const std::string& file, BuildFacts& facts) {
    static const std::regex kVariable(R"(\$\{(\w+)\})");
    std::string function;                // the function being defined, lower case
    std::vector<std::string> parameters; // its parameters
    for (const CmakeCommand& command : cmakeCommands(text, nullptr)) {
        const std::vector<Word>& arguments = command.arguments;
        if (command.name == "endfunction") {
            function.clear();
            continue;
        }
        if (arguments.empty()) {
            continue;
        }
        std::smatch match;
        if (command.name == "function") {
            function = arguments[0].text;
            std::transform(function.begin(), function.end(), function.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
            parameters.clear();
            for (std::size_t k = 1; k < arguments.size(); ++k) {
                parameters.push_back(arguments[k].text);
            }
        } else if (command.name == "add_executable") {
            if (std::regex_match(arguments[0].text, match, kVariable)) {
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
            const bool names = arguments[1].text == "NAMES" && arguments.size() > 2;
            facts.foundPrograms[arguments[0].text] = arguments[names ? 2 : 1].text;
        } else if (command.name == "target_compile_definitions" ||
                   command.name == "add_compile_definitions") {
            for (const Word& argument : arguments) {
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
    const std::set<std::string> functions;
    CommandContext context{collector, false, functions};
    for (CmakeCommand& command : cmakeCommands(text, &collector.annotations())) {
        for (Word& word : command.arguments) {
            word.text = replaceAll(word.text, "${CMAKE_CURRENT_SOURCE_DIR}", sourceDir.string());
            word.text = replaceAll(word.text, "${CMAKE_SOURCE_DIR}", root.string());
            word.text = replaceAll(word.text, "${PROJECT_SOURCE_DIR}", root.string());
            word.dynamic =
                word.text.find("${") != std::string::npos || word.text.find("$<") != std::string::npos;
        }
        const std::vector<Word>& arguments = command.arguments;
        std::vector<std::vector<Word>> lines;
        if (command.name == "add_test" && !arguments.empty()) {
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
                lines.emplace_back(arguments.begin() + 1, arguments.end());
            }
        } else if (command.name == "execute_process") {
            bool inCommand = false;
            for (const Word& argument : arguments) {
                if (argument.text == "COMMAND") {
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
