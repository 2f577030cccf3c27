// CDarkStyle: the Fusion style of the dark look, with disabled sliders faded into what lies behind them and
// disabled text drawn flat.
#pragma once

#include <QProxyStyle>

namespace UI {

class CDarkStyle : public QProxyStyle {
    Q_OBJECT

public:
    // How much of a disabled slider's groove and handle shows over the ribbon behind it.
    static constexpr qreal kDisabledSliderOpacity = 0.35;

    CDarkStyle();

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget = nullptr) const override;
    int styleHint(StyleHint hint, const QStyleOption* option = nullptr, const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override;
};

}  // namespace UI
