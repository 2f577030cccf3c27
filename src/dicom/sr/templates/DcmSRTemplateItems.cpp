// Helpers of the dose report templates: adding typed child items and reading coded values back.
#include "dicom/sr/templates/DcmSRTemplateItems.h"

#include "dicom/sr/content/DcmSRCodedConceptTables.h"
#include "dicom/sr/content/DcmSRCodedConcepts.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace Dicom::DicomSR {

namespace {

// Rows of DCMR_QUALIFIERS used below for NaN, the two infinities and an unknown value.
constexpr int kNotANumber = 0;
constexpr int kNegativeInfinity = 1;
constexpr int kPositiveInfinity = 2;
constexpr int kValueUnknown = 10;

// A UCUM unit the reader understands: its quantity and its size in the quantity's first unit here.
struct UnitScale {
    const char* code;
    const char* quantity;
    // A value times factor gives it in the quantity's first unit, e.g. 3 cGy is 3 * 1e-2 = 0.03
    // Gy.
    double factor;
};

// A conversion needs both units here with the same quantity string: 250 dGy.cm2 read into Gy.m2 is
// 250 * 1e-5 / 1.0 = 0.0025, and 2 mAs read into uAs is 2 * 1e3 / 1.0 = 2000.
constexpr UnitScale kUnitScales[] = {
    {"1", "ratio", 1.0},
    {"%", "ratio", 1e-2},
    {"Gy.m2", "dose area product", 1.0},
    {"Gy.cm2", "dose area product", 1e-4},
    {"dGy.cm2", "dose area product", 1e-5},
    {"cGy.cm2", "dose area product", 1e-6},
    {"mGy.cm2", "dose area product", 1e-7},
    {"uGy.m2", "dose area product", 1e-6},
    {"mGy.m2", "dose area product", 1e-3},
    {"Gy", "dose", 1.0},
    {"dGy", "dose", 1e-1},
    {"cGy", "dose", 1e-2},
    {"mGy", "dose", 1e-3},
    {"uGy", "dose", 1e-6},
    {"mm", "length", 1.0},
    {"cm", "length", 10.0},
    {"m", "length", 1000.0},
    {"{pulse}/s", "rate", 1.0},
    {"s", "time", 1.0},
    {"ms", "time", 1e-3},
    {"kV", "voltage", 1.0},
    {"mA", "current", 1.0},
    {"uAs", "charge", 1.0},
    {"mAs", "charge", 1e3},
    {"mA.s", "charge", 1e3},
    {"m2", "area", 1.0},
    {"cm2", "area", 1e-4},
    {"mm2", "area", 1e-6},
    {"deg", "angle", 1.0},
};

// Other UCUM spellings of units above.
struct UnitSpelling {
    const char* spelling;
    const char* code;
};

// Each spelling maps to a code of kUnitScales that is not itself a spelling, so one pass over this
// table is enough.
constexpr UnitSpelling kUnitSpellings[] = {
    {"uA.s", "uAs"},
    {"Gym2", "Gy.m2"},
    {"pulse/s", "{pulse}/s"},
    {"/s", "{pulse}/s"},
};

// The code is taken by value, so trimming and respelling do not touch the caller's string; the
// result is null for a unit with no entry, which ReadNumber turns into S_FALSE.
const UnitScale* FindUnitScale(CString code)
{
    code.Trim();
    for (const UnitSpelling& spelling : kUnitSpellings) {
        if (code == spelling.spelling)
            code = spelling.code;
    }
    for (const UnitScale& scale : kUnitScales) {
        if (code == scale.code)
            return &scale;
    }
    return nullptr;
}

// The number a qualifier stands for: NaN or an infinity where it names one, else 0.0.
double QualifiedNumber(CString qualifier)
{
    // The qualifier code is trimmed before it is compared with the table's code values; any other
    // qualifier, such as value unknown, gives 0.0.
    qualifier.Trim();
    if (qualifier == DCMR_QUALIFIERS[kNotANumber].codeValue)
        return std::numeric_limits<double>::quiet_NaN();
    if (qualifier == DCMR_QUALIFIERS[kNegativeInfinity].codeValue)
        return -std::numeric_limits<double>::infinity();
    if (qualifier == DCMR_QUALIFIERS[kPositiveInfinity].codeValue)
        return std::numeric_limits<double>::infinity();
    return 0.0;
}

}  // namespace

