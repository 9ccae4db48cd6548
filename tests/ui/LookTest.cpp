// What the window looks like on the screen it opens on: the padlock pictures at the screen's pixel
// ratio. CTest runs this at scale 1 and at scale 2.
#include "support/TestProgram.h"
#include "ui/AppIcon.h"

#include <QApplication>
#include <QLabel>
#include <QtTest>

class LookTest : public QObject {
    Q_OBJECT
private slots:
    void iconComesInEverySizeOfTheArtwork() {
        const QList<QSize> sizes = appIcon().availableSizes();
        for (const int pixels : {16, 22, 24, 32, 48, 64, 128, 256}) {
            QVERIFY2(sizes.contains(QSize(pixels, pixels)), qPrintable(QString::number(pixels)));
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
