// CDcmObj_DdirRecordId: the dotted path of a DICOMDIR record, kept within its ten levels.
#include "dicom/objects/CDcmObj_DdirRecordId.h"

namespace Dicom::DicomObjects {

// All ten levels start at 0, so a new path formats as "0" until a list's Dump sets the number at
// its depth.
CDcmObj_DdirRecordId::CDcmObj_DdirRecordId() : levels_(kMaxLevels, 0) {}

HRESULT CDcmObj_DdirRecordId::Format(CString& out) const
{
    out.Empty();
    // The loop includes depth_ itself, so depth 0 still prints one number.
    for (int level = 0; level <= depth_; ++level) {
        if (level > 0)
            out += ".";
        out.AppendFormat("%d", levels_[static_cast<std::size_t>(level)]);
    }
    return S_OK;
}

int CDcmObj_DdirRecordId::GetLevel(int depth) const
{
    return depth >= 0 && depth < kMaxLevels ? levels_[static_cast<std::size_t>(depth)] : 0;
}

void CDcmObj_DdirRecordId::SetLevel(int number)
{
    // Descend keeps depth_ below kMaxLevels and Ascend keeps it at 0 or above, so the index stays
    // within levels_.
    levels_[static_cast<std::size_t>(depth_)] = number;
}

void CDcmObj_DdirRecordId::NextSibling()
{
    ++levels_[static_cast<std::size_t>(depth_)];
}

BOOL CDcmObj_DdirRecordId::Descend()
{
    // At depth 9, depth + 1 is 10, so the path stays at 9 and returns FALSE.
    if (depth_ + 1 >= kMaxLevels)
        return FALSE;
    ++depth_;
    return TRUE;
}

void CDcmObj_DdirRecordId::Ascend()
{
    // At depth 0, Ascend does nothing.
    if (depth_ > 0)
        --depth_;
}

}  // namespace Dicom::DicomObjects
