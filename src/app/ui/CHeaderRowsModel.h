// CHeaderRowsModel: the header dump's rows as a seven-column table model. The rows of a dump are formatted
// when the table asks for them; rows appended one at a time follow them.
#pragma once

#include "app/view/CHeaderDumpRows.h"
#include "app/view/CHeaderRow.h"

#include <QAbstractTableModel>

#include <deque>
#include <memory>
#include <optional>

namespace UI {

class CHeaderRowsModel : public QAbstractTableModel {
    Q_OBJECT

public:
    static constexpr int kColumnCount = 7;

    using QAbstractTableModel::QAbstractTableModel;

    // Shows these rows in place of every row the model held.
    void SetRows(std::unique_ptr<const ViewManagement::CHeaderDumpRows> rows);
    void AppendRow(const ViewManagement::CHeaderRow& row);
    void Clear();

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    std::size_t DumpRowCount() const { return dump_ ? dump_->GetCount() : 0; }
    // The texts of a row; the table asks for one row's columns in turn, so the last row is kept.
    const ViewManagement::CHeaderRow& RowAt(std::size_t row) const;

    std::unique_ptr<const ViewManagement::CHeaderDumpRows> dump_;
    std::deque<ViewManagement::CHeaderRow> appended_;
    mutable std::size_t formattedIndex_ = 0;
    mutable std::optional<ViewManagement::CHeaderRow> formatted_;
};

}  // namespace UI
