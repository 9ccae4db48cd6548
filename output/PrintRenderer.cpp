#include "output/PrintRenderer.h"

#include "ui/Fonts.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>

namespace {
constexpr double kTwipsPerInch = 1440;

double To_Twips(double devicePixels, int dpi) {
    return devicePixels * kTwipsPerInch / dpi;
}
} // namespace

QFont Print_Font(PrintFont font) {
    return font == PrintFont::Title ? WindowFont(Face::TimesNewRoman, 12, true)
                                    : WindowFont(Face::CourierNew, 10, true);
}

PrintSurface Measure_Surface(QPagedPaintDevice& device) {
    const int dpiX = device.logicalDpiX();
    const int dpiY = device.logicalDpiY();
    PrintSurface surface;
    surface.width = To_Twips(device.width(), dpiX);
    surface.height = To_Twips(device.height(), dpiY);
    auto metrics = [&](PrintFont which) {
        const QFontMetricsF measure(Print_Font(which), &device);
        PrintFontMetrics result;
        result.height = To_Twips(measure.height(), dpiY);
        result.width = [measure, dpiX](const std::string& text) {
            return To_Twips(measure.horizontalAdvance(QString::fromStdString(text)), dpiX);
        };
        return result;
    };
    surface.title = metrics(PrintFont::Title);
    surface.body = metrics(PrintFont::Body);
    return surface;
}

void Render_Pages(QPainter& painter, QPagedPaintDevice& device, const std::vector<PrintPage>& pages) {
    const double scaleX = device.logicalDpiX() / kTwipsPerInch;
    const double scaleY = device.logicalDpiY() / kTwipsPerInch;
    for (std::size_t page = 0; page < pages.size(); ++page) {
        if (page > 0) {
            device.newPage();
        }
        for (const PrintItem& item : pages[page].items) {
            const QFont font = Print_Font(item.font);
            painter.setFont(font);
            // Items are placed by the top of their line; text is drawn on its baseline.
            const QFontMetricsF measure(font, &device);
            painter.drawText(QPointF(item.x * scaleX, item.y * scaleY + measure.ascent()),
                             QString::fromStdString(item.text));
        }
    }
}
