#include "setup/ShellScan.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <regex>
#include <vector>

namespace {
enum class ShellTokenKind { Word, Operator, Newline, SubstitutionOpen, SubstitutionClose };

struct ShellToken {
    ShellTokenKind kind = ShellTokenKind::Word;
    Word word; // the text of an operator, too
};

// Splits a script into words and operators. A command substitution's tokens come, between an open
// and a close token, before the word that holds it; here-document bodies are left out.
class ShellLexer {
public:
    ShellLexer(const std::string& text, int firstLine, std::map<int, std::vector<std::string>>& annotations)
        : text_(text), line_(firstLine), annotations_(annotations) {}

    std::vector<ShellToken> run() {
        lexList(0);
        return std::move(tokens_);
    }

private:
    char at(std::size_t k) const { return k < text_.size() ? text_[k] : '\0'; }

    void emit(ShellTokenKind kind, std::string text = {}, bool dynamic = false, int line = 0) {
        tokens_.push_back({kind, {std::move(text), dynamic, line == 0 ? line_ : line}});
    }

    // Tokens up to the closer (')' of a substitution, '`', or the end for 0).
    void lexList(char closer) {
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
                skipHereDocuments();
            } else if (c == '#') {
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
                emit(ShellTokenKind::SubstitutionOpen);
                lexList(')');
                emit(ShellTokenKind::SubstitutionClose);
                return;
            }
            emit(ShellTokenKind::Operator, symbol);
            if (symbol == "<<" || symbol == "<<-") {
                while (isSpace(at(i_))) {
                    ++i_;
                }
                const std::size_t before = tokens_.size();
                lexWord(closer);
                if (tokens_.size() > before) {
                    hereDocuments_.push_back({tokens_.back().word.text, symbol == "<<-"});
                }
            }
            return;
        }
    }

    void skipHereDocuments() {
        for (const auto& [delimiter, stripTabs] : hereDocuments_) {
            while (i_ < text_.size()) {
                const std::size_t end = std::min(text_.find('\n', i_), text_.size());
                std::string line = text_.substr(i_, end - i_);
                i_ = std::min(end + 1, text_.size());
                ++line_;
                if (stripTabs) {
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
        Word word{{}, false, line_};
        bool quoted = false;
        const std::size_t start = i_;
        while (i_ < text_.size()) {
            const char c = text_[i_];
            if (isSpace(c) || c == '\n' || (closer == '`' && c == '`')) {
                break;
            }
            if (c == '\\') {
                if (at(i_ + 1) == '\n') {
                    ++line_;
                } else if (i_ + 1 < text_.size()) {
                    word.text += text_[i_ + 1];
                }
                i_ += 2;
                quoted = true;
            } else if (c == '\'') {
                const std::size_t end = std::min(text_.find('\'', i_ + 1), text_.size());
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
                    return;
                }
                break;
            } else {
                word.text += c;
                ++i_;
            }
        }
        if (i_ > start) {
            tokens_.push_back({ShellTokenKind::Word, word});
        }
    }

    void lexDoubleQuoted(Word& word) {
        while (i_ < text_.size() && text_[i_] != '"') {
            const char c = text_[i_];
            if (c == '\\' && i_ + 1 < text_.size()) {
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
        int depth = 0;
        do {
            depth += text_[i_] == open ? 1 : text_[i_] == close ? -1 : 0;
            line_ += text_[i_] == '\n' ? 1 : 0;
            word.text += text_[i_++];
        } while (i_ < text_.size() && depth > 0);
    }

    void lexDollar(Word& word) {
        const char next = at(i_ + 1);
        if (next == '(' && at(i_ + 2) == '(') {
            word.text += '$';
            ++i_;
            copyBalanced(word, '(', ')');
            word.dynamic = true;
        } else if (next == '(') {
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
            i_ += 2;
            lexDoubleQuoted(word);
        } else if (isNameChar(next)) {
            word.text += '$';
            ++i_;
            while (i_ < text_.size() && isNameChar(text_[i_])) {
                word.text += text_[i_++];
            }
            word.dynamic = true;
        } else if (next != '\0' && std::string("@*#?$!-").find(next) != std::string::npos) {
            word.text += text_.substr(i_, 2);
            i_ += 2;
            word.dynamic = true;
        } else {
            word.text += '$';
            ++i_;
        }
    }

    const std::string& text_;
    std::size_t i_ = 0;
    int line_;
    std::map<int, std::vector<std::string>>& annotations_;
    std::vector<ShellToken> tokens_;
    std::vector<std::pair<std::string, bool>> hereDocuments_;
};

// Groups the tokens into simple commands, leaving out keywords, redirections and their targets, loop
// headers, test expressions and function definitions (whose names it collects).
class ShellParser {
public:
    explicit ShellParser(const std::vector<ShellToken>& tokens) : tokens_(tokens) {}

    void run() {
        for (std::size_t k = 0; k < tokens_.size(); ++k) {
            const ShellToken& token = tokens_[k];
            const std::string& text = token.word.text;
            switch (token.kind) {
            case ShellTokenKind::SubstitutionOpen:
                stack_.push_back(state_);
                state_ = State{};
                break;
            case ShellTokenKind::SubstitutionClose:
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
                if (!inTest()) {
                    flush();
                }
                break;
            case ShellTokenKind::Operator:
                if (inTest()) {
                    state_.words.push_back(token.word);
                } else if (text == "(") {
                    openParenthesis(k);
                } else if (text == ")") {
                    closeParenthesis();
                } else if (text == ";;" || text == ";&" || text == ";;&") {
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
        flush();
    }

    const std::vector<std::vector<Word>>& commands() const { return commands_; }
    const std::set<std::string>& functions() const { return functions_; }

private:
    struct State {
        std::vector<Word> words;
        bool skipNext = false;
        bool casePattern = false;
        bool functionParenthesis = false;
        int arithmetic = 0;
    };

    bool inTest() const {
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
        if (state_.casePattern && state_.words.empty() && !word.dynamic && word.text == "esac") {
            state_.casePattern = false;
            return;
        }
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
        const bool definition =
            (words.size() == 1 && !words[0].dynamic) || (words.size() == 2 && words[0].text == "function");
        if (definition) {
            functions_.insert(words.back().text);
            state_.words.clear();
            state_.functionParenthesis = true;
            return;
        }
        flush();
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
        if (state_.functionParenthesis) {
            state_.functionParenthesis = false;
            return;
        }
        if (state_.casePattern) {
            state_.words.clear();
            state_.casePattern = false;
            return;
        }
        flush();
    }

    void flush() {
        static const std::set<std::string> kLeading = {"if",    "then",  "elif", "else",  "do",
                                                       "while", "until", "!",    "{",     "}",
                                                       "fi",    "done",  "esac", "coproc"};
        std::vector<Word> words = std::move(state_.words);
        state_.words.clear();
        state_.skipNext = false;
        std::size_t first = 0;
        while (first < words.size() && !words[first].dynamic && kLeading.count(words[first].text)) {
            ++first;
        }
        words.erase(words.begin(), words.begin() + static_cast<std::ptrdiff_t>(first));
        if (words.empty() || state_.casePattern) {
            return;
        }
        const std::string& head = words[0].text;
        if (head == "for" || head == "select" || head == "[[" || head == "case") {
            return;
        }
        if (head == "function") {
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
} // namespace

void parseShellText(const std::string& text, int firstLine, Collector& collector,
                    const std::set<std::string>& outerFunctions) {
    const std::vector<ShellToken> tokens = ShellLexer(text, firstLine, collector.annotations()).run();
    ShellParser parser(tokens);
    parser.run();
    std::set<std::string> functions = outerFunctions;
    functions.insert(parser.functions().begin(), parser.functions().end());
    CommandContext context{collector, true, functions};
    for (const std::vector<Word>& command : parser.commands()) {
        readCommand(command, 0, context);
    }
}

ScanResult scanShell(const std::string& text, const std::string& file, const BuildFacts& facts) {
    Collector collector(file, facts);
    parseShellText(text, 1, collector, {});
    return collector.finish();
}
