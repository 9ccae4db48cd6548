// The yardstick for start-up: a bare Qt Widgets window of about 30 controls, ending at its first finished
// frame.
#include "FirstPaint.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    FirstPaint firstPaint;
    // The filter sits on the application before any widget exists, so the paint events of all the
    // widgets below pass through it. Being declared before the window, it is also destroyed after
    // it.
    app.installEventFilter(&firstPaint);

    QMainWindow window;
    auto* client = new QWidget(&window);
    client->setFixedSize(470, 376);
    window.setCentralWidget(client);
    for (const char* title : {"&File", "&Options", "&About"}) {
        QMenu* menu = window.menuBar()->addMenu(title);
        for (int i = 0; i < 4; ++i) {
            menu->addAction(QStringLiteral("Item %1").arg(i));
        }
    }
    // Both panels share one geometry and only panel 0 is visible. The second panel's controls cost
    // construction time but no painting, and FirstPaint does not wait for hidden widgets.
    for (int panel = 0; panel < 2; ++panel) {
        auto* frame = new QFrame(client);
        frame->setGeometry(10, 10, 450, 316);
        frame->setFrameStyle(QFrame::Box);
        new QLabel("Title", frame);
        for (int i = 0; i < 3; ++i) {
            auto* label = new QLabel("Label", frame);
            label->move(20 + 140 * i, 90);
            auto* list = new QComboBox(frame);
            list->addItems({"one", "two", "three"});
            list->move(20 + 140 * i, 110);
        }
        new QLineEdit(frame);
        new QPlainTextEdit(frame);
        for (int i = 0; i < 2; ++i) {
            new QLabel(frame);
        }
        frame->setVisible(panel == 0);
    }
    for (int i = 0; i < 2; ++i) {
        (new QPushButton("Button", client))->move(280 + 90 * i, 335);
    }
    new QLabel("Attribution", client);
    window.show();
    // repaint() asks for painting at once instead of queueing it. The zero timer FirstPaint starts
    // at that paint still needs exec() to dispatch it, and its quit() ends exec().
    window.repaint();
    return QApplication::exec();
}
