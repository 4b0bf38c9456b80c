// The panes of a calculation window: the navigation tree, the message panel and the help area, the layout
// kept in the window settings, live help, context help and the help-pane links.

#include "app/calcwindow/ui/FMxModule.h"

#include "app/calcwindow/ui/CalcWindowServices.h"
#include "app/calcwindow/ui/FormGroupBoxProperties.h"
#include "app/calcwindow/ui/ParamInfosPage.h"
#include "app/calcwindow/ui/ParamList.h"
#include "app/calcwindow/ui/PrintSectionMarks.h"
#include "calc/document/SuperCalcModule.h"
#include "calc/items/CalcMessage.h"
#include "calc/items/CalcParameter.h"
#include "calcui/ItemControls.h"
#include "calcui/forms/FItemInfo.h"
#include "calcui/ui/AutoAlignGroupBox.h"
#include "calcui/ui/CalcMessager.h"
#include "calcui/ui/CalcNumContParam.h"
#include "calcui/ui/CalcNumContainer.h"
#include "calcui/ui/CalcNumEdit.h"
#include "calcui/ui/KelPageControl.h"
#include "controls/MxColors.h"
#include "controls/ui/GreekDraw.h"
#include "controls/ui/MxStyle.h"
#include "foundation/settings/UMainOptions.h"
#include "foundation/settings/uRegisterOptions.h"
#include "foundation/ui/KelDictionary.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLocale>
#include <QMainWindow>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QStyle>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Smallest sizes of the three panes in pixels. Each is set as the widget's own minimum in
// BuildPanes. The tree and message values are also the floor when a remembered size is shown
// again, and the help value decides in ResizeScrollbox whether the help fits.
constexpr int cTreeMinimum = 75;
constexpr int cMessagesMinimum = 21;
constexpr int cHelpMinimum = 150;

// An area counts as lying inside itself, and a null on either side gives false, so callers may
// pass focusWidget() unchecked. isAncestorOf stays within one window, so a popup or dialog opened
// from a page is not inside the page.
bool IsInside(const QWidget* w, const QWidget* area)
{
    return w && area && (w == area || area->isAncestorOf(w));
}

// Climbs from the control to the number container around it, stopping at the window. Without a
// container a bare TCalcNumEdit is returned itself; other controls and null give null.
QWidget* NumFieldOf(QWidget* control)
{
    for (QWidget* w = control; w; w = w->parentWidget()) {
        if (qobject_cast<TCalcNumContainer*>(w)) return w;
        if (w->isWindow()) break;
    }
    return qobject_cast<TCalcNumEdit*>(control);
}

} // namespace

// ---- building

