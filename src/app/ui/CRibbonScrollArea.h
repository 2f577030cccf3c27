// CRibbonScrollArea: a ribbon category that scrolls sideways when the window is narrower than its panels.
#pragma once

#include <QScrollArea>

namespace UI {

// Holds one category's row of panels. The panels keep their natural width; when they do not fit, a
// horizontal scroll bar appears below them and the area grows by its height, so that nothing is
// squeezed or clipped. At a width where everything fits the area looks like the bare row of panels.
class CRibbonScrollArea : public QScrollArea {
public:
    explicit CRibbonScrollArea(QWidget* content, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    // True when the panels are wider than the area: the scroll bar is shown.
    bool IsScrolling() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    int ContentHeight() const;

    // Whether the last size hint made room for the scroll bar.
    mutable bool hintedScrolling_ = false;
};

}  // namespace UI
