// The header list window without a display: the rows of a dump formatted as the table asks for them,
// rows added one at a time, clearing, and the keys of a report list.
#include "app/ui/CHeaderRowsModel.h"
#include "app/ui/CHeaderView.h"
#include "app/view/CHeaderDumpRows.h"
#include "dicom/objects/CDcmObj_ItemList.h"
#include "dicom/objects/CDcmObj_SqItem.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>

#include <memory>
#include <utility>

using Dicom::DicomObjects::CDcmObj_Item;
using Dicom::DicomObjects::CDcmObj_ItemList;

namespace {

// Gives the data set the number of elements and returns its dump, which holds on to the data set.
std::unique_ptr<ViewManagement::CHeaderDumpRows> DumpOf(CDcmObj_ItemList& dataset, int elements)
{
    for (int element = 0; element < elements; ++element)
        dataset.AddNew()->Set(0x0008, static_cast<WORD>(0x1000 + element), Dicom::DicomObjects::DCMOBJ_VR_LO, 2, "x");
    auto rows = std::make_unique<ViewManagement::CHeaderDumpRows>();
    rows->Index(&dataset);
    return rows;
}

}  // namespace

class CHeaderViewTest : public QObject {
    Q_OBJECT

private slots:
    void addRowAppendsItsSevenTextsInColumnOrder()
    {
        UI::CHeaderView view;
        QCOMPARE(view.AddRow("0", "0010", "0010", "PN", "8", "Doe^Jane", "Patient's Name"), S_OK);
        QCOMPARE(view.AddRow(">", "0008", "1150", "UI", "8", "1.2.3.45", nullptr), S_OK);
        const QAbstractItemModel* model = view.GetList()->model();
        QCOMPARE(model->rowCount(), 2);
        const QStringList first{"0", "0010", "0010", "PN", "8", "Doe^Jane", "Patient's Name"};
        for (int column = 0; column < UI::CHeaderRowsModel::kColumnCount; ++column)
            QCOMPARE(model->index(0, column).data().toString(), first[column]);
        QCOMPARE(model->index(1, 0).data().toString(), QString(">"));
        QCOMPARE(model->index(1, 6).data().toString(), QString());
        QCOMPARE(view.Clear(), S_OK);
        QCOMPARE(model->rowCount(), 0);
    }

    // Rows are asked for out of order and column by column, as a scrolled table does.
    void dumpRowsAreFormattedWhenAskedFor()
    {
        CDcmObj_ItemList dataset;
        dataset.AddNew()->Set(0x0010, 0x0010, Dicom::DicomObjects::DCMOBJ_VR_PN, 8, "Doe^Jane");
        CDcmObj_Item* sequence = dataset.AddNew();
        sequence->Set(0x0040, 0xA730, Dicom::DicomObjects::DCMOBJ_VR_SQ, CDcmObj_Item::kUndefinedLength, nullptr);
        sequence->AddSqItem()->AddNew()->Set(0x0040, 0xA040, Dicom::DicomObjects::DCMOBJ_VR_CS, 4, "CODE");
        auto rows = std::make_unique<ViewManagement::CHeaderDumpRows>();
        QCOMPARE(rows->Index(&dataset), S_OK);

        UI::CHeaderView view;
        QCOMPARE(view.FillRows(std::move(rows)), S_OK);
        const QAbstractItemModel* model = view.GetList()->model();
        QCOMPARE(model->rowCount(), 6);
        const auto text = [model](int row, int column) { return model->index(row, column).data().toString(); };
        QCOMPARE(text(3, 0), QString(">"));
        QCOMPARE(text(3, 1) + "," + text(3, 2), QString("0040,A040"));
        QCOMPARE(text(3, 3), QString("CS"));
        QCOMPARE(text(3, 4), QString("4"));
        QCOMPARE(text(3, 5), QString("\"CODE\""));
        QCOMPARE(text(3, 6), QString("Value Type"));
        QCOMPARE(text(0, 5), QString("\"Doe^Jane\""));
        QCOMPARE(text(0, 0), QString());
        QCOMPARE(text(1, 4), QString("Undef"));
        QCOMPARE(text(5, 6), QString("End Sequence Delimiter"));
        QCOMPARE(text(5, 3), QString());
        QCOMPARE(text(2, 6), QString("Start Item Delimiter"));

        QCOMPARE(view.AddRow("", "0008", "0016", "UI", "3", "1.2", "SOP Class UID"), S_OK);
        QCOMPARE(model->rowCount(), 7);
        QCOMPARE(text(6, 5), QString("1.2"));
        QCOMPARE(view.Clear(), S_OK);
        QCOMPARE(model->rowCount(), 0);
    }

