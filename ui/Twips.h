#pragma once
// Window measures are given in twips; Qt's high-DPI scaling takes it from logical pixels.
#include <QRect>

inline constexpr int kTwipsPerPixel = 15;

constexpr int twipsToPixels(int twips) {
    return twips / kTwipsPerPixel;
}

inline QRect twipsRect(int x, int y, int width, int height) {
    return {twipsToPixels(x), twipsToPixels(y), twipsToPixels(width), twipsToPixels(height)};
}