void TFormDevavuMain::BuildPanes()
{
    FSplitterMessages = new QSplitter(Qt::Vertical, FMainWindow);
    FSplitterMessages->setObjectName(QStringLiteral("SplitterMessages"));
    // Dragging a handle stops at a pane's minimum instead of folding it away; panes are hidden
    // through the view switches, which keep the actions' check marks in step.
    FSplitterMessages->setChildrenCollapsible(false);
    FSplitterTree = new QSplitter(Qt::Horizontal, FSplitterMessages);
    FSplitterTree->setObjectName(QStringLiteral("SplitterTree"));
    FSplitterTree->setChildrenCollapsible(false);

    FPanelTree = new QWidget(FSplitterTree);
    FPanelTree->setObjectName(QStringLiteral("PanelTree"));
    FPanelTree->setMinimumWidth(cTreeMinimum);
    auto* treeLayout = new QVBoxLayout(FPanelTree);
    treeLayout->setContentsMargins(0, 0, 0, 0);
    FNavBarGroups = new TKeldxNavBar(FPanelTree);
    FNavBarGroups->setObjectName(QStringLiteral("dxNavBarGroups"));
    treeLayout->addWidget(FNavBarGroups);

    FPageArea = new QWidget(FSplitterTree);
    FPageArea->setObjectName(QStringLiteral("PanelPages"));
    auto* pageLayout = new QHBoxLayout(FPageArea);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    pageLayout->setSpacing(0);
    // The user may give the pages more room than they need, at the help's cost.
    FSplitterHelp = new QSplitter(Qt::Horizontal, FPageArea);
    FSplitterHelp->setObjectName(QStringLiteral("SplitterHelp"));
    FSplitterHelp->setChildrenCollapsible(false);
    pageLayout->addWidget(FSplitterHelp);
    FDialogPageControl->setParent(FSplitterHelp);
    FDialogPageControl->setProperty("Tag", 1);
    FSplitterHelp->addWidget(FDialogPageControl);

    FPanelHelp = new QWidget(FSplitterHelp);
    FPanelHelp->setObjectName(QStringLiteral("PanelHelp"));
    FPanelHelp->setMinimumWidth(cHelpMinimum);
    auto* helpLayout = new QVBoxLayout(FPanelHelp);
    helpLayout->setContentsMargins(0, 0, 0, 0);
    FPageControlHelp = new QTabWidget(FPanelHelp);
    FPageControlHelp->setObjectName(QStringLiteral("PageControlHelp"));
    helpLayout->addWidget(FPageControlHelp);
    FSplitterHelp->addWidget(FPanelHelp);
    // When the window grows, the pages keep their width and the help takes the extra room.
    FSplitterHelp->setStretchFactor(0, 0);
    FSplitterHelp->setStretchFactor(1, 1);
    connect(FSplitterHelp, &QSplitter::splitterMoved, this, [this] { FitPageContent(); });
    // Each page is measured when it shows: its fields may have changed while it was hidden.
    connect(FDialogPageControl, &QTabWidget::currentChanged, this, [this] {
        if (!FPageArea) return;
        // Put off to the event loop, so that the new page has been shown and laid out before it is
        // measured.
        QTimer::singleShot(0, this, [this] { ResizeScrollbox(); });
    });

    FWebBrowserHelp = new QTextBrowser;
    FWebBrowserHelp->setObjectName(QStringLiteral("WebBrowserHelp"));
    // The browser must not follow links by itself: a click may carry a value for a field, which
    // the handler below tries first.
    FWebBrowserHelp->setOpenLinks(false);
    FWebBrowserHelp->setOpenExternalLinks(false);
    connect(FWebBrowserHelp, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) {
        Guarded(nullptr, [&] {
            if (HelpSourceLinkClicked(url.toString())) return;
            // Other links stay among the local help pages.
            if (url.isRelative() || url.isLocalFile()) FWebBrowserHelp->setSource(url);
        });
    });
    // The tabs are addressed by the constants hpHelpSources, hpCompiledHelp and hpInfos, also when
    // their titles are translated, so the order of the addTab calls has to match those values.
    FPageControlHelp->addTab(FWebBrowserHelp, Translate("Hilfe-Quellen"));
    auto* compiledPage = new QWidget;
    compiledPage->setObjectName(QStringLiteral("TabSheetCompiledHelp"));
    auto* compiledLayout = new QVBoxLayout(compiledPage);
    compiledLayout->setContentsMargins(0, 0, 0, 0);
    // The view may be null. The tab is added all the same, so the index of the tab after it stays
    // right, and RefreshHelp returns early without a view.
    FKeyCtrl1 = ProgramHelp().CreateCompiledHelpView(compiledPage);
    if (FKeyCtrl1) {
        compiledLayout->addWidget(FKeyCtrl1->Widget());
        FKeyCtrl1->OnLinkClicked = [this](const QString& address) {
            Guarded(nullptr, [&] { CompiledHelpLinkClicked(address); });
        };
    }
    FPageControlHelp->addTab(compiledPage, Translate("Kompilierte Hilfe"));
    FWebBrowserParamInfos->setParent(nullptr);
    FWebBrowserParamInfos->show();
    FPageControlHelp->addTab(FWebBrowserParamInfos, Translate("Infos"));
    FPageControlHelp->setCurrentIndex(hpCompiledHelp);

    FCalcMessager1 = new TCalcMessager(FSplitterMessages);
    FCalcMessager1->setObjectName(QStringLiteral("CalcMessager1"));
    FCalcMessager1->setMinimumHeight(cMessagesMinimum);
    FCalcMessager1->OnListBoxErrorClick = [this](TCalcMessager*) {
        if (!InDialogPages(focusWidget())) PageList().Refresh(FDialogPageControl, FNavBarGroups, true);
        RequestRefreshHelp();
    };
    // Fills in a context only where the message brings none of its own, looking it up in the help
    // project by the message number written as text.
    FCalcMessager1->OnGetHelpContextID = [this](TCalcMessager*, int& contextId, int messageNo, TCalcItem*) {
        if (contextId == 0 && FHlpProj) contextId = FHlpProj->MessageHelpContext(QString::number(messageNo));
    };

    FSplitterTree->addWidget(FPanelTree);
    FSplitterTree->addWidget(FPageArea);
    FSplitterTree->setStretchFactor(0, 0);
    FSplitterTree->setStretchFactor(1, 1);
    FSplitterMessages->addWidget(FSplitterTree);
    FSplitterMessages->addWidget(FCalcMessager1);
    FSplitterMessages->setStretchFactor(0, 1);
    FSplitterMessages->setStretchFactor(1, 0);
    connect(FSplitterTree, &QSplitter::splitterMoved, this, [this] {
        // A hidden pane has size 0 in a QSplitter, so the width is taken over only while the tree
        // is shown; otherwise the remembered width would be lost. The message height below follows
        // the same rule.
        if (FShowTree) FTreeWidth = FSplitterTree->sizes().value(0, FTreeWidth);
        ResizeScrollbox();
    });
    connect(FSplitterMessages, &QSplitter::splitterMoved, this, [this] {
        if (FShowMessages) FMessageHeight = FSplitterMessages->sizes().value(1, FMessageHeight);
    });
    FMainWindow->setCentralWidget(FSplitterMessages);

    FTimerHelpBrowser = new QTimer(this);
    FTimerHelpBrowser->setObjectName(QStringLiteral("TimerHelpBrowser"));
    // Starting a running timer begins its interval anew, so a quick run of requests ends in one
    // refresh. Tabbing through five fields at 100 ms each loads help once, 300 ms after the last.
    FTimerHelpBrowser->setSingleShot(true);
    FTimerHelpBrowser->setInterval(300);
    connect(FTimerHelpBrowser, &QTimer::timeout, this, [this] {
        if (FClosing || FOpening) return;
        // Without a remembered control the focus counts as it is when the timer fires, not when
        // the refresh was requested.
        QWidget* control = FHelpComponent ? FHelpComponent.data() : focusWidget();
        Guarded(nullptr, [&] { RefreshHelp(control); });
    });

    FMenuStyle = MainOptions().MenuStyle();
    FCalcNumContParam = new TCalcNumContParam(this);
    FCalcNumContParam->setObjectName(QStringLiteral("CalcNumContParam"));
    FParamList = std::make_unique<TParamList>();
    SetNavBar(FNavBarGroups);
    SetMainNavigationPageControl(FDialogPageControl);
    // The signal comes from the whole application, so focus changes in other windows are filtered
    // out here.
    FPaneFocusConnection = connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now && now->window() == this) PaneFocusChanged(now);
    });
    MxStyle()->AddControl(this, [this](TMxStyle*) {
        RefreshControlDesign();
        RefreshScrollBoxColor();
        ResizeScrollbox();
    });
    PrintSectionMarks().AddChangeListener(this, [this] { InitGroupPrint(); });
    // Comes last, because it sizes both splitters by position and needs their panes added in the
    // order above.
    ApplyPaneSizes();
}

