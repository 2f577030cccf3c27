// RibbonIcons: the ribbon's button images, drawn by the program.
#pragma once

#include <QIcon>

namespace UI {

class RibbonIcons {
public:
    // The small image with this index of the "Home" category; a null icon for an index without one.
    static QIcon SmallImage(int index);
};

}  // namespace UI
