// CTreePane: a tree control in a 1-pixel frame whose items carry numbers; the base of the two left-pane trees.
#pragma once

#include <QColor>
#include <QWidget>

class QTreeWidgetItem;

namespace UI {

class CTreeControl;

class CTreePane : public QWidget {
    Q_OBJECT

public:
    // Stops the tree's signals first: the tree outlives this object's own part while QWidget deletes it.
    ~CTreePane() override;

    CTreeControl* GetTree() const { return tree_; }

protected:
    // The pane and its tree get the object names; the lines and the text are the same in both trees.
    CTreePane(const char* paneName, const char* treeName, const QColor& background, QWidget* parent);

    static int ItemNumber(const QTreeWidgetItem* item);
    static void SetItemNumber(QTreeWidgetItem* item, int number);

    void RedrawTree();
    void FocusTree();

    // Passes the user's choice of an item to the core, if there is one.
    virtual void PassChoice(int number) = 0;
    // Whether the number is the core's current choice: a click on it chooses it again.
    virtual bool IsCurrentChoice(int number) const = 0;

    // The 1-pixel frame around the tree.
    void paintEvent(QPaintEvent* event) override;

private:
    void OnItemSelected(QTreeWidgetItem* item);
    void OnSelectedItemClicked(QTreeWidgetItem* item);

    CTreeControl* tree_ = nullptr;
};

}  // namespace UI
