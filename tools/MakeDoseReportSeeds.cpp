// make_dose_report_seeds: writes small dose reports with the program's own writer into a folder, as
// seeds of the dose report fuzz target: an empty report, one without file meta and private block,
// reports with observers and events of each irradiation type, and small data sets that once failed.
#include "dicom/sr/report/CDcmSR_DoseReport.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace Dicom::DicomObjects;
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

void AddText(CDcmObj_ItemList& dataSet, WORD group, WORD element, DCMOBJ_VR vr, const std::string& text)
{
    dataSet.AddNew()->Set(group, element, vr, static_cast<UINT>(text.size()), text.data());
}

bool SaveDataSet(const CDcmObj_ItemList& dataSet, const fs::path& path)
{
    int length = 0;
    if (SUCCEEDED(dataSet.GetEncodedLength(DCMOBJ_STREAM_EXPLICIT_LE, &length))) {
        std::vector<BYTE> bytes(static_cast<std::size_t>(length));
        BYTE* cursor = bytes.data();
        int position = 0;
        UINT remaining = static_cast<UINT>(bytes.size());
        if (SUCCEEDED(dataSet.Write(&cursor, &position, &remaining, DCMOBJ_STREAM_EXPLICIT_LE)) &&
            std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), position))
            return true;
    }
    std::fprintf(stderr, "make_dose_report_seeds: cannot write %s\n", path.string().c_str());
    return false;
}

// The smallest data set the report reads, whose Completion Flag Description has blanks before a NUL
// and text after it: the text before the NUL must lose its blanks on the first read already.
bool SaveDescriptionCutAtNul(const fs::path& path)
{
    using namespace std::string_literals;
    CDcmObj_ItemList dataSet;
    AddText(dataSet, 0x0008, 0x0016, DCMOBJ_VR_UI, CDcmSR_DoseReport::kDoseReportClass + "\0"s);
    AddText(dataSet, 0x0008, 0x0018, DCMOBJ_VR_UI, "2.999.4\0"s);
    AddText(dataSet, 0x0008, 0x0060, DCMOBJ_VR_CS, "SR");
    AddText(dataSet, 0x0040, 0xA040, DCMOBJ_VR_CS, "CONTAINER ");
    AddText(dataSet, 0x0040, 0xA492, DCMOBJ_VR_LO, "Complete X  \0more text "s);
    return SaveDataSet(dataSet, path);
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

    ok = SaveDescriptionCutAtNul(folder / "description-cut-at-nul.dcm") && ok;
    return ok ? 0 : 1;
}
