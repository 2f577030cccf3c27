// CDicomFileBase: the information text of the Info command.
#include "app/folder/CDicomFileBase.h"

#include "dicom/objects/CDcmObj_Item.h"
#include "platform/COleDateTime.h"

#include <cstdlib>
#include <string>

namespace FolderManagement {

using Dicom::DicomObjects::CDcmObj_Item;

namespace {

// The elements that the text uses, found in ascending tag order.
struct FileInformationValues {
    // Each text field stays empty when its element is absent or has no value, and
    // AppendWhenNotEmpty then leaves its line out.
    std::string studyDate;
    std::string studyTime;
    std::string accessionNumber;
    std::string modality;
    std::string studyDescription;
    std::string patientName;
    std::string birthDate;
    // Zero when the element is absent; the frame format line is written only if at least one of
    // these three is non-zero.
    unsigned rows = 0;
    unsigned columns = 0;
    unsigned bitsStored = 0;
};

std::string Text(const CDcmObj_Item* item)
{
    // A missing item, a null value or a zero length all give an empty string; otherwise the text
    // runs up to the value's first zero byte.
    if (!item || !item->GetValue() || item->GetLength() == 0)
        return {};
    return std::string(reinterpret_cast<const char*>(item->GetValue()));
}

unsigned Word(const CDcmObj_Item* item)
{
    // Both bytes start at zero, so a missing item reads as 0 and a one-byte value keeps a zero
    // high byte.
    BYTE bytes[2] = {0, 0};
    UINT copied = 0;
    if (item)
        item->CopyValue(sizeof bytes, &copied, bytes);
    // Little-endian: the bytes 0x00, 0x02 give 0x0200, which is 512.
    return static_cast<unsigned>(bytes[0]) | static_cast<unsigned>(bytes[1]) << 8;
}

int Number(const std::string& text, std::size_t first, std::size_t count)
{
    // The substring stops at the end of the text, and atoi gives 0 for text that does not start
    // with digits.
    return std::atoi(text.substr(first, count).c_str());
}

// A DA value (YYYYMMDD) and an optional TM value (HHMM...), PS3.5 Table 6.2-1; null without a date.
COleDateTime ReadDateTime(const std::string& date, const std::string& time)
{
    COleDateTime result;
    result.SetStatus(COleDateTime::null);
    // A date shorter than eight characters leaves the result null, and the callers then skip its
    // line.
    if (date.size() < 8)
        return result;
    const int year = Number(date, 0, 4);
    const int month = Number(date, 4, 2);
    const int day = Number(date, 6, 2);
    // Only hours and minutes are read from the time; the seconds are always set to 0.
    if (time.size() >= 4)
        result.SetDateTime(year, month, day, Number(time, 0, 2), Number(time, 2, 2), 0);
    else
        result.SetDate(year, month, day);
    return result;
}

FileInformationValues ReadValues(const Dicom::DicomObjects::CDcmObj_ItemList& dataset)
{
    // One cursor carried from lookup to lookup; (0008,0018) and (0010,0040) only move it.
    POSITION position = nullptr;
    FileInformationValues values;
    dataset.Find(0x0008, 0x0018, position);
    values.studyDate = Text(dataset.Find(0x0008, 0x0020, position));
    values.studyTime = Text(dataset.Find(0x0008, 0x0030, position));
    values.accessionNumber = Text(dataset.Find(0x0008, 0x0050, position));
    values.modality = Text(dataset.Find(0x0008, 0x0060, position));
    values.studyDescription = Text(dataset.Find(0x0008, 0x1030, position));
    values.patientName = Text(dataset.Find(0x0010, 0x0010, position));
    values.birthDate = Text(dataset.Find(0x0010, 0x0030, position));
    dataset.Find(0x0010, 0x0040, position);
    values.rows = Word(dataset.Find(0x0028, 0x0010, position));
    values.columns = Word(dataset.Find(0x0028, 0x0011, position));
    values.bitsStored = Word(dataset.Find(0x0028, 0x0101, position));
    return values;
}

void AppendWhenNotEmpty(CString& text, const char* format, const std::string& value)
{
    if (!value.empty())
        text.AppendFormat(format, value.c_str());
}

}  // namespace

HRESULT CDicomFileBase::GetFileInformation(CString& text)
{
    // The values come from the data set in memory, so the file is never loaded here.
    if (!loaded_)
        return E_FAIL;
    const FileInformationValues values = ReadValues(dataset_);
    const COleDateTime study = ReadDateTime(values.studyDate, values.studyTime);
    const COleDateTime birth = ReadDateTime(values.birthDate, {});

    text = "File information:\n\r\n\r";
    AppendWhenNotEmpty(text, "Patient name: %s\n\r", values.patientName);
    // A null result, or any status other than valid, drops the birth date line.
    if (birth.GetStatus() == COleDateTime::valid)
        text += birth.Format("Patient birth date: %d %b %Y\n\r");
    text += "\n\r";
    AppendWhenNotEmpty(text, "Accession number: %s\n\r", values.accessionNumber);
    AppendWhenNotEmpty(text, "Modality: %s\n\r", values.modality);
    AppendWhenNotEmpty(text, "Study description: %s\n\r", values.studyDescription);
    if (study.GetStatus() == COleDateTime::valid) {
        text += "Study date time: ";
        text += study.Format("%d %b %Y  %H:%M");
        text += "\n\r";
    }
    text += "\n\r";
    // With 512 columns, 256 rows and 12 bits stored this appends "512 x 256 x12".
    if (values.columns > 0 || values.rows > 0 || values.bitsStored > 0)
        text.AppendFormat("Frame format (X-size x Y-size x BPP): %d x %d x%d", values.columns, values.rows,
                          values.bitsStored);
    // S_OK even when no element was found; the text then holds only its heading and the blank
    // lines.
    return S_OK;
}

}  // namespace FolderManagement
