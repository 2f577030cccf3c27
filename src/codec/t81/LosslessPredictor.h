// Lossless prediction and reconstruction of one row of samples (T.81 H.1.2.1, Table H.1).
//
// One function per predictor, chosen once per row: the first row of a scan and of every restart
// interval uses its own rule (the first sample from 2^(P-Pt-1), then Ra); the first sample of the
// other rows is predicted from Rb. Reconstructed values are kept modulo 2^16 (T.81 H.2.1).
#pragma once

#include <cstdint>

namespace t81 {

using UndifferenceRowFunction = void (*)(const std::int32_t* differences, const std::uint16_t* above,
                                         std::uint16_t* row, int width);

// The row function of a selection value 1 to 7.
UndifferenceRowFunction UndifferenceFor(int predictor);

// The first row of a scan or of a restart interval.
void UndifferenceFirstRow(const std::int32_t* differences, std::uint16_t* row, int width, int initial);

}  // namespace t81
