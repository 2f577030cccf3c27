// CDcmObj_Charset: a specific character set (0008,0005) with its defined term and Windows code page.
#pragma once

#include "platform/CString.h"
#include "platform/WinTypes.h"

#include <cstdint>

namespace Dicom::Locale {

enum DCMOBJ_CHARSET_ID : std::int32_t {
    DCMOBJ_CHARSET_DEFAULT = 0,
    DCMOBJ_CHARSET_ISO_IR_100 = 1,
    DCMOBJ_CHARSET_ISO_IR_101 = 2,
    DCMOBJ_CHARSET_ISO_IR_109 = 3,
    DCMOBJ_CHARSET_ISO_IR_110 = 4,
    DCMOBJ_CHARSET_ISO_IR_144 = 5,
    DCMOBJ_CHARSET_ISO_IR_127 = 6,
    DCMOBJ_CHARSET_ISO_IR_126 = 7,
    DCMOBJ_CHARSET_ISO_IR_138 = 8,
    DCMOBJ_CHARSET_ISO_IR_148 = 9,
    DCMOBJ_CHARSET_ISO_IR_192 = 30,
};

class CDcmObj_Charset {
public:
    CDcmObj_Charset() = default;
    CDcmObj_Charset(const CDcmObj_Charset&) = default;
    CDcmObj_Charset& operator=(const CDcmObj_Charset&) = default;
    virtual ~CDcmObj_Charset() = default;

    friend bool operator==(const CDcmObj_Charset& a, const CDcmObj_Charset& b)
    {
        return a.id_ == b.id_ && a.term_ == b.term_ && a.codePage_ == b.codePage_;
    }

    // The system default: no term, the ANSI code page.
    HRESULT SetDefault();
    HRESULT SetById(int id);
    HRESULT SetByCodePage(int codePage);
    // Sets the character set from a value of (0008,0005); anything not in the table gives the empty default.
    HRESULT Parse(const char* text);

    DCMOBJ_CHARSET_ID GetId() const { return id_; }
    const CString& GetTerm() const { return term_; }
    // 0 means none set: conversions then take the ANSI code page.
    int GetCodePage() const { return codePage_; }

private:
    void Clear();

    DCMOBJ_CHARSET_ID id_ = DCMOBJ_CHARSET_DEFAULT;
    CString term_;
    int codePage_ = 0;
};

}  // namespace Dicom::Locale
