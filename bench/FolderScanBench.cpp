// Opening a large folder as the viewer does: the folder manager's one-level scan of 20,000 small CT image
// files, each becoming an image file object. Reported: the scan time, the process's peak resident size
// (getrusage ru_maxrss) and the heap that the scanned folder's file objects hold (mallinfo2).
#include "app/folder/CDicomFolderMgr.h"
#include "dicom/objects/CDcmObj_Item.h"
#include "dicom/objects/CDcmObj_ItemList.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using Dicom::DicomObjects::CDcmObj_ItemList;
using Dicom::DicomObjects::DCMOBJ_VR;

constexpr int kFileCount = 20000;
constexpr unsigned kImageSize = 32;
constexpr const char* kCtImageStorage = "1.2.840.10008.5.1.4.1.1.2";
constexpr const char* kExplicitLittleEndian = "1.2.840.10008.1.2.1";
constexpr const char* kUidRoot = "1.2.826.0.1.3680043.10.1087";
constexpr double kMegabyte = 1024.0 * 1024.0;

void Add(CDcmObj_ItemList& list, WORD group, WORD element, DCMOBJ_VR vr, std::string value)
{
    if (value.size() % 2 != 0)
        value += vr == Dicom::DicomObjects::DCMOBJ_VR_UI ? '\0' : ' ';
    list.AddNew()->Set(group, element, vr, static_cast<UINT>(value.size()), value.data());
}

void AddWord(CDcmObj_ItemList& list, WORD element, unsigned value)
{
    const BYTE bytes[2] = {static_cast<BYTE>(value & 0xFF), static_cast<BYTE>(value >> 8)};
    list.AddNew()->Set(0x0028, element, Dicom::DicomObjects::DCMOBJ_VR_US, 2, bytes);
}

// One DICOM file (PS3.10) of a CT image of 32 x 32 16-bit samples, encoded by the project's writer.
std::vector<BYTE> EncodeImage(int number)
{
    using namespace Dicom::DicomObjects;
    const std::string instance = std::string(kUidRoot) + ".1." + std::to_string(number + 1);
    std::vector<BYTE> pixels(std::size_t{kImageSize} * kImageSize * 2);
    for (std::size_t index = 0; index < pixels.size(); ++index)
        pixels[index] = static_cast<BYTE>((index * 7 + static_cast<std::size_t>(number)) & 0xFF);
    CDcmObj_ItemList list;
    list.AddNew()->Set(0x0002, 0x0001, DCMOBJ_VR_OB, 2, "\0\1");
    Add(list, 0x0002, 0x0002, DCMOBJ_VR_UI, kCtImageStorage);
    Add(list, 0x0002, 0x0003, DCMOBJ_VR_UI, instance);
    Add(list, 0x0002, 0x0010, DCMOBJ_VR_UI, kExplicitLittleEndian);
    Add(list, 0x0008, 0x0016, DCMOBJ_VR_UI, kCtImageStorage);
    Add(list, 0x0008, 0x0018, DCMOBJ_VR_UI, instance);
    Add(list, 0x0008, 0x0060, DCMOBJ_VR_CS, "CT");
    Add(list, 0x0010, 0x0010, DCMOBJ_VR_PN, "Large^Folder");
    Add(list, 0x0020, 0x0013, DCMOBJ_VR_IS, std::to_string(number + 1));
    AddWord(list, 0x0002, 1);
    Add(list, 0x0028, 0x0004, DCMOBJ_VR_CS, "MONOCHROME2");
    AddWord(list, 0x0010, kImageSize);
    AddWord(list, 0x0011, kImageSize);
    AddWord(list, 0x0100, 16);
    AddWord(list, 0x0101, 12);
    AddWord(list, 0x0102, 11);
    AddWord(list, 0x0103, 0);
    Add(list, 0x0028, 0x1050, DCMOBJ_VR_DS, "40");
    Add(list, 0x0028, 0x1051, DCMOBJ_VR_DS, "400");
    list.AddNew()->Set(0x7FE0, 0x0010, DCMOBJ_VR_OW, static_cast<UINT>(pixels.size()), pixels.data());
    int length = 0;
    if (FAILED(list.GetEncodedLength(DCMOBJ_STREAM_EXPLICIT_LE, &length)) || length <= 0)
        return {};
    std::vector<BYTE> bytes(static_cast<std::size_t>(length));
    BYTE* cursor = bytes.data();
    int position = 0;
    UINT remaining = static_cast<UINT>(length);
    if (FAILED(list.Write(&cursor, &position, &remaining, DCMOBJ_STREAM_EXPLICIT_LE)))
        return {};
    bytes.resize(static_cast<std::size_t>(position));
    return bytes;
}

// The folder of generated files, made once in a new temporary folder and removed at exit.
class GeneratedFolder {
public:
    GeneratedFolder()
    {
        std::string pattern = (fs::temp_directory_path() / "veltrascope_folder_scan_XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            return;
        folder_ = pattern;
        for (int number = 0; number < kFileCount; ++number) {
            const std::vector<BYTE> bytes = EncodeImage(number);
            std::ofstream file(folder_ / ("ct" + std::to_string(number) + ".dcm"), std::ios::binary);
            file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
            if (bytes.empty() || !file)
                return;
        }
        ok_ = true;
    }
    ~GeneratedFolder()
    {
        if (!folder_.empty())
            fs::remove_all(folder_);
    }
    GeneratedFolder(const GeneratedFolder&) = delete;
    GeneratedFolder& operator=(const GeneratedFolder&) = delete;

    bool Ok() const { return ok_; }
    const fs::path& Path() const { return folder_; }

private:
    fs::path folder_;
    bool ok_ = false;
};

const GeneratedFolder& Folder()
{
    static const GeneratedFolder folder;
    return folder;
}

double PeakResidentMegabytes()
{
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) * 1024.0 / kMegabyte;  // ru_maxrss counts kilobytes
}

// Bytes in use from the heap, small blocks and mapped ones.
double HeapInUseMegabytes()
{
    const struct mallinfo2 heap = ::mallinfo2();
    return static_cast<double>(heap.uordblks + heap.hblkhd) / kMegabyte;
}

void OpenLargeFolder(benchmark::State& state)
{
    if (!Folder().Ok()) {
        state.SkipWithError("the generated folder cannot be written");
        return;
    }
    double heldByFolder = 0.0;
    std::size_t listed = 0;
    for (auto _ : state) {
        const double heapBefore = HeapInUseMegabytes();
        auto manager = std::make_unique<FolderManagement::CDicomFolderMgr>();
        const HRESULT opened = manager->OpenFolder(Folder().Path().c_str());
        state.PauseTiming();
        std::vector<FolderManagement::CDicomFileBase*> files;
        manager->GetFiles(files);
        listed = files.size();
        heldByFolder = std::max(heldByFolder, HeapInUseMegabytes() - heapBefore);
        manager->CloseFolder();
        manager.reset();
        state.ResumeTiming();
        if (opened != S_OK || listed != static_cast<std::size_t>(kFileCount)) {
            state.SkipWithError("the folder scan does not list every generated file");
            return;
        }
    }
    state.counters["files"] = static_cast<double>(listed);
    state.counters["folder_heap_MB"] = heldByFolder;
    state.counters["peak_rss_MB"] = PeakResidentMegabytes();
}

}  // namespace

BENCHMARK(OpenLargeFolder)->Unit(benchmark::kMillisecond)->UseRealTime();
