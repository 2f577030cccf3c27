// Value type and relationship type codes of content items and their defined terms.
#include "dicom/sr/content/DcmSRContentTerms.h"

#include <array>

namespace Dicom::DicomSR {

namespace {

// One code with its defined term; each table below holds these pairs, searched by code one way and
// by term the other.
struct Term {
    int code;
    const char* text;
};

// The eleven value type terms. Codes 10 to 13 and DCMSR_VALUETYPE_NONE have no row, so
// GetValueTypeTerm returns null for them.
constexpr std::array kValueTypes{
    Term{DCMSR_VALUETYPE_TEXT, "TEXT"},         Term{DCMSR_VALUETYPE_NUM, "NUM"},
    Term{DCMSR_VALUETYPE_CODE, "CODE"},         Term{DCMSR_VALUETYPE_DATETIME, "DATETIME"},
    Term{DCMSR_VALUETYPE_DATE, "DATE"},         Term{DCMSR_VALUETYPE_TIME, "TIME"},
    Term{DCMSR_VALUETYPE_UIDREF, "UIDREF"},     Term{DCMSR_VALUETYPE_PNAME, "PNAME"},
    Term{DCMSR_VALUETYPE_COMPOSITE, "COMPOSITE"}, Term{DCMSR_VALUETYPE_IMAGE, "IMAGE"},
    Term{DCMSR_VALUETYPE_CONTAINER, "CONTAINER"},
};

// Relationship terms keep their inner spaces ("HAS PROPERTIES"). The rows cover codes 0 to 6 only,
// so DCMSR_RELATIONSHIP_NONE finds no row.
constexpr std::array kRelationships{
    Term{DCMSR_RELATIONSHIP_CONTAINS, "CONTAINS"},
    Term{DCMSR_RELATIONSHIP_HAS_PROPERTIES, "HAS PROPERTIES"},
    Term{DCMSR_RELATIONSHIP_HAS_OBS_CONTEXT, "HAS OBS CONTEXT"},
    Term{DCMSR_RELATIONSHIP_HAS_ACQ_CONTEXT, "HAS ACQ CONTEXT"},
    Term{DCMSR_RELATIONSHIP_INFERRED_FROM, "INFERRED FROM"},
    Term{DCMSR_RELATIONSHIP_SELECTED_FROM, "SELECTED FROM"},
    Term{DCMSR_RELATIONSHIP_HAS_CONCEPT_MOD, "HAS CONCEPT MOD"},
};

// Linear search by code. The first matching row wins, and a code with no row gives null, which
// callers must check before use.
template <std::size_t N>
const char* TermOf(const std::array<Term, N>& terms, int code)
{
    for (const Term& term : terms) {
        if (term.code == code)
            return term.text;
    }
    return nullptr;
}

// Uses CString equality, so case and any surrounding spaces must already match. Code is left
// unchanged when no term matches.
template <std::size_t N>
bool CodeOf(const std::array<Term, N>& terms, const CString& text, int& code)
{
    for (const Term& term : terms) {
        if (text == term.text) {
            code = term.code;
            return true;
        }
    }
    return false;
}

}  // namespace

const char* GetValueTypeTerm(DCMSR_VALUETYPE code)
{
    return TermOf(kValueTypes, code);
}

// For example "NUM" sets code to 1 and returns true, while "num" or "NUM " returns false and
// leaves code as it was.
bool ParseValueTypeTerm(const CString& text, DCMSR_VALUETYPE& code)
{
    return CodeOf(kValueTypes, text, code);
}

const char* GetRelationshipTerm(DCMSR_RELATIONSHIP code)
{
    return TermOf(kRelationships, code);
}

bool ParseRelationshipTerm(const CString& text, DCMSR_RELATIONSHIP& code)
{
    return CodeOf(kRelationships, text, code);
}

}  // namespace Dicom::DicomSR
