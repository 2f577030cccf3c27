// DarkLook: the Fusion style with a black palette and the ribbon's panel frames.
#include "app/ui/DarkLook.h"

#include <QApplication>
#include <QPalette>
#include <QStyleFactory>

namespace UI {

void DarkLook::Apply(QApplication& application)
{
    application.setStyle(QStyleFactory::create("Fusion"));
    QPalette palette;
    palette.setColor(QPalette::Window, QColor(37, 37, 38));
    palette.setColor(QPalette::WindowText, QColor(230, 230, 230));
    palette.setColor(QPalette::Base, QColor(25, 25, 26));
    palette.setColor(QPalette::AlternateBase, QColor(45, 45, 48));
    palette.setColor(QPalette::ToolTipBase, QColor(250, 250, 235));
    palette.setColor(QPalette::ToolTipText, Qt::black);
    palette.setColor(QPalette::Text, QColor(230, 230, 230));
    palette.setColor(QPalette::Button, QColor(55, 55, 58));
    palette.setColor(QPalette::ButtonText, QColor(230, 230, 230));
    palette.setColor(QPalette::Highlight, QColor(70, 110, 170));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(120, 120, 120));
    palette.setColor(QPalette::Disabled, QPalette::WindowText, QColor(120, 120, 120));
    palette.setColor(QPalette::Disabled, QPalette::Text, QColor(120, 120, 120));
    application.setPalette(palette);
    application.setStyleSheet("#RibbonBar { background-color: rgb(30, 30, 32); }"
                              "#RibbonBar QFrame[objectName^=\"Panel_\"] { border: 1px solid rgb(80, 80, 84);"
                              " border-radius: 3px; }");
}

}  // namespace UI
