// DarkLook: the main window's black style, applied to the whole application.
#pragma once

class QApplication;

namespace UI {

class DarkLook {
public:
    static void Apply(QApplication& application);
};

}  // namespace UI
