// Zelvane's own start-up, ending at the main window's first finished frame.
#include "FirstPaint.h"
#include "shell/Startup.h"
#include "shell/basPrevInst.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    FirstPaint firstPaint;
    app.installEventFilter(&firstPaint);
    // As the program starts: the single-instance check first (the children run one at a time).
    const auto instance = Check_Previous_Instance();
    if (!instance) {
        return 1;
    }
    return runProgram(std::filesystem::path(ZELVANE_APP_FOLDER), instance.get());
}
