// CDcmSR_Report: reading and writing a structured report document as a data set and as a file.
#include "dicom/sr/report/CDcmSR_Report.h"

#include "dicom/locale/CDcmObj_Charset.h"
#include "dicom/objects/CDcmObj_SqItem.h"
#include "dicom/objects/CDcmObj_UID.h"
#include "dicom/sr/report/DcmSRReportFile.h"
#include "dicom/sr/report/DcmSRTextEncoding.h"

#include <cctype>
#include <cstring>
#include <string>
#include <vector>

namespace Dicom::DicomSR {

using namespace DicomObjects;

namespace {

// The length of YYYYMMDDHHMMSS.
constexpr int kDateTimeLength = 14;
constexpr WORD kCharsetGroup = 0x0008;
constexpr WORD kCharsetElement = 0x0005;
// The defined term in (0008,0005) for UTF-8 texts.
constexpr const char* kUtf8Charset = "ISO_IR 192";

void AppendElement(CDcmObj_ItemList* list, WORD group, WORD element, DCMOBJ_VR vr, const void* data, UINT length)
{
    // The new item is added at the end of the list; its order is settled later by Sort.
    list->AddNew()->Set(group, element, vr, length, data);
}

void AppendText(CDcmObj_ItemList* list, WORD group, WORD element, DCMOBJ_VR vr, const char* text)
{
    // The length excludes the terminating zero.
    AppendElement(list, group, element, vr, text, static_cast<UINT>(std::strlen(text)));
}

void DeleteExtracted(CDcmObj_ItemList* list, WORD group, WORD element, POSITION& position)
{
    // The extracted item is discarded; only its removal from the list matters.
    list->Extract(group, element, position);
}

std::string ValueText(const CDcmObj_Item& item)
{
    // An item without a value gives an empty text; otherwise all its bytes are copied by length,
    // padding included.
    if (item.GetValue() == nullptr)
        return std::string();
    return std::string(reinterpret_cast<const char*>(item.GetValue()), item.GetLength());
}

// Fourteen digits YYYYMMDDHHMMSS naming a real date and time; anything else leaves value unchanged.
bool ParseStoreDateTime(const std::string& text, COleDateTime& value)
{
    // Trailing padding makes the length differ from 14, so such a value is refused.
    if (text.size() != kDateTimeLength)
        return false;
    for (char c : text)
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return false;
    // Each substring holds only digits and at most four of them, so stoi always has a number to
    // return.
    auto field = [&text](size_t offset, size_t count) { return std::stoi(text.substr(offset, count)); };
    // Fourteen digits that name no real day or time, such as month 13, give a status other than
    // valid.
    COleDateTime parsed(field(0, 4), field(4, 2), field(6, 2), field(8, 2), field(10, 2), field(12, 2));
    if (parsed.GetStatus() != COleDateTime::valid)
        return false;
    value = parsed;
    return true;
}

}  // namespace

CDcmSR_Report::CDcmSR_Report()
{
    // In a constructor the call reaches this class's Reset whether qualified or not; a derived
    // class resets its own parts in its own constructor.
    CDcmSR_Report::Reset();
}

CDcmSR_Report::~CDcmSR_Report() = default;

CString CDcmSR_Report::GetImplementationClassUID()
{
    // The organisation root with a fixed suffix, written as Implementation Class UID into the file
    // meta.
    CString uid = DicomObjects::CDcmObj_UID::GetOrganisationRoot();
    uid += ".1.1.5.1.1";
    return uid;
}

void CDcmSR_Report::ResetPrivateValues()
{
    m_privateFlags = 0;
    m_lastStoreDateTime = COleDateTime();
    // A null status makes the date-time absent, so a write without a stored date-time gives an
    // empty DT.
    m_lastStoreDateTime.SetStatus(COleDateTime::null);
    m_lastStoreDestinationAE = CString();
}

// The data set's own Specific Character Set, which stays in the list like every element no module reads.
void CDcmSR_Report::ReadSpecificCharacterSet(const CDcmObj_ItemList& list)
{
    POSITION position = nullptr;
    const CDcmObj_Item* charset = list.Find(kCharsetGroup, kCharsetElement, position);
    // The value is trimmed of its padding, so "ISO_IR 100 " is kept as "ISO_IR 100"; without the
    // element the stored set is empty.
    m_specificCharacterSet = charset ? CString(ValueText(*charset).c_str()).Trim() : CString();
}

void CDcmSR_Report::Reset()
{
    m_sopCommon.Reset();
    // The class is set after the module's Reset, so an empty report is of the Basic Text class.
    m_sopCommon.sopClassUID = CString(kBasicTextSRClass);
    m_rootContentItem.Clear();
    // The root is cleared and marked as root again, so reading or building starts from an empty
    // tree.
    m_rootContentItem.m_isRoot = true;
    m_patient.Reset();
    m_generalStudy.Reset();
    m_srDocumentSeries.Reset();
    m_equipment.Reset();
    m_srDocumentGeneral.Reset();
    ResetPrivateValues();
    m_specificCharacterSet = CString();
    m_transientFlag = false;
}

HRESULT CDcmSR_Report::ReadModules(CDcmObj_ItemList* list)
{
    // The modules read in a fixed order and take out what they read; the root content item reads
    // last. The first failure ends the chain, and the modules after it keep their reset values.
    if (FAILED(m_sopCommon.ReadDataset(list, 1)) || FAILED(m_patient.ReadDataset(list, 1)) ||
        FAILED(m_generalStudy.ReadDataset(list, 1)) || FAILED(m_srDocumentSeries.ReadDataset(list, 1)) ||
        FAILED(m_equipment.ReadDataset(list, 1)) || FAILED(m_srDocumentGeneral.ReadDataset(list, 1)) ||
        FAILED(m_rootContentItem.ReadDataset(list, 1)))
        return E_FAIL;
    return S_OK;
}

void CDcmSR_Report::ReadPrivateBlock(CDcmObj_ItemList* list)
{
    POSITION position = nullptr;
    // The creator is taken out without checking its value; the flags are read only when exactly 4
    // bytes long, little-endian: bytes 01 00 00 00 give 1.
    DeleteExtracted(list, kPrivateGroup, kCreatorElement, position);
    if (auto flags = list->Extract(kPrivateGroup, kFlagsElement, position); flags && flags->GetLength() == 4) {
        const BYTE* v = flags->GetValue();
        m_privateFlags = uint32_t(v[0]) | uint32_t(v[1]) << 8 | uint32_t(v[2]) << 16 | uint32_t(v[3]) << 24;
    }
    if (auto stored = list->Extract(kPrivateGroup, kLastStoreDateTimeElement, position))
        ParseStoreDateTime(ValueText(*stored), m_lastStoreDateTime);
    // An empty destination leaves the destination empty, as it was reset.
    if (auto destination = list->Extract(kPrivateGroup, kLastStoreDestinationElement, position);
        destination && destination->GetLength() > 0)
        m_lastStoreDestinationAE = CString(ValueText(*destination).c_str());
}

HRESULT CDcmSR_Report::ReadDataset(CDcmObj_ItemList* list)
{
    if (list == nullptr)
        return E_INVALIDARG;
    // Private values are reset first so that a data set without the private block does not keep
    // those of an earlier read.
    ResetPrivateValues();
    ReadSpecificCharacterSet(*list);
    POSITION position = nullptr;
    // The file meta elements are taken out before the modules read; writing makes them again from
    // the model.
    for (WORD element : {0x0001, 0x0002, 0x0003, 0x0010, 0x0012})
        DeleteExtracted(list, 0x0002, element, position);
    if (FAILED(ReadModules(list)))
        return E_FAIL;
    // The private block is read only after every module succeeded; on failure the private values
    // stay reset.
    ReadPrivateBlock(list);
    return S_OK;
}

void CDcmSR_Report::AppendFileMeta(CDcmObj_ItemList* list) const
{
    // The File Meta Information Version, bytes 00 01.
    const BYTE version[2] = {0x00, 0x01};
    AppendElement(list, 0x0002, 0x0001, DCMOBJ_VR_OB, version, sizeof(version));
    AppendText(list, 0x0002, 0x0002, DCMOBJ_VR_UI, m_sopCommon.sopClassUID);
    AppendText(list, 0x0002, 0x0003, DCMOBJ_VR_UI, m_sopCommon.sopInstanceUID);
    // The stated transfer syntax matches the explicit little-endian stream that SaveFile writes.
    AppendText(list, 0x0002, 0x0010, DCMOBJ_VR_UI, kExplicitLittleEndian);
    AppendText(list, 0x0002, 0x0012, DCMOBJ_VR_UI, GetImplementationClassUID());
}

HRESULT CDcmSR_Report::WriteModules(CDcmObj_ItemList* list) const
{
    // The order of writing does not decide the output order, since WriteDataset sorts the list
    // afterwards.
    if (FAILED(m_sopCommon.WriteDataset(list, TRUE)) || FAILED(m_patient.WriteDataset(list, TRUE)) ||
        FAILED(m_generalStudy.WriteDataset(list, TRUE)) || FAILED(m_srDocumentSeries.WriteDataset(list, TRUE)) ||
        FAILED(m_equipment.WriteDataset(list, TRUE)) || FAILED(m_srDocumentGeneral.WriteDataset(list, TRUE)) ||
        FAILED(m_rootContentItem.WriteDataset(list, 1)))
        return E_FAIL;
    return S_OK;
}

// Texts are UTF-8 inside the program, and a data set whose texts go beyond ASCII says so. Texts that are
// not valid UTF-8 or that switch character sets with ISO 2022 escape sequences keep their bytes, so they
// keep the (0008,0005) that the data set held when it was read, or none; never "ISO_IR 192". LoadFile
// converts the single-byte character sets to UTF-8 and drops their (0008,0005) on reading; the sets it
// cannot convert (code extensions, several values, unknown terms) keep theirs.
void CDcmSR_Report::AppendSpecificCharacterSet(CDcmObj_ItemList* list) const
{
    // The texts are classified after everything else has been written, so each text in the list
    // decides.
    const DcmSRTextEncoding encoding = ClassifyTextEncoding(*list);
    if (encoding == DcmSRTextEncoding::Utf8) {
        AppendText(list, kCharsetGroup, kCharsetElement, DCMOBJ_VR_CS, kUtf8Charset);
        return;
    }
    // Neither ASCII-only texts nor undecodable texts without a stored set get a (0008,0005).
    if (encoding != DcmSRTextEncoding::Other || m_specificCharacterSet.IsEmpty())
        return;
    Locale::CDcmObj_Charset stated;
    stated.Parse(m_specificCharacterSet);
    if (stated.GetId() != Locale::DCMOBJ_CHARSET_ISO_IR_192)
        AppendText(list, kCharsetGroup, kCharsetElement, DCMOBJ_VR_CS, m_specificCharacterSet);
}

void CDcmSR_Report::AppendPrivateBlock(CDcmObj_ItemList* list) const
{
    // The creator, the flags, the date-time and the destination are always written, the last two
    // possibly with length 0.
    AppendText(list, kPrivateGroup, kCreatorElement, DCMOBJ_VR_LO, kPrivateCreator);
    // Little-endian bytes, the reverse of the assembly in ReadPrivateBlock.
    const BYTE flags[4] = {BYTE(m_privateFlags), BYTE(m_privateFlags >> 8), BYTE(m_privateFlags >> 16),
                           BYTE(m_privateFlags >> 24)};
    AppendElement(list, kPrivateGroup, kFlagsElement, DCMOBJ_VR_UL, flags, sizeof(flags));
    CString stored;
    // The same test as IsDateTimeAbsent: null, invalid or zero gives an empty text.
    if (m_lastStoreDateTime.GetStatus() == COleDateTime::valid && m_lastStoreDateTime.GetOleDate() != 0.0)
        stored = m_lastStoreDateTime.Format("%Y%m%d%H%M%S");
    AppendText(list, kPrivateGroup, kLastStoreDateTimeElement, DCMOBJ_VR_DT, stored);
    AppendText(list, kPrivateGroup, kLastStoreDestinationElement, DCMOBJ_VR_AE, m_lastStoreDestinationAE);
}

HRESULT CDcmSR_Report::WriteDataset(bool fileMeta, bool privateElements, CDcmObj_ItemList* list)
{
    if (list == nullptr)
        return E_INVALIDARG;
    // The list is always emptied first: the output holds this report and nothing else.
    list->RemoveAll();
    if (fileMeta)
        AppendFileMeta(list);
    if (FAILED(WriteModules(list)))
        return E_FAIL;
    if (privateElements)
        AppendPrivateBlock(list);
    // The character set comes after the modules and the private block so that all their texts are
    // classified; Sort then moves it into tag order.
    AppendSpecificCharacterSet(list);
    return FAILED(list->Sort()) ? E_FAIL : S_OK;
}

HRESULT CDcmSR_Report::BuildContentTree()
{
    // The base report has no template, so its tree is whatever the root already holds.
    return S_OK;
}

HRESULT CDcmSR_Report::ParseContentTree()
{
    return S_OK;
}

HRESULT CDcmSR_Report::LoadFile(const char* path)
{
    if (path == nullptr)
        return E_INVALIDARG;
    std::vector<BYTE> bytes;
    // The whole file is read into memory; a read failure gives E_FAIL.
    if (!ReadWholeFile(path, bytes))
        return E_FAIL;
    CDcmObj_ItemList dataset;
    BYTE* cursor = bytes.data();
    int position = 0;
    UINT remaining = static_cast<UINT>(bytes.size());
    // The bytes are parsed from the first one as explicit little-endian.
    if (FAILED(dataset.Read(&cursor, &position, &remaining, DCMOBJ_STREAM_EXPLICIT_LE, FALSE, FALSE)))
        return E_FAIL;
    // The model holds UTF-8 texts, and writing labels non-ASCII texts "ISO_IR 192": convert on reading.
    Locale::CDcmObj_Charset utf8;
    utf8.SetDefault();
    if (FAILED(dataset.SetCharset(utf8)))
        return E_FAIL;
    // Reading and conversion happen on a local list before this Reset, so a file that cannot be
    // read or decoded leaves the report as it was; a failure after it leaves a partly read report.
    Reset();
    // The tree is parsed only after the modules have filled the root content item.
    if (FAILED(ReadDataset(&dataset)) || FAILED(ParseContentTree()))
        return E_FAIL;
    return S_OK;
}

HRESULT CDcmSR_Report::SaveFile(bool fileMeta, bool privateElements, const char* path)
{
    if (path == nullptr)
        return E_INVALIDARG;
    // The tree is rebuilt from the model on every save, so saving twice does not duplicate
    // content.
    m_rootContentItem.Clear();
    m_rootContentItem.m_isRoot = true;
    if (FAILED(BuildContentTree()))
        return E_FAIL;
    CDcmObj_ItemList dataset;
    if (FAILED(WriteDataset(fileMeta, privateElements, &dataset)))
        return E_FAIL;
    int length = 0;
    // The encoded length is taken first so that the buffer has exactly that size; a negative
    // length fails.
    if (FAILED(dataset.GetEncodedLength(DCMOBJ_STREAM_EXPLICIT_LE, &length)) || length < 0)
        return E_FAIL;
    std::vector<BYTE> buffer(static_cast<size_t>(length));
    BYTE* cursor = buffer.data();
    int position = 0;
    UINT remaining = static_cast<UINT>(buffer.size());
    // The number of written bytes is checked against the buffer before only those bytes go to the
    // file.
    if (FAILED(dataset.Write(&cursor, &position, &remaining, DCMOBJ_STREAM_EXPLICIT_LE)) || position < 0 ||
        static_cast<size_t>(position) > buffer.size())
        return E_FAIL;
    return ReplaceFile(path, buffer.data(), static_cast<size_t>(position)) ? S_OK : E_FAIL;
}

void CDcmSR_Report::SetTransientFlag(bool value)
{
    m_transientFlag = value;
    // Setting the flag clears bit 0 of the private flags; clearing it leaves the private flags as
    // they are.
    if (value)
        m_privateFlags &= ~uint32_t(1);
}

}  // namespace Dicom::DicomSR
