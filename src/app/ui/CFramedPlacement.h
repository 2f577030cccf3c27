// CFramedPlacement: keeps a top-level window's outer rectangle, its window manager's frame included, where
// it was asked to be.
#pragma once

#include "platform/CRect.h"
#include "platform/CSize.h"

#include <QMargins>
#include <QObject>

#include <functional>

class QWidget;

namespace UI {

// Qt places a window by its inside; the frame that a window manager draws around it (title bar and borders)
// is known only once the window manager has taken the window, some time after it is shown. So the window is
// placed at once by the frame it has then (none before it is shown, or without a window manager), and
// placed again when its frame becomes known, until the window is first exposed. A window placed before it is
// first shown maps at the place and size asked for.
class CFramedPlacement : public QObject {
public:
    // The outer rectangle to place the window at, given the smallest outer size the window can take: its
    // minimum size with its frame. A window asked to be smaller grows to that size, and an aligned window is
    // aligned at the size it takes.
    using OuterRect = std::function<CRect(CSize smallestOuter)>;

    CFramedPlacement(QWidget* window, OuterRect outer);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QMargins FrameMargins() const;
    void PlaceInside(const QMargins& frame);

    QWidget* window_;
    OuterRect outer_;
    QMargins placedWith_;
};

}  // namespace UI
