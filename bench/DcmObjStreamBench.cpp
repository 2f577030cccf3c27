// Reading DICOM streams from memory: the shared test files and a large synthetic data set, in MB/s.
#include "dicom/objects/CDcmObj_ItemList.h"
#include "dicom/objects/CDcmObj_SqItem.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using namespace Dicom::DicomObjects;

namespace {

std::vector<BYTE> ReadFile(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::vector<BYTE>((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

// The list as explicit VR little endian.
std::vector<BYTE> Encoded(const CDcmObj_ItemList& list)
{
    int length = 0;
    list.GetEncodedLength(DCMOBJ_STREAM_EXPLICIT_LE, &length);
    std::vector<BYTE> bytes(static_cast<std::size_t>(length));
    BYTE* cursor = bytes.data();
    int position = 0;
    UINT remaining = static_cast<UINT>(bytes.size());
    list.Write(&cursor, &position, &remaining, DCMOBJ_STREAM_EXPLICIT_LE);
    return bytes;
}

// A structured report of many nested content items, as a Part 10 stream from our own writer.
std::vector<BYTE> SyntheticReport(int items)
{
    CDcmObj_ItemList list;
    list.AddNew()->Set(0x0002, 0x0001, DCMOBJ_VR_OB, 2, "\0\1");
    list.AddNew()->Set(0x0002, 0x0010, DCMOBJ_VR_UI, 19, "1.2.840.10008.1.2.1");
    list.AddNew()->Set(0x0010, 0x0010, DCMOBJ_VR_PN, 8, "Doe^John");
    CDcmObj_Item* content = list.AddNew();
    content->Set(0x0040, 0xA730, DCMOBJ_VR_SQ, CDcmObj_Item::kUndefinedLength, nullptr);
    for (int i = 0; i < items; ++i) {
        CDcmObj_SqItem* item = content->AddSqItem();
        item->AddNew()->Set(0x0040, 0xA010, DCMOBJ_VR_CS, 8, "CONTAINS");
        item->AddNew()->Set(0x0040, 0xA040, DCMOBJ_VR_CS, 4, "NUM ");
        CDcmObj_Item* conceptName = item->AddNew();
        conceptName->Set(0x0040, 0xA043, DCMOBJ_VR_SQ, CDcmObj_Item::kUndefinedLength, nullptr);
        CDcmObj_SqItem* code = conceptName->AddSqItem();
        code->AddNew()->Set(0x0008, 0x0100, DCMOBJ_VR_SH, 6, "113738");
        code->AddNew()->Set(0x0008, 0x0102, DCMOBJ_VR_SH, 4, "DCM ");
        code->AddNew()->Set(0x0008, 0x0104, DCMOBJ_VR_LO, 20, "Dose (RP)           ");
        item->AddNew()->Set(0x0040, 0xA160, DCMOBJ_VR_UT, 64, std::string(64, 't').c_str());
    }
    return Encoded(list);
}

// A flat data set of short elements whose VRs take every name but SQ in turn, as a PS3.10 file stream from our
// own writer: mostly the cost of reading element headers.
std::vector<BYTE> EveryVRDataSet(int elements)
{
    CDcmObj_ItemList list;
    list.AddNew()->Set(0x0002, 0x0001, DCMOBJ_VR_OB, 2, "\0\1");
    list.AddNew()->Set(0x0002, 0x0010, DCMOBJ_VR_UI, 19, "1.2.840.10008.1.2.1");
    constexpr WORD kFirstGroup = 0x0009;
    constexpr int kElementsPerGroup = 0x1000;
    for (int i = 0; i < elements; ++i) {
        const int code = i % (kVRCount - 1);
        const DCMOBJ_VR vr = static_cast<DCMOBJ_VR>(code < DCMOBJ_VR_SQ ? code : code + 1);
        const WORD group = static_cast<WORD>(kFirstGroup + 2 * (i / kElementsPerGroup));
        const WORD element = static_cast<WORD>(0x1000 + i % kElementsPerGroup);
        list.AddNew()->Set(group, element, vr, 8, "12345678");
    }
    return Encoded(list);
}

void ReadStream(benchmark::State& state, std::vector<BYTE> bytes)
{
    for (auto _ : state) {
        CDcmObj_ItemList list;
        BYTE* cursor = bytes.data();
        int position = 0;
        UINT remaining = static_cast<UINT>(bytes.size());
        const HRESULT read = list.Read(&cursor, &position, &remaining, DCMOBJ_STREAM_EXPLICIT_LE, FALSE, FALSE);
        if (FAILED(read)) {
            state.SkipWithError("the stream is not read");
            return;
        }
        // Only the bytes up to the pixel data are read.
        state.SetBytesProcessed(state.bytes_processed() + position);
    }
}

void RegisterBenchmarks()
{
    const std::filesystem::path root = VELTRASCOPE_TESTDATA;
    for (const char* file : {"pydicom/CT_small.dcm", "pydicom/MR_small_implicit.dcm", "dose-reports/RF-RDSR-GE.dcm",
                             "dicomdir/TINY_ALPHA/DICOMDIR", "jpeg-lossless/JPEG-LL.dcm"}) {
        std::vector<BYTE> bytes = ReadFile(root / file);
        if (!bytes.empty())
            benchmark::RegisterBenchmark((std::string("Read/") + file).c_str(), ReadStream, bytes);
    }
    benchmark::RegisterBenchmark("Read/synthetic-report-20000-items", ReadStream, SyntheticReport(20000));
    benchmark::RegisterBenchmark("Read/synthetic-every-vr-200000-elements", ReadStream, EveryVRDataSet(200000));
}

const bool registered = (RegisterBenchmarks(), true);

}  // namespace
