#pragma once
// A document of the project (the README, a manual page) as a reader sees its words, for the tests that
// check what it says against the code.
#include "support/RowName.h"

#include <fstream>
#include <iterator>
#include <regex>
#include <string>

namespace documents {
struct Document {
    const char* name;
    const char* path;
    bool roff; // else Markdown
};
// A table of documents shows each by its name.
using rows::PrintTo;

// The document with roff's escapes, or Markdown's code quotes, undone, and every run of white space,
// line ends included, one space.
inline std::string readableText(const Document& document) {
    std::ifstream in(document.path);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (document.roff) {
        text = std::regex_replace(text, std::regex(R"(\\-)"), "-");
        text = std::regex_replace(text, std::regex(R"(\\e)"), "\\");
    } else {
        text = std::regex_replace(text, std::regex("`"), "");
    }
    return std::regex_replace(text, std::regex(R"(\s+)"), " ");
}
} // namespace documents
