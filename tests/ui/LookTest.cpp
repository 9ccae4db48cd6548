// What the window looks like: every label readable under a light and a dark desktop palette, and
// the padlock pictures at the screen's pixel ratio. CTest runs this at scale 1, 1.5 and 2.
#include "support/TestProgram.h"
#include "ui/AppIcon.h"
#include "ui/WindowStyle.h"
#include "ui/frmMain.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPalette>
#include <QPlainTextEdit>
#include <QRegion>
#include <QScrollBar>
#include <QStyleFactory>
#include <QStyleOptionSlider>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

namespace {
// A dark desktop palette: light text on dark backgrounds, disabled text mid grey.
QPalette darkPalette() {
    QPalette p;
    const QColor window(0x2D, 0x2D, 0x2D), base(0x1E, 0x1E, 0x1E), text(0xEE, 0xEE, 0xEE);
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        p.setColor(group, QPalette::Window, window);
        p.setColor(group, QPalette::WindowText, text);
        p.setColor(group, QPalette::Base, base);
        p.setColor(group, QPalette::AlternateBase, window);
        p.setColor(group, QPalette::Text, text);
        p.setColor(group, QPalette::Button, window);
        p.setColor(group, QPalette::ButtonText, text);
        p.setColor(group, QPalette::Light, QColor(0x50, 0x50, 0x50));
        p.setColor(group, QPalette::Midlight, QColor(0x40, 0x40, 0x40));
        p.setColor(group, QPalette::Mid, QColor(0x25, 0x25, 0x25));
        p.setColor(group, QPalette::Dark, QColor(0x18, 0x18, 0x18));
        p.setColor(group, QPalette::Shadow, Qt::black);
        p.setColor(group, QPalette::Highlight, QColor(0x35, 0x84, 0xE4));
        p.setColor(group, QPalette::HighlightedText, Qt::white);
    }
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        p.setColor(QPalette::Disabled, role, QColor(0x80, 0x80, 0x80));
    }
    p.setColor(QPalette::Disabled, QPalette::Window, window);
    p.setColor(QPalette::Disabled, QPalette::Base, window);
    p.setColor(QPalette::Disabled, QPalette::Button, window);
    return p;
}

double luminance(QRgb colour) {
    const auto channel = [](int value) {
        const double c = value / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(colour)) + 0.7152 * channel(qGreen(colour)) +
           0.0722 * channel(qBlue(colour));
}

double contrast(QRgb a, QRgb b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The label's text against its background as drawn in the window: the background is the commonest
// colour in the label's area, the text the colour that differs from it most (a glyph's core). Parts
// of the area that the controls beside it cover (a picture, a box) are left out.
double labelContrast(QWidget& window, const QLabel& label) {
    const QImage shot = window.grab().toImage();
    const qreal ratio = shot.devicePixelRatio();
    const auto placeOf = [&](const QWidget& widget) {
        return QRect(widget.mapTo(&window, QPoint(0, 0)), widget.size());
    };
    QRegion area(placeOf(label));
    for (const QWidget* other : label.parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (other != &label && other->isVisible()) {
            area -= placeOf(*other);
        }
    }
    std::map<QRgb, int> counts;
    for (const QRect& part : area) {
        const QRect pixels(part.topLeft() * ratio, part.size() * ratio);
        for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
            for (int x = pixels.left(); x <= pixels.right(); ++x) {
                ++counts[shot.pixel(x, y) | 0xFF000000u];
            }
        }
    }
    const QRgb background = std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) {
                                return a.second < b.second;
                            })->first;
    double best = 1.0;
    for (const auto& entry : counts) {
        best = std::max(best, contrast(entry.first, background));
    }
    return best;
}
} // namespace

// The threads of this process.
int threadCount() {
    return static_cast<int>(QDir("/proc/self/task").entryList(QDir::Dirs | QDir::NoDotAndDotDot).size());
}

