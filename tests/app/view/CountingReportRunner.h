// CountingReportRunner: a dose report dialog runner that counts its runs instead of showing the dialog.
#pragma once

#include "app/view/IDoseReportDialogRunner.h"
#include "platform/PlatformSinks.h"

namespace TestSupport {

class CountingReportRunner : public ViewManagement::IDoseReportDialogRunner {
public:
    int RunDoseReportDialog(Dicom::DicomSR::CDcmSR_DoseReport*, bool, bool*) override
    {
        ++runs;
        return IDOK;
    }

    int runs = 0;
};

}  // namespace TestSupport
