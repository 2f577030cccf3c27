// CRibbonBar: categories as tabs, panels as titled groups, elements as tool buttons, boxes and sliders.
#include "app/ui/CRibbonBar.h"

#include "app/command/CommandIds.h"
#include "app/ui/CCategoryPopup.h"
#include "app/ui/CQuickAccessBar.h"
#include "app/ui/CRibbonKeyTips.h"
#include "app/ui/CRibbonScrollArea.h"
#include "app/ui/CValueEdit.h"
#include "app/ui/RibbonIcons.h"

#include <QAction>
#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSlider>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace UI {

namespace {

// The string table's "description\ntitle" as a tooltip: the title as heading, the description below.
QString ToolTip(UINT id)
{
    const QString text = QString::fromUtf8(CommandString(id));
    // CommandString(id) is read as "description\ntitle". A text without a newline becomes the
    // tooltip as it is.
    const int split = text.indexOf('\n');
    if (split < 0)
        return text;
    // Both parts are HTML-escaped so that a "<" or "&" shows literally in the rich-text tooltip.
    // Example: "Opens a file\nOpen" becomes "<b>Open</b><br>Opens a file".
    return QString("<b>%1</b><br>%2").arg(text.mid(split + 1).toHtmlEscaped(), text.left(split).toHtmlEscaped());
}

void Tag(QWidget* widget, UINT id, const char* name)
{
    widget->setObjectName(QString::fromUtf8(name));
    widget->setProperty("commandId", id);
    widget->setToolTip(ToolTip(id));
}

}  // namespace

CRibbonBar::CRibbonBar(QWidget* parent) : QWidget(parent)
{
    setObjectName("RibbonBar");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The top row holds the File button, the quick access toolbar and About. It is added first, so
    // it stands above the category tabs.
    layout->addWidget(BuildTopRow());

    categories_ = new QTabWidget(this);
    categories_->setObjectName("RibbonCategories");
    categories_->setDocumentMode(true);
    for (const RibbonCategoryDef& category : RibbonCategories())
        categories_->addTab(BuildCategory(category), QString::fromUtf8(category.name));
    // The tab bar takes a double click for a second press too, and reports it as a click after the double click.
    connect(categories_->tabBar(), &QTabBar::tabBarDoubleClicked, this, [this] {
        // ToggleMinimizeState also closes an open category popup. The flag marks the click that
        // the tab bar reports next.
        ToggleMinimizeState();
        doubleClicked_ = true;
    });
    connect(categories_->tabBar(), &QTabBar::tabBarClicked, this, [this](int tab) {
        // std::exchange reads and clears the flag in one step, so only the click that follows a
        // double click is skipped. On a full ribbon a click just switches tabs, and a click off
        // the tabs gives -1. On a minimised ribbon, a click on any tab closes an open popup,
        // whichever tab it shows.
        const bool doubleClick = std::exchange(doubleClicked_, false);
        if (!minimized_ || tab < 0 || doubleClick)
            return;
        if (IsCategoryPopupOpen())
            CloseCategoryPopup();
        else
            OpenCategoryPopup(tab);
    });
    layout->addWidget(categories_);
    keyTips_ = new CRibbonKeyTips(this);
}