    // The core empties the list and fills it again for each file; the list may also be filled over.
    void aNewlyFilledListStartsAtItsFirstRow_data()
    {
        QTest::addColumn<bool>("emptiedFirst");
        QTest::newRow("emptied, then filled") << true;
        QTest::newRow("filled over") << false;
    }

    // After End and the last column in one file's list, the next file's list shows its first row and column at the
    // top left, and no row is current.
    void aNewlyFilledListStartsAtItsFirstRow()
    {
        QFETCH(bool, emptiedFirst);
        CDcmObj_ItemList firstFile;
        CDcmObj_ItemList nextFile;
        UI::CHeaderView view;
        QCOMPARE(view.FillRows(DumpOf(firstFile, 120)), S_OK);
        view.resize(600, 300);
        view.show();
        QApplication::setActiveWindow(&view);
        QVERIFY(QTest::qWaitForWindowActive(&view));
        QTableView* list = view.GetList();
        list->setFocus();
        QTest::keyClick(list, Qt::Key_End);
        for (int column = 1; column < UI::CHeaderRowsModel::kColumnCount; ++column)
            QTest::keyClick(list, Qt::Key_Right);
        QCoreApplication::processEvents();
        QVERIFY(list->rowAt(0) > 0);
        QVERIFY(list->horizontalScrollBar()->value() > 0);

        if (emptiedFirst)
            QCOMPARE(view.Clear(), S_OK);
        QCOMPARE(view.FillRows(DumpOf(nextFile, 100)), S_OK);
        QCoreApplication::processEvents();
        QCOMPARE(list->rowAt(0), 0);
        QCOMPARE(list->verticalScrollBar()->value(), 0);
        QCOMPARE(list->horizontalScrollBar()->value(), 0);
        QVERIFY(!list->currentIndex().isValid());
        QVERIFY(!list->selectionModel()->hasSelection());
        // Down goes on from the first row, which the focus makes current.
        list->clearFocus();
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Down);
        QCOMPARE(list->currentIndex().row(), 1);
        QCOMPARE(list->rowAt(0), 0);
    }

    // With the keyboard alone, as in a report list: Tab and Shift+Tab move the focus to the controls after
    // and before the list, Home and End go to the first and the last row and stay in the column.
    void keysMoveAsInAReportList()
    {
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* before = new QLineEdit(&window);
        auto* view = new UI::CHeaderView(&window);
        auto* after = new QPushButton("after", &window);
        layout->addWidget(before);
        layout->addWidget(view);
        layout->addWidget(after);
        constexpr int kRows = 40;
        for (int row = 0; row < kRows; ++row)
            QCOMPARE(view->AddRow("", "0008", QString::asprintf("%04X", row).toUtf8().constData(), "LO", "2", "x",
                                  "Name"), S_OK);
        window.resize(900, 400);
        window.show();
        QApplication::setActiveWindow(&window);
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QTableView* list = view->GetList();
        before->setFocus();
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(before));

        const auto press = [](Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
            QTest::keyClick(QApplication::focusWidget(), key, modifiers);
        };
        const auto at = [list] { return std::make_pair(list->currentIndex().row(), list->currentIndex().column()); };
        press(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(list));
        press(Qt::Key_Down);
        press(Qt::Key_Down);
        press(Qt::Key_Right);
        press(Qt::Key_Right);
        const int column = list->currentIndex().column();
        QVERIFY(column > 0);
        const int row = list->currentIndex().row();
        QVERIFY(row > 0);

        press(Qt::Key_End);
        QCOMPARE(at(), std::make_pair(kRows - 1, column));
        QVERIFY(list->selectionModel()->isRowSelected(kRows - 1, QModelIndex()));
        press(Qt::Key_Home);
        QCOMPARE(at(), std::make_pair(0, column));
        QVERIFY(list->selectionModel()->isRowSelected(0, QModelIndex()));
        press(Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(at(), std::make_pair(kRows - 1, column));
        press(Qt::Key_Home, Qt::ShiftModifier);
        QCOMPARE(at(), std::make_pair(0, column));
        QCOMPARE(list->selectionModel()->selectedRows().size(), kRows);

        press(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(after));
        press(Qt::Key_Tab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(list));
        QCOMPARE(at(), std::make_pair(0, column));
        press(Qt::Key_Tab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(before));
    }
};

QTEST_MAIN(CHeaderViewTest)
#include "CHeaderViewTest.moc"
