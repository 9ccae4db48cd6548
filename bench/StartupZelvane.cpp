// Zelvane's own start-up, ending at the main window's first paint.
#include "FirstPaint.h"
#include "shell/Main.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    FirstPaint firstPaint;
    app.installEventFilter(&firstPaint);
    return Run_Program(QStringLiteral(ZELVANE_APP_FOLDER));
}
