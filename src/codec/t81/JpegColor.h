// The codec's colour space and sampling codes.
#pragma once

namespace t81 {

// These are the colour space codes that ColorOf in the decoder picks from the component count, the
// process and the Adobe transform flag.
inline constexpr int kColorUnknown = 0;
inline constexpr int kColorGray = 1;
inline constexpr int kColorRgb = 2;
inline constexpr int kColorBgr = 3;
inline constexpr int kColorYCbCr = 4;
inline constexpr int kColorCmyk = 5;
inline constexpr int kColorYcck = 6;

// These are the sampling codes that SamplingOf in the decoder derives from the components' h and v
// factors.
inline constexpr int kSampling444 = 0;
inline constexpr int kSampling422 = 1;
inline constexpr int kSampling411 = 2;
inline constexpr int kSamplingOther = 3;

}  // namespace t81
