// The lossless predictors (T.81 H.1.2.1, Table H.1).
#pragma once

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

}  // namespace t81
