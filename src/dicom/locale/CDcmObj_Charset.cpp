// CDcmObj_Charset: the table of defined terms (PS3.3 C.12.1.1.2) and their Windows code pages.
#include "dicom/locale/CDcmObj_Charset.h"

#include "platform/CodePages.h"

#include <cstring>

namespace Dicom::Locale {

namespace {

struct CharsetRow {
    DCMOBJ_CHARSET_ID id;
    const char* term;
    int codePage;
};

// Lookups scan every row without stopping, so with duplicates the last matching row would win.
constexpr CharsetRow kCharsets[] = {
    {DCMOBJ_CHARSET_ISO_IR_100, "ISO_IR 100", 28591}, {DCMOBJ_CHARSET_ISO_IR_101, "ISO_IR 101", 28592},
    {DCMOBJ_CHARSET_ISO_IR_109, "ISO_IR 109", 28593}, {DCMOBJ_CHARSET_ISO_IR_110, "ISO_IR 110", 28594},
    {DCMOBJ_CHARSET_ISO_IR_144, "ISO_IR 144", 28595}, {DCMOBJ_CHARSET_ISO_IR_127, "ISO_IR 127", 28596},
    {DCMOBJ_CHARSET_ISO_IR_126, "ISO_IR 126", 28597}, {DCMOBJ_CHARSET_ISO_IR_138, "ISO_IR 138", 28598},
    {DCMOBJ_CHARSET_ISO_IR_148, "ISO_IR 148", 28599}, {DCMOBJ_CHARSET_ISO_IR_192, "ISO_IR 192", 65001},
};

// "ISO IR 100" and "ISO-IR 100" read as "ISO_IR 100"; "ISO 2022 IR 100" with any separators likewise.
CString Normalise(const CString& text)
{
    const int length = text.GetLength();
    // Positions 3 and 6 may hold any character. For example, "ISO-IR 100" becomes "ISO_IR "
    // followed by "100".
    if (length >= 7 && text.Left(3) == "ISO" && text.Mid(4, 2) == "IR")
        return CString("ISO_IR ") + text.Mid(7);
    // "ISO 2022 IR 100" gives "ISO 2022 IR 100". No table row has that form, so Parse leaves such
    // a value at the default.
    if (length >= 12 && text.Left(3) == "ISO" && text.Mid(4, 4) == "2022" && text.Mid(9, 2) == "IR")
        return CString("ISO 2022 IR ") + text.Mid(12);
    return text;
}

}  // namespace

void CDcmObj_Charset::Clear()
{
    id_ = DCMOBJ_CHARSET_DEFAULT;
    term_.Empty();
    codePage_ = 0;
}

// Unlike Clear, which leaves code page 0, this stores the current ANSI code page.
HRESULT CDcmObj_Charset::SetDefault()
{
    Clear();
    codePage_ = static_cast<int>(CodePages::GetACP());
    return S_OK;
}

// An id not in the table leaves the cleared state and still returns S_OK.
HRESULT CDcmObj_Charset::SetById(int id)
{
    Clear();
    for (const CharsetRow& row : kCharsets) {
        if (row.id == id) {
            id_ = row.id;
            term_ = row.term;
            codePage_ = row.codePage;
        }
    }
    return S_OK;
}

// The code page is kept even when no row lists it, giving id DEFAULT and an empty term with that
// code page.
HRESULT CDcmObj_Charset::SetByCodePage(int codePage)
{
    Clear();
    codePage_ = codePage;
    for (const CharsetRow& row : kCharsets) {
        if (row.codePage == codePage) {
            id_ = row.id;
            term_ = row.term;
        }
    }
    return S_OK;
}

// Null, empty and unknown text all return S_OK with code page 0. A match stores the normalised
// term, not the raw text.
HRESULT CDcmObj_Charset::Parse(const char* text)
{
    Clear();
    if (!text || !*text)
        return S_OK;
    const CString term = Normalise(CString(text));
    for (const CharsetRow& row : kCharsets) {
        if (term == row.term) {
            id_ = row.id;
            term_ = term;
            codePage_ = row.codePage;
        }
    }
    return S_OK;
}

}  // namespace Dicom::Locale
