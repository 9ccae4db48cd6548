#pragma once
// Paints laid-out pages on a printer (or a PDF writer) through a twips transform.
#include "output/basPrint.h"

#include <QFont>

class QPagedPaintDevice;
class QPainter;

// The two print fonts: Times New Roman and Courier New where installed, else their Liberation stand-ins.
QFont printFont(PrintFont font);
// The device's printable area and font metrics in twips.
PrintSurface measureSurface(QPagedPaintDevice& device);
// Paints the pages on a painter already begun on the device; the device starts each new page.
void renderPages(QPainter& painter, QPagedPaintDevice& device, const std::vector<PrintPage>& pages);
