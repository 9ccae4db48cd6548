/*
 * Converts between the layout's twips and the device's pixels, in both directions. Measuring
 * supplies the page size and font metrics the layout is built on, and painting turns the finished
 * positions back into pixels. Both use the same fonts and read the resolution from the device, so
 * its settings must stay the same between the two.
 */
#include "output/PrintRenderer.h"

#include "ui/Fonts.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>

namespace {
constexpr double kTwipsPerInch = 1440;

// At 600 dpi, 300 pixels are 300 * 1440 / 600 = 720 twips, half an inch.
double toTwips(double devicePixels, int dpi) {
    return devicePixels * kTwipsPerInch / dpi;
}
} // namespace

QFont printFont(PrintFont font) {
    return font == PrintFont::Title ? windowFont(Face::TimesNewRoman, 12, true)
                                    : windowFont(Face::CourierNew, 10, true);
}

PrintSurface measureSurface(QPagedPaintDevice& device) {
    const int dpiX = device.logicalDpiX();
    const int dpiY = device.logicalDpiY();
    PrintSurface surface;
    surface.width = toTwips(device.width(), dpiX);
    surface.height = toTwips(device.height(), dpiY);
    auto metrics = [&](PrintFont which) {
        const QFontMetricsF measure(printFont(which), &device);
        PrintFontMetrics result;
        result.height = toTwips(measure.height(), dpiY);
        // Holds its own copy of the metrics, because the layout calls it after this function has
        // returned.
        result.width = [measure, dpiX](const std::string& text) {
            return toTwips(measure.horizontalAdvance(QString::fromStdString(text)), dpiX);
        };
        return result;
    };
    surface.title = metrics(PrintFont::Title);
    surface.body = metrics(PrintFont::Body);
    return surface;
}

void renderPages(QPainter& painter, QPagedPaintDevice& device, const std::vector<PrintPage>& pages) {
    const double scaleX = device.logicalDpiX() / kTwipsPerInch;
    const double scaleY = device.logicalDpiY() / kTwipsPerInch;
    for (std::size_t page = 0; page < pages.size(); ++page) {
        // The begun painter is already on the first page; a new page here would leave a blank
        // sheet.
        if (page > 0) {
            device.newPage();
        }
        for (const PrintItem& item : pages[page].items) {
            const QFont font = printFont(item.font);
            painter.setFont(font);
            // Items are placed by the top of their line; text is drawn on its baseline.
            const QFontMetricsF measure(font, &device);
            // The ascent is already in device pixels, so only the position is scaled.
            painter.drawText(QPointF(item.x * scaleX, item.y * scaleY + measure.ascent()),
                             QString::fromStdString(item.text));
        }
    }
}
