// Fuzz entry point: a byte stream read as a dose report, its content tree parsed into the template,
// then the report written, read again and written once more, which must give the same bytes.
#include "dicom/sr/report/CDcmSR_DoseReport.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

using namespace Dicom::DicomObjects;
using Dicom::DicomSR::CDcmSR_DoseReport;

namespace {

// Reports larger than this are not written back; the reader has been exercised by then.
constexpr int kLargestWrittenReport = 64 << 20;

bool ReadReport(std::vector<BYTE>& bytes, CDcmSR_DoseReport& report)
{
    CDcmObj_ItemList dataSet;
    BYTE* cursor = bytes.data();
    int position = 0;
    UINT remaining = static_cast<UINT>(bytes.size());
    dataSet.Read(&cursor, &position, &remaining, DCMOBJ_STREAM_EXPLICIT_LE, FALSE, FALSE);
    if (FAILED(report.ReadDataset(&dataSet)))
        return false;
    // A template that stops early leaves the report usable, as when a file is loaded.
    report.ParseContentTree();
    return true;
}

// The report's data set with file meta and private block, as a file would hold it; empty on failure.
std::vector<BYTE> WriteReport(CDcmSR_DoseReport& report)
{
    report.m_rootContentItem.Clear();
    report.m_rootContentItem.m_isRoot = true;
    CDcmObj_ItemList dataSet;
    int length = 0;
    if (FAILED(report.BuildContentTree()) || FAILED(report.WriteDataset(true, true, &dataSet)) ||
        FAILED(dataSet.GetEncodedLength(DCMOBJ_STREAM_EXPLICIT_LE, &length)) || length < 0 ||
        length > kLargestWrittenReport)
        return {};
    std::vector<BYTE> bytes(static_cast<std::size_t>(length));
    BYTE* cursor = bytes.data();
    int position = 0;
    UINT remaining = static_cast<UINT>(bytes.size());
    if (FAILED(dataSet.Write(&cursor, &position, &remaining, DCMOBJ_STREAM_EXPLICIT_LE)) || position < 0 ||
        static_cast<std::size_t>(position) > bytes.size())
        return {};
    bytes.resize(static_cast<std::size_t>(position));
    return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::vector<BYTE> input(data, data + size);
    CDcmSR_DoseReport report;
    if (!ReadReport(input, report))
        return 0;
    std::vector<BYTE> first = WriteReport(report);
    if (first.empty())
        return 0;

    std::vector<BYTE> reread = first;
    CDcmSR_DoseReport copy;
    if (!ReadReport(reread, copy))
        std::abort();  // our own writer's report must read back
    if (WriteReport(copy) != first)
        std::abort();  // and write back to the same bytes
    return 0;
}
