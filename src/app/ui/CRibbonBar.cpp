// CRibbonBar: categories as tabs, panels as titled groups, elements as tool buttons, boxes and sliders.
#include "app/ui/CRibbonBar.h"

#include "app/command/CommandIds.h"
#include "app/ui/CQuickAccessBar.h"
#include "app/ui/CRibbonScrollArea.h"
#include "app/ui/RibbonIcons.h"

#include <QAction>
#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QShortcut>
#include <QSlider>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace UI {

namespace {

// The string table's "description\ntitle" as a tooltip: the title as heading, the description below.
QString ToolTip(UINT id)
{
    const QString text = QString::fromUtf8(CommandString(id));
    const int split = text.indexOf('\n');
    if (split < 0)
        return text;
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
    layout->addWidget(BuildTopRow());

    categories_ = new QTabWidget(this);
    categories_->setObjectName("RibbonCategories");
    categories_->setDocumentMode(true);
    for (const RibbonCategoryDef& category : RibbonCategories())
        categories_->addTab(BuildCategory(category), QString::fromUtf8(category.name));
    connect(categories_->tabBar(), &QTabBar::tabBarDoubleClicked, this, [this] { ToggleMinimizeState(); });
    layout->addWidget(categories_);
}

QWidget* CRibbonBar::BuildTopRow()
{
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(4, 2, 4, 2);

    auto* applicationButton = new QToolButton(row);
    applicationButton->setObjectName("ApplicationButton");
    applicationButton->setText("File");
    applicationButton->setPopupMode(QToolButton::InstantPopup);
    applicationButton->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto* menu = new QMenu(applicationButton);
    for (const RibbonMenuItemDef& item : ApplicationMenu()) {
        QAction* action = menu->addAction(QString::fromUtf8(item.text));
        action->setObjectName(QString::fromUtf8(item.name));
        connect(action, &QAction::triggered, this, [this, id = item.id] { emit commandTriggered(id); });
    }
    menu->addSeparator();
    menu->addSection(kRecentDocumentsLabel)->setEnabled(false);
    applicationButton->setMenu(menu);
    new QShortcut(QKeySequence(QString("Alt+") + kApplicationKeyTip), this, [applicationButton] {
        applicationButton->showMenu();
    });
    layout->addWidget(applicationButton);

    // A narrow window moves the toolbar's last buttons to its overflow menu; the File and About buttons stay.
    auto* quickAccess = new CQuickAccessBar(row);
    for (const RibbonMenuItemDef& item : QuickAccessCommands()) {
        auto* button = new QToolButton;
        button->setText(QString::fromUtf8(item.text));
        button->setAutoRaise(true);
        Tag(button, item.id, item.name);
        button->setObjectName(QString("QuickAccess_") + item.name);
        connect(button, &QToolButton::clicked, this, [this, id = item.id] { emit commandTriggered(id); });
        menuCommands_.emplace(item.id, button);
        quickAccess->AddButton(button);
    }
    layout->addWidget(quickAccess);
    layout->addStretch();

    auto* about = new QToolButton(row);
    about->setText("?");
    about->setAutoRaise(true);
    about->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    Tag(about, ID_APP_ABOUT, "ID_APP_ABOUT");
    connect(about, &QToolButton::clicked, this, [this] { emit commandTriggered(ID_APP_ABOUT); });
    new QShortcut(QKeySequence(QString("Alt+") + kAboutKeyTip), this, [this] { emit commandTriggered(ID_APP_ABOUT); });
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
        layout->addWidget(BuildPanel(category, panel));
    layout->addStretch();
    auto* page = new CRibbonScrollArea(panels);
    page->setObjectName(QString("Category_") + category.name);
    return page;
}

QWidget* CRibbonBar::BuildPanel(const RibbonCategoryDef& category, const RibbonPanelDef& panel)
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
        row->addWidget(BuildElement(category, element));
    layout->addLayout(row);
    auto* title = new QLabel(QString::fromUtf8(panel.name), frame);
    title->setAlignment(Qt::AlignCenter);
    layout->addWidget(title);
    return frame;
}