QWidget* CRibbonBar::BuildTopRow()
{
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(4, 2, 4, 2);

    applicationButton_ = new QToolButton(row);
    applicationButton_->setObjectName("ApplicationButton");
    applicationButton_->setText("File");
    // With an instant popup, a press opens the menu at once; the button has no command of its own.
    applicationButton_->setPopupMode(QToolButton::InstantPopup);
    applicationButton_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto* menu = new QMenu(applicationButton_);
    for (const RibbonMenuItemDef& item : ApplicationMenu()) {
        QAction* action = menu->addAction(QString::fromUtf8(item.text));
        action->setObjectName(QString::fromUtf8(item.name));
        // The id is copied into the lambda, which runs long after the loop has moved on.
        connect(action, &QAction::triggered, this, [this, id = item.id] { emit commandTriggered(id); });
    }
    menu->addSeparator();
    // The section's action is disabled, so the label cannot be chosen.
    menu->addSection(kRecentDocumentsLabel)->setEnabled(false);
    applicationButton_->setMenu(menu);
    layout->addWidget(applicationButton_);

    // A narrow window moves the toolbar's last buttons to its overflow menu; the File and About buttons stay.
    auto* quickAccess = new CQuickAccessBar(row);
    for (const RibbonMenuItemDef& item : QuickAccessCommands()) {
        // The button is made without a parent; AddButton makes the bar its parent.
        auto* button = new QToolButton;
        button->setText(QString::fromUtf8(item.text));
        button->setAutoRaise(true);
        Tag(button, item.id, item.name);
        // This replaces the object name that Tag set. The commandId property and the tooltip from
        // Tag stay.
        button->setObjectName(QString("QuickAccess_") + item.name);
        connect(button, &QToolButton::clicked, this, [this, id = item.id] { emit commandTriggered(id); });
        // The toolbar and About buttons are not in elements_. Through menuCommands_, FindElement,
        // ElementWidget, IsCommandEnabled and CommandIds reach them too.
        menuCommands_.emplace(item.id, button);
        quickAccess->AddButton(button);
    }
    layout->addWidget(quickAccess);
    // The stretch pushes About to the right end. The toolbar's minimum size hint lets it shrink to
    // its overflow button.
    layout->addStretch();

    auto* about = new QToolButton(row);
    about->setText("?");
    about->setAutoRaise(true);
    about->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    Tag(about, ID_APP_ABOUT, "ID_APP_ABOUT");
    connect(about, &QToolButton::clicked, this, [this] { emit commandTriggered(ID_APP_ABOUT); });
    menuCommands_.emplace(ID_APP_ABOUT, about);
    layout->addWidget(about);
    return row;
}

QWidget* CRibbonBar::BuildCategory(const RibbonCategoryDef& category)
{
    auto* panels = new QWidget;
    auto* layout = new QHBoxLayout(panels);
    layout->setContentsMargins(4, 4, 4, 2);
    for (const RibbonPanelDef& panel : category.panels)
        layout->addWidget(BuildPanel(panel));
    // The stretch keeps the panels packed at the left when the page is wider than they need.
    layout->addStretch();
    auto* page = new CRibbonScrollArea(panels);
    page->setObjectName(QString("Category_") + category.name);
    // pages_ is kept in tab order, so a tab's index is also its page's index. CategoryPage relies
    // on this, and RemoveCategory erases from both at the same index.
    pages_.push_back(page);
    // The tab holds the page, which a minimised ribbon lends to its popup.
    auto* holder = new QWidget;
    auto* holderLayout = new QVBoxLayout(holder);
    holderLayout->setContentsMargins(0, 0, 0, 0);
    holderLayout->addWidget(page);
    return holder;
}

QWidget* CRibbonBar::BuildPanel(const RibbonPanelDef& panel)
{
    auto* frame = new QFrame;
    frame->setObjectName(QString("Panel_") + panel.name);
    frame->setFrameShape(QFrame::StyledPanel);
    // A panel never gets narrower than its controls need; a narrow window scrolls the category instead.
    frame->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(4, 2, 4, 2);
    auto* row = new QHBoxLayout;
    for (const RibbonElementDef& element : panel.elements)
        row->addWidget(BuildElement(element));
    layout->addLayout(row);
    auto* title = new QLabel(QString::fromUtf8(panel.name), frame);
    title->setAlignment(Qt::AlignCenter);
    layout->addWidget(title);
    return frame;
}