class LookTest : public QObject {
    Q_OBJECT
private slots:
    // Drawing the window hands no fill to Qt's thread pool, whose threads would cost the first frame
    // their start, and draws without a warning. First of the tests: once started, the pool's threads
    // stay for half a minute.
    void drawingTheWindowStartsNoThreads() {
        QTest::failOnWarning(QRegularExpression(".*"));
        TestProgram t;
        QVERIFY(t.program.Form_Load());
        QVERIFY(QTest::qWaitForWindowExposed(&t.window()));
        QCoreApplication::processEvents();
        if (t.window().devicePixelRatioF() != 1.0) {
            QSKIP("at a larger scale the style's control frames are filled through the pool as well");
        }
        const int before = threadCount();
        for (const int mode : {kCreatePasswords, kCreatePassphrase}) {
            WindowControls(t.window()).mnuOptPWD[mode]->trigger();
            t.window().grab();
        }
        QCOMPARE(threadCount(), before);
    }

    void everyLabelIsReadable_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("desktop palette") << false;
        QTest::newRow("dark palette") << true;
    }
    void everyLabelIsReadable() {
        QFETCH(bool, dark);
        const QPalette original = QApplication::palette();
        if (dark) {
            QApplication::setPalette(darkPalette());
        }
        {
            TestProgram t;
            const auto [w, c] = t.loadWindow();
            QStringList checked;
            const auto check = [&](QLabel* label) {
                const bool wasEnabled = label->isEnabled();
                for (const bool enabled : {true, false}) {
                    label->setEnabled(enabled);
                    const double ratio = labelContrast(w, *label);
                    QVERIFY2(ratio >= 4.5,
                             qPrintable(QStringLiteral("%1 %2: %3:1")
                                            .arg(label->objectName(), enabled ? "enabled" : "disabled")
                                            .arg(ratio, 0, 'f', 2)));
                }
                label->setEnabled(wasEnabled);
                checked << label->objectName();
            };
            for (const int mode : {kCreatePasswords, kCreatePassphrase}) {
                c.mnuOptPWD[mode]->trigger();
                for (QLabel* label : w.findChildren<QLabel*>()) {
                    // The hidden panel's labels, the pictures and the Working sign, which covers them.
                    if (label->isVisibleTo(&w) && !label->text().trimmed().isEmpty()) {
                        check(label);
                    }
                }
            }
            w.showRunning(true);
            check(w.findChild<QLabel*>("lblWorking"));
            checked.sort();
            checked.removeDuplicates();
            QCOMPARE(checked, QStringList({"Label1(0)", "Label1(1)", "Label1(2)", "Label2(0)", "Label2(1)",
                                           "Label3(1)", "Label4", "lblMyName", "lblNbrCount", "lblStrength",
                                           "lblWorking"}));
        }
        QApplication::setPalette(original);
    }

    // Every size the build renders is in the resources; the window icon carries those a window frame
    // and a task bar use (the installed icon theme has the larger ones).
    void iconComesInEverySizeOfTheArtwork() {
        for (const int pixels : {16, 22, 24, 32, 48, 64, 128, 256}) {
            QPixmap rendered;
            QVERIFY2(rendered.load(QStringLiteral(":/appicon/%1.png").arg(pixels), "PNG"),
                     qPrintable(QString::number(pixels)));
            QCOMPARE(rendered.size(), QSize(pixels, pixels));
        }
        const QList<QSize> sizes = appIcon().availableSizes();
        for (const int pixels : {16, 24, 32, 48, 64}) {
            QVERIFY2(sizes.contains(QSize(pixels, pixels)), qPrintable(QString::number(pixels)));
        }
    }

    // The faces the first frame does not draw (the Working sign's, the result boxes', which start
    // empty) are loaded after it; a run shown before then has them too.
    void laterFacesAreThereForTheFirstRun_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("family");
        QTest::addColumn<qreal>("pointSize");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<bool>("italic");
        QTest::addColumn<bool>("framePassed");
        const struct {
            const char* control;
            const char* family;
            qreal pointSize;
            bool bold;
            bool italic;
        } faces[] = {{"lblWorking", "Liberation Serif", 48, true, true},
                     {"txtPasswords", "Liberation Mono", 9, false, false},
                     {"txtPassphrase", "Liberation Mono", 9, false, false}};
        for (const auto& face : faces) {
            for (const bool framePassed : {true, false}) {
                QTest::addRow("%s, run %s", face.control,
                              framePassed ? "after the first frame" : "before the event loop ran")
                    << QString::fromLatin1(face.control) << QString::fromLatin1(face.family) << face.pointSize
                    << face.bold << face.italic << framePassed;
            }
        }
    }
    void laterFacesAreThereForTheFirstRun() {
        QFETCH(QString, control);
        QFETCH(QString, family);
        QFETCH(qreal, pointSize);
        QFETCH(bool, bold);
        QFETCH(bool, italic);
        QFETCH(bool, framePassed);
        TestProgram t;
        QVERIFY(t.program.Form_Load());
        if (framePassed) {
            QCoreApplication::processEvents();
            QCoreApplication::processEvents();
        } else {
            t.window().showRunning(true);
        }
        const QFont font = t.window().findChild<QWidget*>(control)->font();
        QCOMPARE(font.families().value(0), family);
        QCOMPARE(font.pointSizeF(), pointSize);
        QCOMPARE(font.bold(), bold);
        QCOMPARE(font.italic(), italic);
    }

    // The password box's scroll bar, drawn in bands, looks as a plain one in the same state does:
    // at rest, hovered, with its slider pressed, and disabled, under each style Qt offers.
    void theBandedScrollBarLooksAsAPlainOne_data() {
        QTest::addColumn<QString>("styleName");
        QTest::addColumn<QString>("state");
        for (const QString& style : {QStringLiteral("Fusion"), QStringLiteral("Windows")}) {
            for (const char* state : {"at rest", "hovered", "pressed", "disabled"}) {
                QTest::addRow("%s, %s", qPrintable(style), state) << style << QString::fromLatin1(state);
            }
        }
    }
    void theBandedScrollBarLooksAsAPlainOne() {
        QFETCH(QString, styleName);
        QFETCH(QString, state);
        std::unique_ptr<QStyle> style(QStyleFactory::create(styleName));
        QVERIFY(style);
        TestProgram t;
        QVERIFY(t.program.Form_Load());
        auto* box = t.window().findChild<QPlainTextEdit*>("txtPasswords");
        box->setPlainText(QString("password\n").repeated(200));
        QScrollBar* bar = box->verticalScrollBar();
        bar->setStyle(style.get());
        bar->setValue(bar->maximum() / 3);
        // Beside the bar, in the box, so that it takes the same palette.
        QScrollBar plain(Qt::Vertical, box);
        plain.setStyle(style.get());
        plain.setRange(bar->minimum(), bar->maximum());
        plain.setPageStep(bar->pageStep());
        plain.setValue(bar->value());
        plain.resize(bar->size());
        plain.show();
        QVERIFY(QTest::qWaitForWindowExposed(&t.window()));
        QStyleOptionSlider option;
        option.initFrom(bar);
        option.orientation = Qt::Vertical;
        option.minimum = bar->minimum();
        option.maximum = bar->maximum();
        option.sliderPosition = option.sliderValue = bar->value();
        option.pageStep = bar->pageStep();
        option.singleStep = bar->singleStep();
        const QPoint slider =
            style->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, bar).center();
        plain.resize(bar->size());
        // Left of the bar by an even count, so that at a ratio of 1.5 it lies on the same part of a
        // pixel in the window as the bar does. It lies over the box's text, so at ratios where the
        // bars' edges fall on part of a pixel (1.25) their edge pixels blend with what is beneath.
        const QPoint barPlace = bar->mapTo(&t.window(), QPoint(0, 0));
        plain.move(box->mapFrom(&t.window(), barPlace - QPoint(4 * bar->width(), 0)));
        // Each is drawn in its state with the pointer over it alone, as the window draws it.
        const auto drawnIn = [&](QScrollBar& each) {
            QTest::mouseMove(&t.window(), QPoint(1, 1));
            if (state == "hovered") {
                QTest::mouseMove(&each, slider);
            } else if (state == "pressed") {
                QTest::mousePress(&each, Qt::LeftButton, {}, slider);
            } else if (state == "disabled") {
                each.setEnabled(false);
            }
            QCoreApplication::processEvents();
            const QImage shot = t.window().grab().toImage();
            const qreal ratio = shot.devicePixelRatio();
            const QPointF place = QPointF(each.mapTo(&t.window(), QPoint(0, 0))) * ratio;
            const QImage drawn =
                shot.copy(QRect(QPoint(static_cast<int>(place.x()), static_cast<int>(place.y())),
                                (QSizeF(each.size()) * ratio).toSize()))
                    .convertToFormat(QImage::Format_ARGB32);
            if (state == "pressed") {
                QTest::mouseRelease(&each, Qt::LeftButton, {}, slider);
            }
            each.setEnabled(true);
            return drawn;
        };
        const QImage banded = drawnIn(*bar);
        const QImage expected = drawnIn(plain);
        bar->setStyle(nullptr);
        QCOMPARE(banded.size(), expected.size());
        int differing = 0;
        for (int y = 0; y < banded.height(); ++y) {
            for (int x = 0; x < banded.width(); ++x) {
                differing += banded.pixel(x, y) != expected.pixel(x, y) ? 1 : 0;
            }
        }
        if (differing != 0) {
            banded.save(QStringLiteral("/tmp/r3-banded-%1-%2.png").arg(styleName, state));
            expected.save(QStringLiteral("/tmp/r3-plain-%1-%2.png").arg(styleName, state));
        }
        QCOMPARE(differing, 0);
    }

    // The overflow button's icon, read when drawn, is the desktop style's own, in its size at the
    // screen's ratio.
    void theWindowStyleDrawsTheStylesOwnIcons() {
        const WindowStyle style;
        for (const QStyle::StandardPixmap icon :
             {QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_ToolBarVerticalExtensionButton,
              QStyle::SP_MessageBoxInformation}) {
            const QImage drawn = style.standardIcon(icon).pixmap(QSize(16, 16)).toImage();
            QVERIFY(!drawn.isNull());
            QCOMPARE(drawn, style.baseStyle()->standardIcon(icon).pixmap(QSize(16, 16)).toImage());
            QCOMPARE(style.standardIcon(icon).actualSize(QSize(16, 16)),
                     style.baseStyle()->standardIcon(icon).actualSize(QSize(16, 16)));
        }
    }

    void cornerPicturesUseTheScreensPixels() {
        TestProgram t;
        QVERIFY(t.program.Form_Load());
        const qreal ratio = t.window().devicePixelRatioF();
        for (int i = 0; i < 4; ++i) {
            auto* picture = t.window().findChild<QLabel*>(QStringLiteral("Picture1(%1)").arg(i));
            QVERIFY(picture);
            const QPixmap pixmap = picture->pixmap();
            QCOMPARE(pixmap.devicePixelRatio(), ratio);
            QCOMPARE(pixmap.deviceIndependentSize(), QSizeF(32, 32));
            QCOMPARE(pixmap.size(), QSize(qRound(32 * ratio), qRound(32 * ratio)));
        }
    }

    void theDoubleSizePictureIsDrawnNotEnlarged() {
        // An enlarged 32 px picture repeats every pixel in 2 x 2 blocks; the 64 px rendering does not.
        const QImage image = appIconPixmap(2.0).toImage();
        QCOMPARE(image.size(), QSize(64, 64));
        int blocksBroken = 0;
        for (int y = 0; y < 64; y += 2) {
            for (int x = 0; x < 64; x += 2) {
                const QRgb corner = image.pixel(x, y);
                if (image.pixel(x + 1, y) != corner || image.pixel(x, y + 1) != corner ||
                    image.pixel(x + 1, y + 1) != corner) {
                    ++blocksBroken;
                }
            }
        }
        QVERIFY2(blocksBroken > 100, qPrintable(QString::number(blocksBroken)));
    }
};

QTEST_MAIN(LookTest)
#include "LookTest.moc"
