// Loading dose report files with LoadFile: each shared real report, and a generated report of many
// irradiation events, labelled ISO_IR 100 (every text is converted to UTF-8) and ISO_IR 192 (none is).
#include "dicom/objects/CDcmObj_Item.h"
#include "dicom/objects/CDcmObj_ItemList.h"
#include "dicom/sr/report/CDcmSR_DoseReport.h"
#include "support/TemporaryFolder.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>


namespace {

namespace fs = std::filesystem;
using namespace Dicom::DicomObjects;
using Dicom::DicomSR::CDcmSR_DoseReport;
using Dicom::DicomSR::CDcmSR_modSRContentItem;
using Dicom::DicomSR::CDcmSR_tid10003;

const fs::path kDoseReports = fs::path(VELTRASCOPE_TESTDATA) / "dose-reports";
// An ISO_IR 100 real report whose events the generated report repeats.
const char* const kLatinOneReport = "RF-RDSR-Philips_Allura.dcm";
// About 3.3 MB of report.
constexpr int kGeneratedEvents = 640;

void LoadReport(benchmark::State& state, const fs::path& path)
{
    HRESULT result = S_OK;
    for (auto _ : state) {
        CDcmSR_DoseReport report;
        result = report.LoadFile(path.c_str());
        benchmark::DoNotOptimize(result);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(fs::file_size(path)));
    state.SetLabel(result == S_OK ? "loaded" : "refused");
}

// The event, written into a content tree and read back as a new event of the report.
bool CopyEvent(const CDcmSR_tid10003& event, CDcmSR_DoseReport& report)
{
    CDcmSR_modSRContentItem parent;
    if (FAILED(event.WriteContent(parent)))
        return false;
    POSITION cursor = parent.GetFirstChildPosition();
    return SUCCEEDED(report.AddEvent()->ReadContent(parent, cursor));
}

// Sets (0008,0005) to term, adding it in tag order when the data set has none.
void LabelCharacterSet(CDcmObj_ItemList& list, const char* term)
{
    POSITION position = nullptr;
    CDcmObj_Item* charset = list.Find(0x0008, 0x0005, position);
    if (!charset)
        charset = list.AddNew();
    charset->Set(0x0008, 0x0005, DCMOBJ_VR_CS, static_cast<UINT>(std::char_traits<char>::length(term)), term);
    list.Sort();
}

// The real ISO_IR 100 report with its events repeated up to `events`, labelled characterSet, as a file.
bool WriteGeneratedReport(const fs::path& path, int events, const char* characterSet)
{
    CDcmSR_DoseReport source;
    if (FAILED(source.LoadFile((kDoseReports / kLatinOneReport).c_str())) || source.GetEventCount() == 0)
        return false;
    CDcmSR_DoseReport generated;
    if (FAILED(generated.LoadFile((kDoseReports / kLatinOneReport).c_str())))
        return false;
    for (POSITION position = source.m_tid10001.m_events.GetHeadPosition(); generated.GetEventCount() < events;) {
        if (!position)
            position = source.m_tid10001.m_events.GetHeadPosition();
        if (!CopyEvent(*source.m_tid10001.m_events.GetNext(position), generated))
            return false;
    }
    CDcmObj_ItemList list;
    if (FAILED(generated.BuildContentTree()) || FAILED(generated.WriteDataset(true, true, &list)))
        return false;
    LabelCharacterSet(list, characterSet);
    int length = 0;
    if (FAILED(list.GetEncodedLength(DCMOBJ_STREAM_EXPLICIT_LE, &length)))
        return false;
    std::vector<BYTE> bytes(static_cast<size_t>(length));
    BYTE* cursor = bytes.data();
    int written = 0;
    UINT remaining = static_cast<UINT>(bytes.size());
    if (FAILED(list.Write(&cursor, &written, &remaining, DCMOBJ_STREAM_EXPLICIT_LE)))
        return false;
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()), written);
    return static_cast<bool>(file);
}

// A generated report in a folder of its own, written once for all runs and removed at exit; no path when it
// could not be written.
class GeneratedReport {
public:
    explicit GeneratedReport(const std::string& characterSet) : folder_("veltrascope_dose_bench_")
    {
        if (folder_.Path().empty())
            return;
        const fs::path path = folder_.Path() / "generated.dcm";
        if (WriteGeneratedReport(path, kGeneratedEvents, characterSet.c_str()))
            path_ = path;
    }
    const fs::path& Path() const { return path_; }

private:
    TestSupport::TemporaryFolder folder_;
    fs::path path_;
};

// Labelled ISO_IR 100, every text is converted on loading; labelled ISO_IR 192, none is.
void LoadGeneratedReport(benchmark::State& state, const std::string& characterSet)
{
    static std::map<std::string, std::unique_ptr<GeneratedReport>> reports;
    std::unique_ptr<GeneratedReport>& generated = reports[characterSet];
    if (!generated)
        generated = std::make_unique<GeneratedReport>(characterSet);
    if (generated->Path().empty()) {
        state.SkipWithError("the generated report could not be written from the shared real report");
        return;
    }
    LoadReport(state, generated->Path());
    state.counters["events"] = kGeneratedEvents;
}

// One benchmark per shared report; a missing folder registers one that fails.
const bool kRegistered = [] {
    std::vector<fs::path> files;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(kDoseReports, error)) {
        if (entry.is_regular_file() && entry.path().extension() == ".dcm")
            files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    if (files.empty())
        benchmark::RegisterBenchmark("LoadFile/missing-shared-reports", [](benchmark::State& state) {
            state.SkipWithError("no report in the shared dose-reports folder");
        });
    for (const fs::path& file : files)
        benchmark::RegisterBenchmark(("LoadFile/" + file.filename().string()).c_str(), LoadReport, file);
    for (const std::string characterSet : {"ISO_IR 100", "ISO_IR 192"}) {
        const std::string name = "LoadFile/generated-" + std::to_string(kGeneratedEvents) + "-events-" +
                                 characterSet.substr(0, 6) + "_" + characterSet.substr(7);
        benchmark::RegisterBenchmark(name.c_str(), LoadGeneratedReport, characterSet);
    }
    return true;
}();

}  // namespace
