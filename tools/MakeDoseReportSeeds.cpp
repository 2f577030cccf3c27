// make_dose_report_seeds: writes small dose reports with the program's own writer into a folder, as
// seeds of the dose report fuzz target: an empty report, one without file meta and private block, and
// reports with observers and events of each irradiation type.
#include "dicom/sr/report/CDcmSR_DoseReport.h"

#include <cstdio>
#include <filesystem>
#include <string>

using Dicom::DicomSR::CDcmSR_DoseReport;
using Dicom::DicomSR::CDcmSR_tid10003;
namespace fs = std::filesystem;

namespace {

// Rows of the irradiation event types.
constexpr int kFluoroscopy = 0;
constexpr int kStationary = 1;
constexpr int kRotational = 2;

void Identify(CDcmSR_DoseReport& report, const char* instanceUid)
{
    report.m_sopCommon.sopInstanceUID = CString(instanceUid);
    report.AddObserver()->m_deviceObserver.m_deviceObserverName = CString("Unit");
}

CDcmSR_tid10003* AddEvent(CDcmSR_DoseReport& report, const char* uid, int type, double doseAreaProduct)
{
    CDcmSR_tid10003* event = report.AddEvent();
    event->m_irradiationEventUid = CString(uid);
    event->m_irradiationEventType = type;
    event->m_doseAreaProduct = doseAreaProduct;
    event->m_sourceData.m_doseRp = doseAreaProduct / 100.0;
    event->m_sourceData.m_kvp = 70;
    event->m_detectorData.m_exposureIndex = 50;
    report.AccumulateEvent(event);
    return event;
}

bool Save(CDcmSR_DoseReport& report, bool fileMetaAndPrivate, const fs::path& path)
{
    if (SUCCEEDED(report.SaveFile(fileMetaAndPrivate, fileMetaAndPrivate, path.string().c_str())))
        return true;
    std::fprintf(stderr, "make_dose_report_seeds: cannot write %s\n", path.string().c_str());
    return false;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_dose_report_seeds FOLDER\n");
        return 2;
    }
    const fs::path folder(argv[1]);
    std::error_code error;
    fs::create_directories(folder, error);

    CDcmSR_DoseReport empty;
    empty.m_sopCommon.sopInstanceUID = CString("2.999.1");
    bool ok = Save(empty, true, folder / "empty.dcm");
    ok = Save(empty, false, folder / "no-file-meta.dcm") && ok;

    CDcmSR_DoseReport fluoroscopy;
    Identify(fluoroscopy, "2.999.2");
    AddEvent(fluoroscopy, "2.999.2.1", kFluoroscopy, 2.5);
    fluoroscopy.m_privateFlags = 6;
    ok = Save(fluoroscopy, true, folder / "fluoroscopy-event.dcm") && ok;

    CDcmSR_DoseReport mixed;
    Identify(mixed, "2.999.3");
    mixed.AddObserver()->m_observerType = 0;
    AddEvent(mixed, "2.999.3.1", kFluoroscopy, 1.25);
    AddEvent(mixed, "2.999.3.2", kStationary, 0.5);
    AddEvent(mixed, "2.999.3.3", kRotational, 4.0);
    ok = Save(mixed, true, folder / "three-event-types.dcm") && ok;
    return ok ? 0 : 1;
}
