/*
 * Manages a window's toolbars: which bars and buttons are shown, where the bars are docked, and
 * how this is stored in the settings, edited in a popup or dialog, and reset. Loading keeps the
 * design layout before it applies a stored one, and it also sets the section that saving writes
 * to, so it comes first. Bars and buttons are identified by object name or, without one, by
 * position, which loading, saving and the dialog all rely on. The rest sets up a status bar with
 * panels, translatable actions, and the shared look of buttons, boxes and check controls.
 */
#include "controls/ui/KelBars.h"

#include "foundation/language/KelDictionaryFile.h"
#include "foundation/settings/UMainOptions.h"
#include "foundation/settings/uRegisterOptions.h"
#include "foundation/ui/KelDictionary.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDebug>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QLabel>
#include <QMainWindow>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QTimer>
#include <QToolBar>
#include <QToolTip>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QWidgetAction>
#include <algorithm>

namespace {

// Parent of the sections of all windows: SectionOf appends a window's key name, and
// RestoreDefaultToolBars deletes the whole branch.
const QString cToolbars = QStringLiteral("Toolbars");

// What the menus and the dialog call a bar's button; a field in a bar is named by its label, its hint or, a
// combo box, its current text.
// Takes a hidden button's place on its bar, so that the command itself stays shown in the menus and keeps its
// shortcut: hiding the command would hide it everywhere.
class TBarStandIn : public QAction
{
public:
    TBarStandIn(QAction* command, QObject* parent) : QAction(parent), Command(command)
    {
        setObjectName(command->objectName());
        setVisible(false);
    }
    QPointer<QAction> Command;
};

// The command a bar's entry stands for.
QAction* CommandOf(QAction* entry)
{
    if (const auto* standIn = dynamic_cast<const TBarStandIn*>(entry); standIn && standIn->Command) return standIn->Command;
    return entry;
}

QString ButtonCaption(const QToolBar* bar, QAction* entry)
{
    QAction* action = CommandOf(entry);
    // The first text found wins: the action's text, its tool tip, the text of its widget on the
    // bar, and last the object name. Ampersands are removed, so "&Open" is listed as "Open".
    QString text = action->text().isEmpty() ? action->toolTip() : action->text();
    if (const QWidget* w = bar->widgetForAction(action); text.isEmpty() && w) {
        if (const auto* label = qobject_cast<const QLabel*>(w))
            text = label->text().trimmed();
        else if (!w->toolTip().isEmpty())
            text = w->toolTip();
        else if (const auto* combo = qobject_cast<const QComboBox*>(w))
            text = combo->currentText();
    }
    if (text.isEmpty()) text = action->objectName();
    return text.remove(QLatin1Char('&'));
}

} // namespace

void ApplyScreenFont(QFont& font, int kind)
{
    QFont system;
    switch (kind) {
    case 0: system = QApplication::font("QMenu"); break;
    case 1: system = QFontDatabase::systemFont(QFontDatabase::GeneralFont); break;
    case 2: system = QApplication::font("QTipLabel"); break;
    // An unknown kind leaves the font as it is.
    default: return;
    }
    font.setFamily(system.family());
    // A font sized in pixels reports -1 here; the target then keeps its own size.
    if (system.pointSizeF() > 0) font.setPointSizeF(system.pointSizeF());
    font.setBold(system.bold());
    font.setItalic(system.italic());
    font.setUnderline(system.underline());
    font.setStrikeOut(system.strikeOut());
}

// ---- bar manager

TKeldxBarManager::TKeldxBarManager(QWidget* window) : QObject(window), FWindow(window)
{
    // The menu font goes to the bars that exist now. Without a window, Bars() is empty and nothing
    // is watched.
    if (window) {
        QFont f = window->font();
        ApplyScreenFont(f, 0);
        for (QToolBar* bar : Bars()) bar->setFont(f);
    }
    WatchBars();
}

