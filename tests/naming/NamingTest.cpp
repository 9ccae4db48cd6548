// The naming rule: the program's historic names are kept, each listed in kept-names.txt - its
// routines and handlers (capitalised words joined by underscores) and its state fields (a type prefix,
// `strOutput`, `aintOmit`); everything else uses the project's own style, where a free function is
// camelCase.
#include "tools/BlankedSource.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {
namespace fs = std::filesystem;

const fs::path kSourceRoot = ZELVANE_SOURCE_DIR;
const char* const kFolders[] = {"engine", "ui", "output", "shell", "cli", "tests", "bench", "tools"};

bool isIdentifierChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// Words joined by single underscores, each after the first a capitalised word: `Shuffle_Numbers`,
// `cmdChoice_Click`; not `SQLITE_OK`, `test_data` or `crypto_stream_KEYBYTES`.
bool isUnderscoreName(const std::string& name) {
    std::vector<std::string> words;
    std::stringstream parts(name);
    for (std::string word; std::getline(parts, word, '_');) {
        words.push_back(word);
    }
    if (words.size() < 2 || words[0].empty()) {
        return false;
    }
    for (std::size_t i = 1; i < words.size(); ++i) {
        const std::string& word = words[i];
        const bool capitalised = word.size() >= 2 && std::isupper(static_cast<unsigned char>(word[0])) &&
                                 std::any_of(word.begin(), word.end(), [](char c) {
                                     return std::islower(static_cast<unsigned char>(c));
                                 });
        if (!capitalised) {
            return false;
        }
    }
    return true;
}

struct Source {
    std::string path; // relative to the source root
    std::string code; // comments and literals blanked
};

// Every C++ source of the project.
const std::vector<Source>& sources() {
    static const std::vector<Source> all = [] {
        std::vector<Source> found;
        for (const char* folder : kFolders) {
            if (!fs::exists(kSourceRoot / folder)) {
                continue;
            }
            for (const auto& entry : fs::recursive_directory_iterator(kSourceRoot / folder)) {
                const std::string extension = entry.path().extension().string();
                if (!entry.is_regular_file() ||
                    (extension != ".cpp" && extension != ".h" && extension != ".in")) {
                    continue;
                }
                std::ifstream in(entry.path());
                std::stringstream text;
                text << in.rdbuf();
                found.push_back(Source{fs::relative(entry.path(), kSourceRoot).string(),
                                       withoutComments(text.str(), Literals::Blank)});
            }
        }
        return found;
    }();
    return all;
}

// Whether the name at `at` is qualified by Qt's namespace or one of its classes: `Qt::Key_Tab`,
// `QStyle::SP_TitleBarMenuButton`.
bool isQtQualified(const std::string& code, std::size_t at) {
    if (at < 2 || code.compare(at - 2, 2, "::") != 0) {
        return false;
    }
    std::size_t start = at - 2;
    while (start > 0 && isIdentifierChar(code[start - 1])) {
        --start;
    }
    const std::string scope = code.substr(start, at - 2 - start);
    return scope == "Qt" ||
           (scope.size() > 1 && scope[0] == 'Q' && std::isupper(static_cast<unsigned char>(scope[1])));
}

// Each identifier of the sources that `matches`, with one place it stands. Qt's own (`Qt::Key_Tab`,
// `QStyle::SP_TitleBarMenuButton`) are not ours.
template <typename Match> std::map<std::string, std::string> namesWhere(Match matches) {
    std::map<std::string, std::string> found;
    for (const Source& source : sources()) {
        const std::string& code = source.code;
        for (std::size_t i = 0; i < code.size();) {
            if (!isIdentifierChar(code[i]) || std::isdigit(static_cast<unsigned char>(code[i]))) {
                ++i;
                continue;
            }
            std::size_t end = i;
            while (end < code.size() && isIdentifierChar(code[end])) {
                ++end;
            }
            const std::string name = code.substr(i, end - i);
            const bool qtName = isQtQualified(code, i);
            if (!qtName && matches(name)) {
                found.emplace(name, source.path);
            }
            i = end;
        }
    }
    return found;
}

std::map<std::string, std::string> underscoreNames() {
    return namesWhere(isUnderscoreName);
}

