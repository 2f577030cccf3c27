// CDcmObj_DdirRecordId: the path of a DICOMDIR record, its number among its siblings at each level.
#pragma once

#include "platform/CString.h"
#include "platform/WinTypes.h"

#include <vector>

namespace Dicom::DicomObjects {

class CDcmObj_DdirRecordId {
public:
    // Room for ten levels, depth 0 to 9.
    static constexpr int kMaxLevels = 10;

    CDcmObj_DdirRecordId();
    CDcmObj_DdirRecordId(const CDcmObj_DdirRecordId&) = default;
    CDcmObj_DdirRecordId& operator=(const CDcmObj_DdirRecordId&) = default;

    // Levels 0 to depth in decimal, joined by "." ("1.2" for the second child of the first root).
    HRESULT Format(CString& out) const;

    int GetDepth() const { return depth_; }
    int GetLevel(int depth) const;
    // Sets the number at the current depth.
    void SetLevel(int number);
    // Moves to the next sibling at the current depth.
    void NextSibling();
    // Goes one level down; FALSE, and no change, when the path is at its last level.
    BOOL Descend();
    void Ascend();

private:
    std::vector<int> levels_;
    int depth_ = 0;
};

}  // namespace Dicom::DicomObjects
