// CDcmObj_UID: a UID as text, with generation of new UIDs under a root (PS3.5 9.1).
#pragma once

#include "platform/COleDateTime.h"
#include "platform/CString.h"
#include "platform/WinTypes.h"

namespace Dicom::DicomObjects {

class CDcmObj_UID : public CString {
public:
    // PS3.5 9.1: at most 64 characters.
    static constexpr int kMaxLength = 64;
    // The organisation root used until a site names its own, with SetOrganisationRoot or the
    // environment variable VELTRASCOPE_UID_ROOT: the example arc 2.999 of ITU-T X.660, which is
    // registered to nobody. UIDs made under it are unique on one machine only.
    static constexpr const char* kDefaultRoot = "2.999";
    static constexpr const char* kRootVariable = "VELTRASCOPE_UID_ROOT";
    // The longest root under which every UID the program makes stays within 64 characters:
    // root, ".1.1.5.2.1", the longest kind suffix ".100." and a 17-digit tail.
    static constexpr int kMaxRootLength = 32;

    CDcmObj_UID() = default;
    CDcmObj_UID(const CDcmObj_UID&) = default;
    CDcmObj_UID& operator=(const CDcmObj_UID&) = default;
    virtual ~CDcmObj_UID();

    CDcmObj_UID& operator=(const CString& text);

    // The text becomes root followed by a kind suffix and a unique tail. E_FAIL, and the text
    // unchanged, when that would not be a valid UID (a bad or too long root).
    HRESULT Generate(const CString& root, int type);
    // Appends the kind suffix of type and a tail made of the day, the second of the day and a
    // process-wide counter, taken at the current local time. E_FAIL, text unchanged, when the
    // result would not be a valid UID.
    HRESULT AppendUnique(int type);
    // As AppendUnique, at the given local time.
    HRESULT AppendUnique(int type, const COleDateTime& localTime);
    // Appends ".2" ... ".13" for types 2 to 13, ".1" for any other type.
    HRESULT AppendType(int type);
    // The text becomes the organisation root.
    HRESULT SetRoot();
    // root.1<type>.1.1.<number>; E_FAIL, text unchanged, when that is not a valid UID.
    HRESULT MakePrivateRoot(int type, int number);
    // root.1<type>.5.2.<number> followed by AppendUnique(kind); E_FAIL, text unchanged, when that
    // is not a valid UID.
    HRESULT GenerateIndexed(int type, int number, int kind);

    // TRUE for 1 to 64 characters of digits and dots, in components that are not empty and do not
    // begin with 0 unless they are 0 (PS3.5 9.1).
    BOOL IsValid() const;
    static BOOL IsValidUID(const char* text);

    // The site's registered root; VELTRASCOPE_UID_ROOT when it holds a usable root, else kDefaultRoot.
    static CString GetOrganisationRoot();
    // Refuses with E_INVALIDARG a root that is not a valid UID or is longer than kMaxRootLength.
    static HRESULT SetOrganisationRoot(const CString& root);
    // Sets the counter of the unique tail (taken modulo 500,000); for tests and reproducible runs.
    static void SetUniqueCounter(int value);

private:
    HRESULT AssignIfValid(const CString& candidate);
};

// Adds value to a backslash-separated multi-valued string unless one of its values equals it.
void AddMultiValue(CString& values, const CString& value);

}  // namespace Dicom::DicomObjects