QWidget* CRibbonBar::BuildElement(const RibbonElementDef& element)
{
    QWidget* widget = nullptr;
    switch (element.kind) {
    case RibbonElementKind::Separator: {
        auto* line = new QFrame;
        line->setFrameShape(QFrame::VLine);
        return line;
    }
    case RibbonElementKind::Button: {
        auto* button = new QToolButton;
        button->setText(QString::fromUtf8(element.text));
        button->setIcon(RibbonIcons::SmallImage(element.image));
        button->setIconSize(QSize(24, 24));
        // Text stands beside the icon when the element has text; otherwise the button shows its
        // icon only.
        button->setToolButtonStyle(*element.text ? Qt::ToolButtonTextBesideIcon : Qt::ToolButtonIconOnly);
        // An element with neither text nor image (image < 0) is given its name as text.
        if (!*element.text && element.image < 0)
            button->setText(QString::fromUtf8(element.name));
        // Clicks go through ChooseCommand, which closes a category popup before the command is
        // emitted.
        connect(button, &QToolButton::clicked, this, [this, id = element.id] { ChooseCommand(id); });
        widget = button;
        break;
    }
    case RibbonElementKind::CheckBox: {
        auto* box = new QCheckBox(QString::fromUtf8(element.text));
        connect(box, &QCheckBox::clicked, this, [this, id = element.id] { ChooseCommand(id); });
        widget = box;
        break;
    }
    case RibbonElementKind::EditBox: {
        // The label and the box share the returned holder. Only the box is tagged and registered,
        // so enabling, key tips and texts reach the box.
        auto* holder = new QWidget;
        auto* layout = new QHBoxLayout(holder);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(new QLabel(QString::fromUtf8(element.text)));
        auto* edit = new QLineEdit;
        edit->setFixedWidth(element.width);
        Tag(edit, element.id, element.name);
        layout->addWidget(edit);
        // The defined width is kept as the least width that SetEditText may set.
        elements_.emplace(element.id, Element{element.kind, edit, element.width});
        // This returns early, skipping the Tag at the end, which would tag the holder instead of
        // the box.
        return holder;
    }
    case RibbonElementKind::Slider: {
        auto* slider = new QSlider(Qt::Horizontal);
        slider->setFixedWidth(element.width);
        slider->setRange(element.rangeMin, element.rangeMax);
        // The step is the range divided by kSliderStepsPerRange, raised to 1. A range smaller than
        // that count would otherwise give a step of 0.
        slider->setSingleStep(std::max(1, (element.rangeMax - element.rangeMin) / kSliderStepsPerRange));
        slider->setPageStep(std::max(1, (element.rangeMax - element.rangeMin) / kSliderPagesPerRange));
        // A 0 that lies outside the range is clamped by the slider to the range's nearer end.
        slider->setValue(0);
        // valueChanged carries the new position for every way of moving the slider: a drag, a click in
        // the groove, the keys and the wheel. Positions the program sets are blocked in SetSliderPos.
        connect(slider, &QSlider::valueChanged, this, [this, id = element.id] { emit commandTriggered(id); });
        // On release, a position that the program set while the handle was held is applied.
        connect(slider, &QSlider::sliderReleased, this, [this, id = element.id] { ApplyHeldSliderPos(id); });
        widget = slider;
        break;
    }
    }
    // Every element except a separator or an edit box, which return earlier, is tagged and
    // registered here.
    Tag(widget, element.id, element.name);
    // emplace leaves an existing entry as it is, so a second element with the same id keeps the
    // first widget registered.
    elements_.emplace(element.id, Element{element.kind, widget});
    return widget;
}

void CRibbonBar::ChooseCommand(UINT id)
{
    // The popup is closed before the command is emitted, so a command chosen in it leaves it
    // closed.
    CloseCategoryPopup();
    emit commandTriggered(id);
}

std::optional<RibbonElementKind> CRibbonBar::FindElement(UINT id) const
{
    if (const auto found = elements_.find(id); found != elements_.end())
        return found->second.kind;
    // An id found only among the menu commands (the quick access or About buttons) counts as a
    // button.
    if (menuCommands_.count(id))
        return RibbonElementKind::Button;
    return std::nullopt;
}

