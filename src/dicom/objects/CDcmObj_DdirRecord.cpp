// CDcmObj_DdirRecord: loading a directory record and its lower level, record types and the record dump.
#include "dicom/objects/CDcmObj_DdirRecord.h"

#include "dicom/objects/CDcmObj_DdirLinks.h"
#include "dicom/objects/DcmObjMacroFields.h"

#include <cstring>

namespace Dicom::DicomObjects {

namespace {

// Directory Record Type defined terms (PS3.3 F.5), indexed by DCMOBJ_DDIR_RECORD_TYPE.
constexpr const char* kTypeKeywords[kDdirRecordTypeCount] = {
    "UNKNOWN",         "PATIENT",      "STUDY",        "SERIES",          "IMAGE",         "RT DOSE",
    "RT STRUCTURE SET", "RT PLAN",     "RT TREAT RECORD", "PRESENTATION", "WAVEFORM",      "SR DOCUMENT",
    "KEY OBJECT DOC",  "SPECTROSCOPY", "RAW DATA",     "REGISTRATION",    "FIDUCIAL",      "HANGING PROTOCOL",
    "ENCAP DOC",       "HL7 STRUC DOC", "VALUE MAP",   "STEREOMETRIC",    "PALETTE",       "IMPLANT",
    "IMPLANT GROUP",   "IMPLANT ASSY", "MEASUREMENT",  "SURFACE"};

constexpr WORD kDirectoryGroup = 0x0004;
constexpr WORD kRecordSequence = 0x1220;
constexpr WORD kLowerLevelOffset = 0x1420;
constexpr WORD kRecordType = 0x1430;
constexpr UINT kDumpValueWidth = 100;

}  // namespace

CDcmObj_DdirRecord::~CDcmObj_DdirRecord() = default;

CString CDcmObj_DdirRecord::GetTypeName() const
{
    const int type = type_;
    // Type 0 and any value at or past kDdirRecordTypeCount fall back to index 0, so a type taken
    // from a file never reads past the keyword table.
    return type > 0 && type < kDdirRecordTypeCount ? kTypeKeywords[type] : kTypeKeywords[0];
}

DCMOBJ_DDIR_RECORD_TYPE CDcmObj_DdirRecord::ParseType(const char* keyword)
{
    if (!keyword)
        return DCMOBJ_DDIR_UNKNOWN;
    // Starts at 1, so the text "UNKNOWN" finds no match and still ends as 0. The comparison is
    // byte for byte, so a keyword that differs in case or in any byte also gives UNKNOWN.
    for (int type = 1; type < kDdirRecordTypeCount; ++type) {
        if (std::strcmp(keyword, kTypeKeywords[type]) == 0)
            return static_cast<DCMOBJ_DDIR_RECORD_TYPE>(type);
    }
    return DCMOBJ_DDIR_UNKNOWN;
}

void CDcmObj_DdirRecord::CopyElements(const CDcmObj_ItemList& source, CDcmObj_ItemList& target)
{
    POSITION position = nullptr;
    for (const CDcmObj_Item* item = source.GetFirst(position); item; item = source.GetNext(position)) {
        if (item->GetGroup() == kDirectoryGroup && item->GetElement() == kRecordSequence)
            continue;
        // Set's result is dropped, so a value longer than the element cap arrives cut without any
        // sign to the caller.
        target.AddNew()->Set(item->GetGroup(), item->GetElement(), item->GetVR(), item->GetLength(),
                             item->GetValue());
    }
}

HRESULT CDcmObj_DdirRecord::Load(const CDcmObj_ItemList& item, const CDcmObj_Item& sequence)
{
    // One links object serves the whole tree, so every record this load reaches, at any depth,
    // goes through the same Take.
    CDcmObj_DdirLinks links(sequence);
    return Load(item, links, 0);
}

HRESULT CDcmObj_DdirRecord::Load(const CDcmObj_ItemList& item, CDcmObj_DdirLinks& links, int depth)
{
    // Everything is reset before copying, so a reload holds only the new item's content. A failure
    // further down leaves the elements and type already set in place.
    elements_.RemoveAll();
    children_.DeleteAll();
    type_ = DCMOBJ_DDIR_UNKNOWN;
    CopyElements(item, elements_);

    POSITION position = nullptr;
    // A missing Directory Record Type is not an error; the type simply stays UNKNOWN.
    if (const CDcmObj_Item* recordType = item.Find(kDirectoryGroup, kRecordType, position))
        type_ = ParseType(GetElementString(*recordType));

    position = nullptr;
    const CDcmObj_Item* lowerLevel = item.Find(kDirectoryGroup, kLowerLevelOffset, position);
    // The Lower-Level offset is required, so its absence fails the record after its elements and
    // type are already stored.
    if (!lowerLevel)
        return E_FAIL;
    const int offset = CDcmObj_DdirLinks::ReadOffset(*lowerLevel);
    // Offset 0 means the record has no lower-level records.
    if (offset == 0)
        return S_OK;
    // Children would sit at depth + 1. For example, depth 8 gives 9 < 10 and loads its children,
    // while depth 9 gives 10 and fails. This keeps every loaded record within the ten levels that
    // a path can number.
    if (depth + 1 >= CDcmObj_DdirRecordId::kMaxLevels)
        return E_FAIL;
    // This is where the recursion happens: LoadChain calls Load on each in-use child at depth + 1,
    // and that child may load its own children in turn.
    return children_.LoadChain(offset, links, depth + 1);
}

void CDcmObj_DdirRecord::DumpElements(const CDcmObj_ItemList& elements, CString& out)
{
    POSITION position = nullptr;
    for (const CDcmObj_Item* item = elements.GetFirst(position); item; item = elements.GetNext(position)) {
        if (item->GetGroup() == kDirectoryGroup && item->GetElement() == kRecordSequence)
            continue;
        CString value;
        item->FormatValue(value, kDumpValueWidth);
        // Group and element are widened to unsigned so that %04X gets an argument of matching
        // type.
        out.AppendFormat("\r\n%04X:%04X %s = %s", static_cast<unsigned>(item->GetGroup()),
                         static_cast<unsigned>(item->GetElement()), item->GetName(), value);
    }
}

HRESULT CDcmObj_DdirRecord::Dump(CDcmObj_DdirRecordId& path, CString& out) const
{
    CString id;
    path.Format(id);
    // Format replaces out, so each record's dump starts fresh; the element lines and the children
    // are appended after it.
    out.Format("Record type: %s - ID:%s", GetTypeName(), id);
    DumpElements(elements_, out);
    // When Descend fails at depth 9, the children are left out and the path does not move. When it
    // succeeds, the Ascend below brings the path back, so the caller's NextSibling counts at this
    // record's own depth.
    if (children_.IsEmpty() || !path.Descend())
        return S_OK;
    CString children;
    // The child list resets the number at the new depth to 1 and numbers each child in turn.
    children_.Dump(path, children);
    path.Ascend();
    out += "\r\n\r\n";
    out += children;
    return S_OK;
}

}  // namespace Dicom::DicomObjects
