// CValueEdit: the tooltip follows the text and the width of the field.
#include "app/ui/CValueEdit.h"

#include <QStyle>
#include <QStyleOptionFrame>

namespace UI {

namespace {

// The gap that QLineEdit keeps between its contents rectangle and the text, on each side.
constexpr int kTextMargin = 2;

}  // namespace

CValueEdit::CValueEdit(QWidget* parent) : QLineEdit(parent)
{
    connect(this, &QLineEdit::textChanged, this, &CValueEdit::UpdateToolTip);
}

bool CValueEdit::IsTextCut() const
{
    return WidthShowingWhole(*this, text()) > width();
}

int CValueEdit::WidthShowingWhole(const QLineEdit& edit, const QString& text)
{
    QStyleOptionFrame option;
    option.initFrom(&edit);
    option.lineWidth = edit.hasFrame() ? edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &edit) : 0;
    const QRect contents =
        edit.style()->subElementRect(QStyle::SE_LineEditContents, &option, &edit).marginsRemoved(edit.textMargins());
    return edit.width() - contents.width() + 2 * kTextMargin + edit.fontMetrics().horizontalAdvance(text);
}

void CValueEdit::resizeEvent(QResizeEvent* event)
{
    QLineEdit::resizeEvent(event);
    UpdateToolTip();
}

void CValueEdit::UpdateToolTip()
{
    setToolTip(IsTextCut() ? text() : QString());
}

}  // namespace UI