// A state field's type prefix and then a capital: `strOutput`, `blnStop`, `intCaseType`,
// `lngNbrOfWords`, and `a` before one of them for an array, `aintOmit`.
bool isPrefixedName(const std::string& name) {
    std::size_t at = name.compare(0, 1, "a") == 0 ? 1 : 0;
    for (const char* prefix : {"str", "bln", "int", "lng"}) {
        const std::size_t length = std::char_traits<char>::length(prefix);
        if (name.compare(at, length, prefix) == 0 && name.size() > at + length &&
            std::isupper(static_cast<unsigned char>(name[at + length]))) {
            return true;
        }
    }
    return false;
}

std::map<std::string, std::string> prefixedNames() {
    return namesWhere(isPrefixedName);
}

bool isPascalCase(const std::string& name) {
    return name.size() >= 2 && std::isupper(static_cast<unsigned char>(name[0])) &&
           name.find('_') == std::string::npos && std::any_of(name.begin(), name.end(), [](char c) {
               return std::islower(static_cast<unsigned char>(c));
           });
}

struct Token {
    std::string text;
    int line;
};

// The tokens of code outside preprocessor lines: words, `::` and `->`, and single characters.
std::vector<Token> tokensOf(const std::string& code) {
    std::vector<Token> tokens;
    int line = 1;
    bool lineStart = true;
    for (std::size_t i = 0; i < code.size();) {
        const char c = code[i];
        if (c == '\n') {
            ++line;
            lineStart = true;
            ++i;
        } else if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
        } else if (c == '#' && lineStart) {
            // A directive, with its continuation lines.
            while (i < code.size() && (code[i] != '\n' || code[i - 1] == '\\')) {
                line += code[i] == '\n' ? 1 : 0;
                ++i;
            }
        } else if (isIdentifierChar(c)) {
            std::size_t end = i;
            while (end < code.size() && isIdentifierChar(code[end])) {
                ++end;
            }
            tokens.push_back(Token{code.substr(i, end - i), line});
            lineStart = false;
            i = end;
        } else {
            const bool pair = code.compare(i, 2, "::") == 0 || code.compare(i, 2, "->") == 0;
            tokens.push_back(Token{code.substr(i, pair ? 2 : 1), line});
            lineStart = false;
            i += pair ? 2 : 1;
        }
    }
    return tokens;
}

// A word before a name and its `(` that makes it no declaration: an expression or a conversion.
bool endsAType(const std::string& word) {
    static const std::set<std::string> kNotTypes = {"return", "new",    "delete",   "throw", "case",
                                                    "goto",   "sizeof", "decltype", "else",  "operator"};
    if (word == "*" || word == "&" || word == ">") {
        return true;
    }
    return isIdentifierChar(word[0]) && !std::isdigit(static_cast<unsigned char>(word[0])) &&
           !kNotTypes.count(word);
}

// The PascalCase functions declared or defined at namespace scope, with one place each: `int Foo(`.
// Members, constructors (`Foo::Foo(`), deduction guides and macros are not free functions.
std::map<std::string, std::string> pascalCaseFreeFunctions() {
    std::map<std::string, std::string> found;
    for (const Source& source : sources()) {
        const std::vector<Token> tokens = tokensOf(source.code);
        std::vector<bool> namespaceScopes; // one for each open brace: whether it opens a namespace
        std::size_t statement = 0;         // where the current declaration starts
        int parens = 0;
        for (std::size_t i = 0; i < tokens.size(); ++i) {
            const std::string& token = tokens[i].text;
            const bool atNamespaceScope = std::all_of(namespaceScopes.begin(), namespaceScopes.end(),
                                                      [](bool isNamespace) { return isNamespace; });
            if (token == "{") {
                const bool opensNamespace =
                    atNamespaceScope && parens == 0 && statement < i &&
                    (tokens[statement].text == "namespace" || tokens[statement].text == "extern" ||
                     (tokens[statement].text == "inline" && statement + 1 < i &&
                      tokens[statement + 1].text == "namespace"));
                namespaceScopes.push_back(opensNamespace);
                statement = i + 1;
                parens = 0;
            } else if (token == "}") {
                if (!namespaceScopes.empty()) {
                    namespaceScopes.pop_back();
                }
                statement = i + 1;
            } else if (!atNamespaceScope) {
                continue;
            } else if (token == ";") {
                statement = i + 1;
            } else if (token == ")") {
                --parens;
            } else if (token == "(") {
                const bool declares = parens == 0 && i >= statement + 2 && isPascalCase(tokens[i - 1].text) &&
                                      endsAType(tokens[i - 2].text);
                // `template <typename T> Name(T) -> Name<T>;` guides a deduction.
                const bool guide = declares && tokens[i - 2].text == ">" &&
                                   tokens[statement].text == "template" &&
                                   std::count_if(tokens.begin() + statement, tokens.begin() + i - 1,
                                                 [](const Token& t) { return t.text == "("; }) == 0 &&
                                   std::count_if(tokens.begin() + statement, tokens.begin() + i - 1,
                                                 [](const Token& t) { return t.text == "<"; }) == 1;
                if (declares && !guide) {
                    found.emplace(tokens[i - 1].text, source.path + ":" + std::to_string(tokens[i - 1].line));
                }
                ++parens;
            }
        }
    }
    return found;
}

