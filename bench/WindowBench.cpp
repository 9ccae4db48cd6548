// The largest batch end to end in the real window: from the Start click until the batch is painted
// in its box, with the longest time the event loop went unserved during the run. Run it offscreen
// and under an X server (xvfb-run) to compare the two.
#include "engine/SodiumRandom.h"
#include "shell/Zelvane.h"
#include "ui/QtDialogLayer.h"

#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {
using Ms = std::chrono::duration<double, std::milli>;

void Choose_Largest_Batch(Zelvane& program) {
    frmMain& w = program.Window();
    w.intCharLength = 20;
    program.Engine().intCaseType = kMixedCase;
    w.cboSpecial[1]->setCurrentIndex(3); // "4-Numeric and Special", which fills the letter counts
    w.cboNbrCount->setCurrentIndex(w.cboNbrCount->count() - 1);
    w.txtQuantity->setText("1000");
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}
} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    SodiumRandom random;
    SystemClock clock;
    QtDialogLayer dialogs;
    Zelvane program(Seams{random, clock, dialogs, QStringLiteral(ZELVANE_APP_FOLDER)});
    if (!program.Form_Load()) {
        return 1;
    }
    Choose_Largest_Batch(program);
    frmMain& w = program.Window();
    QApplication::processEvents();

    constexpr int kRuns = 50;
    std::vector<double> totals;
    std::vector<double> gaps;
    for (int run = 0; run < kRuns; ++run) {
        const auto start = std::chrono::steady_clock::now();
        w.cmdChoice[0]->click(); // returns after the run and one event-loop pass that paints the box
        w.txtPasswords->repaint();
        totals.push_back(Ms(std::chrono::steady_clock::now() - start).count());
        gaps.push_back(Ms(program.Yielder().Longest_Gap()).count());
        if (w.txtPasswords->toPlainText().size() < 20000) {
            std::fprintf(stderr, "the batch was not shown\n");
            return 1;
        }
    }
    std::printf("window bench, platform %s, %d runs of 1000 x 20 letters, 19 converted, "
                "numeric and special, mixed case\n",
                qPrintable(QGuiApplication::platformName()), kRuns);
    std::printf("  Start click to batch painted: median %.2f ms, worst %.2f ms\n", Median(totals),
                *std::max_element(totals.begin(), totals.end()));
    std::printf("  longest gap between event-loop passes: median %.2f ms, worst %.2f ms\n", Median(gaps),
                *std::max_element(gaps.begin(), gaps.end()));
    return 0;
}
