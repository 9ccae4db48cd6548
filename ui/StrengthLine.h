#pragma once
// The strength line: the figure of one result made with the settings it is shown, with its rating,
// and a tooltip that explains it.
#include "engine/Settings.h"
#include "engine/words/WordTableSizes.h"

#include <QLabel>

#include <functional>
#include <optional>

class StrengthLine final : public QLabel {
public:
    explicit StrengthLine(QWidget* parent);

    // How the line gets the word counts of the open database: asked once, when a passphrase figure
    // first needs them (counting reads every table, which password runs never do). Without it,
    // passphrases show no strength. Takes effect from the next figure shown.
    void setWordTableCounter(std::function<WordTableSizes()> counter);
    // Shows the figure of `settings`.
    void showStrengthOf(const Settings& settings);

private:
    std::function<WordTableSizes()> wordTableCounter_;
    std::optional<WordTableSizes> wordTables_;
};
