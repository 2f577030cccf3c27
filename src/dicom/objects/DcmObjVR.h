// DCMOBJ_VR: the value representation code of a data element (DICOM PS3.5 6.2).
#pragma once

#include <cstdint>

namespace Dicom::DicomObjects {

// Alphabetical order of the two-letter names, except that FL comes before FD.
// Any other name or code is taken as UN.
enum DCMOBJ_VR : std::int32_t {
    DCMOBJ_VR_AE = 0,
    DCMOBJ_VR_AS = 1,
    DCMOBJ_VR_AT = 2,
    DCMOBJ_VR_CS = 3,
    DCMOBJ_VR_DA = 4,
    DCMOBJ_VR_DS = 5,
    DCMOBJ_VR_DT = 6,
    DCMOBJ_VR_FL = 7,
    DCMOBJ_VR_FD = 8,
    DCMOBJ_VR_IS = 9,
    DCMOBJ_VR_LO = 10,
    DCMOBJ_VR_LT = 11,
    DCMOBJ_VR_OB = 12,
    DCMOBJ_VR_OF = 13,
    DCMOBJ_VR_OW = 14,
    DCMOBJ_VR_PN = 15,
    DCMOBJ_VR_SH = 16,
    DCMOBJ_VR_SL = 17,
    // Sequences, and inside the model also the item tags (FFFE,E000), (FFFE,E00D) and (FFFE,E0DD).
    DCMOBJ_VR_SQ = 18,
    DCMOBJ_VR_SS = 19,
    DCMOBJ_VR_ST = 20,
    DCMOBJ_VR_TM = 21,
    DCMOBJ_VR_UI = 22,
    DCMOBJ_VR_UL = 23,
    DCMOBJ_VR_UN = 24,
    DCMOBJ_VR_US = 25,
    DCMOBJ_VR_UT = 26,
};

inline constexpr int kVRCount = 27;

constexpr bool IsKnownVR(std::int32_t code) { return code >= 0 && code < kVRCount; }

// PS3.5 7.1.2: in explicit VR, OB, OF, OW, SQ, UN and UT have two reserved bytes and a 32-bit length.
constexpr bool HasLongLength(DCMOBJ_VR vr)
{
    return vr == DCMOBJ_VR_OB || vr == DCMOBJ_VR_OF || vr == DCMOBJ_VR_OW || vr == DCMOBJ_VR_SQ ||
           vr == DCMOBJ_VR_UN || vr == DCMOBJ_VR_UT;
}

// PS3.5 6.1.2.3: the text VRs whose values the Specific Character Set (0008,0005) governs.
constexpr bool IsCharsetText(DCMOBJ_VR vr)
{
    return vr == DCMOBJ_VR_LO || vr == DCMOBJ_VR_LT || vr == DCMOBJ_VR_PN || vr == DCMOBJ_VR_SH ||
           vr == DCMOBJ_VR_ST || vr == DCMOBJ_VR_UT;
}

// PS3.5 6.2: the text VRs whose trailing spaces pad the value or carry no meaning; a value of these is
// read without them.
constexpr bool IsTrimmedOfTrailingSpaces(DCMOBJ_VR vr)
{
    return vr == DCMOBJ_VR_AE || vr == DCMOBJ_VR_CS || vr == DCMOBJ_VR_DS || vr == DCMOBJ_VR_IS ||
           vr == DCMOBJ_VR_LO || vr == DCMOBJ_VR_SH || vr == DCMOBJ_VR_LT || vr == DCMOBJ_VR_PN ||
           vr == DCMOBJ_VR_ST || vr == DCMOBJ_VR_UT;
}

// The text VRs whose leading spaces carry no meaning either.
constexpr bool IsTrimmedOfLeadingSpaces(DCMOBJ_VR vr)
{
    return vr == DCMOBJ_VR_AE || vr == DCMOBJ_VR_CS || vr == DCMOBJ_VR_DS || vr == DCMOBJ_VR_IS ||
           vr == DCMOBJ_VR_LO || vr == DCMOBJ_VR_SH;
}

}  // namespace Dicom::DicomObjects
