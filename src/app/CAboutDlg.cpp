// CAboutDlg: the program's icon, its name and version, a legal notice and OK.
#include "app/CAboutDlg.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QStyle>

// All widgets and the layout are parented to the dialog, so Qt deletes them along with it.
CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName("AboutDialog");
    setWindowTitle("About Veltrascope");
    setModal(true);

    auto* icon = new QLabel(this);
    // If the application has no window icon, the style's standard information icon is used
    // instead; either way it is drawn at 32 x 32.
    icon->setPixmap(QApplication::windowIcon().isNull()
                        ? style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32)
                        : QApplication::windowIcon().pixmap(32, 32));
    auto* name = new QLabel("Quoralt Veltrascope V1.4.2 Rev.0", this);
    name->setObjectName("AboutName");
    // Plain text keeps the label from interpreting its text as rich text.
    name->setTextFormat(Qt::PlainText);
    auto* notice = new QLabel("A viewer of DICOM files. Not for diagnostic use.", this);
    notice->setObjectName("AboutNotice");
    notice->setTextFormat(Qt::PlainText);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* layout = new QGridLayout(this);
    // The icon spans rows 0 and 1 at the top left, with the name and notice stacked beside it. OK
    // sits alone in row 2 at the right and closes the dialog through accept().
    layout->addWidget(icon, 0, 0, 2, 1, Qt::AlignTop);
    layout->addWidget(name, 0, 1);
    layout->addWidget(notice, 1, 1);
    layout->addWidget(buttons, 2, 1, Qt::AlignRight);
}