QWidget* CRibbonBar::BuildElement(const RibbonCategoryDef& category, const RibbonElementDef& element)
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
        button->setToolButtonStyle(*element.text ? Qt::ToolButtonTextBesideIcon : Qt::ToolButtonIconOnly);
        if (!*element.text && element.image < 0)
            button->setText(QString::fromUtf8(element.name));
        connect(button, &QToolButton::clicked, this, [this, id = element.id] { emit commandTriggered(id); });
        widget = button;
        break;
    }
    case RibbonElementKind::CheckBox: {
        auto* box = new QCheckBox(QString::fromUtf8(element.text));
        connect(box, &QCheckBox::clicked, this, [this, id = element.id] { emit commandTriggered(id); });
        widget = box;
        break;
    }
    case RibbonElementKind::EditBox: {
        auto* holder = new QWidget;
        auto* layout = new QHBoxLayout(holder);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(new QLabel(QString::fromUtf8(element.text)));
        auto* edit = new QLineEdit;
        edit->setFixedWidth(element.width);
        Tag(edit, element.id, element.name);
        layout->addWidget(edit);
        elements_.emplace(element.id, Element{element.kind, edit});
        return holder;
    }
    case RibbonElementKind::Slider: {
        auto* slider = new QSlider(Qt::Horizontal);
        slider->setFixedWidth(element.width);
        slider->setRange(element.rangeMin, element.rangeMax);
        slider->setSingleStep(std::max(1, (element.rangeMax - element.rangeMin) / kSliderStepsPerRange));
        slider->setPageStep(std::max(1, (element.rangeMax - element.rangeMin) / kSliderPagesPerRange));
        slider->setValue(0);
        // valueChanged carries the new position for every way of moving the slider: a drag, a click in
        // the groove, the keys and the wheel. Positions the program sets are blocked in SetSliderPos.
        connect(slider, &QSlider::valueChanged, this, [this, id = element.id] { emit commandTriggered(id); });
        connect(slider, &QSlider::sliderReleased, this, [this, id = element.id] { ApplyHeldSliderPos(id); });
        widget = slider;
        break;
    }
    }
    Tag(widget, element.id, element.name);
    elements_.emplace(element.id, Element{element.kind, widget});
    if (*element.keyTip && *category.keyTip)
        AddKeyTip(category.keyTip, element.keyTip, element.id);
    return widget;
}

void CRibbonBar::AddKeyTip(const char* categoryTip, const char* elementTip, UINT id)
{
    // Alt and the category's key tip, then the element's key tip.
    const QKeySequence sequence(QString("Alt+%1, %2").arg(categoryTip, elementTip));
    new QShortcut(sequence, this, [this, id] {
        if (QWidget* widget = ElementWidget(id); widget && widget->isEnabled())
            emit commandTriggered(id);
    });
}

std::optional<RibbonElementKind> CRibbonBar::FindElement(UINT id) const
{
    if (const auto found = elements_.find(id); found != elements_.end())
        return found->second.kind;
    if (menuCommands_.count(id))
        return RibbonElementKind::Button;
    return std::nullopt;
}

QWidget* CRibbonBar::ElementWidget(UINT id) const
{
    if (const auto found = elements_.find(id); found != elements_.end())
        return found->second.widget;
    const auto command = menuCommands_.find(id);
    return command == menuCommands_.end() ? nullptr : command->second;
}

int CRibbonBar::GetSliderPos(UINT id) const
{
    auto* slider = qobject_cast<QSlider*>(ElementWidget(id));
    return slider ? slider->value() : 0;
}

void CRibbonBar::SetSliderPos(UINT id, int position)
{
    auto* slider = qobject_cast<QSlider*>(ElementWidget(id));
    if (!slider)
        return;
    if (slider->isSliderDown()) {
        // The handle stays under the user's mouse; the program's position is shown on release.
        heldSliderPositions_[id] = position;
        return;
    }
    const QSignalBlocker quiet(slider);  // a position set by the program is no user command
    slider->setValue(position);
}

void CRibbonBar::ApplyHeldSliderPos(UINT id)
{
    const auto held = heldSliderPositions_.find(id);
    if (held == heldSliderPositions_.end())
        return;
    const int position = held->second;
    heldSliderPositions_.erase(held);
    SetSliderPos(id, position);
}

CString CRibbonBar::GetEditText(UINT id) const
{
    auto* edit = qobject_cast<QLineEdit*>(ElementWidget(id));
    return edit ? CString(edit->text().toUtf8().toStdString()) : CString();
}

void CRibbonBar::SetEditText(UINT id, const CString& text)
{
    if (auto* edit = qobject_cast<QLineEdit*>(ElementWidget(id)))
        edit->setText(QString::fromUtf8(text.GetString()));
}

void CRibbonBar::SetElementEnabled(UINT id, bool enabled)
{
    if (QWidget* widget = ElementWidget(id))
        widget->setEnabled(enabled);
}

void CRibbonBar::SetElementChecked(UINT id, bool checked)
{
    if (auto* box = qobject_cast<QCheckBox*>(ElementWidget(id)))
        box->setChecked(checked);
}

std::vector<UINT> CRibbonBar::CommandIds() const
{
    std::vector<UINT> ids;
    for (const auto& [id, element] : elements_)
        ids.push_back(id);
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
    QWidget* page = categories_->widget(index);
    if (!page)
        return;
    for (auto element = elements_.begin(); element != elements_.end();) {
        element = page->isAncestorOf(element->second.widget) ? elements_.erase(element) : std::next(element);
    }
    categories_->removeTab(index);
    page->deleteLater();
}

void CRibbonBar::ToggleMinimizeState()
{
    minimized_ = !minimized_;
    for (int index = 0; index < categories_->count(); ++index)
        categories_->widget(index)->setVisible(!minimized_);
    categories_->setMaximumHeight(minimized_ ? categories_->tabBar()->sizeHint().height() : QWIDGETSIZE_MAX);
}

}  // namespace UI
