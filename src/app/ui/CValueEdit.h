// CValueEdit: a one-line field that shows its whole text in a tooltip while the text is wider than the
// field, so that a long UID or code meaning can still be read without widening the dialog.
#pragma once

#include <QLineEdit>

namespace UI {

class CValueEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit CValueEdit(QWidget* parent = nullptr);

    // True when the text does not fit the width of the field.
    bool IsTextCut() const;
    // The width at which a line edit shows the text whole, in its font, frame and margins.
    static int WidthShowingWhole(const QLineEdit& edit, const QString& text);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void UpdateToolTip();
};

}  // namespace UI
