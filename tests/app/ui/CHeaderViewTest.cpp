// The header list window without a display: rows added one at a time and cleared.
#include "app/ui/CHeaderRowsModel.h"
#include "app/ui/CHeaderView.h"

#include <QTableView>
#include <QTest>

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
};

QTEST_MAIN(CHeaderViewTest)
#include "CHeaderViewTest.moc"
