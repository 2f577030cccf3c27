// Selecting an X-Ray Radiation Dose report until its dialog shows, as the viewer does it: the select-file
// command through the view manager, the header dump filled into the real header window (offscreen), the
// report read, and the dialog's transfer of the report into its controls. Two files: a long fluoroscopy
// procedure of 5,000 irradiation events written by our own writer, and the largest real report.
//
// Peak memory is per process: run each benchmark in its own process with --benchmark_filter. The counters
// give the time until the dialog runner is called, the time until the dialog's controls are filled
// (the benchmark's time), the process's peak resident size, and the growth of the resident size over the
// selection.
#include "OffscreenViewer.h"
#include "app/command/CCmdOpenFolder.h"
#include "app/command/CCmdSelectFile.h"
#include "app/view/CDoseReportEditCore.h"
#include "app/view/CHeaderViewCore.h"
#include "app/view/IDoseReportDialogRunner.h"
#include "dicom/sr/report/CDcmSR_DoseReport.h"
#include "support/ProcessMemory.h"
#include "support/TemporaryFolder.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using Dicom::DicomSR::CDcmSR_DoseReport;
using Dicom::DicomSR::CDcmSR_tid10003;

constexpr int kLongProcedureEvents = 5000;
// Filters added to each repeated event, so that the report has the shape of a long procedure's report:
// about 34 MB and 1.9 million data elements.
constexpr int kAddedFilters = 2;
constexpr const char* kLargestRealReport = "dose-reports/RF-RDSR-GE.dcm";
constexpr const char* kFolderPrefix = "veltrascope_report_bench_";
constexpr const char* kReportName = "report.dcm";

void CopyEvent(const CDcmSR_tid10003& from, CDcmSR_tid10003& to)
{
    to.m_acquisitionPlane = from.m_acquisitionPlane;
    to.m_dateTimeStarted = from.m_dateTimeStarted;
    to.m_irradiationEventType = from.m_irradiationEventType;
    to.m_targetRegion = from.m_targetRegion;
    to.m_doseAreaProduct = from.m_doseAreaProduct;
    to.m_detectorData.m_exposureIndex = from.m_detectorData.m_exposureIndex;
    to.m_detectorData.m_targetExposureIndex = from.m_detectorData.m_targetExposureIndex;
    to.m_detectorData.m_deviationIndex = from.m_detectorData.m_deviationIndex;
    to.m_detectorData.m_acquiredImageSopClassUid = from.m_detectorData.m_acquiredImageSopClassUid;
    to.m_detectorData.m_acquiredImageSopInstanceUid = from.m_detectorData.m_acquiredImageSopInstanceUid;
    const auto& source = from.m_sourceData;
    auto& target = to.m_sourceData;
    target.m_doseRp = source.m_doseRp;
    target.m_referencePointText = source.m_referencePointText;
    target.m_referencePoint = source.m_referencePoint;
    target.m_fluoroscopy = source.m_fluoroscopy;
    target.m_fluoroMode = source.m_fluoroMode;
    target.m_pulseRate = source.m_pulseRate;
    target.m_numberOfPulses = source.m_numberOfPulses;
    target.m_irradiationDuration = source.m_irradiationDuration;
    target.m_kvp = source.m_kvp;
    target.m_xrayTubeCurrent = source.m_xrayTubeCurrent;
    target.m_averageXrayTubeCurrent = source.m_averageXrayTubeCurrent;
    target.m_exposureTime = source.m_exposureTime;
    target.m_exposure = source.m_exposure;
    target.m_collimatedFieldArea = source.m_collimatedFieldArea;
    target.m_collimatedFieldHeight = source.m_collimatedFieldHeight;
    target.m_collimatedFieldWidth = source.m_collimatedFieldWidth;
    for (POSITION position = source.m_grids.GetHeadPosition(); position;)
        target.m_grids.AddTail(source.m_grids.GetNext(position));
    for (POSITION position = source.m_filters.GetHeadPosition(); position;) {
        const auto* filter = source.m_filters.GetNext(position);
        target.AddFilter(filter->m_filterType, filter->m_filterMaterial, filter->m_thicknessMinimum,
                         filter->m_thicknessMaximum);
    }
    target.m_deviceParticipant.m_deviceRole = source.m_deviceParticipant.m_deviceRole;
    target.m_deviceParticipant.m_deviceName = source.m_deviceParticipant.m_deviceName;
    target.m_deviceParticipant.m_deviceManufacturer = source.m_deviceParticipant.m_deviceManufacturer;
    target.m_deviceParticipant.m_deviceModelName = source.m_deviceParticipant.m_deviceModelName;
    target.m_deviceParticipant.m_deviceSerialNumber = source.m_deviceParticipant.m_deviceSerialNumber;
    target.m_deviceParticipant.m_deviceObserverUid = source.m_deviceParticipant.m_deviceObserverUid;
}

