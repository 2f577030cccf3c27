// IReportFilePicker: the file dialogs of the dose report dialog; the GUI provides Qt's, tests their own.
#pragma once

#include <string>

namespace ViewManagement {

class IReportFilePicker {
public:
    static constexpr const char* kFilter = "Dicom files (*.dcm)";
    static constexpr const char* kDefaultSuffix = "dcm";

    virtual ~IReportFilePicker() = default;
    // A file to open, or to save to when save is set. False when the user cancelled.
    virtual bool PickReportFile(bool save, std::string& path) = 0;
};

}  // namespace ViewManagement