std::set<std::string> keptNames() {
    std::set<std::string> kept;
    std::ifstream in(kSourceRoot / "tests/naming/kept-names.txt");
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line[0] != '#') {
            kept.insert(line);
        }
    }
    return kept;
}

// The names of the build's CTest entries, as `ctest -N` lists them.
std::vector<std::string> ctestEntries(int& status) {
    const std::string command = "'" ZELVANE_CTEST "' --test-dir '" ZELVANE_BINARY_DIR "' -N";
    // starts: sh ctest
    FILE* pipe = popen(command.c_str(), "r");
    std::string out;
    if (pipe == nullptr) {
        status = -1;
        return {};
    }
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
        out.append(buffer, n);
    }
    status = pclose(pipe);
    static const std::regex kEntry(R"(^\s*Test\s+#\d+: (.*)$)");
    std::vector<std::string> entries;
    std::istringstream lines(out);
    std::smatch match;
    for (std::string line; std::getline(lines, line);) {
        if (std::regex_match(line, match, kEntry)) {
            entries.push_back(match[1]);
        }
    }
    return entries;
}

// Free functions that keep a PascalCase name: GoogleTest looks a row's printer up as PrintTo,
// libFuzzer calls a target's LLVMFuzzerTestOneInput, and a test that counts fontconfig's calls
// stands in for them under their own names.
const std::set<std::string> kLibraryNames = {"PrintTo", "LLVMFuzzerTestOneInput", "FcFontMatch",
                                             "FcFontSort"};
} // namespace

TEST(Naming, UnderscoreNamesAreExactlyTheKeptOnes) {
    const std::map<std::string, std::string> found = underscoreNames();
    const std::set<std::string> kept = keptNames();
    EXPECT_FALSE(kept.empty()) << "tests/naming/kept-names.txt is missing";
    for (const auto& [name, place] : found) {
        EXPECT_TRUE(kept.count(name))
            << name << " (in " << place << ") is not a kept name: new names are camelCase functions";
    }
}

TEST(Naming, PrefixedNamesAreExactlyTheKeptStateFields) {
    const std::set<std::string> kept = keptNames();
    for (const auto& [name, place] : prefixedNames()) {
        EXPECT_TRUE(kept.count(name)) << name << " (in " << place
                                      << ") carries a historic type prefix but is not a kept field: new "
                                         "fields and variables are camelCase without one";
    }
}

TEST(Naming, EveryKeptNameIsStillUsed) {
    const std::map<std::string, std::string> underscores = underscoreNames();
    const std::map<std::string, std::string> prefixed = prefixedNames();
    for (const std::string& name : keptNames()) {
        EXPECT_TRUE(underscores.count(name) || prefixed.count(name))
            << name << " is kept but no longer used: take it off the list";
    }
}

TEST(Naming, FreeFunctionsAreCamelCase) {
    const std::set<std::string> kept = keptNames();
    for (const auto& [name, place] : pascalCaseFreeFunctions()) {
        EXPECT_TRUE(kept.count(name) || kLibraryNames.count(name))
            << name << " (at " << place << ") is a PascalCase free function: functions are camelCase";
    }
}

// CTest names a table row's case by what GoogleTest prints of the row, and without a printer that is
// its bytes ("4-byte object <00-00 00-00>", pointers among them), which say nothing and change from
// one build to the next. A row prints its name (support/RowName.h).
TEST(Naming, EveryTableRowIsListedByItsName) {
    int status = 0;
    const std::vector<std::string> entries = ctestEntries(status);
    ASSERT_EQ(status, 0) << "ctest -N failed";
    ASSERT_FALSE(entries.empty()) << "ctest -N listed no tests";
    for (const std::string& entry : entries) {
        EXPECT_TRUE(entry.find("-byte object") == std::string::npos)
            << entry << ": its row prints as bytes; give the row type a name and `using rows::PrintTo;`";
    }
}
