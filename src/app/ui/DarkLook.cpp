// DarkLook: the Fusion style with a black palette, faded disabled sliders, the ribbon's panel frames, the minimised
// ribbon's category shown over the window and the key tips' badges.
#include "app/ui/DarkLook.h"

#include "app/ui/CDarkStyle.h"

#include <QApplication>
#include <QPalette>

namespace UI {

namespace {

QPalette DarkPalette()
{
    QPalette palette;
    palette.setColor(QPalette::Window, QColor(37, 37, 38));
    palette.setColor(QPalette::WindowText, DarkLook::kInk);
    palette.setColor(QPalette::Base, QColor(25, 25, 26));
    palette.setColor(QPalette::AlternateBase, QColor(45, 45, 48));
    palette.setColor(QPalette::ToolTipBase, QColor(250, 250, 235));
    palette.setColor(QPalette::ToolTipText, Qt::black);
    palette.setColor(QPalette::Text, DarkLook::kInk);
    palette.setColor(QPalette::Button, QColor(55, 55, 58));
    palette.setColor(QPalette::ButtonText, DarkLook::kInk);
    palette.setColor(QPalette::Highlight, QColor(70, 110, 170));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, DarkLook::kDisabledInk);
    palette.setColor(QPalette::Disabled, QPalette::WindowText, DarkLook::kDisabledInk);
    palette.setColor(QPalette::Disabled, QPalette::Text, DarkLook::kDisabledInk);
    return palette;
}

// A disabled slider fills its groove in grey instead of the highlight and fades its handle into the ribbon.
QPalette SliderPalette(QPalette palette)
{
    palette.setColor(QPalette::Disabled, QPalette::Highlight, QColor(70, 70, 72));
    palette.setColor(QPalette::Disabled, QPalette::Button, QColor(40, 40, 42));
    return palette;
}

}  // namespace

void DarkLook::Apply(QApplication& application)
{
    application.setStyle(new CDarkStyle);
    const QPalette palette = DarkPalette();
    application.setPalette(palette);
    application.setPalette(SliderPalette(palette), "QSlider");
    // A minimised ribbon's category shows over the window in the ribbon's own colours. A key tip's badge is a
    // dark box with a light frame, over the ribbon's grey; its text goes dim with its element.
    application.setStyleSheet(QString("#RibbonBar, #CategoryPopup { background-color: rgb(30, 30, 32); }"
                                      "#CategoryPopup { border: 1px solid rgb(80, 80, 84); }"
                                      "#RibbonBar QFrame[objectName^=\"Panel_\"],"
                                      " #CategoryPopup QFrame[objectName^=\"Panel_\"]"
                                      " { border: 1px solid rgb(80, 80, 84); border-radius: 3px; }"
                                      "#KeyTipBadge { background-color: rgb(10, 10, 12); color: %1;"
                                      " border: 1px solid %1; border-radius: 2px; padding: 0px 3px; }"
                                      "#KeyTipBadge:disabled { color: %2; border-color: %2; }")
                                  .arg(kInk.name(), kDisabledInk.name()));
}

}  // namespace UI