// Ties the message panel to the current document. Without a document the panel is given a null
// container and nothing else is set up. The change callback is in place before the container is
// made active.
void TFormDevavuMain::ConnectDocumentPanes()
{
    TSuperCalcModule* doc = FSuperCalcModule.get();
    TCalcMessageContainer* messages = doc ? doc->GetCalcMessages() : nullptr;
    FCalcMessager1->SetMessageContainer(messages);
    if (!messages) return;
    messages->OnChange = [this](TObject*) { MessagesChanged(); };
    // The panel shows the messages live.
    messages->SetActive(true);
}

void TFormDevavuMain::DisconnectDocumentPanes()
{
    // The callback captures this window, so it is taken off the document's messages here; changes
    // made after this no longer reach MessagesChanged.
    TSuperCalcModule* doc = FSuperCalcModule.get();
    if (TCalcMessageContainer* messages = doc ? doc->GetCalcMessages() : nullptr)
        messages->OnChange = nullptr;
    if (FCalcMessager1) FCalcMessager1->SetMessageContainer(nullptr);
}

// Runs on each change of the document's messages. The action is enabled while there is at least
// one message and disabled when there is no document.
void TFormDevavuMain::MessagesChanged()
{
    if (FClosing) return;
    TSuperCalcModule* doc = FSuperCalcModule.get();
    TCalcMessageContainer* messages = doc ? doc->GetCalcMessages() : nullptr;
    if (ActionTroublemaker) ActionTroublemaker->setEnabled(messages && messages->MessageCount() > 0);
    PageList().DefaultAlignAAGBs();
    // Given up only after the alignment above has run; resetting it again on later changes is
    // harmless because it is then already empty.
    FPaintFreeze.reset();
}

// ---- where a widget lies

bool TFormDevavuMain::InDialogPages(const QWidget* w) const
{
    return IsInside(w, FDialogPageControl);
}

bool TFormDevavuMain::InHelpPanes(const QWidget* w) const
{
    return IsInside(w, FPanelHelp);
}

bool TFormDevavuMain::InMessagePanel(const QWidget* w) const
{
    return IsInside(w, FCalcMessager1);
}

// ---- layout in the window settings

void TFormDevavuMain::ApplyPaneSizes()
{
    FPanelTree->setVisible(FShowTree);
    FCalcMessager1->setVisible(FShowMessages);
    // The splitter may still be narrow or not laid out, so the neighbour is reckoned with at least
    // 200 pixels. With a tree of 157, a splitter of 100 gives 157 and 200, one of 1000 gives 157
    // and 843. QSplitter fits sums that differ from its real width in proportion.
    const int total = std::max(FSplitterTree->width(), FTreeWidth + 200);
    FSplitterTree->setSizes({FTreeWidth, std::max(1, total - FTreeWidth)});
    const int height = std::max(FSplitterMessages->height(), FMessageHeight + 200);
    FSplitterMessages->setSizes({std::max(1, height - FMessageHeight), FMessageHeight});
}

// Reads the layout stored by DoSaveToRegistry and applies it through the setters, so that clamping
// and check marks happen as for a change by the user. Sizes are read before switches, and the page
// order before the first field is chosen.
void TFormDevavuMain::DoLoadFromRegistry()
{
    const QString key = RegKeyName();
    // Tells three cases apart: an entry that does not exist keeps the current value, one that is
    // no number gives the fallback, and a number is taken as it stands. For the tree width, "200"
    // gives 200 and "abc" gives 157.
    const auto number = [&](teMxRegistryFields field, int current, int fallback) {
        // A marker that is not expected as a stored text, so an entry that is present but empty
        // can be told from a missing one.
        const QString missing = QStringLiteral("\x01");
        const QString text = GetWindowStringFromRegistry(key, field, missing);
        if (text == missing) return current;
        bool ok = false;
        const int value = text.trimmed().toInt(&ok);
        return ok ? value : fallback;
    };
    // Only a stored "0" switches off; a missing entry or any other text counts as on.
    const auto flag = [&](teMxRegistryFields field) {
        return GetWindowStringFromRegistry(key, field, QStringLiteral("1")) != QStringLiteral("0");
    };
    // Must precede SetShowTree and SetShowMessages, which raise a too small size to the minimum
    // and lay the panes out with it. A stored width of 40 becomes 75 if the tree is shown.
    FTreeWidth = number(ofTreeViewWidth, FTreeWidth, 157);
    FMessageHeight = number(ofMessageHeight, FMessageHeight, 33);
    SetShowTree(flag(ofShowTreeView));
    SetShowHelp(flag(ofShowHelp));
    SetShowMessages(flag(ofShowMessages));
    // The tool switches are not read from the settings. Their current values are set again, which
    // brings the captions action's check mark into line.
    SetShowTools(FShowTools);
    SetShowToolCaptions(FShowToolCaptions);
    SetShowMessageTool(flag(ofShowMessageTool));
    const QString details = GetWindowStringFromRegistry(key, ofDetailSettings, QString());

    // The page list and the navigation bar, then the stored details and the first field.
    if (auto* pages = static_cast<TKelcxPageControl*>(FDialogPageControl);
        FNavBarGroups->PageControl() != pages)
        FNavBarGroups->SetPageControl(pages);
    // First the list is built from the tabs, then the stored order is applied to it, and only then
    // is the result handed to the navigation bar. The refresh passes no bar, since the bar is
    // rebuilt from the ordered list below.
    PageList().Refresh(FDialogPageControl, nullptr, false);
    PageList().LoadPageOrderFromReg();
    const QList<QWidget*> order = PageList().GetAsList();
    FNavBarGroups->RefreshStructure(&order, true);
    // Details that already match the present state are not applied again.
    if (details != GetDetailInformation()) SetDetailInformation(details);
    // An unreadable entry opens the compiled help, a missing one leaves the current tab, and an
    // index outside the tabs is ignored.
    const int page = number(ofActivePageIndex, GetActiveHelpPage(), hpCompiledHelp);
    if (page >= 0 && page < FPageControlHelp->count()) SetActiveHelpPage(page);
    InitPages();
    RefreshNavigationActions();
    InitActiveControl();
}

