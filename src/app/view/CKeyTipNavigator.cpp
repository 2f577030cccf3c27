// CKeyTipNavigator: the key tips of each level, read from the ribbon layout table.
#include "app/view/CKeyTipNavigator.h"

#include "app/command/CommandIds.h"
#include "app/ui/RibbonLayout.h"

namespace ViewManagement {

namespace {

bool HasKeyTip(const char* keyTip)
{
    // A null or empty key tip gets no badge and is skipped.
    return keyTip && *keyTip;
}

}  // namespace

std::vector<KeyTip> CKeyTipNavigator::TopKeyTips()
{
    std::vector<KeyTip> tips;
    // The application button and About are always present, first and last; in between come the
    // quick access commands and then the categories.
    tips.push_back({UI::kApplicationKeyTip, KeyTip::Target::ApplicationMenu});
    for (const UI::RibbonMenuItemDef& item : UI::QuickAccessCommands()) {
        if (HasKeyTip(item.keyTip))
            tips.push_back({item.keyTip, KeyTip::Target::Command, item.id});
    }
    const auto categories = UI::RibbonCategories();
    for (int index = 0; index < static_cast<int>(categories.size()); ++index) {
        if (HasKeyTip(categories[index].keyTip))
            tips.push_back({categories[index].keyTip, KeyTip::Target::Category, 0, index});
    }
    tips.push_back({UI::kAboutKeyTip, KeyTip::Target::Command, ID_APP_ABOUT});
    return tips;
}

std::vector<KeyTip> CKeyTipNavigator::CategoryKeyTips(int category)
{
    std::vector<KeyTip> tips;
    // category is used directly as an index into the categories.
    const auto panels = UI::RibbonCategories()[category].panels;
    for (int index = 0; index < static_cast<int>(panels.size()); ++index) {
        if (HasKeyTip(panels[index].keyTip))
            tips.push_back({panels[index].keyTip, KeyTip::Target::Panel, 0, index});
        for (const UI::RibbonElementDef& element : panels[index].elements) {
            if (HasKeyTip(element.keyTip))
                tips.push_back({element.keyTip, KeyTip::Target::Command, element.id});
        }
    }
    return tips;
}

std::vector<KeyTip> CKeyTipNavigator::GetKeyTips() const
{
    switch (level_) {
    case Level::Hidden: return {};
    case Level::Top: return TopKeyTips();
    case Level::Category: return CategoryKeyTips(category_);
    }
    return {};
}

void CKeyTipNavigator::Toggle()
{
    if (level_ == Level::Hidden)
        level_ = Level::Top;
    else
        Hide();
}

void CKeyTipNavigator::Back()
{
    if (level_ == Level::Category)
        level_ = Level::Top;
    else
        Hide();
}

void CKeyTipNavigator::Hide()
{
    level_ = Level::Hidden;
    category_ = -1;
}

std::optional<KeyTip> CKeyTipNavigator::Press(const std::string& key, const std::function<bool(UINT id)>& isEnabled)
{
    // While hidden, a key pressed with Alt is looked up among the top-level key tips.
    const std::vector<KeyTip> tips = level_ == Level::Hidden ? TopKeyTips() : GetKeyTips();
    for (const KeyTip& tip : tips) {
        // When several key tips share a key, the first in the ribbon's order wins.
        if (tip.key != key)
            continue;
        switch (tip.target) {
        case KeyTip::Target::Category:
            level_ = Level::Category;
            category_ = tip.index;
            break;
        case KeyTip::Target::Panel: break;
        case KeyTip::Target::Command:
            // A disabled command returns nothing and leaves the level and category as they were.
            if (!isEnabled(tip.id))
                return std::nullopt;
            Hide();
            break;
        case KeyTip::Target::ApplicationMenu: Hide(); break;
        }
        // The tip is returned after the level has been changed, so the caller sees the new level.
        return tip;
    }
    return std::nullopt;
}

}  // namespace ViewManagement
