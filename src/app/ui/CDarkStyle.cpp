// CDarkStyle: Fusion draws a disabled slider's groove and handle nearly as an enabled one's, so that at the start of
// its range, where the groove shows no fill, the two look alike; here the whole slider is faded instead. Fusion
// also etches a disabled menu item's text, a copy in the palette's light colour (near white) one pixel below and
// to the right of the dim text, which on the dark look outshines it; here disabled text is dim and flat.
#include "app/ui/CDarkStyle.h"

#include <QPainter>
#include <QStyleFactory>
#include <QStyleOptionComplex>

namespace UI {

CDarkStyle::CDarkStyle() : QProxyStyle(QStyleFactory::create("Fusion")) {}

void CDarkStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                                    const QWidget* widget) const
{
    const bool fade = control == CC_Slider && !option->state.testFlag(State_Enabled);
    if (!fade) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    painter->save();
    painter->setOpacity(painter->opacity() * kDisabledSliderOpacity);
    QProxyStyle::drawComplexControl(control, option, painter, widget);
    painter->restore();
}

int CDarkStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                          QStyleHintReturn* returnData) const
{
    if (hint == SH_EtchDisabledText)
        return 0;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

}  // namespace UI