// The real fluoroscopy report with its events repeated until there are count of them, each with a UID of
// its own, saved by the report's own writer.
bool WriteLongProcedure(const fs::path& realReport, const fs::path& target, int count)
{
    CDcmSR_DoseReport report;
    if (FAILED(report.LoadFile(realReport.c_str())) || report.GetEventCount() == 0)
        return false;
    const int realEvents = report.GetEventCount();
    for (int index = realEvents; index < count; ++index) {
        const CDcmSR_tid10003* model = report.m_tid10001.m_events.GetAtIndex(index % realEvents);
        CDcmSR_tid10003* event = report.AddEvent();
        CopyEvent(*model, *event);
        CString uid;
        uid.Format("%s.%d", model->m_irradiationEventUid.GetString(), index);
        event->m_irradiationEventUid = uid;
        for (int filter = 0; filter < kAddedFilters; ++filter)
            event->m_sourceData.AddFilter(1 + filter % 3, 1 + filter % 5, 0.1 * (filter + 1), 0.2 * (filter + 1));
    }
    return SUCCEEDED(report.SaveFile(true, true, target.c_str()));
}

// Writing the long report builds it whole in memory: a child process does it, so that the benchmark
// process's peak resident size belongs to the selection alone.
bool WriteInChildProcess(const fs::path& realReport, const fs::path& target, int count)
{
    const pid_t child = ::fork();
    if (child < 0)
        return false;
    if (child == 0)
        ::_exit(WriteLongProcedure(realReport, target, count) ? 0 : 1);
    int status = 0;
    return ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Stands in for the modal dialog: notes when it is called, then transfers the report into the dialog's
// controls as the dialog's initialisation does.
class TimedDialogRunner : public ViewManagement::IDoseReportDialogRunner {
public:
    int RunDoseReportDialog(CDcmSR_DoseReport* report, bool editable, bool* modified) override
    {
        called = Clock::now();
        ViewManagement::CDoseReportEditCore dialog;
        dialog.SetReport(report);
        dialog.SetEditable(editable);
        dialog.OnInitDialog();
        events = report->GetEventCount();
        if (modified)
            *modified = false;
        shown = Clock::now();
        return 1;
    }

    Clock::time_point called;
    Clock::time_point shown;
    int events = 0;
};

double Seconds(Clock::duration duration)
{
    return std::chrono::duration<double>(duration).count();
}

void SelectReport(benchmark::State& state, const fs::path& folder)
{
    OffscreenViewer viewer;
    TimedDialogRunner runner;
    ViewManagement::IDoseReportDialogRunner* previous =
        ViewManagement::CHeaderViewCore::SetDoseReportDialogRunner(&runner);
    double toRunner = 0.0;
    double growth = 0.0;
    for (auto _ : state) {
        // A fresh folder scan gives file objects that have not loaded their header yet.
        Command::CCmdOpenFolder open;
        open.folder = folder.c_str();
        viewer.manager.ExecuteCommand(&open);
        QApplication::processEvents();
        const double before = TestSupport::ResidentMegabytes();
        Command::CCmdSelectFile select;
        select.fileId = 1;
        const Clock::time_point start = Clock::now();
        viewer.manager.ExecuteCommand(&select);
        if (runner.events == 0) {
            state.SkipWithError("the dialog did not open on a dose report");
            break;
        }
        state.SetIterationTime(Seconds(runner.shown - start));
        toRunner += Seconds(runner.called - start);
        growth = std::max(growth, TestSupport::ResidentMegabytes() - before);
        runner.events = 0;
        // The header window lays out and paints the new rows before the next selection.
        state.PauseTiming();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    ViewManagement::CHeaderViewCore::SetDoseReportDialogRunner(previous);
    state.counters["to_runner_s"] = toRunner / static_cast<double>(state.iterations());
    state.counters["peak_rss_MB"] = TestSupport::PeakResidentMegabytes();
    state.counters["rss_growth_MB"] = growth;
}

void LongProcedure(benchmark::State& state)
{
    const TestSupport::TemporaryFolder folder(kFolderPrefix);
    const fs::path report = folder.Path() / kReportName;
    if (folder.Path().empty() ||
        !WriteInChildProcess(fs::path(VELTRASCOPE_TESTDATA) / kLargestRealReport, report, kLongProcedureEvents)) {
        state.SkipWithError("cannot write the long report");
        return;
    }
    state.counters["file_MB"] = static_cast<double>(fs::file_size(report)) / (1024.0 * 1024.0);
    SelectReport(state, folder.Path());
}

void LargestRealReport(benchmark::State& state)
{
    const TestSupport::TemporaryFolder folder(kFolderPrefix);
    std::error_code error;
    fs::copy_file(fs::path(VELTRASCOPE_TESTDATA) / kLargestRealReport, folder.Path() / kReportName, error);
    if (error) {
        state.SkipWithError("the real report is missing");
        return;
    }
    SelectReport(state, folder.Path());
}

BENCHMARK(LongProcedure)->Name("SelectDoseReport/5000-events")->UseManualTime()->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(LargestRealReport)->Name("SelectDoseReport/RF-RDSR-GE")->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
