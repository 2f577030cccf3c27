// Value type and relationship type codes of content items and their defined terms.
#pragma once

#include "platform/CString.h"

namespace Dicom::DicomSR {

// Value Type (0040,A040) codes; 10 to 13 are not used.
using DCMSR_VALUETYPE = int;
inline constexpr DCMSR_VALUETYPE DCMSR_VALUETYPE_NONE = -1;
inline constexpr DCMSR_VALUETYPE DCMSR_VALUETYPE_TEXT = 0;
inline constexpr DCMSR_VALUETYPE DCMSR_VALUETYPE_NUM = 1;
inline constexpr DCMSR_VALUETYPE DCMSR_VALUETYPE_CODE = 2;
inline constexpr DCMSR_VALUETYPE DCMSR_VALUETYPE_DATETIME = 3;
inline constexpr DCMSR_VALUETYPE DCMSR_VALUETYPE_DATE = 4;
inline constexpr DCMSR_VALUETYPE DCMSR_VALUETYPE_TIME = 5;
inline constexpr DCMSR_VALUETYPE DCMSR_VALUETYPE_UIDREF = 6;
inline constexpr DCMSR_VALUETYPE DCMSR_VALUETYPE_PNAME = 7;
inline constexpr DCMSR_VALUETYPE DCMSR_VALUETYPE_COMPOSITE = 8;
inline constexpr DCMSR_VALUETYPE DCMSR_VALUETYPE_IMAGE = 9;
inline constexpr DCMSR_VALUETYPE DCMSR_VALUETYPE_CONTAINER = 14;

// Relationship Type (0040,A010) codes.
using DCMSR_RELATIONSHIP = int;
inline constexpr DCMSR_RELATIONSHIP DCMSR_RELATIONSHIP_NONE = -1;
inline constexpr DCMSR_RELATIONSHIP DCMSR_RELATIONSHIP_CONTAINS = 0;
inline constexpr DCMSR_RELATIONSHIP DCMSR_RELATIONSHIP_HAS_PROPERTIES = 1;
inline constexpr DCMSR_RELATIONSHIP DCMSR_RELATIONSHIP_HAS_OBS_CONTEXT = 2;
inline constexpr DCMSR_RELATIONSHIP DCMSR_RELATIONSHIP_HAS_ACQ_CONTEXT = 3;
inline constexpr DCMSR_RELATIONSHIP DCMSR_RELATIONSHIP_INFERRED_FROM = 4;
inline constexpr DCMSR_RELATIONSHIP DCMSR_RELATIONSHIP_SELECTED_FROM = 5;
inline constexpr DCMSR_RELATIONSHIP DCMSR_RELATIONSHIP_HAS_CONCEPT_MOD = 6;

// The term of a value type code; null for a code outside the table.
const char* GetValueTypeTerm(DCMSR_VALUETYPE code);
// The code whose term equals text exactly; false when none does.
bool ParseValueTypeTerm(const CString& text, DCMSR_VALUETYPE& code);

// The term of a relationship code 0..6; null for any other code.
const char* GetRelationshipTerm(DCMSR_RELATIONSHIP code);
// The code whose term equals text exactly; false when none does.
bool ParseRelationshipTerm(const CString& text, DCMSR_RELATIONSHIP& code);

}  // namespace Dicom::DicomSR
