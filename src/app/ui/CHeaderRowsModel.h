// CHeaderRowsModel: the header dump's rows as a seven-column table model.
#pragma once

#include "app/view/CHeaderRow.h"

#include <QAbstractTableModel>

#include <deque>

namespace UI {

class CHeaderRowsModel : public QAbstractTableModel {
    Q_OBJECT

public:
    static constexpr int kColumnCount = 7;

    using QAbstractTableModel::QAbstractTableModel;

    void SetRows(const std::deque<ViewManagement::CHeaderRow>& rows);
    void AppendRow(const ViewManagement::CHeaderRow& row);
    void Clear();

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    std::deque<ViewManagement::CHeaderRow> rows_;
};

}  // namespace UI