// Writes the remembered sizes rather than the present ones, so a pane hidden at closing returns
// with its old size. The switches are stored as "1" and "0", the form DoLoadFromRegistry expects.
void TFormDevavuMain::DoSaveToRegistry()
{
    const QString key = RegKeyName();
    const auto flag = [](bool v) { return v ? QStringLiteral("1") : QStringLiteral("0"); };
    SetWindowStringInRegistry(key, ofShowTreeView, flag(FShowTree));
    SetWindowStringInRegistry(key, ofShowHelp, flag(FShowHelp));
    SetWindowStringInRegistry(key, ofShowMessages, flag(FShowMessages));
    SetWindowStringInRegistry(key, ofShowMessageTool, flag(FCalcMessager1->WantMessageClassToggler()));
    SetWindowStringInRegistry(key, ofTreeViewWidth, QString::number(FTreeWidth));
    SetWindowStringInRegistry(key, ofMessageHeight, QString::number(FMessageHeight));
    SetWindowStringInRegistry(key, ofDetailSettings, GetDetailInformation());
    SetWindowStringInRegistry(key, ofActivePageIndex, QString::number(GetActiveHelpPage()));
    // The page order is stored only if the refresh reports success.
    if (PageList().Refresh(FDialogPageControl, FNavBarGroups, false)) PageList().SavePageOrderToReg();
}

// ---- view switches

void TFormDevavuMain::SetShowTree(bool value)
{
    FShowTree = value;
    // The remembered width is raised only when the tree is shown; hiding leaves it untouched for
    // the next time.
    if (value) FTreeWidth = std::max(FTreeWidth, cTreeMinimum);
    ApplyPaneSizes();
    if (ActionViewTree) ActionViewTree->setChecked(value);
    // Showing or hiding the tree changes the width of the page area, and with it whether the help
    // still fits.
    ResizeScrollbox();
}

void TFormDevavuMain::SetShowMessages(bool value)
{
    FShowMessages = value;
    if (value) FMessageHeight = std::max(FMessageHeight, cMessagesMinimum);
    ApplyPaneSizes();
    if (ActionViewErrorList) ActionViewErrorList->setChecked(value);
}

// The switch states a wish, not the outcome: ResizeScrollbox shows the panel only if the current
// page leaves enough room. While the switch is off, RefreshHelp does nothing.
void TFormDevavuMain::SetShowHelp(bool value)
{
    FShowHelp = value;
    if (ActionViewHelp) ActionViewHelp->setChecked(value);
    if (value) RequestRefreshHelp();
    ResizeScrollbox();
}

void TFormDevavuMain::SetShowMessageTool(bool value)
{
    FCalcMessager1->SetWantMessageClassToggler(value);
}

void TFormDevavuMain::SetShowTools(bool value)
{
    FShowTools = value;
}

void TFormDevavuMain::SetShowToolCaptions(bool value)
{
    FShowToolCaptions = value;
    if (ActionViewCaptions) ActionViewCaptions->setChecked(value);
}

// ---- page area and help area

QWidget* TFormDevavuMain::PagesContentOf(int index) const
{
    QWidget* sheet = FDialogPageControl->widget(index);
    if (!sheet) return nullptr;
    for (QWidget* child : ChildControls(sheet))
        if (auto* area = qobject_cast<QScrollArea*>(child)) return area->widget();
    return nullptr;
}

// Decides from the current page's least width whether the help fits beside it, splits the room and
// then fits the page's content. Everything that changes widths, frames or the current page ends
// here.
void TFormDevavuMain::ResizeScrollbox()
{
    if (!FPageArea || !FPanelHelp) return;
    // Stays negative when the page has no group box to measure; the help is then hidden and the
    // page keeps the whole area.
    int needed = -1;
    if (auto* box = qobject_cast<TCustomAutoAlignGroupBox*>(PagesContentOf(FDialogPageControl->currentIndex()))) {
        // The window decides the page's width (FitPageContent); its own alignments keep it. Measured from a
        // fresh alignment: the fields take their widths only once they show their items.
        box->AlignProps().SetFixedWidth(fwDesigned);
        if (FDialogPageControl->isVisible()) box->DefaultAlign();
        // The room for a vertical scroll bar is always included, so that its appearance does not
        // force a horizontal one. A box of 500 with a scroll bar of 17 needs 529.
        needed = box->GetMinWidth() + style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 12;
    }
    const int remaining = needed < 0 ? 0 : FPageArea->width() - needed;
    // With 529 needed, a page area of 700 leaves 171 and shows the help, while 670 leaves 141 and
    // hides it. Exactly 150 left also hides it.
    if (FShowHelp && needed >= 0 && remaining > cHelpMinimum) {
        // Set before the help appears, so that neither the splitter nor the user can squeeze the
        // page below its need.
        FDialogPageControl->setMinimumWidth(needed);
        FPanelHelp->show();
        const QList<int> sizes = FSplitterHelp->sizes();
        const int total = sizes.value(0) + sizes.value(1);
        // A split chosen by the user stands as long as both sides have their least width.
        // Otherwise the page gets just what it needs: sizes of 400 and 300 with 529 needed become
        // 529 and 171.
        if (sizes.value(0) < needed || sizes.value(1) < cHelpMinimum)
            FSplitterHelp->setSizes({needed, std::max(total - needed, cHelpMinimum)});
    } else {
        FPanelHelp->hide();
        // Without this the minimum of an earlier, wider page would keep the page control from
        // shrinking with the window.
        FDialogPageControl->setMinimumWidth(0);
    }
    // Has to come after the split, because it works from the viewport width the split leaves.
    FitPageContent();
}

