// ControlContrast: how far the picture of a grabbed control stands out from its face, to tell an enabled control
// from one drawn dim.
#pragma once

#include <QColor>
#include <QImage>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace TestSupport {

// The colour a control's picture is drawn on: the median colour of its grab by lightness, as the face
// (or the ribbon behind a slider) takes up most of the control.
inline QColor FaceColour(const QImage& image)
{
    std::vector<QColor> pixels;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            pixels.push_back(QColor::fromRgb(image.pixel(x, y)));
    }
    const auto median = pixels.begin() + pixels.size() / 2;
    std::nth_element(pixels.begin(), median, pixels.end(),
                     [](const QColor& a, const QColor& b) { return a.lightness() < b.lightness(); });
    return *median;
}

// How far a control's picture stands out from its face: the largest difference of any pixel from the face
// colour in any of red, green and blue.
inline int Contrast(const QImage& image)
{
    const QColor face = FaceColour(image);
    int contrast = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = QColor::fromRgb(image.pixel(x, y));
            contrast = std::max({contrast, std::abs(pixel.red() - face.red()), std::abs(pixel.green() - face.green()),
                                 std::abs(pixel.blue() - face.blue())});
        }
    }
    return contrast;
}

}  // namespace TestSupport
