// IDoseReportEditWindow: what the dose report dialog's logic asks of its window: the file dialogs and
// the module text dialog. Tests provide their own.
#pragma once

#include "platform/CString.h"

#include <string>

namespace ViewManagement {

class IDoseReportEditWindow {
public:
    virtual ~IDoseReportEditWindow() = default;
    // Runs the file dialog for opening or for saving, filter "Dicom files (*.dcm)", default extension
    // "dcm". False when the user cancelled; otherwise path is the chosen file.
    virtual bool PickReportFile(bool save, std::string& path) = 0;
    // Runs the module text dialog modally with the caption as its title.
    virtual void ShowModuleText(const CString& caption, const CString& text) = 0;
};

}  // namespace ViewManagement
