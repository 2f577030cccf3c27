// The seven predictors of T.81 Table H.1 as row functions.
#include "codec/t81/LosslessPredictor.h"

namespace t81 {

namespace {

// Reconstructs one row from its differences, modulo 2^16. The first sample is predicted from the
// sample above (Rb), the rest through Predict. ra carries the sample just reconstructed. Reads
// differences[0] before the loop, so width must be at least 1.
template <int Predictor>
void UndifferenceRow(const std::int32_t* differences, const std::uint16_t* above, std::uint16_t* row, int width)
{
    int ra = (above[0] + differences[0]) & 0xFFFF;
    row[0] = static_cast<std::uint16_t>(ra);
    for (int x = 1; x < width; ++x) {
        ra = (Predict<Predictor>(ra, above[x], above[x - 1]) + differences[x]) & 0xFFFF;
        row[x] = static_cast<std::uint16_t>(ra);
    }
}

}  // namespace

// Null for any selection value outside 1 to 7, 0 included; callers must check before calling.
UndifferenceRowFunction UndifferenceFor(int predictor)
{
    switch (predictor) {
    case 1: return UndifferenceRow<1>;
    case 2: return UndifferenceRow<2>;
    case 3: return UndifferenceRow<3>;
    case 4: return UndifferenceRow<4>;
    case 5: return UndifferenceRow<5>;
    case 6: return UndifferenceRow<6>;
    case 7: return UndifferenceRow<7>;
    default: return nullptr;
    }
}

// Every sample is predicted from its left neighbour, the first one from initial.
void UndifferenceFirstRow(const std::int32_t* differences, std::uint16_t* row, int width, int initial)
{
    int ra = initial;
    for (int x = 0; x < width; ++x) {
        ra = (ra + differences[x]) & 0xFFFF;
        row[x] = static_cast<std::uint16_t>(ra);
    }
}

}  // namespace t81