QWidget* CRibbonBar::ElementWidget(UINT id) const
{
    // elements_ is searched first, so an id present in both maps resolves to the ribbon element.
    if (const auto found = elements_.find(id); found != elements_.end())
        return found->second.widget;
    const auto command = menuCommands_.find(id);
    return command == menuCommands_.end() ? nullptr : command->second;
}

int CRibbonBar::GetSliderPos(UINT id) const
{
    auto* slider = qobject_cast<QSlider*>(ElementWidget(id));
    // The result is 0 for an unknown id or for one whose widget is no slider.
    return slider ? slider->value() : 0;
}

void CRibbonBar::SetSliderPos(UINT id, int position)
{
    auto* slider = qobject_cast<QSlider*>(ElementWidget(id));
    if (!slider)
        return;
    // Setting the value during a drag would jump the handle away from the mouse. Only the latest
    // held position is kept; an earlier one is overwritten.
    if (slider->isSliderDown()) {
        // The handle stays under the user's mouse; the program's position is shown on release.
        heldSliderPositions_[id] = position;
        return;
    }
    // The blocker silences the slider only until the end of this function, so this value emits no
    // commandTriggered.
    const QSignalBlocker quiet(slider);  // a position set by the program is no user command
    slider->setValue(position);
}

void CRibbonBar::ApplyHeldSliderPos(UINT id)
{
    const auto held = heldSliderPositions_.find(id);
    if (held == heldSliderPositions_.end())
        return;
    const int position = held->second;
    // The entry is erased first, so each held position is applied at most once.
    heldSliderPositions_.erase(held);
    SetSliderPos(id, position);
}

CString CRibbonBar::GetEditText(UINT id) const
{
    auto* edit = qobject_cast<QLineEdit*>(ElementWidget(id));
    // An unknown id, or one whose widget is no line edit, gives an empty CString.
    return edit ? CString(edit->text().toUtf8().toStdString()) : CString();
}

void CRibbonBar::SetEditText(UINT id, const CString& text)
{
    const auto found = elements_.find(id);
    // Only elements_ is searched, where edit boxes are registered, because the defined width is
    // needed below.
    auto* edit = found != elements_.end() ? qobject_cast<QLineEdit*>(found->second.widget) : nullptr;
    if (!edit)
        return;
    // The image view sets both boxes at every frame of a cine: an unchanged text leaves the box as it is.
    const QString shown = QString::fromUtf8(text.GetString());
    if (shown == edit->text())
        return;
    edit->setText(shown);
    // The box widens to show the whole text but never narrows below its defined width. Example:
    // with a width of 60, a text that needs 90 gives 90, and a later one that needs 40 gives 60.
    edit->setFixedWidth(std::max(found->second.width, CValueEdit::WidthShowingWhole(*edit, shown)));
}

void CRibbonBar::SetElementEnabled(UINT id, bool enabled)
{
    // Unknown ids are ignored. Toolbar and About buttons are reached through ElementWidget.
    if (QWidget* widget = ElementWidget(id))
        widget->setEnabled(enabled);
}

void CRibbonBar::SetElementChecked(UINT id, bool checked)
{
    // Only a check box element takes the check; any other id is ignored.
    if (auto* box = qobject_cast<QCheckBox*>(ElementWidget(id)))
        box->setChecked(checked);
}

std::vector<UINT> CRibbonBar::CommandIds() const
{
    std::vector<UINT> ids;
    for (const auto& [id, element] : elements_)
        ids.push_back(id);
    // Ids found in both maps are listed only once, from elements_.
    for (const auto& [id, widget] : menuCommands_) {
        if (!elements_.count(id))
            ids.push_back(id);
    }
    return ids;
}

std::vector<CString> CRibbonBar::GetCategoryNames() const
{
    std::vector<CString> names;
    for (int index = 0; index < categories_->count(); ++index)
        names.emplace_back(categories_->tabText(index).toUtf8().toStdString());
    return names;
}

