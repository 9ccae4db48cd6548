#pragma once
// The omit command's texts and how its answer becomes the omit list.
#include <QtGlobal>

#include <string>
#include <string_view>

// The input box's prompt, with the characters the user may name.
std::string omitPrompt();
// The omit list as the input box shows it next time: each character followed by a space.
std::string omitDefault(std::string_view omitted);
// The special characters of the answer, each once, in the order typed; everything else is dropped.
std::string storeOmitted(std::string_view answer);

inline constexpr std::string_view kOmitTitle = QT_TRANSLATE_NOOP("frmMain", "Characters to omit");
