// The header list window without a display: the rows of a dump formatted as the table asks for them,
// rows added one at a time, and clearing.
#include "app/ui/CHeaderRowsModel.h"
#include "app/ui/CHeaderView.h"
#include "app/view/CHeaderDumpRows.h"
#include "dicom/objects/CDcmObj_ItemList.h"
#include "dicom/objects/CDcmObj_SqItem.h"

#include <QTableView>
#include <QTest>

#include <memory>

using Dicom::DicomObjects::CDcmObj_Item;
using Dicom::DicomObjects::CDcmObj_ItemList;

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
};

QTEST_MAIN(CHeaderViewTest)
#include "CHeaderViewTest.moc"
