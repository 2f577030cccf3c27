// CHeaderRowsModel: "Lev", "Group", "Elem", "VR", "Len", "Value" and "Desc", all centred.
#include "app/ui/CHeaderRowsModel.h"

#include <QColor>

namespace UI {

namespace {

// One heading per column, in the order that data() fills the columns.
const char* const kHeadings[CHeaderRowsModel::kColumnCount] = {"Lev", "Group", "Elem", "VR", "Len", "Value", "Desc"};

QString Text(const std::string& text)
{
    // Converts by the string's size, so embedded null characters are kept.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

void CHeaderRowsModel::SetRows(std::unique_ptr<const ViewManagement::CHeaderDumpRows> rows)
{
    // The reset drops the appended rows and the one cached formatted row, whose indexes would
    // refer to the old dump.
    beginResetModel();
    dump_ = std::move(rows);
    appended_.clear();
    formatted_.reset();
    endResetModel();
}

void CHeaderRowsModel::AppendRow(const ViewManagement::CHeaderRow& row)
{
    // Appended rows follow the dump's rows, so the new row's index is the dump's rows plus the
    // rows already appended.
    const int at = rowCount();
    beginInsertRows(QModelIndex(), at, at);
    appended_.push_back(row);
    endInsertRows();
}

void CHeaderRowsModel::Clear()
{
    // Resets to no dump and no appended rows.
    SetRows(nullptr);
}

int CHeaderRowsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(DumpRowCount() + appended_.size());
}

const ViewManagement::CHeaderRow& CHeaderRowsModel::RowAt(std::size_t row) const
{
    // Rows beyond the dump come from appended_: with 5 dump rows, row 7 is appended_[2].
    if (row >= DumpRowCount())
        return appended_[row - DumpRowCount()];
    // Dump rows are formatted on demand and only the last one is cached, so the seven column
    // lookups of one row format it once.
    if (!formatted_ || formattedIndex_ != row) {
        formatted_ = dump_->GetRow(row);
        formattedIndex_ = row;
    }
    return *formatted_;
}

int CHeaderRowsModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : kColumnCount;
}

QVariant CHeaderRowsModel::data(const QModelIndex& index, int role) const
{
    // Rows past rowCount give an empty value.
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter);
    if (role == Qt::BackgroundRole)
        return QColor(253, 241, 132);
    if (role == Qt::ForegroundRole)
        return QColor(Qt::black);
    if (role != Qt::DisplayRole)
        return {};
    const ViewManagement::CHeaderRow& row = RowAt(static_cast<std::size_t>(index.row()));
    switch (index.column()) {
    // An empty level shows the depth as that many '>' characters, so depth 2 gives ">>".
    case 0: return row.level.empty() ? QString(static_cast<qsizetype>(row.depth), '>') : Text(row.level);
    case 1: return Text(row.group);
    case 2: return Text(row.element);
    case 3: return Text(row.vr);
    case 4: return Text(row.length);
    case 5: return Text(row.value);
    case 6: return Text(row.name);
    default: return {};
    }
}

QVariant CHeaderRowsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Only horizontal headings within the column range are given; vertical headings give nothing.
    if (orientation != Qt::Horizontal || section < 0 || section >= kColumnCount)
        return {};
    if (role == Qt::DisplayRole)
        return QString(kHeadings[section]);
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter);
    return {};
}

}  // namespace UI