void CRibbonBar::RemoveCategory(int index)
{
    // An index out of range gives no widget, and nothing is removed.
    QWidget* holder = categories_->widget(index);
    if (!holder)
        return;
    // The popup may be showing one of the pages, so it is closed before a page goes.
    CloseCategoryPopup();
    for (auto element = elements_.begin(); element != elements_.end();) {
        // Elements inside the removed tab are dropped from elements_, so no lookup reaches a
        // widget about to be deleted. erase returns the next entry.
        element = holder->isAncestorOf(element->second.widget) ? elements_.erase(element) : std::next(element);
    }
    pages_.erase(pages_.begin() + index);
    categories_->removeTab(index);
    // The holder is deleted once control returns to the event loop, not during this call.
    holder->deleteLater();
}

void CRibbonBar::ToggleMinimizeState()
{
    CloseCategoryPopup();
    minimized_ = !minimized_;
    for (int index = 0; index < categories_->count(); ++index)
        categories_->widget(index)->setVisible(!minimized_);
    // Minimised, each page is hidden and the tab widget is capped at the tab bar's height.
    // Restored, the cap is lifted.
    categories_->setMaximumHeight(minimized_ ? categories_->tabBar()->sizeHint().height() : QWIDGETSIZE_MAX);
}

void CRibbonBar::OpenCategoryPopup(int tab)
{
    QWidget* page = CategoryPage(tab);
    if (!page)
        return;
    if (!popup_) {
        // The popup is made on first use, so its closed signal is connected only once.
        popup_ = new CCategoryPopup(window(), categories_->tabBar());
        connect(popup_, &CCategoryPopup::closed, this, [this] { keyTips_->OnPopupClosed(); });
    }
    // The tab is made current, so PanelWidget and KeyTipPlace work on the category shown in the
    // popup.
    categories_->setCurrentIndex(tab);
    // The popup opens just below the ribbon, in window coordinates, as wide as the ribbon.
    popup_->Open(page, mapTo(window(), QPoint(0, height())), width());
}

void CRibbonBar::CloseCategoryPopup()
{
    if (popup_)
        popup_->Close();
}

bool CRibbonBar::IsCategoryPopupOpen() const
{
    return popup_ && popup_->IsOpen();
}

CRibbonScrollArea* CRibbonBar::CategoryPage(int tab) const
{
    // The result is null for -1 or for any tab past the pages.
    return tab >= 0 && tab < static_cast<int>(pages_.size()) ? pages_[tab] : nullptr;
}

int CRibbonBar::TabOfCategory(int category) const
{
    // Tabs are matched to definitions by name, because a removed category shifts later tabs.
    // Example: after category 1 is removed, category 2 is found at tab 1.
    const auto definitions = RibbonCategories();
    if (category < 0 || category >= static_cast<int>(definitions.size()))
        return -1;
    for (int tab = 0; tab < categories_->count(); ++tab) {
        if (categories_->tabText(tab) == QString::fromUtf8(definitions[category].name))
            return tab;
    }
    // The result is -1 when the category's tab has been removed.
    return -1;
}

ViewManagement::CKeyTipNavigator::Level CRibbonBar::GetKeyTipLevel() const
{
    return keyTips_->GetLevel();
}

bool CRibbonBar::IsCommandEnabled(UINT id) const
{
    const QWidget* widget = ElementWidget(id);
    return widget && widget->isEnabled();
}

QWidget* CRibbonBar::PanelWidget(int panel) const
{
    const int tab = categories_->currentIndex();
    const CRibbonScrollArea* page = CategoryPage(tab);
    for (const RibbonCategoryDef& category : RibbonCategories()) {
        // The definition whose name matches the current tab is used, and the panel's frame is
        // found by its "Panel_" object name. A panel index outside that category's panels gives
        // null.
        if (page && categories_->tabText(tab) == QString::fromUtf8(category.name) && panel >= 0 &&
            panel < static_cast<int>(category.panels.size()))
            return page->findChild<QWidget*>(QString("Panel_") + category.panels[panel].name);
    }
    return nullptr;
}

