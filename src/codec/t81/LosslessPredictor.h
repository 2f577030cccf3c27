// Lossless prediction and reconstruction of one row of samples (T.81 H.1.2.1, Table H.1).
//
// One function per predictor, chosen once per row: the first row of a scan and of every restart
// interval uses its own rule (the first sample from 2^(P-Pt-1), then Ra); the first sample of the
// other rows is predicted from Rb. Reconstructed values are kept modulo 2^16 (T.81 H.2.1).
#pragma once

#include <cstdint>

namespace t81 {

// The prediction of a selection value 1 to 7 from Ra (left), Rb (above) and Rc (above left).
template <int Predictor>
inline int Predict(int ra, int rb, int rc)
{
    static_assert(Predictor >= 1 && Predictor <= 7);
    if constexpr (Predictor == 1) {
        return ra;
    } else if constexpr (Predictor == 2) {
        return rb;
    } else if constexpr (Predictor == 3) {
        return rc;
    } else if constexpr (Predictor == 4) {
        return ra + rb - rc;
    } else if constexpr (Predictor == 5) {
        return ra + ((rb - rc) >> 1);
    } else if constexpr (Predictor == 6) {
        return rb + ((ra - rc) >> 1);
    } else {
        return (ra + rb) >> 1;
    }
}

using UndifferenceRowFunction = void (*)(const std::int32_t* differences, const std::uint16_t* above,
                                         std::uint16_t* row, int width);

// The row function of a selection value 1 to 7.
UndifferenceRowFunction UndifferenceFor(int predictor);

// The first row of a scan or of a restart interval.
void UndifferenceFirstRow(const std::int32_t* differences, std::uint16_t* row, int width, int initial);

}  // namespace t81