void TFormDevavuMain::FitPageContent()
{
    QWidget* sheet = FDialogPageControl ? FDialogPageControl->currentWidget() : nullptr;
    if (!sheet) return;
    for (QWidget* child : ChildControls(sheet)) {
        auto* area = qobject_cast<QScrollArea*>(child);
        auto* box = area ? qobject_cast<TCustomAutoAlignGroupBox*>(area->widget()) : nullptr;
        if (!box) continue;
        // The page's sections take the width the window gives them, never less than their fields need; a
        // narrower window scrolls.
        const int width = std::max(box->GetMinWidth(), area->viewport()->width());
        if (box->width() != width) box->resize(width, box->height());
        // Done even if the box kept its width, since sections inside it may have changed.
        box->SetNewWidthOfChildGroupBoxes(true);
    }
}

void TFormDevavuMain::resizeEvent(QResizeEvent* event)
{
    TFormDevavuMainAbstract::resizeEvent(event);
    // The splitters follow the window once the event loop has laid them out.
    QTimer::singleShot(0, this, [this] { ResizeScrollbox(); });
}

void TFormDevavuMain::changeEvent(QEvent* event)
{
    TFormDevavuMainAbstract::changeEvent(event);
    // The active window's help file is the one context help goes to.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && !FClosing)
        ProgramHelp().SetHelpFile(FHelpFileName);
}

// The two COM hooks enclose real changes of visibility only. A call that changes nothing is still
// passed to the base class, so that Qt can note the explicit request, but the hooks stay silent.
void TFormDevavuMain::setVisible(bool visible)
{
    if (visible == isVisible()) {
        TFormDevavuMainAbstract::setVisible(visible);
        return;
    }
    if (FCOMOnBeforeVisibleChange) FCOMOnBeforeVisibleChange(this);
    TFormDevavuMainAbstract::setVisible(visible);
    if (FCOMOnAfterVisibleChange) FCOMOnAfterVisibleChange(this);
}

void TFormDevavuMain::RefreshHelpVisible()
{
    bool available = false;
    if (FHlpProj && FDialogPageControl->count() > 0) {
        const int context = GetHelpContext(FDialogPageControl->widget(0));
        const QString topic = FHlpProj->FNOfId(context);
        // An empty topic has to be ruled out first: joined to the folder it would name the folder
        // itself, and exists() would be true for it.
        available = !topic.isEmpty() && QFileInfo::exists(QDir(FHlpProj->SourceFolder()).filePath(topic));
    }
    FPanelHelp->setVisible(available);
    ResizeScrollbox();
}

int TFormDevavuMain::GetActiveHelpPage() const
{
    return FPageControlHelp->currentIndex();
}

void TFormDevavuMain::SetActiveHelpPage(int index)
{
    if (index >= 0 && index < FPageControlHelp->count()) FPageControlHelp->setCurrentIndex(index);
}

// ---- live help

void TFormDevavuMain::RequestRefreshHelp(QWidget* control)
{
    FHelpComponent = control;
    if (FTimerHelpBrowser) FTimerHelpBrowser->start();
}

// Brings both help tabs to the topic of the control: the compiled view first, then the source page
// if the project has one. It does nothing while the help is switched off or there is no document
// or compiled view.
void TFormDevavuMain::RefreshHelp(QWidget* control)
{
    if (!FShowHelp || !FSuperCalcModule || !FKeyCtrl1) return;
    ++FHelpRefreshCount;
    // The name passes through the translation, so a language can bring its own help file.
    const QString helpFile = Translate(FHelpFileName);
    QString file = helpFile;
    if (FHlpProj) {
        const QString inSources = QDir(FHlpProj->SourceFolder()).filePath(helpFile);
        // A copy in the project's source folder takes precedence over the one in its help folder.
        // Without a project the bare name is used.
        file = QFileInfo::exists(inSources) ? inSources : QDir(FHlpProj->HelpFolder()).filePath(helpFile);
    }
    // Loading is skipped while the file stays the same, so moving between fields only changes the
    // topic.
    if (FKeyCtrl1->File() != file) FKeyCtrl1->LoadFile(file);
    const int context = GetHelpContext(control);
    QString topic;
    if (FHlpProj)
        topic = context != 0 ? FHlpProj->FNOfId(context) : FHlpProj->DefaultTopic();
    else
        topic = QString::number(context);
    FKeyCtrl1->ShowTopic(topic);
    if (FHlpProj && control) {
        // An id the project does not know gives an empty topic; the source tab then falls back to
        // the default page.
        const QString name = topic.isEmpty() ? FHlpProj->DefaultTopic() : topic;
        const QString page = QDir(FHlpProj->SourceFolder()).filePath(name);
        // A page already shown is not set again, so the place the reader scrolled to survives a
        // move between fields that share a topic.
        if (!name.isEmpty() && QFileInfo::exists(page) && page != LastHelpFileName) {
            FWebBrowserHelp->setSource(QUrl::fromLocalFile(page));
            LastHelpFileName = page;
        }
    }
    // A control without a context leaves the last one in force; GetHelpContext returns it while
    // the focus is in the help panes.
    if (context != 0) LastHelpContext = context;
}

// ---- help-pane links