QRect CRibbonBar::ShownRect(const QWidget* widget) const
{
    QRect shown(widget->mapTo(window(), QPoint()), widget->size());
    // Each ancestor up to the window clips the rectangle, so a widget scrolled partly or wholly
    // out of view gives a smaller or empty rectangle.
    for (const QWidget* parent = widget->parentWidget(); parent && parent != window(); parent = parent->parentWidget())
        shown &= QRect(parent->mapTo(window(), QPoint()), parent->size());
    return shown;
}

std::optional<QRect> CRibbonBar::KeyTipPlace(const ViewManagement::KeyTip& tip) const
{
    using Target = ViewManagement::KeyTip::Target;
    const QWidget* widget = nullptr;
    switch (tip.target) {
    case Target::ApplicationMenu: widget = applicationButton_; break;
    case Target::Command: widget = ElementWidget(tip.id); break;
    case Target::Category: {
        const int tab = TabOfCategory(tip.index);
        if (tab < 0)
            return std::nullopt;
        const QTabBar* tabs = categories_->tabBar();
        // The tab's rectangle is mapped from the tab bar to window coordinates.
        return QRect(tabs->mapTo(window(), tabs->tabRect(tab).topLeft()), tabs->tabRect(tab).size());
    }
    case Target::Panel: {
        // A panel's key tip scrolls the panel into view: it shows only on a panel that is not wholly in view.
        const QWidget* panel = PanelWidget(tip.index);
        const CRibbonScrollArea* page = CategoryPage(categories_->currentIndex());
        if (!panel || !page || !panel->isVisible())
            return std::nullopt;
        const QRect shown = ShownRect(panel);
        if (shown.size() == panel->size())
            return std::nullopt;
        // For a panel partly in view, the badge goes beside its shown part.
        if (!shown.isEmpty())
            return shown;
        // Scrolled wholly out of view: the badge stands at the edge of the category on the panel's side, at the
        // panel's height (the key tips keep apart the badges of the panels out of view on the same side).
        const QRect area = ShownRect(page->viewport());
        const QRect whole(panel->mapTo(window(), QPoint()), panel->size());
        // Example: a panel whose right edge lies left of the viewport gets a one-pixel line at the
        // viewport's left edge; any other gets one at the right edge. The intersection keeps the
        // line inside the viewport.
        const QRect edge(whole.right() < area.left() ? area.left() : area.right(), whole.top(), 1, whole.height());
        return edge & area;
    }
    }
    // An element's badge shows beside the element wholly in view; a key still reaches the others.
    if (!widget || !widget->isVisible())
        return std::nullopt;
    const QRect shown = ShownRect(widget);
    // A widget shown only in part gets no badge.
    return shown.size() == widget->size() ? std::optional<QRect>(shown) : std::nullopt;
}

void CRibbonBar::FollowKeyTip(const ViewManagement::KeyTip& tip)
{
    using Target = ViewManagement::KeyTip::Target;
    switch (tip.target) {
    case Target::ApplicationMenu: applicationButton_->showMenu(); return;
    case Target::Command: ChooseCommand(tip.id); return;
    case Target::Category: {
        const int tab = TabOfCategory(tip.index);
        if (tab < 0)
            return;
        categories_->setCurrentIndex(tab);
        // On a minimised ribbon, the category opens in the popup unless a popup is already open.
        if (minimized_ && !IsCategoryPopupOpen())
            OpenCategoryPopup(tab);
        return;
    }
    case Target::Panel: {
        CRibbonScrollArea* page = CategoryPage(categories_->currentIndex());
        if (QWidget* panel = PanelWidget(tip.index); page && panel)
            page->ensureWidgetVisible(panel, 0, 0);
        return;
    }
    }
}

}  // namespace UI
