// CDcmSRUI_FreeTextDlg: the text left-aligned in a scrolling area above the "OK" button.
#include "app/ui/CDcmSRUI_FreeTextDlg.h"

#include "app/view/DoseReportControlIds.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace UI {

// Builds the layout once; the caption and text are applied only in exec, so SetCaption and SetText
// called after construction still show on the next run.
CDcmSRUI_FreeTextDlg::CDcmSRUI_FreeTextDlg(QWidget* parent) : QDialog(parent), label_(new QLabel(this))
{
    setObjectName("FreeTextDialog");
    setModal(true);
    resize(720, 430);
    // The label is named Control_ followed by the module-text control id.
    label_->setObjectName(QString("Control_%1").arg(ViewManagement::DoseReportIds::kModuleText));
    // Plain text, so any markup characters in the text are shown as they are.
    label_->setTextFormat(Qt::PlainText);
    label_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* scroll = new QScrollArea(this);
    scroll->setWidget(label_);
    // Resizable, so the label takes the viewport's width and long text scrolls instead of growing
    // the dialog.
    scroll->setWidgetResizable(true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(scroll);
    layout->addWidget(buttons);
}

// Copies the stored text and caption into the widgets just before running, so values set since the
// last run are the ones shown.
int CDcmSRUI_FreeTextDlg::exec()
{
    label_->setText(text_);
    setWindowTitle(caption_);
    return QDialog::exec();
}

}  // namespace UI
