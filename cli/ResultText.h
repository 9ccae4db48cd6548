#pragma once
// What the command line writes, from what the generator made.
#include "engine/Settings.h"

#include <string>
#include <string_view>
#include <vector>

// `results` holds one password batch in the window's column layout, or one passphrase per run.
// Without columns: one password or passphrase a line, each ending in LF. With columns: the batch as
// the window lays it out, or each passphrase ending in CR LF as the batch's lines do. The text is
// reserved at its full size first, so it is made in one buffer and leaves no copy behind. Without
// columns, a passphrase's words (its runs of non-space characters, the group among them) are joined
// with `separator`.
std::string resultText(Product product, const std::vector<std::string>& results, bool columns,
                       std::string_view separator = " ");

// What appendResultText adds for one result at most.
std::size_t resultTextSize(Product product, std::string_view result, bool columns,
                           std::string_view separator = " ");
// One result (a password batch or a passphrase) as resultText writes it, appended to `text`.
void appendResultText(std::string& text, Product product, std::string_view result, bool columns,
                      std::string_view separator = " ");

// The passwords of a column layout, in order, one a line with LF.
std::string onePasswordPerLine(std::string_view layout);

// The passwords of a column layout, in order, as views into it.
std::vector<std::string_view> passwordsOf(std::string_view layout);

// The passphrase with its words joined with `separator`: its size, and the text appended to `text`.
std::size_t joinedPhraseSize(std::string_view phrase, std::string_view separator);
void appendJoinedPhrase(std::string& text, std::string_view phrase, std::string_view separator);
