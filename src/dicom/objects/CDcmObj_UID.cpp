// CDcmObj_UID: UID validity, the organisation root, and unique UIDs from the day, second and a counter.
#include "dicom/objects/CDcmObj_UID.h"

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <ctime>

namespace Dicom::DicomObjects {

namespace {

// The counter wraps to 0 on reaching this limit. Its largest value, 499999, therefore fits the
// six-digit counter field of the unique tail.
constexpr int kCounterLimit = 500000;

// One counter is shared by every UID made in the process, whatever its root or kind.
std::atomic<int> g_counter{0};

CString InitialRoot()
{
    // The environment value is used only when it is a valid UID no longer than kMaxRootLength.
    // Otherwise the default root applies.
    const char* configured = std::getenv(CDcmObj_UID::kRootVariable);
    if (configured && CDcmObj_UID::IsValidUID(configured) &&
        CString(configured).GetLength() <= CDcmObj_UID::kMaxRootLength)
        return configured;
    return CDcmObj_UID::kDefaultRoot;
}

CString& OrganisationRoot()
{
    // The root is set up once, on the first call. After that the environment is not read again,
    // and only SetOrganisationRoot replaces the root.
    static CString root = InitialRoot();
    return root;
}

const char* KindSuffix(int type)
{
    static const char* const kSuffixes[] = {".1.", ".2.", ".3.", ".4.", ".5.", ".6.", ".7.", ".8.", ".9.", ".10."};
    // Types 0 to 9 map to ".1." through ".10."; for example, type 3 gives ".4.". Any other type,
    // negative ones included, gives ".100.".
    return type >= 0 && type < 10 ? kSuffixes[type] : ".100.";
}

// The day number (the OLE date's integer part) and the second of the day; 0 and 0 for a time
// that is not valid.
void DayAndSecond(const COleDateTime& time, int& day, int& second)
{
    day = 0;
    second = 0;
    if (time.GetStatus() != COleDateTime::valid)
        return;
    day = static_cast<int>(std::floor(time.GetOleDate()));
    // Gives the second of the day, from 0 to 86399; for example, 13:05:20 gives 13*3600 + 5*60 +
    // 20 = 47120.
    second = time.GetHour() * 3600 + time.GetMinute() * 60 + time.GetSecond();
}

COleDateTime CurrentLocalTime()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // When the clock or the local conversion fails, an invalid date is returned, and DayAndSecond
    // then yields 0 and 0.
    if (now == static_cast<std::time_t>(-1) || !localtime_r(&now, &local)) {
        COleDateTime failed;
        failed.SetStatus(COleDateTime::invalid);
        return failed;
    }
    return COleDateTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                        local.tm_sec);
}

bool ValidComponent(const char* begin, const char* end)
{
    if (begin == end)
        return false;
    // A component must not be empty and may start with '0' only when it is exactly "0": "0"
    // passes, "01" fails.
    return *begin != '0' || end - begin == 1;
}

}  // namespace

CDcmObj_UID::~CDcmObj_UID() = default;

CDcmObj_UID& CDcmObj_UID::operator=(const CString& text)
{
    CString::operator=(text);
    return *this;
}

HRESULT CDcmObj_UID::AssignIfValid(const CString& candidate)
{
    // On failure the text keeps its old value.
    if (!IsValidUID(candidate))
        return E_FAIL;
    CString::operator=(candidate);
    return S_OK;
}

HRESULT CDcmObj_UID::Generate(const CString& root, int type)
{
    // The UID is built in a temporary, so *this changes only when the complete result is valid.
    CDcmObj_UID candidate;
    candidate = root;
    const HRESULT result = candidate.AppendUnique(type);
    if (FAILED(result))
        return result;
    return AssignIfValid(candidate);
}

HRESULT CDcmObj_UID::AppendUnique(int type)
{
    return AppendUnique(type, CurrentLocalTime());
}