void TKeldxBarManager::WatchBars()
{
    // Installing again moves the filter to the front; it still runs once.
    for (QToolBar* bar : Bars()) bar->installEventFilter(this);
}

bool TKeldxBarManager::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ContextMenu) {
        if (auto* bar = qobject_cast<QToolBar*>(watched)) {
            ShowToolbarsPopup(bar, static_cast<QContextMenuEvent*>(event)->globalPos());
            // Consuming the event keeps QMainWindow's own toolbar menu from opening as well.
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

QMenu* TKeldxBarManager::NewButtonsPopup(QToolBar* bar, QWidget* parent)
{
    auto* menu = new QMenu(Translate(QStringLiteral("Schaltflaechen hinzufuegen oder entfernen")), parent);
    menu->setObjectName(QStringLiteral("ButtonsPopup"));
    const QList<QAction*> actions = bar->actions();
    for (int k = 0; k < actions.size(); ++k) {
        QAction* a = actions[k];
        // Separators get no entry, but k still counts them, so the ids agree with those of
        // CurrentLayout.
        if (a->isSeparator()) continue;
        QAction* entry = menu->addAction(CommandOf(a)->icon(), ButtonCaption(bar, a));
        entry->setObjectName(QStringLiteral("Button_") + ButtonId(a, k));
        entry->setCheckable(true);
        entry->setChecked(a->isVisible());
        QPointer<QToolBar> target(bar);
        QPointer<QAction> command(CommandOf(a));
        connect(entry, &QAction::toggled, this, [target, command](bool on) {
            if (target && command) ShowButton(*target, *command, on);
        });
    }
    // The captions in the current language before the menu appears.
    connect(menu, &QMenu::aboutToShow, this, [this] { TranslateCaptions(); });
    return menu;
}

void TKeldxBarManager::ShowToolbarsPopup(QToolBar* clicked, const QPoint& globalPos)
{
    // Has to run before the entries are made, since they copy the bars' window titles.
    TranslateCaptions();
    if (FPopup) FPopup->deleteLater();
    auto* menu = new QMenu(FWindow);
    menu->setObjectName(QStringLiteral("ToolbarsPopup"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const QList<QToolBar*> bars = Bars();
    for (int i = 0; i < bars.size(); ++i) {
        QToolBar* bar = bars[i];
        QAction* entry = menu->addAction(bar->windowTitle());
        entry->setObjectName(QStringLiteral("Bar_") + BarId(bar, i));
        entry->setCheckable(true);
        // isHidden tells whether the bar itself was hidden; isVisible would also be false while
        // its window is not shown.
        entry->setChecked(!bar->isHidden());
        QPointer<QToolBar> target(bar);
        connect(entry, &QAction::toggled, this, [target](bool on) {
            if (target) target->setVisible(on);
        });
    }
    menu->addSeparator();
    // The submenu belongs to the menu and is deleted with it.
    if (clicked) menu->addMenu(NewButtonsPopup(clicked, menu));
    QAction* customize = menu->addAction(Translate(QStringLiteral("Anpassen...")));
    customize->setObjectName(QStringLiteral("Customize"));
    // The dialog opens once the menu has closed.
    connect(customize, &QAction::triggered, this, [this] { QTimer::singleShot(0, this, [this] { ShowCustomizingForm(); }); });
    FPopup = menu;
    menu->popup(globalPos);
}

void TKeldxBarManager::ShowButton(QToolBar& bar, QAction& command, bool on)
{
    QAction* entry = nullptr;
    for (QAction* a : bar.actions())
        if (CommandOf(a) == &command) entry = a;
    if (!entry) return;
    // A field on the bar is the bar's alone, and taken off the bar it would lose its parent.
    if (qobject_cast<QWidgetAction*>(&command)) {
        command.setVisible(on);
        return;
    }
    if (entry == &command) {
        if (on) {
            command.setVisible(true);
        } else {
            // Inserted before the command is removed, because insertAction needs it as the
            // position.
            bar.insertAction(&command, new TBarStandIn(&command, &bar));
            bar.removeAction(&command);
        }
    } else if (on) {
        bar.insertAction(entry, &command);
        bar.removeAction(entry);
        delete entry;
        // The command itself may have been hidden too; putting it back on the bar alone would not
        // show it.
        command.setVisible(true);
    }
}

bool TKeldxBarManager::ButtonShown(const QToolBar& bar, const QAction& command)
{
    return bar.actions().contains(&command) && command.isVisible();
}

QList<QToolBar*> TKeldxBarManager::Bars() const
{
    QList<QToolBar*> bars;
    if (!FWindow) return bars;
    // The search goes through all nested widgets. A bar is dropped if a widget between it and the
    // window is marked by KeepOwnBars or has a bar manager as a direct child, so an embedded part
    // keeps control of its own bars. The window itself is not tested, as it carries this manager.
    for (QToolBar* bar : FWindow->findChildren<QToolBar*>()) {
        bool own = true;
        for (QWidget* w = bar->parentWidget(); own && w && w != FWindow; w = w->parentWidget())
            own = !w->property("KelOwnBars").toBool() && !w->findChild<TKeldxBarManager*>(QString(), Qt::FindDirectChildrenOnly);
        if (own) bars << bar;
    }
    return bars;
}

void TKeldxBarManager::KeepOwnBars(QWidget* part)
{
    part->setProperty("KelOwnBars", true);
}

QString TKeldxBarManager::BarId(const QToolBar* bar, int index)
{
    // The index is the position in Bars(), so an unnamed third bar is "Bar2". Stored values of
    // unnamed bars fit only while that order stays the same.
    return bar->objectName().isEmpty() ? QStringLiteral("Bar%1").arg(index) : bar->objectName();
}

QString TKeldxBarManager::ButtonId(const QAction* action, int index)
{
    return action->objectName().isEmpty() ? QStringLiteral("Button%1").arg(index) : action->objectName();
}

QString TKeldxBarManager::SectionOf(const QString& keyName)
{
    return RegConcatPath(cToolbars, keyName);
}

QHash<QString, TKeldxBarManager::TBarState> TKeldxBarManager::CurrentLayout() const
{
    QHash<QString, TBarState> layout;
    auto* main = qobject_cast<QMainWindow*>(FWindow.data());
    const QList<QToolBar*> bars = Bars();
    for (int i = 0; i < bars.size(); ++i) {
        QToolBar* bar = bars[i];
        TBarState s;
        s.Visible = !bar->isHidden();
        // Outside a QMainWindow there are no dock areas; 0 makes ApplyLayout leave the bar where
        // it is.
        s.Area = main ? int(main->toolBarArea(bar)) : 0;
        s.Order = i;
        const QList<QAction*> actions = bar->actions();
        for (int k = 0; k < actions.size(); ++k)
            if (!actions[k]->isSeparator() && !actions[k]->isVisible()) s.HiddenButtons << ButtonId(actions[k], k);
        layout.insert(BarId(bar, i), s);
    }
    return layout;
}

void TKeldxBarManager::ApplyLayout(const QHash<QString, TBarState>& layout)
{
    auto* main = qobject_cast<QMainWindow*>(FWindow.data());
    // This list is taken once and used to the end: ids of unnamed bars depend on the position in
    // it, and docking below could change what Bars() returns.
    QList<QToolBar*> bars = Bars();
    std::vector<std::pair<int, QToolBar*>> placed;
    for (int i = 0; i < bars.size(); ++i) {
        QToolBar* bar = bars[i];
        const auto it = layout.find(BarId(bar, i));
        // A bar without an entry in the layout keeps its visibility, buttons and place.
        if (it == layout.end()) continue;
        bar->setVisible(it->Visible);
        const QList<QAction*> actions = bar->actions();
        for (int k = 0; k < actions.size(); ++k)
            if (!actions[k]->isSeparator())
                ShowButton(*bar, *CommandOf(actions[k]), !it->HiddenButtons.contains(ButtonId(actions[k], k)));
        placed.emplace_back(it->Order, bar);
    }
    if (!main) return;
    // Bars are docked again in ascending order, so orders 2, 0, 1 put the second bar first. Equal
    // orders keep the sequence of Bars().
    std::stable_sort(placed.begin(), placed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [order, bar] : placed) {
        const auto it = layout.find(BarId(bar, int(bars.indexOf(bar))));
        const auto area = static_cast<Qt::ToolBarArea>(it->Area);
        // Any other value, such as 0 or a damaged setting, leaves the bar undocked from here and
        // in its present place.
        if (area == Qt::LeftToolBarArea || area == Qt::RightToolBarArea || area == Qt::TopToolBarArea ||
            area == Qt::BottomToolBarArea) {
            const bool visible = it->Visible;
            main->addToolBar(area, bar);
            // Set again so that the wanted state holds whatever docking did to it.
            bar->setVisible(visible);
        }
    }
}

void TKeldxBarManager::KeepDesignLayout()
{
    // Only the first call counts. A later one would record the user's layout as the design, and
    // RestoreDefault could no longer undo it.
    if (FDesignKept) return;
    FDesignKept = true;
    FDesignLayout = CurrentLayout();
}

void TKeldxBarManager::LoadFromDEVAVURegistry(const QString& keyName, int style)
{
    KeepDesignLayout();
    // Bars added since the constructor ran get the event filter here.
    WatchBars();
    FKeyName = keyName;
    FRegistryPath = SectionOf(keyName);
    try {
        QHash<QString, TBarState> layout;
        const QList<QToolBar*> bars = Bars();
        for (int i = 0; i < bars.size(); ++i) {
            const QString id = BarId(bars[i], i);
            // The ".Visible" value marks a bar as stored; without it the bar is left out of the
            // layout and stays as it is.
            if (!KeyExists(FRegistryPath, id + QStringLiteral(".Visible"))) continue;
            TBarState s;
            s.Visible = RegReadBool(FRegistryPath, id + QStringLiteral(".Visible"), true);
            s.Area = RegReadInt(FRegistryPath, id + QStringLiteral(".Area"), 0);
            s.Order = RegReadInt(FRegistryPath, id + QStringLiteral(".Order"), i);
            const QString hidden = RegReadStr(FRegistryPath, id + QStringLiteral(".HiddenButtons"), QString());
            // Splitting an empty string would give one empty id instead of an empty list.
            s.HiddenButtons = hidden.isEmpty() ? QStringList() : hidden.split(QLatin1Char(','));
            layout.insert(id, s);
        }
        // All values are read before the first bar is touched, so a failed read leaves the bars
        // unchanged.
        ApplyLayout(layout);
        // A negative style keeps the bars' own one. Values up to Qt::ToolButtonFollowStyle are
        // used as they are, larger ones mean icons only.
        if (style > -1) {
            const auto buttonStyle =
                style <= Qt::ToolButtonFollowStyle ? static_cast<Qt::ToolButtonStyle>(style) : Qt::ToolButtonIconOnly;
            for (QToolBar* bar : bars) bar->setToolButtonStyle(buttonStyle);
        }
        FShowRecentItemsFirst = RegReadInt(RegistryKeyName(rkMainOptions), QStringLiteral("ShowRecentItemsFirst"), 1) != 0;
    } catch (const std::exception& e) {
        qDebug() << "toolbar layout not read:" << e.what();
    }
}

void TKeldxBarManager::SaveToDEVAVURegistry()
{
    // No section is set until a layout has been loaded or reset, so there is nowhere to write.
    if (FRegistryPath.isEmpty()) return;
    try {
        TRegBatch batch;
        const QHash<QString, TBarState> layout = CurrentLayout();
        // Only the values of bars gone are deleted: the others, written again unchanged, leave the file as it is.
        QStringList written;
        for (auto it = layout.begin(); it != layout.end(); ++it)
            for (const char* value : {".Visible", ".Area", ".Order", ".HiddenButtons"})
                written << it.key() + QLatin1String(value);
        // The names listed in written are the values to keep, four for each present bar, such as
        // "Main.Visible" for a bar named "Main".
        RegDelAllValuesIdent(FRegistryPath, QString(), written);
        for (auto it = layout.begin(); it != layout.end(); ++it) {
            RegWriteBool(FRegistryPath, it.key() + QStringLiteral(".Visible"), it->Visible);
            RegWriteInt(FRegistryPath, it.key() + QStringLiteral(".Area"), it->Area);
            RegWriteInt(FRegistryPath, it.key() + QStringLiteral(".Order"), it->Order);
            // Loading splits at the commas again, so an object name containing one would not be
            // recognised.
            RegWriteStr(FRegistryPath, it.key() + QStringLiteral(".HiddenButtons"), it->HiddenButtons.join(QLatin1Char(',')));
        }
        // Reached only if none of the writes threw.
        batch.Commit();
    } catch (const std::exception& e) {
        qDebug() << "toolbar layout not saved:" << e.what();
    }
}

void TKeldxBarManager::RestoreDefault(const QString& keyName)
{
    FKeyName = keyName;
    FRegistryPath = SectionOf(keyName);
    try {
        // If deleting fails, this is only logged and the bars are still reset on screen.
        RegDeleteKey(RegConcatPath(RegBaseKey(), FRegistryPath));
    } catch (const std::exception& e) {
        qDebug() << "toolbar layout not deleted:" << e.what();
    }
    // If no layout was kept before, the present one becomes the design and applying it changes
    // nothing visible.
    KeepDesignLayout();
    ApplyLayout(FDesignLayout);
}

// Clears the stored layouts but does not touch bars on screen; an open window that saves
// afterwards stores its layout again.
void RestoreDefaultToolBars()
{
    try {
        RegDeleteKey(RegConcatPath(RegBaseKey(), cToolbars));
    } catch (const std::exception& e) {
        qDebug() << "toolbar layouts not deleted:" << e.what();
    }
}

void TKeldxBarManager::StoreOriginalCaptions()
{
    // Runs once, while the titles are still the original ones. A second run would take translated
    // titles for originals.
    if (FOriginalCaptionsStored) return;
    FCategories = Categories;
    FBarCaptions.clear();
    // A bar made in another language than the program's own shows a translation: its caption is kept as the
    // dictionary's key, so that a later switch translates from the key and not from that language.
    const tKelDictionary* dictionary = GlobalKelDictionary();
    for (QToolBar* bar : Bars()) {
        const QString shown = bar->windowTitle();
        const QString key = dictionary ? dictionary->KeyOf(shown, dictionary->ActiveLanguage()) : QString();
        FBarCaptions << (key.isEmpty() ? shown : key);
    }
    FOriginalCaptionsStored = true;
}

void TKeldxBarManager::TranslateCaptions()
{
    StoreOriginalCaptions();
    // Translation starts from the kept originals, not from the text now shown, so switching
    // languages repeatedly does not translate a translation.
    for (int i = 0; i < FCategories.size() && i < Categories.size(); ++i) Categories[i] = Translate(FCategories[i]);
    const QList<QToolBar*> bars = Bars();
    // Titles are matched by position in Bars(). Bars beyond the kept captions keep their title.
    for (int i = 0; i < bars.size() && i < FBarCaptions.size(); ++i) bars[i]->setWindowTitle(Translate(FBarCaptions[i]));
}

void TKeldxBarManager::KelShowCustomizingForm()
{
    TranslateCaptions();
    try {
        // Read afresh each time the dialog opens; if reading fails, the last known value stays in
        // use.
        FShowRecentItemsFirst = RegReadInt(RegistryKeyName(rkMainOptions), QStringLiteral("ShowRecentItemsFirst"), 1) != 0;
    } catch (const std::exception&) {
    }
}

void TKeldxBarManager::KelHideCustomizingForm()
{
    try {
        RegWriteInt(RegistryKeyName(rkMainOptions), QStringLiteral("ShowRecentItemsFirst"), FShowRecentItemsFirst ? 1 : 0);
    } catch (const std::exception& e) {
        qDebug() << "menu option not saved:" << e.what();
    }
}

// Runs the dialog modally between the two hooks, which are called for OK and Cancel alike.
// Accepted changes go straight to the bars; storing them is left to SaveToDEVAVURegistry, apart
// from the menu option, which KelHideCustomizingForm writes.
void TKeldxBarManager::ShowCustomizingForm()
{
    KelShowCustomizingForm();
    if (OnShowCustomizingForm) OnShowCustomizingForm();
    QDialog dialog(FWindow);
    dialog.setObjectName(QStringLiteral("CustomizingForm"));
    dialog.setWindowTitle(Translate(QStringLiteral("Symbolleisten anpassen")));
    auto* layout = new QVBoxLayout(&dialog);
    auto* barsBox = new TKelcxGroupBox(Translate(QStringLiteral("Symbolleisten")), &dialog);
    auto* barsLayout = new QVBoxLayout(barsBox);
    auto* tree = new QTreeWidget(barsBox);
    tree->setObjectName(QStringLiteral("CustomizingTree"));
    tree->setHeaderHidden(true);
    barsLayout->addWidget(tree);
    layout->addWidget(barsBox);
    // Used to open the dialog and again after a reset. The items hold no link to bars or actions:
    // applying them relies on the same order, bars as in Bars() and children as in actions()
    // without separators.
    const auto fillTree = [this, tree] {
        tree->clear();
        for (QToolBar* bar : Bars()) {
            auto* barItem = new QTreeWidgetItem(tree, {bar->windowTitle()});
            barItem->setCheckState(0, bar->isHidden() ? Qt::Unchecked : Qt::Checked);
            for (QAction* a : bar->actions()) {
                if (a->isSeparator()) continue;
                auto* item = new QTreeWidgetItem(barItem, {ButtonCaption(bar, a)});
                item->setIcon(0, CommandOf(a)->icon());
                item->setCheckState(0, a->isVisible() ? Qt::Checked : Qt::Unchecked);
            }
        }
        tree->expandAll();
    };
    fillTree();
    auto* optionsBox = new TKelcxGroupBox(Translate(QStringLiteral("Optionen")), &dialog);
    auto* optionsLayout = new QVBoxLayout(optionsBox);
    auto* recent =
        new TKelcxCheckbox(Translate(QStringLiteral("Menues zeigen zuletzt verwendete Befehle zuerst an")), optionsBox);
    recent->setObjectName(QStringLiteral("CheckRecentItemsFirst"));
    recent->setChecked(FShowRecentItemsFirst);
    optionsLayout->addWidget(recent);
    layout->addWidget(optionsBox);
    auto* buttons = new QDialogButtonBox(&dialog);
    auto* reset = new TKelcxButton(Translate(QStringLiteral("Zuruecksetzen")), &dialog);
    reset->setObjectName(QStringLiteral("ButtonReset"));
    reset->setToolTip(Translate(QStringLiteral("Die Symbolleisten dieses Fensters wie bei der Auslieferung")));
    // RestoreDefault needs the key name, which is known only after a layout was loaded or reset.
    reset->setEnabled(!FKeyName.isEmpty());
    auto* ok = new TKelcxButton(Translate(QStringLiteral("OK")), &dialog);
    ok->setObjectName(QStringLiteral("ButtonOK"));
    ok->setDefault(true);
    auto* cancel = new TKelcxButton(Translate(QStringLiteral("Abbrechen")), &dialog);
    cancel->setObjectName(QStringLiteral("ButtonCancel"));
    buttons->addButton(reset, QDialogButtonBox::ResetRole);
    buttons->addButton(ok, QDialogButtonBox::AcceptRole);
    buttons->addButton(cancel, QDialogButtonBox::RejectRole);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    // The design layout at once; the tree shows it, OK or Cancel only close.
    QObject::connect(reset, &QPushButton::clicked, &dialog, [this, fillTree] {
        RestoreDefault(FKeyName);
        fillTree();
    });
    layout->addWidget(buttons);
    if (dialog.exec() == QDialog::Accepted) {
        const QList<QToolBar*> bars = Bars();
        for (int i = 0; i < bars.size() && i < tree->topLevelItemCount(); ++i) {
            QTreeWidgetItem* barItem = tree->topLevelItem(i);
            bars[i]->setVisible(barItem->checkState(0) == Qt::Checked);
            // Counts entries without separators, as fillTree does: on a bar with A, separator, B,
            // the button B is child 1.
            int child = 0;
            for (QAction* a : bars[i]->actions()) {
                if (a->isSeparator()) continue;
                if (child < barItem->childCount())
                    ShowButton(*bars[i], *CommandOf(a), barItem->child(child)->checkState(0) == Qt::Checked);
                ++child;
            }
        }
        FShowRecentItemsFirst = recent->isChecked();
    }
    // On Cancel the option is unchanged, so its old value is written back.
    KelHideCustomizingForm();
    if (OnHideCustomizingForm) OnHideCustomizingForm();
}

// ---- status bar

TKeldxStatusBar::TKeldxStatusBar(QWidget* parent) : QStatusBar(parent)
{
    QFont f = font();
    ApplyScreenFont(f, 0);
    // Comes after ApplyScreenFont, which would replace the size with that of the menu font.
    f.setPointSize(8);
    setFont(f);
    // Without tracking, move events arrive only while a mouse button is held, and no hint would
    // follow the pointer.
    setMouseTracking(true);
}

QLabel* TKeldxStatusBar::AddPanel(int width, const QString& text)
{
    auto* label = new QLabel(text, this);
    label->setFixedWidth(width);
    // Lets mouse moves pass through the label to the status bar, where the panel is found from x.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    addWidget(label);
    FPanels.push_back(label);
    FWidths.push_back(width);
    // Three lists run in parallel by panel index. FWidths is the width in use, FAddedWidths the
    // requested one, which FitPanel treats as a minimum.
    FAddedWidths.push_back(width);
    return label;
}

void TKeldxStatusBar::SetPanelWidth(int index, int width)
{
    FPanels.at(index)->setFixedWidth(width);
    FWidths.at(index) = width;
    FAddedWidths.at(index) = width;
}

void TKeldxStatusBar::FitPanel(int index, const QStringList& texts)
{
    QLabel* panel = FPanels.at(index);
    const QString shown = panel->text();
    // Starts from the requested width, not the current one, so a panel can shrink again. Requested
    // at 80, texts needing 60 and 95 give 95; a later call with only the first gives 80.
    int width = FAddedWidths.at(index);
    for (const QString& text : texts) {
        // The label itself is measured so that its font and margins count; the text shown before
        // is put back afterwards.
        panel->setText(text);
        width = std::max(width, panel->sizeHint().width());
    }
    panel->setText(shown);
    panel->setFixedWidth(width);
    FWidths.at(index) = width;
}

int TKeldxStatusBar::PanelAt(int x) const
{
    if (FPanels.empty()) return -1;
    int sum = 0;
    for (std::size_t i = 0; i < FWidths.size(); ++i) {
        // Each panel is taken as its width plus 4. Widths 50 and 100 end at 54 and 158: x 53 is
        // panel 0, x 54 is panel 1, and anything further right counts as the last panel.
        sum += FWidths[i] + 4;
        if (sum > x) return static_cast<int>(i);
    }
    return static_cast<int>(FPanels.size()) - 1;
}

void TKeldxStatusBar::PanelMouseMove(int x, int y)
{
    if (!FAutoPanelHint || FPanels.empty()) return;
    const QString text = FPanels[PanelAt(x)]->text();
    // The hint is shown only when its text changes, not again at every move within a panel.
    if (text == toolTip()) return;
    setToolTip(text);
    QToolTip::showText(mapToGlobal(QPoint(x, y)), text, this);
}

void TKeldxStatusBar::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    PanelMouseMove(p.x(), p.y());
    // The hook runs after the panel's hint is set, so it can replace it.
    if (OnMouseMove) OnMouseMove(event);
    QStatusBar::mouseMoveEvent(event);
}

QAction* NewBarAction(QWidget* window, const QString& name, const char* caption, const char* hint,
                      const char* category, const QKeySequence& key, bool checkable)
{
    auto* a = new QAction(Translate(QLatin1String(caption)), window);
    a->setObjectName(name);
    a->setToolTip(Translate(QLatin1String(hint)));
    a->setStatusTip(a->toolTip());
    a->setProperty("Category", QString::fromLatin1(category));
    // The untranslated texts are kept on the action so that TranslateBarActions can start from
    // them after a language change.
    a->setProperty("OriginalCaption", QString::fromLatin1(caption));
    a->setProperty("OriginalHint", QString::fromLatin1(hint));
    a->setShortcut(key);
    a->setShortcutContext(Qt::WindowShortcut);
    a->setCheckable(checkable);
    // Added to the window itself, so the shortcut works even when the action is on no bar or menu.
    window->addAction(a);
    return a;
}

// Meant for actions from NewBarAction: both texts come from the properties set there, so any other
// caption given since is overwritten.
void TranslateBarActions(const QList<QAction*>& actions)
{
    for (QAction* a : actions) {
        a->setText(Translate(a->property("OriginalCaption").toString()));
        a->setToolTip(Translate(a->property("OriginalHint").toString()));
        a->setStatusTip(a->toolTip());
    }
}

// ---- look-and-feel of the editor controls

TKelLookAndFeel& EditorsLookAndFeel()
{
    // One shared object, created at the first call: native style on, neither value marked as
    // assigned. Callers can change it through the reference, but a control shows the change only
    // when ApplyLook runs again.
    static TKelLookAndFeel look{lfkUltraFlat, true, false, false};
    return look;
}

TKelLookAndFeel EffectiveLook(const TKelLookAndFeel& own)
{
    const TKelLookAndFeel& all = EditorsLookAndFeel();
    // Kind and native style are decided separately: a control that assigned only its kind still
    // takes the native style from the shared look. The assigned flags are passed on unchanged.
    return {own.KindAssigned ? own.Kind : all.Kind, own.NativeStyleAssigned ? own.NativeStyle : all.NativeStyle,
            own.KindAssigned, own.NativeStyleAssigned};
}

TKelLookAndFeel FixedLook()
{
    // Both values are marked as assigned, so changes to the shared look have no effect on it.
    return {lfkFlat, true, true, true};
}

namespace {

// The platform draws a control of native style; only without it does the kind make it flat.
bool DrawnFlat(const TKelLookAndFeel& own)
{
    const TKelLookAndFeel look = EffectiveLook(own);
    // With the initial shared look a control that assigned nothing is native and so not flat. If
    // it assigns native style off, the shared lfkUltraFlat makes it flat.
    return !look.NativeStyle && look.Kind != lfkStandard;
}

} // namespace

void ApplyLook(QPushButton& control, const TKelLookAndFeel& look)
{
    control.setFlat(DrawnFlat(look));
}

void ApplyLook(QGroupBox& control, const TKelLookAndFeel& look)
{
    control.setFlat(DrawnFlat(look));
}

void ApplyLook(QCheckBox& control, const TKelLookAndFeel&)
{
    // The look is ignored, as QCheckBox has no flat property to set; the background stays unfilled
    // under every look.
    control.setAutoFillBackground(false);
}

void ApplyLook(QRadioButton& control, const TKelLookAndFeel&)
{
    control.setAutoFillBackground(false);
}
