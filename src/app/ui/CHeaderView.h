// CHeaderView: the "Header" tab, a report list of the header dump.
#pragma once

#include "app/view/IHeaderViewWindow.h"

#include <QWidget>

class QTableView;

namespace ViewManagement {
class CHeaderViewCore;
}

namespace UI {

class CHeaderRowsModel;

class CHeaderView : public QWidget, public ViewManagement::IHeaderViewWindow {
    Q_OBJECT

public:
    explicit CHeaderView(QWidget* parent = nullptr);

    HRESULT FillRows(std::unique_ptr<const ViewManagement::CHeaderDumpRows> rows) override;
    HRESULT Clear() override;
    void TakeFocus() override;
    void DetachCore() override { core_ = nullptr; }

    // Appends one line with these texts in the columns level, group, element, VR, length, value and name.
    HRESULT AddRow(const char* level, const char* group, const char* element, const char* vr, const char* length,
                   const char* value, const char* name);

    void SetCore(ViewManagement::CHeaderViewCore* core) { core_ = core; }
    QTableView* GetList() const { return list_; }
    const CHeaderRowsModel* GetModel() const { return model_; }

private:
    // The first row at the top and the first column at the left, as in a list just filled.
    void ShowFromTheStart();

    QTableView* list_ = nullptr;
    CHeaderRowsModel* model_ = nullptr;
    ViewManagement::CHeaderViewCore* core_ = nullptr;
};

}  // namespace UI