HRESULT CDcmObj_UID::AppendUnique(int type, const COleDateTime& localTime)
{
    int day = 0;
    int second = 0;
    DayAndSecond(localTime, day, second);
    const int counter = g_counter.load();
    CString candidate(*this);
    // The tail has 5 + 6 + 6 = 17 digits. For example, root "1.2", type 0, day 45000, second 47120
    // and counter 7 give "1.2.1.45000047120000007".
    candidate.AppendFormat("%s%05.5d%06.6d%06.6d", KindSuffix(type), day, second, counter);
    const HRESULT result = AssignIfValid(candidate);
    // The counter advances only after a UID is accepted, so a refused attempt uses no counter
    // value.
    if (SUCCEEDED(result))
        g_counter.store(counter + 1 >= kCounterLimit ? 0 : counter + 1);
    return result;
}

HRESULT CDcmObj_UID::AppendType(int type)
{
    // Type 5 appends ".5", while type 0 or 14 appends ".1".
    if (type >= 2 && type <= 13)
        AppendFormat(".%d", type);
    else
        *this += ".1";
    return S_OK;
}

HRESULT CDcmObj_UID::SetRoot()
{
    CString::operator=(GetOrganisationRoot());
    return S_OK;
}

HRESULT CDcmObj_UID::MakePrivateRoot(int type, int number)
{
    CDcmObj_UID candidate;
    candidate = GetOrganisationRoot() + ".1";
    candidate.AppendType(type);
    // For example, root R, type 4 and number 7 give "R.1.4.1.1.7".
    candidate.AppendFormat(".1.1.%d", number);
    return AssignIfValid(candidate);
}

HRESULT CDcmObj_UID::GenerateIndexed(int type, int number, int kind)
{
    CDcmObj_UID candidate;
    candidate = GetOrganisationRoot() + ".1";
    candidate.AppendType(type);
    candidate.AppendFormat(".5.2.%d", number);
    const HRESULT result = candidate.AppendUnique(kind);
    if (FAILED(result))
        return result;
    return AssignIfValid(candidate);
}

BOOL CDcmObj_UID::IsValid() const
{
    return IsValidUID(GetString());
}

BOOL CDcmObj_UID::IsValidUID(const char* text)
{
    if (!text)
        return FALSE;
    const char* componentStart = text;
    const char* p = text;
    for (; *p; ++p) {
        // The check fails only once a 65th character is reached, so exactly 64 characters still
        // pass.
        if (p - text >= kMaxLength)
            return FALSE;
        // Each component is checked at its closing dot, and the last one after the loop. A
        // trailing dot therefore fails because it leaves an empty last component.
        if (*p == '.') {
            if (!ValidComponent(componentStart, p))
                return FALSE;
            componentStart = p + 1;
        } else if (*p < '0' || *p > '9') {
            return FALSE;
        }
    }
    return ValidComponent(componentStart, p) ? TRUE : FALSE;
}

CString CDcmObj_UID::GetOrganisationRoot()
{
    return OrganisationRoot();
}

HRESULT CDcmObj_UID::SetOrganisationRoot(const CString& root)
{
    // The length limit keeps every UID made under this root within kMaxLength.
    if (!IsValidUID(root) || root.GetLength() > kMaxRootLength)
        return E_INVALIDARG;
    OrganisationRoot() = root;
    return S_OK;
}

void CDcmObj_UID::SetUniqueCounter(int value)
{
    // In C++ the remainder keeps the sign of the dividend, so -1 gives -1, which is shifted to
    // 499999.
    const int wrapped = value % kCounterLimit;
    g_counter.store(wrapped < 0 ? wrapped + kCounterLimit : wrapped);
}

void AddMultiValue(CString& values, const CString& value)
{
    if (value.IsEmpty())
        return;
    int start = 0;
    // Tokenize moves start to -1 after the last token, and the string returned with that -1 is not
    // compared. For example, with values "A\B", a value of "B" returns unchanged, while "C" gives
    // "A\B\C".
    while (start >= 0) {
        const CString present = values.Tokenize("\\", start);
        if (start >= 0 && present == value)
            return;
    }
    // No separator is put before the first value.
    if (!values.IsEmpty())
        values += "\\";
    values += value;
}

}  // namespace Dicom::DicomObjects
