// The naming rule: names made of capitalised words joined by underscores are the program's historic
// names and are kept, each listed in kept-names.txt; everything else uses the project's own style.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {
namespace fs = std::filesystem;

const fs::path kSourceRoot = ZELVANE_SOURCE_DIR;
const char* const kFolders[] = {"engine", "ui", "output", "shell", "cli", "tests", "bench", "data"};

bool isIdentifierChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// The code of a source file with comments, string literals and character literals blanked out.
std::string codeOnly(const std::string& text) {
    std::string code = text;
    std::size_t i = 0;
    const auto blank = [&](std::size_t from, std::size_t to) {
        for (std::size_t k = from; k < to && k < code.size(); ++k) {
            if (code[k] != '\n') {
                code[k] = ' ';
            }
        }
    };
    while (i < text.size()) {
        if (text.compare(i, 2, "//") == 0) {
            const std::size_t end = text.find('\n', i);
            blank(i, end);
            i = end == std::string::npos ? text.size() : end;
        } else if (text.compare(i, 2, "/*") == 0) {
            const std::size_t end = text.find("*/", i + 2);
            const std::size_t stop = end == std::string::npos ? text.size() : end + 2;
            blank(i, stop);
            i = stop;
        } else if (text.compare(i, 2, "R\"") == 0 && (i == 0 || !isIdentifierChar(text[i - 1]))) {
            const std::size_t open = text.find('(', i);
            std::string close = ")";
            close += text.substr(i + 2, open - i - 2);
            close += '"';
            const std::size_t end = text.find(close, open);
            const std::size_t stop = end == std::string::npos ? text.size() : end + close.size();
            blank(i, stop);
            i = stop;
        } else if (text[i] == '"' ||
                   (text[i] == '\'' && (i == 0 || !std::isalnum(static_cast<unsigned char>(text[i - 1]))))) {
            const char quote = text[i];
            std::size_t k = i + 1;
            while (k < text.size() && text[k] != quote && text[k] != '\n') {
                k += text[k] == '\\' ? 2 : 1;
            }
            blank(i, k + 1);
            i = k + 1;
        } else {
            ++i;
        }
    }
    return code;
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

// Each underscore name in the sources, with one place it stands. Qt's own (`Qt::Key_Tab`) are not ours.
std::map<std::string, std::string> underscoreNames() {
    std::map<std::string, std::string> found;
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
            const std::string code = codeOnly(text.str());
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
                const bool qtName = i >= 4 && code.compare(i - 4, 4, "Qt::") == 0;
                if (!qtName && isUnderscoreName(name)) {
                    found.emplace(name, fs::relative(entry.path(), kSourceRoot).string());
                }
                i = end;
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
} // namespace

TEST(Naming, UnderscoreNamesAreExactlyTheKeptOnes) {
    const std::map<std::string, std::string> found = underscoreNames();
    const std::set<std::string> kept = keptNames();
    EXPECT_FALSE(kept.empty()) << "tests/naming/kept-names.txt is missing";
    for (const auto& [name, place] : found) {
        EXPECT_TRUE(kept.count(name))
            << name << " (in " << place << ") is not a kept name: new names are camelCase functions";
    }
    for (const std::string& name : kept) {
        EXPECT_TRUE(found.count(name)) << name << " is kept but no longer used: take it off the list";
    }
}
