// CKeyTipBadge: one key tip on the screen: its key in a small box beside its ribbon element.
#pragma once

#include <QLabel>

namespace UI {

// A child of the main window, over whatever lies there, drawn by the dark look's style sheet (object name
// "KeyTipBadge"); a badge of a disabled element is disabled, and so drawn dim.
class CKeyTipBadge : public QLabel {
    Q_OBJECT

public:
    CKeyTipBadge(const QString& key, QWidget* window);

    // Centres the badge below the middle of the element (a rectangle in the window), over the element's lower
    // edge, and keeps it inside the window.
    void PlaceBeside(const QRect& element);
};

}  // namespace UI