void TFormDevavuMain::CompiledHelpLinkClicked(const QString& address)
{
    static const QString marker = QStringLiteral("*SetVal(");
    const qsizetype at = address.indexOf(marker);
    if (at < 0) return;
    const qsizetype open = at + marker.size();
    const qsizetype close = address.indexOf(u')', open);
    if (close < 0) return;
    const QString text = address.mid(open, close - open);
    // The click has moved the focus into the help, so the target is the field last focused on a
    // page.
    QWidget* field = NumFieldOf(FLastField);
    TCalcNumEdit* edit = nullptr;
    if (auto* container = qobject_cast<TCalcNumContainer*>(field))
        edit = container->CalcNumEdit();
    else
        edit = qobject_cast<TCalcNumEdit*>(field);
    if (!edit) return;
    // The text goes into the edit and the focus follows, as if the user were typing there; the
    // item is not written here, unlike in HelpSourceLinkClicked.
    edit->setText(text);
    edit->setFocus(Qt::OtherFocusReason);
}

// Writes the value of a "Value=" link straight into the item of the last used field. The result
// says whether the link was of this kind, not whether a value was set: true without a field or
// with unreadable text keeps the browser from trying to open it as a page.
bool TFormDevavuMain::HelpSourceLinkClicked(const QString& address)
{
    static const QString marker = QStringLiteral("Value=");
    if (!address.startsWith(marker, Qt::CaseInsensitive)) return false;
    const QString text = address.mid(marker.size());
    QWidget* field = NumFieldOf(FLastField);
    TCalcItem* item = nullptr;
    if (auto* container = qobject_cast<TCalcNumContainer*>(field))
        item = container->CalcItem();
    else if (field)
        item = ItemOfControl(field);
    if (!item) return true;
    if (auto* parameter = dynamic_cast<TCalcParameter*>(item)) {
        bool ok = false;
        // Help pages write numbers with a decimal point whatever language the program runs in, so
        // the C locale reads them.
        const double shown = QLocale::c().toDouble(text.trimmed(), &ok);
        if (!ok) return true;
        // The number is meant in the unit the field shows, so it is converted to the basic unit
        // before it is stored; the unit itself is kept.
        parameter->SetValuesParallel(parameter->ConvertToBasic(shown), isUser, parameter->GetCalcUnitNo(),
                                     false);
    } else {
        item->SetText(text);
    }
    return true;
}

// ---- context help

int TFormDevavuMain::GetHelpContext(QWidget* control)
{
    if (!control) return 0;
    if (InMessagePanel(control)) {
        // The selected message's own number comes first, then that of the control the message
        // points to.
        if (FCalcMessager1->HelpContextId() > 0) return FCalcMessager1->HelpContextId();
        auto* linked = qobject_cast<QWidget*>(FCalcMessager1->HelpWinControl());
        // A linked control inside the panel itself gives 0; following it would call this method
        // without end.
        return linked && !InMessagePanel(linked) ? GetHelpContext(linked) : 0;
    }
    // Focus in the help keeps the topic being read instead of replacing it.
    if (InHelpPanes(control)) return LastHelpContext;
    // The nearest number wins: a field without one takes that of the group box or page around it,
    // up to and including this window.
    for (QWidget* w = control; w; w = w->parentWidget()) {
        const int id = OwnControlHelpContext(w);
        if (id > 0) return id;
        if (w == this) break;
    }
    return 0;
}

int TFormDevavuMain::MyFormContextIdHelp()
{
    QWidget* control = focusWidget();
    // If the focus is in none of the three areas, the widget under the mouse decides, provided it
    // belongs to this window.
    if (!InDialogPages(control) && !InHelpPanes(control) && !InMessagePanel(control)) {
        QWidget* under = QApplication::widgetAt(QCursor::pos());
        if (under && under->window() == this) control = under;
    }
    return MyFormContextIdHelp(control);
}

int TFormDevavuMain::MyFormContextIdHelp(QWidget* control)
{
    // Calling the help can lead back here while it is still running; the inner call then returns 0
    // and opens nothing.
    if (MyFormContextIdHelpIsRunning) return 0;
    MyFormContextIdHelpIsRunning = true;
    // Clears the flag on every way out, also when the help throws; a flag left set would block
    // context help for good.
    struct TReset
    {
        bool& Flag;
        ~TReset() { Flag = false; }
    } reset{MyFormContextIdHelpIsRunning};

    int context = 0;
    if (InDialogPages(control) || InMessagePanel(control)) {
        context = GetHelpContext(control);
        if (context != 0) LastHelpContext = context;
    } else if (InHelpPanes(control)) {
        context = LastHelpContext;
    } else {
        // Tool bars and menus: the program help's topic of the control.
        int own = 0;
        // Takes the first number found on the way up, this window included. LastHelpContext is
        // left alone, as these numbers belong to the program help.
        for (QWidget* w = control; w && !own; w = w->parentWidget()) {
            own = OwnControlHelpContext(w);
            if (w == this) break;
        }
        return ShowProgramHelpTopic(own);
    }
    if (context != 0) ProgramHelp().HelpContext(HelpContextShown(context));
    return context;
}

// The returned callback captures this window and so must not be used after it is gone. It fills in
// the focused control's context only if the caller has none and the command asks for a context;
// other requests pass unchanged.
TContextIdHelpEvent TFormDevavuMain::ContextIdHelpWhileActive()
{
    return [this](quint16 command, int& contextId, bool&) {
        if (contextId == 0 && (command == HELP_CONTEXT || command == HELP_CONTEXTPOPUP))
            contextId = HelpContextShown(GetHelpContext(focusWidget()));
        return true;
    };
}

