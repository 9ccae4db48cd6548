#pragma once
// The raster engine splits a gradient fill of 96 rows or more across Qt's thread pool, and so the
// first paint of a tall scroll bar started three threads (0.9 ms). A widget watched by BandedPaint is
// drawn in bands of fewer rows instead, each into an image of its own, with the same pixels.
#include <QObject>

class QWidget;

class BandedPaint final : public QObject {
public:
    // Watches `widget`'s paints from now on; it goes with the widget.
    explicit BandedPaint(QWidget& widget);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool drawing_ = false;
};