int ReadConceptIndex(const CDcmSR_modSRContentItem& item)
{
    int index = DCMR_CONCEPT_NOT_FOUND;
    // The item's own lookup comes first; only when it fails is the head of the concept name list
    // read directly.
    if (SUCCEEDED(item.GetConceptIndex(index)))
        return index;
    const auto* name = item.m_content.m_conceptName.GetHead();
    if (!name)
        return DCMR_CONCEPT_NOT_FOUND;
    CString code = name->codeValue;
    code.Trim();
    // Only the first concept name is checked, and any code other than this one gives
    // DCMR_CONCEPT_NOT_FOUND.
    return code == "113735" ? DCMR_CONCEPT_EXPOSURE_TIME : DCMR_CONCEPT_NOT_FOUND;
}

const CDcmSR_modSRContentItem* NextChildOfConcept(const CDcmSR_modSRContentItem& parent, POSITION& cursor,
                                                  int conceptRow)
{
    const CDcmSR_modSRContentItem* child = parent.GetNextChild(cursor);
    return child && ReadConceptIndex(*child) == conceptRow ? child : nullptr;
}

int CountTableRows(const DCMR_CODEDEF* table)
{
    int count = 0;
    // A table ends at its first row with a null code value, and a null table counts as 0 rows; the
    // rows are counted anew on each call.
    while (table && table[count].codeValue)
        ++count;
    return count;
}

bool IsTableRow(const DCMR_CODEDEF* table, int row)
{
    return row >= 0 && row < CountTableRows(table);
}

CDcmSR_modSRContentItem* AddConceptItem(CDcmSR_modSRContentItem& parent, DCMSR_RELATIONSHIP relationship,
                                        int conceptRow, DCMSR_VALUETYPE valueType)
{
    CDcmSR_modSRContentItem* item = parent.AddChild();
    item->SetRelationshipType(relationship);
    item->SetValueType(valueType);
    item->SetConceptName(&DCMR_CONCEPT_NAMES[conceptRow]);
    return item;
}

CDcmSR_modSRContentItem* AddTextItem(CDcmSR_modSRContentItem& parent, DCMSR_RELATIONSHIP relationship,
                                     int conceptRow, DCMSR_VALUETYPE valueType, const CString& text)
{
    CDcmSR_modSRContentItem* item = AddConceptItem(parent, relationship, conceptRow, valueType);
    item->SetTextValue(valueType, text.GetString());
    // Marked as holding a value even for an empty text, so the item is written with an empty value
    // rather than with none.
    item->m_content.m_hasValue = true;
    return item;
}

CDcmSR_modSRContentItem* AddCodeItem(CDcmSR_modSRContentItem& parent, DCMSR_RELATIONSHIP relationship,
                                     int conceptRow, const DCMR_CODEDEF* table, int row)
{
    CDcmSR_modSRContentItem* item = AddConceptItem(parent, relationship, conceptRow, DCMSR_VALUETYPE_CODE);
    if (IsTableRow(table, row))
        item->SetCodeValue(&table[row]);
    return item;
}

CDcmSR_modSRContentItem* AddNumericItem(CDcmSR_modSRContentItem& parent, DCMSR_RELATIONSHIP relationship,
                                        int conceptRow, double value, int unitRow)
{
    CDcmSR_modSRContentItem* item = AddConceptItem(parent, relationship, conceptRow, DCMSR_VALUETYPE_NUM);
    // NaN is tested first; a qualified item gets 0.0 and no unit, while a finite value gets its
    // unit and no qualifier.
    if (std::isnan(value))
        item->SetNumericValue(0.0, nullptr, &DCMR_QUALIFIERS[kNotANumber]);
    else if (std::isinf(value))
        item->SetNumericValue(0.0, nullptr, &DCMR_QUALIFIERS[value > 0 ? kPositiveInfinity : kNegativeInfinity]);
    else
        item->SetNumericValue(value, &DCMR_UNITS[unitRow], nullptr);
    return item;
}

CDcmSR_modSRContentItem* AddNumberOrUnknownItem(CDcmSR_modSRContentItem& parent, DCMSR_RELATIONSHIP relationship,
                                                int conceptRow, double value, int unitRow)
{
    // E.g. 0.0 or -1.5 get "Value unknown", while 2.5 and NaN go through AddNumericItem, as a
    // number and as the NaN qualifier.
    if (IsPositiveOrNotFinite(value))
        return AddNumericItem(parent, relationship, conceptRow, value, unitRow);
    CDcmSR_modSRContentItem* item = AddConceptItem(parent, relationship, conceptRow, DCMSR_VALUETYPE_NUM);
    item->SetNumericValue(0.0, nullptr, &DCMR_QUALIFIERS[kValueUnknown]);
    return item;
}

bool IsPositiveOrNotFinite(double value)
{
    // !isfinite is true for NaN as well as for both infinities, so none of them is taken as
    // absent.
    return value > 0.0 || !std::isfinite(value);
}

