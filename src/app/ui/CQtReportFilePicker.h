// CQtReportFilePicker: the dose report dialog's file dialogs as Qt file dialogs.
#pragma once

#include "app/view/IReportFilePicker.h"

class QWidget;

namespace UI {

class CQtReportFilePicker : public ViewManagement::IReportFilePicker {
public:
    explicit CQtReportFilePicker(QWidget* parent) : parent_(parent) {}
    bool PickReportFile(bool save, std::string& path) override;

private:
    QWidget* parent_;
};

}  // namespace UI
