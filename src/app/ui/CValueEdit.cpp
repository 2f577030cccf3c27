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
    QStyleOptionFrame option;
    initStyleOption(&option);
    const QRect contents =
        style()->subElementRect(QStyle::SE_LineEditContents, &option, this).marginsRemoved(textMargins());
    return fontMetrics().horizontalAdvance(text()) > contents.width() - 2 * kTextMargin;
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