HRESULT ReadNumber(const CDcmSR_modSRContentItem& item, double& value)
{
    const CDcmSR_NumericMeasurement& numeric = item.m_content.m_numeric;
    // Value type and presence are checked before the numeric part is read, and only these two
    // checks give E_FAIL.
    if (item.m_content.m_valueType != DCMSR_VALUETYPE_NUM || !item.m_content.m_hasValue)
        return E_FAIL;
    double number = 0.0;
    CString unit, meaning, designator, version;
    // A qualifier or a missing measured value gives 0.0 with S_OK, so the caller cannot tell it
    // from a measured 0.
    if (numeric.HasQualifier() || FAILED(numeric.GetNumeric(number, unit, meaning, designator, version)))
        number = 0.0;
    value = number;
    return S_OK;
}

HRESULT ReadNumber(const CDcmSR_modSRContentItem& item, int unitRow, double& value)
{
    const CDcmSR_NumericMeasurement& numeric = item.m_content.m_numeric;
    if (item.m_content.m_valueType != DCMSR_VALUETYPE_NUM || !item.m_content.m_hasValue)
        return E_FAIL;
    CString qualifier, meaning, designator, version;
    // A qualifier is taken before any unit, so the unit row plays no part in its result.
    if (numeric.HasQualifier()) {
        numeric.GetQualifier(qualifier, meaning, designator, version);
        value = QualifiedNumber(qualifier);
        return S_OK;
    }
    double number = 0.0;
    CString unit;
    if (FAILED(numeric.GetNumeric(number, unit, meaning, designator, version))) {
        value = 0.0;
        return S_OK;
    }
    const UnitScale* from = FindUnitScale(unit);
    const UnitScale* to = FindUnitScale(DCMR_UNITS[unitRow].codeValue);
    // S_FALSE leaves value unchanged; this also happens when the target row's own unit has no
    // entry here.
    if (!from || !to || std::strcmp(from->quantity, to->quantity) != 0)
        return S_FALSE;
    // Pointer equality means both units resolved to one entry, e.g. "Gym2" and "Gy.m2", so the
    // number is kept exactly; otherwise 1500 ms read into s is 1500 * 1e-3 / 1.0 = 1.5.
    value = from == to ? number : number * from->factor / to->factor;
    return S_OK;
}

HRESULT ReadCodeRow(const CDcmSR_modSRContentItem& item, const DCMR_CODEDEF* table, int& row)
{
    CDcmSR_modSRContentItem::CodeList codes;
    if (FAILED(item.GetCodeValue(codes)))
        return E_FAIL;
    // Only the first code of the list is looked up, after trimming.
    CString value = codes.GetHead()->codeValue;
    value.Trim();
    int found = -1;
    // row is set only after FindCodedConcept succeeds, so it keeps its value on failure.
    if (FAILED(FindCodedConcept(value.GetString(), found, table)))
        return E_FAIL;
    row = found;
    return S_OK;
}

CDcmSR_modSRContentItem* AddReferencePointItem(CDcmSR_modSRContentItem& parent, int row, const CString& text)
{
    // Row 0 stands for a text reference point; a nonzero row outside DCMR_REFERENCE_POINTS writes
    // a CODE item without a code value.
    if (row != 0)
        return AddCodeItem(parent, DCMSR_RELATIONSHIP_CONTAINS, DCMR_CONCEPT_REFERENCE_POINT_DEFINITION,
                           DCMR_REFERENCE_POINTS, row);
    return AddTextItem(parent, DCMSR_RELATIONSHIP_CONTAINS, DCMR_CONCEPT_REFERENCE_POINT_DEFINITION,
                       DCMSR_VALUETYPE_TEXT, text);
}

HRESULT ReadReferencePointItem(const CDcmSR_modSRContentItem& item, int& row, CString& text)
{
    const DCMSR_VALUETYPE valueType = item.m_content.m_valueType;
    // A TEXT item fills only text and leaves row as it was.
    if (valueType == DCMSR_VALUETYPE_TEXT)
        return item.GetTextValue(text);
    if (valueType != DCMSR_VALUETYPE_CODE)
        return E_FAIL;
    CDcmSR_modSRContentItem::CodeList codes;
    // An item without a code gives E_FAIL; a code with no row in the table gives row 0 with S_OK
    // and leaves text unchanged.
    if (FAILED(item.GetCodeValue(codes)))
        return E_FAIL;
    if (FAILED(ReadCodeRow(item, DCMR_REFERENCE_POINTS, row)))
        row = 0;
    return S_OK;
}

}  // namespace Dicom::DicomSR