// Shows a topic of the program's own help file and returns its number, or 0 without opening
// anything if the control has none.
int TFormDevavuMain::ShowProgramHelpTopic(int own)
{
    if (own <= 0) return 0;
    // Only the last three digits count: 7 gives 101007, and 3042 gives 101042.
    const int context = 101000 + own % 1000;
    IProgramHelp& help = ProgramHelp();
    help.SetHelpFile(QStringLiteral("DEVAVU.CHM"));
    try {
        help.HelpContext(context);
    } catch (...) {
        // The calculation's help file must be back in force on both ways out, or the next context
        // help would look up its number in the program help.
        help.SetHelpFile(FHelpFileName);
        throw;
    }
    help.SetHelpFile(FHelpFileName);
    return context;
}

// Gathers the item, the control and the path of its help page for a modal information dialog. The
// path stays empty without a help project or a known topic.
void TFormDevavuMain::ShowControlInfos(QWidget* control)
{
    if (!control) return;
    TCalcItem* item = ItemOfControl(control);
    QString page;
    if (FHlpProj) {
        const QString topic = FHlpProj->FNOfId(GetHelpContext(control));
        if (!topic.isEmpty()) page = QDir(FHlpProj->SourceFolder()).filePath(topic);
    }
    TFormItemInfo info(nullptr);
    info.SetCalcItem(item);
    info.SetCalcControl(control);
    info.SetHelpFileName(page);
    info.exec();
}

// ---- focus

void TFormDevavuMain::PaneFocusChanged(QWidget* now)
{
    if (FClosing) return;
    // Only controls on the pages are remembered, so the field survives a move into the help or the
    // messages, where links need it as their target.
    if (InDialogPages(now)) FLastField = now;
    RequestRefreshHelp();
    RequestRefreshParamInfos();
}

// ---- styles and colours

void TFormDevavuMain::RefreshControlDesign()
{
    const bool native = LookAndFeelOfMenuStyle(FMenuStyle).NativeStyle;
    FDialogPageControl->setDocumentMode(!native);
    for (int i = 0; i < FDialogPageControl->count(); ++i)
        for (QWidget* child : ChildControls(FDialogPageControl->widget(i)))
            if (auto* area = qobject_cast<QScrollArea*>(child))
                area->setFrameShape(native ? QFrame::Box : QFrame::NoFrame);
}

void TFormDevavuMain::RefreshScrollBoxColor()
{
    const QColor colour = ToQColor(GetMxColor(cciColoredBg, 0, MxStyle()->WantDevavu6Style(),
                                              FromQColor(palette().color(QPalette::Button))));
    for (int i = 0; i < FDialogPageControl->count(); ++i)
        for (QWidget* child : ChildControls(FDialogPageControl->widget(i)))
            if (auto* area = qobject_cast<QScrollArea*>(child)) {
                QPalette p = area->viewport()->palette();
                p.setColor(QPalette::Window, colour);
                area->viewport()->setPalette(p);
                // The palette colour is painted only if the viewport fills its own background.
                area->viewport()->setAutoFillBackground(true);
            }
}

void TFormDevavuMain::SetMenuStyle(int style)
{
    // A style the bar manager does not know falls back to style 2.
    FMenuStyle = style >= 0 && style <= 5 ? style : 2;
    RefreshControlDesign();
    RefreshScrollBoxColor();
    ResizeScrollbox();
    FNavBarGroups->setProperty("View", LookAndFeelOfMenuStyle(FMenuStyle).NativeStyle ? 4 : 11);
}

void TFormDevavuMain::MainOptionsChange(TObject* sender)
{
    TFormDevavuMainAbstract::MainOptionsChange(sender);
    // Another template folder may hold another template.
    FParamInfosForceTemplate = true;
    if (FTimerParamInfosBrowser && !FClosing) RequestRefreshParamInfos();
}

// ---- pages and print marks

void TFormDevavuMain::InitPages()
{
    PageList().Refresh(FDialogPageControl, nullptr, false);
    const QString formClass = FormClassName();
    for (int i = 0; i < PageList().GetCount(); ++i) {
        TMxMainFormPage* page = PageList().GetPage(i);
        if (QScrollArea* area = page->ScrollBox()) area->viewport()->installEventFilter(this);
        for (int b = 0; b < page->GetCount(); ++b) {
            TCustomAutoAlignGroupBox* box = page->GetAAGB(b);
            box->OnWantPrintChange = [formClass](TCustomAutoAlignGroupBox* sender) {
                PrintSectionMarks().SetSectionChecked(formClass, sender->objectName(), sender->WantPrint());
            };
            // The policy doubles as the sign that the box is already connected; a second
            // connection would open the menu twice.
            if (box->contextMenuPolicy() != Qt::CustomContextMenu) {
                box->setContextMenuPolicy(Qt::CustomContextMenu);
                connect(box, &QWidget::customContextMenuRequested, this, [this, box](const QPoint& at) {
                    QMenu menu(box);
                    QAction* properties = menu.addAction(Translate("Eigenschaften"));
                    // A menu closed without a choice returns null, which never equals the action.
                    if (menu.exec(box->mapToGlobal(at)) == properties) ShowGroupBoxProperties(box);
                });
            }
        }
    }
    InitGroupPrint();
    SetMenuStyle(FMenuStyle);
    FitCaptionColumn();
}

