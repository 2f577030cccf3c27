// CKeyTipNavigator: the ribbon's key tips as levels: which key tips show, what a key does, and Escape back.
#pragma once

#include "platform/WinTypes.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace ViewManagement {

// One key tip: the key shown on its badge and what pressing it leads to.
struct KeyTip {
    enum class Target { ApplicationMenu, Category, Panel, Command };

    std::string key;
    Target target = Target::Command;
    UINT id = 0;     // Command: the command id
    int index = -1;  // Category: its index in the ribbon's categories; Panel: its index in the category

    bool operator==(const KeyTip&) const = default;
};

// The key tips come from the ribbon layout table. The top level holds the application button, the quick
// access toolbar, the categories and About; a category's level holds its panels and elements.
class CKeyTipNavigator {
public:
    enum class Level { Hidden, Top, Category };

    Level GetLevel() const { return level_; }
    // The category whose key tips show at the Category level.
    int GetCategory() const { return category_; }
    // The key tips of the current level, in the ribbon's order; none while hidden.
    std::vector<KeyTip> GetKeyTips() const;

    // Alt tapped or F10: the top level's key tips show, or all key tips go when some show.
    void Toggle();
    // Escape: from a category back to the top level, from the top level to none.
    void Back();
    void Hide();

    // A key pressed while key tips show, or with Alt held while none show (then looked up at the top level).
    // Returns the key tip of the key, and the level follows it: a category shows its own key tips, a panel
    // keeps them, the application menu and a command hide them all. A command that is not enabled, or a key
    // that no key tip of the level has, returns nothing and changes nothing.
    std::optional<KeyTip> Press(const std::string& key, const std::function<bool(UINT id)>& isEnabled);

private:
    static std::vector<KeyTip> TopKeyTips();
    static std::vector<KeyTip> CategoryKeyTips(int category);

    Level level_ = Level::Hidden;
    int category_ = -1;
};

}  // namespace ViewManagement
