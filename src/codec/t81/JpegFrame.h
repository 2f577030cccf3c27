// A frame header (T.81 B.2.2) with the sizes derived from it (T.81 A.1.1).
#pragma once

#include <vector>

namespace t81 {

// JPEG processes as the codec numbers them.
inline constexpr int kProcessBaseline = 1;
inline constexpr int kProcessExtended = 2;
inline constexpr int kProcessProgressive = 3;
inline constexpr int kProcessLossless = 4;

struct JpegComponent {
    int id = 0;
    int h = 1;
    int v = 1;
    int quantTable = 0;
    // Samples per line and lines of this component: ceil(X * Hi / Hmax), ceil(Y * Vi / Vmax).
    int width = 0;
    int height = 0;
};

struct JpegFrame {
    int sofMarker = 0;
    int process = 0;
    bool arithmetic = false;
    bool differential = false;
    int precision = 0;
    int width = 0;
    int height = 0;
    int hmax = 1;
    int vmax = 1;
    std::vector<JpegComponent> components;
};

}  // namespace t81
