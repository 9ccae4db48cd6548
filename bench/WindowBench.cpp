// The largest batch end to end in the real window: from the Start click until the batch is painted
// in its box, with the longest time the event loop went unserved during the run; and an option change
// until the strength line shows its new figure. Run it offscreen and under an X server (xvfb-run) to
// compare the two.
#include "engine/random/SodiumRandom.h"
#include "engine/random/SystemClock.h"
#include "shell/Program.h"
#include "support/WindowControls.h"
#include "ui/QtDialogLayer.h"

#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {
using Ms = std::chrono::duration<double, std::milli>;

void chooseLargestBatch(Program& program) {
    const WindowControls c(program.window());
    c.mnuOptPWD[kCreatePasswords]->trigger();
    c.mnuOptCharLength[17]->trigger(); // 20 Chars
    c.mnuOptCase[static_cast<std::size_t>(CaseStyle::Mixed)]->trigger();
    c.cboSpecial[kPasswordSpecialList]->setCurrentIndex(
        3); // "4-Numeric and Special", which fills the letter counts
    c.cboNbrCount->setCurrentIndex(c.cboNbrCount->count() - 1);
    c.txtQuantity->setText("1000");
}

// The most words of the longest lengths, in mixed case, with the special group.
void chooseLargestPhrase(Program& program) {
    const WindowControls c(program.window());
    c.mnuOptPWD[kCreatePassphrase]->trigger();
    c.mnuOptCase[static_cast<std::size_t>(CaseStyle::Mixed)]->trigger();
    c.cboLength->setCurrentIndex(c.cboLength->count() - 1); // 3 to 8
    c.cboNbrOfWords->setCurrentIndex(c.cboNbrOfWords->count() - 1);
    c.cboSpecial[kPhraseSpecialList]->setCurrentIndex(3);
}

struct RunTimes {
    std::vector<double> totals;
    std::vector<double> gaps;
};

// Start clicks, each timed until its result is painted in its box, with the longest time the event
// loop went unserved during the run.
RunTimes timeRuns(Program& program, QPlainTextEdit& box, int runs, qsizetype shortestResult) {
    const WindowControls c(program.window());
    QApplication::processEvents();
    RunTimes times;
    for (int run = 0; run < runs; ++run) {
        const auto start = std::chrono::steady_clock::now();
        c.cmdChoice[0]->click(); // returns after the run and one event-loop pass that paints the box
        box.repaint();
        times.totals.push_back(Ms(std::chrono::steady_clock::now() - start).count());
        times.gaps.push_back(Ms(program.yielder().longestGap()).count());
        if (box.toPlainText().size() < shortestResult) {
            std::fprintf(stderr, "the result was not shown\n");
            std::exit(1);
        }
    }
    return times;
}

// Every words-per-phrase entry of the longest phrases, in mixed case: the costliest strength figures.
std::vector<double> optionChanges(frmMain& w) {
    const WindowControls c(w);
    c.mnuOptPWD[kCreatePassphrase]->trigger();
    c.mnuOptCharLength[0]->trigger();
    c.mnuOptCase[static_cast<std::size_t>(CaseStyle::Mixed)]->trigger();
    c.cboLength->setCurrentIndex(c.cboLength->count() - 1); // 3 to 8
    c.cboSpecial[kPhraseSpecialList]->setCurrentIndex(3);
    QApplication::processEvents();
    std::vector<double> times;
    for (int change = 0; change < 280; ++change) {
        const auto start = std::chrono::steady_clock::now();
        c.cboNbrOfWords->setCurrentIndex(change % c.cboNbrOfWords->count());
        c.lblStrength->repaint();
        times.push_back(Ms(std::chrono::steady_clock::now() - start).count());
    }
    return times;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double worst(const std::vector<double>& values) {
    return *std::max_element(values.begin(), values.end());
}

void printRuns(const RunTimes& times) {
    std::printf("  Start click to result painted: median %.2f ms, worst %.2f ms\n", median(times.totals),
                worst(times.totals));
    std::printf("  longest gap between event-loop passes: median %.2f ms, worst %.2f ms\n",
                median(times.gaps), worst(times.gaps));
}
} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    SodiumRandom random;
    SystemClock clock;
    QtDialogLayer dialogs;
    Program program(Seams{random, clock, dialogs},
                    ProgramSetup{.programFolder = std::filesystem::path(ZELVANE_APP_FOLDER)});
    if (!program.Form_Load()) {
        return 1;
    }
    frmMain& w = program.window();
    const WindowControls c(w);

    constexpr int kRuns = 50;
    chooseLargestBatch(program);
    const RunTimes batch = timeRuns(program, *c.txtPasswords, kRuns, 20000);
    std::printf("window bench, platform %s, %d runs of 1000 x 20 letters, 19 converted, "
                "numeric and special, mixed case\n",
                qPrintable(QGuiApplication::platformName()), kRuns);
    printRuns(batch);
    chooseLargestPhrase(program);
    const RunTimes phrase = timeRuns(program, *c.txtPassphrase, kRuns, 14 * 3);
    std::printf("  %d runs of a passphrase of 14 words of 3 to 8 letters, mixed case, group\n", kRuns);
    printRuns(phrase);
    const std::vector<double> changes = optionChanges(w);
    std::printf(
        "  option change to strength line painted (3 to 8 letters, mixed case, group): median %.3f ms, "
        "worst %.3f ms\n",
        median(changes), *std::max_element(changes.begin(), changes.end()));
    return 0;
}
