// A scan header (T.81 B.2.3): the components it codes, their tables and the scan parameters.
#pragma once

#include <vector>

namespace t81 {

struct JpegScanComponent {
    int component = 0;  // index into the frame's components
    int dcTable = 0;
    int acTable = 0;
};

struct JpegScan {
    std::vector<JpegScanComponent> components;
    int ss = 0;  // lossless: the predictor selection value
    int se = 0;
    int ah = 0;
    int al = 0;  // lossless: the point transform
};

}  // namespace t81
