// CCategoryPopup: a minimised ribbon's category, shown over the window below the category tabs for a while.
#pragma once

#include <QFrame>
#include <QPointer>

namespace UI {

// The category's page is lent to the popup and given back when it closes. The popup covers the top of the
// window's content without moving it, and closes on Escape, on a click outside it and outside the category
// tabs (whose clicks are the ribbon's: they open and close it), when the window loses the focus or changes
// its size, or when the ribbon closes it because a command was chosen.
class CCategoryPopup : public QFrame {
    Q_OBJECT

public:
    // window: the window the popup shows over; tabs: the category tabs.
    CCategoryPopup(QWidget* window, QWidget* tabs);

    bool IsOpen() const { return !page_.isNull(); }
    // Takes the page from its holder and shows it over the window, its top left corner at the given point of the
    // window and as wide as given.
    void Open(QWidget* page, const QPoint& topLeft, int width);
    // Gives the page back to its holder; nothing when not open.
    void Close();

signals:
    void closed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool IsOutside(QObject* watched) const;

    QWidget* tabs_;
    QPointer<QWidget> page_;
    QPointer<QWidget> holder_;
};

}  // namespace UI
