// CDcmSRUI_FreeTextDlg: a modal dialog that shows one block of text under a caption, with "OK".
#pragma once

#include <QDialog>

class QLabel;

namespace UI {

class CDcmSRUI_FreeTextDlg : public QDialog {
    Q_OBJECT

public:
    explicit CDcmSRUI_FreeTextDlg(QWidget* parent = nullptr);

    // Both are shown when the dialog runs; lines are separated by "\n".
    void SetCaption(const QString& caption) { caption_ = caption; }
    void SetText(const QString& text) { text_ = text; }
    QLabel* TextLabel() const { return label_; }

    int exec() override;

private:
    QString caption_;
    QString text_;
    QLabel* label_;
};

}  // namespace UI
