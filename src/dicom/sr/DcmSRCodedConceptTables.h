// The coded-concept tables of the dose report model: every table that a coded field refers to.
#pragma once

#include "dicom/objects/DCMR_CODEDEF.h"

namespace Dicom::DicomSR {

using Dicom::DicomObjects::DCMR_CODEDEF;

// Each table ends with an all-null row, which its size counts and its row count does not.
extern const DCMR_CODEDEF DCMR_CONCEPT_NAMES[122];
extern const DCMR_CODEDEF DCMR_UNITS[16];
extern const DCMR_CODEDEF DCMR_QUALIFIERS[13];
extern const DCMR_CODEDEF DCMR_YES_NO[4];
extern const DCMR_CODEDEF DCMR_OBSERVER_TYPES[3];
extern const DCMR_CODEDEF DCMR_INTENTS[4];
extern const DCMR_CODEDEF DCMR_DEVICE_ROLES[4];
extern const DCMR_CODEDEF DCMR_SCOPES[5];
extern const DCMR_CODEDEF DCMR_SCOPE_UIDS[5];
extern const DCMR_CODEDEF DCMR_EVENT_TYPES[5];
extern const DCMR_CODEDEF DCMR_PLANES[5];
extern const DCMR_CODEDEF DCMR_FLUORO_MODES[3];
extern const DCMR_CODEDEF DCMR_FILTER_MATERIALS[11];
extern const DCMR_CODEDEF DCMR_FILTER_TYPES[7];
extern const DCMR_CODEDEF DCMR_DOSE_DEVICES[2];
extern const DCMR_CODEDEF DCMR_GRIDS[7];
extern const DCMR_CODEDEF DCMR_DOSE_SOURCES[9];
extern const DCMR_CODEDEF DCMR_REFERENCE_POINTS[9];
extern const DCMR_CODEDEF DCMR_ANATOMIC_REGIONS[99];

// The private last row of DCMR_ANATOMIC_REGIONS: a target region of a code the table lacks. The writer
// leaves a target region of this row out.
inline constexpr int DCMR_ANATOMIC_REGION_UNDEFINED = 97;

// The concept index of an item whose concept name is absent or not in DCMR_CONCEPT_NAMES.
inline constexpr int DCMR_CONCEPT_NOT_FOUND = 130;

// Rows of DCMR_DOSE_SOURCES: the source of dose information.
enum DCMR_CID10020_DEFCODE : int {
    DCMR_CID10020_AUTOMATED_DATA_COLLECTION = 0,
    DCMR_CID10020_MANUAL_ENTRY = 1,
    DCMR_CID10020_MPPS_CONTENT = 2,
    DCMR_CID10020_DOSIMETER = 3,
    DCMR_CID10020_COPIED_FROM_IMAGE_ATTRIBUTES = 4,
    DCMR_CID10020_COMPUTED_FROM_IMAGE_ATTRIBUTES = 5,
    DCMR_CID10020_DERIVED_FROM_HUMAN_READABLE_REPORTS = 6,
    DCMR_CID10020_SYSTEM_CALCULATED = 7,
};

// Rows of DCMR_GRIDS: the X-ray grid.
enum DCMR_CID10017_DEFCODE : int {
    DCMR_CID10017_FIXED_GRID = 0,
    DCMR_CID10017_FOCUSED_GRID = 1,
    DCMR_CID10017_RECIPROCATING_GRID = 2,
    DCMR_CID10017_PARALLEL_GRID = 3,
    DCMR_CID10017_CROSSED_GRID = 4,
    DCMR_CID10017_NO_GRID = 5,
};

}  // namespace Dicom::DicomSR
