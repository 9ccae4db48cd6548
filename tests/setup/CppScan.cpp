#include "setup/CppScan.h"

#include "setup/ShellScan.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <regex>
#include <set>
#include <vector>

namespace {
enum class CppTokenKind { Identifier, String, Punctuation, Other };

struct CppToken {
    CppTokenKind kind;
    std::string text; // a string literal's value
    int line;
};

class CppLexer {
public:
    CppLexer(const std::string& text, std::map<int, std::vector<std::string>>& annotations)
        : text_(text), annotations_(annotations) {}

    std::vector<CppToken> run() {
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
                tokens_.push_back({CppTokenKind::Other, "0", line_});
            } else if (c == '"' || c == '\'') {
                quoted(c);
            } else if (text_.compare(i_, 2, "::") == 0 || text_.compare(i_, 2, "->") == 0) {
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
        std::string line;
        while (i_ < text_.size() && text_[i_] != '\n') {
            if (text_[i_] == '\\' && at(i_ + 1) == '\n') {
                i_ += 2;
                ++line_;
                continue;
            }
            line += text_[i_++];
        }
        static const std::regex kDefine(R"(^#\s*define\s+(\w+)\s+(.*?)\s*$)");
        std::smatch match;
        if (std::regex_match(line, match, kDefine)) {
            defines_[match[1]] = match[2];
        }
    }

    void quoted(char quote) {
        const int line = line_;
        std::string value;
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
        tokens_.push_back({quote == '"' ? CppTokenKind::String : CppTokenKind::Other, value, line});
    }

    void rawString() {
        const int line = line_;
        const std::size_t open = text_.find('(', i_);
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
    std::vector<CppToken> argument;
    int depth = 0;
    int current = 0;
    for (std::size_t k = open + 1; k < tokens.size(); ++k) {
        const CppToken& token = tokens[k];
        const bool punctuation = token.kind == CppTokenKind::Punctuation;
        if (punctuation && (token.text == "(" || token.text == "{" || token.text == "[")) {
            ++depth;
        } else if (punctuation && (token.text == ")" || token.text == "}" || token.text == "]")) {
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
        std::size_t k = 0;
        while (k + 1 < tokens.size() && tokens[k].kind == CppTokenKind::Identifier &&
               isPunctuation(tokens[k + 1], "::")) {
            k += 2;
        }
        const bool wrapped = k + 1 < tokens.size() && tokens[k].kind == CppTokenKind::Identifier &&
                             kWrappers.count(tokens[k].text) && isPunctuation(tokens[k + 1], "(") &&
                             isPunctuation(tokens.back(), ")");
        if (!wrapped) {
            break;
        }
        tokens = std::vector<CppToken>(tokens.begin() + static_cast<std::ptrdiff_t>(k + 2), tokens.end() - 1);
    }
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
        if (const auto local = defines.find(tokens[0].text); local != defines.end()) {
            definition = local->second;
        } else if (const auto built = facts.definitions.find(tokens[0].text);
                   built != facts.definitions.end()) {
            definition = built->second;
        } else {
            return false;
        }
        if (definition.size() >= 2 && definition.front() == '"' && definition.back() == '"') {
            definition = definition.substr(1, definition.size() - 2);
        }
        value = Word{definition,
                     definition.find("$<") != std::string::npos || definition.find("${") != std::string::npos,
                     tokens[0].line};
        return true;
    }
    return false;
}

std::string joined(const std::vector<CppToken>& tokens) {
    std::string text;
    for (const CppToken& token : tokens) {
        text += token.kind == CppTokenKind::String ? "\"" + token.text + "\"" : token.text;
    }
    return text;
}
} // namespace

ScanResult scanCpp(const std::string& text, const std::string& file, const BuildFacts& facts) {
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
        const bool member =
            k > 0 && (isPunctuation(tokens[k - 1], ".") || isPunctuation(tokens[k - 1], "->"));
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
        ++calls;
        const std::vector<CppToken> argument = callArgument(tokens, open, index);
        if (argument.empty()) {
            continue; // start() runs what setProgram() named
        }
        Word value;
        if (!argumentValue(argument, lexer.defines(), facts, value)) {
            collector.add(StartKind::Unreadable, joined(argument), argument[0].line);
            continue;
        }
        value.line = argument[0].line;
        if (shell) {
            collector.add(StartKind::External, "sh", value.line);
            parseShellText(value.text, value.line, collector, {});
            continue;
        }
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
