// DarkLook: the main window's black style, applied to the whole application.
#pragma once

#include <QColor>

class QApplication;

namespace UI {

class DarkLook {
public:
    // Text and the ribbon's glyphs: light ink, and the dim ink of disabled controls.
    static constexpr QColor kInk{230, 230, 230};
    static constexpr QColor kDisabledInk{120, 120, 120};

    static void Apply(QApplication& application);
};

}  // namespace UI