// Widens the shared caption column by what the longest caption lacks, and narrows it again when
// the captions get shorter, for example after a change of language. Growth is always counted from
// the built widths, so repeated calls do not add up.
void TFormDevavuMain::FitCaptionColumn()
{
    if (!FCalcNumContParam || !FDialogPageControl) return;
    // Negative means not yet recorded. The widths must be taken once, before the first growth.
    if (FBuiltLongLabelWidth < 0) {
        FBuiltLongLabelWidth = FCalcNumContParam->LongLabelWidth();
        FBuiltGroupLongLabelWidth = FCalcNumContParam->GroupLongLabelWidth();
    }
    // What the widest caption lacks at the column's built width; the window stays usable at its default size.
    constexpr int cMostGrowth = 160;
    const int grown = FCalcNumContParam->LongLabelWidth() - FBuiltLongLabelWidth;
    int lacking = 0;
    for (TCalcNumContainer* c : FDialogPageControl->findChildren<TCalcNumContainer*>()) {
        // Containers with another parameter object do not follow this column, and those without an
        // item have nothing to measure.
        if (c->CalcNumContParam() != FCalcNumContParam || !c->CalcItem()) continue;
        if (c->LabelStyle() != lsLong && c->LabelStyle() != lsBoth) continue;
        const QFont f = c->font();
        const int shortWidth = c->LabelStyle() == lsBoth
                                   ? GetFormatTextExtent(TCalcNumContainer::FitFormatCaption(
                                                             c->ShortCaption(), f, c->ShortLabelWidth()),
                                                         f)
                                         .width()
                                   : 0;
        // Removes the present growth and adds what the short caption leaves free. Built width 200,
        // short column 40 with 25 used and a gap of 5 give 210; a caption of 250 then lacks 40 and
        // the column becomes 240. On the next call 240 less 40 gives 210 again, and nothing
        // changes.
        const int room = c->LongLabelWidth() - grown + c->ShortLabelWidth() - shortWidth - c->SpaceWidth1();
        lacking = std::max(lacking, GetFormatTextExtent(c->LongCaption(), f).width() - room);
    }
    const int growth = std::clamp(lacking, 0, cMostGrowth);
    if (growth == grown) return;
    FCalcNumContParam->SetLongLabelWidth(FBuiltLongLabelWidth + growth);
    FCalcNumContParam->SetGroupLongLabelWidth(FBuiltGroupLongLabelWidth + growth);
}

void TFormDevavuMain::InitGroupPrint()
{
    if (!PageList().Refresh(FDialogPageControl, nullptr, false)) return;
    const QString formClass = FormClassName();
    for (int i = 0; i < PageList().GetCount(); ++i) {
        TMxMainFormPage* page = PageList().GetPage(i);
        for (int b = 0; b < page->GetCount(); ++b) {
            TCustomAutoAlignGroupBox* box = page->GetAAGB(b);
            // A negative mark means none is stored, and the box keeps its own setting; 1 switches
            // printing on, other values off.
            const int mark = PrintSectionMarks().SectionChecked(formClass, box->objectName());
            if (mark >= 0) box->SetWantPrint(mark == 1);
        }
    }
}

// Opens the first page in the list's order and focuses its first input field. Nothing happens if
// the list cannot be refreshed or is empty.
void TFormDevavuMain::InitActiveControl()
{
    if (!PageList().Refresh(FDialogPageControl, nullptr, true) || PageList().GetCount() == 0) return;
    TMxMainFormPage* page = PageList().GetPage(0);
    if (!page->TabSheet()) return;
    FDialogPageControl->setCurrentWidget(page->TabSheet());
    if (QWidget* first = MxFindNextControl(page->TabSheet(), nfInput)) {
        if (InDialogPages(first)) {
            first->setFocus(Qt::OtherFocusReason);
            // Set directly as well, because an inactive window gets no focus signal and
            // PaneFocusChanged would not run.
            FLastField = first;
        }
    }
}

// Returns to the page of the last used field, or of the focus if there is none yet. If that
// control lies on no page, the current page stays.
void TFormDevavuMain::ActivateCurrentPage()
{
    QWidget* focused = FLastField ? FLastField.data() : focusWidget();
    if (!InDialogPages(focused)) return;
    if (QWidget* sheet = TabSheetOf(focused)) FDialogPageControl->setCurrentWidget(sheet);
}

// ---- translation

void TFormDevavuMain::DoBeforeTranslate()
{
    if (!FSuperCalcModule) return;
    // Another language is no change of the calculation.
    FChangedBeforeTranslate = GetDataChanged();
    FSuperCalcModule->BeginUpdate();
    FSuperCalcModule->DoBeforeTranslate();
}

void TFormDevavuMain::DoAfterTranslate()
{
    TSuperCalcModule* doc = FSuperCalcModule.get();
    if (!doc) return;
    const bool history = doc->UseHistory();
    // Texts changed by the translation are kept out of the history; the former setting is restored
    // below.
    doc->SetUseHistory(false);
    // Runs at the very end of the method, also after an exception, so everything below happens
    // within the update begun in DoBeforeTranslate.
    struct TRestore
    {
        TSuperCalcModule& Doc;
        bool History;
        ~TRestore()
        {
            Doc.SetUseHistory(History);
            Doc.EndUpdate(true);
        }
    } restore{*doc, history};
    doc->DoAfterTranslate();
    if (FCalcSource) FCalcSource->Refresh();
    SetModuleName(doc->ModuleName());
    RefreshCaption();
    PostChanges();
    FCalcMessager1->DoAfterTranslate();
    FPageControlHelp->setTabText(hpHelpSources, Translate("Hilfe-Quellen"));
    FPageControlHelp->setTabText(hpCompiledHelp, Translate("Kompilierte Hilfe"));
    FPageControlHelp->setTabText(hpInfos, Translate("Infos"));
    if (PageList().Refresh(FDialogPageControl, FNavBarGroups, false)) {
        const QList<QWidget*> order = PageList().GetAsList();
        FNavBarGroups->RefreshStructure(&order, false);
    }
    // The translated captions have other widths, so the column is measured anew.
    FitCaptionColumn();
    // Clears a change mark that the translation alone caused; a calculation already changed before
    // stays marked.
    if (!FChangedBeforeTranslate && GetDataChanged()) SetDataChanged(false);
}
