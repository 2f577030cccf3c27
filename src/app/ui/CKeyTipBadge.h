// CKeyTipBadge: one key tip on the screen: its key in a small box beside its ribbon element.
#pragma once

#include <QLabel>

#include <vector>

namespace UI {

// A child of the main window, over whatever lies there, drawn by the dark look's style sheet (object name
// "KeyTipBadge"); a badge of a disabled element is disabled, and so drawn dim.
class CKeyTipBadge : public QLabel {
    Q_OBJECT

public:
    // The room left between two badges that a row keeps apart.
    static constexpr int kSpacing = 2;

    CKeyTipBadge(const QString& key, QWidget* window);

    // Centres the badge below the middle of the element (a rectangle in the window), over the element's lower
    // edge, and keeps it inside the window.
    void PlaceBeside(const QRect& element);

    // Badges of one row, placed and given from left to right, that may overlap (those of panels scrolled out of
    // sight on the same side all stand at that edge of the category): each moves sideways as little as needed
    // for the row to keep them apart, side by side in the order given, inside the window.
    static void KeepApart(const std::vector<CKeyTipBadge*>& row);
};

}  // namespace UI
