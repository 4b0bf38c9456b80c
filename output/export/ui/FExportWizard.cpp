/*
 * Leads the user through choosing an export format, a template and the calculations, then hands
 * the chosen template over to be shown. The format decides which files the template search
 * accepts, and the selected template decides which of the later pages appear. A change of format
 * marks the template list as stale, and it is searched again when the template page is next
 * entered. Around the dialog, the open calculations are written to their files first, and the
 * template is taken out of the wizard before the wizard is destroyed.
 */
#include "output/export/ui/FExportWizard.h"

#include "output/export/TemplateLanguage.h"
#include "output/export/ui/ExportWizardSelections.h"
#include "output/export/ui/FExportTemplate.h"
#include "output/online/GetINetFile.h"

#include "app/calcwindow/CalculationList.h"
#include "app/calcwindow/ui/FMxModule.h"
#include "calc/document/SuperCalcModule.h"
#include "controls/ui/KelFormatTextLists.h"
#include "controls/ui/KelStdCtrls.h"
#include "foundation/decl/CalcTypes.h"
#include "foundation/settings/UMainOptions.h"
#include "foundation/settings/uRegisterOptions.h"
#include "foundation/stream/LumBinaryTag.h"
#include "foundation/stream/UMxFile.h"
#include "foundation/ui/KelDictionary.h"
#include "foundation/ui/UiService.h"
#include "output/export/ExcelExpTemplate.h"
#include "output/print/ui/FrameParamList.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <map>

namespace {

// The constructor reads the calculation folder under this section and entry and the destructor
// writes it back, so a different spelling would lose the folder users have stored.
const char* const cRegSection = "ExportWizzard";
const char* const cRegPath = "CalculationPath";
// The dynamic property by which a format button carries its kind as an int; FormatChanged casts it
// back.
const char* const cTag = "Tag";

// Ties the text of a format button to the template kind it selects.
struct TFormatRow
{
    const char* Caption;
    TEExportTemplateKind Kind;
};
// The order here is the order of the buttons. The etkWord row has to stay, since BuildFormatPage
// takes RadioWord from it and hides that button after the loop.
const TFormatRow cFormats[] = {
    {"Text- / ASCII-Datei (*.txt)", etkText},
    {"Hypertextdatei / Browserkompatibles Format (*.html)", etkHtml},
    {"XML-Datei (*.xml)", etkXml},
    {"Exceldokument (*.xlsx)", etkExcel},
    {"Worddokument (*.doc)", etkWord},
};

// Constructing the layout with the page installs it there, so this may be called once for a page.
QVBoxLayout* PageLayout(QWidget* page)
{
    auto* l = new QVBoxLayout(page);
    l->setContentsMargins(4, 4, 4, 4);
    return l;
}

// Without a window, or for a template that wants all modules, nothing is filtered. Otherwise the
// window's kind must be in the template's set: kind 5 passes with {3, 5} but not with {3}. A kind
// above 31 matches no set.
bool IsTemplateOfWindow(const TExportTemplate& t, IExportForm* form, bool haveWindow)
{
    if (!haveWindow || !form || t.WantAllModules()) return true;
    const Byte kind = form->DocumentKind();
    const std::set<Byte> kinds = t.CalcKinds();
    return kind <= 31 && kinds.count(kind) > 0;
}

} // namespace

// The pages are looked up later by the pi... indices, so the order in which the steps are added
// has to agree with those constants.
TFormExportWizard::TFormExportWizard(QWidget* owner) : TFormExtWizard(owner)
{
    BuildFormatPage();
    BuildTemplatePage();
    BuildCalculationPage();
    QWidget* params = AddStep(Translate("Parameter"));
    FrameParamList = new TFrameParamList(params);
    PageLayout(params)->addWidget(FrameParamList);
    QWidget* elements = AddStep(Translate("Weitere Elemente"));
    FrameSelectGraphics = new TFrameSelectGraphics(elements);
    PageLayout(elements)->addWidget(FrameSelectGraphics);
    QWidget* settings = AddStep(Translate("Weitere Einstellungen"));
    CheckBoxInternal = new QCheckBox(Translate("Interne Excel-Simulation verwenden"), settings);
    QVBoxLayout* sl = PageLayout(settings);
    sl->addWidget(CheckBoxInternal);
    sl->addStretch(1);
    // Connected to clicked, which setChecked does not emit: when TemplateChanged sets the box from
    // the template, nothing is written back.
    connect(CheckBoxInternal, &QCheckBox::clicked, this, [this](bool on) {
        if (TExportTemplate* t = CurrentTemplate()) t->SetUseInternalGUI(on);
    });
    PagesAdded();

    // Needs the pages in place, because it looks up the template page in the page list.
    SetTemplateListOK(false);
    FSelectedFormat = etkNone;
    SetWantStepHeader(true);
    SetTitle(QStringLiteral("Export von DEVAVU-Berechnungen"));
    SetDescription(QStringLiteral("Exportieren Sie eine oder mehrere DEVAVU-Berechnungen in diverse Formate."));
    RefreshTemplateControls();
    // No format button is checked yet, so the format stays etkNone and CheckStep does not pass the
    // first page. With no template selected either, this run also hides the optional pages.
    FormatChanged();
    FOpenDialog.InitialDir = RegReadStr(QLatin1String(cRegSection), QLatin1String(cRegPath), QString());
    RefreshChecked();
}

TFormExportWizard::~TFormExportWizard()
{
    // A session that chose no file keeps the folder it started in.
    const QString path = FOpenDialog.CurrentPath();
    RegWriteStr(QLatin1String(cRegSection), QLatin1String(cRegPath), path.isEmpty() ? FOpenDialog.InitialDir : path);
}

void TFormExportWizard::BuildFormatPage()
{
    QWidget* page = AddStep(Translate("Zielformat"));
    QVBoxLayout* l = PageLayout(page);
    for (const TFormatRow& f : cFormats) {
        auto* b = new QRadioButton(Translate(f.Caption), page);
        b->setProperty(cTag, int(f.Kind));
        l->addWidget(b);
        FormatButtons.push_back(b);
        connect(b, &QRadioButton::clicked, this, [this] { FormatChanged(); });
        if (f.Kind == etkWord) RadioWord = b;
    }
    // The word-processor kind is built, but not offered.
    RadioWord->hide();
    l->addStretch(1);
}

void TFormExportWizard::BuildTemplatePage()
{
    QWidget* page = AddStep(Translate("Vorlage"));
    QVBoxLayout* l = PageLayout(page);
    ListBoxTemplate = new TKelFormatTextListBox(page);
    // The row index is passed straight on as an index into FTemplates, which works because both
    // are filled in the same order.
    ListBoxTemplate->OnIsGrayed = [this](TKelFormatTextListBox*, int index) { return ListBoxTemplateIsGrayed(index); };
    l->addWidget(ListBoxTemplate, 1);
    LabelTemplatePath = new TKelFileLabel(page);
    l->addWidget(LabelTemplatePath);
    auto* buttons = new QHBoxLayout;
    ButtonManageTemplates = new QPushButton(Translate("Vorlagen verwalten ..."), page);
    ButtonOpenTemplate = new QPushButton(Translate("Vorlage oeffnen ..."), page);
    ButtonOnline = new QPushButton(Translate("Aus dem Internet ..."), page);
    // Offered once the online templates can be fetched.
    ButtonOnline->hide();
    buttons->addWidget(ButtonManageTemplates);
    buttons->addWidget(ButtonOpenTemplate);
    buttons->addWidget(ButtonOnline);
    buttons->addStretch(1);
    l->addLayout(buttons);
    // Selection changes made while the wizard is not on screen are ignored.
    connect(ListBoxTemplate, &QListWidget::itemSelectionChanged, this, [this] {
        if (isVisible()) TemplateChanged();
    });
    connect(ButtonOpenTemplate, &QPushButton::clicked, this, [this] {
        if (TExportTemplate* t = CurrentTemplate()) t->OpenTemplate();
    });
    connect(ButtonManageTemplates, &QPushButton::clicked, this, [this] {
        {
            // The editor works on a copy, so edits reach the wizard through the files and not
            // through the object in the list. The inner block ends the editor before the list is
            // built again.
            TFormExportTemplate editor(this);
            if (const TExportTemplate* t = CurrentTemplate()) editor.SetCurrentTemplate(*t);
            editor.exec();
        }
        // Without this, FillTemplateList would take the list as current and return at once. The
        // rebuilt list has no selection, so a template has to be chosen again.
        SetTemplateListOK(false);
        FillTemplateList();
    });
    connect(ButtonOnline, &QPushButton::clicked, this, [this] {
        tINetDownload download;
        const QString server = TemplateServerAddress();
        // With no server set the address is left empty, instead of becoming a bare path without a
        // host.
        download.SetFileURL(server.isEmpty() ? QString() : server + QStringLiteral("/download/exporttemplates/list.php"));
        QStringList lines;
        if (!download.GetText(lines)) {
            KelMessageDlg(Translate("Die Liste der Online-Vorlagen konnte nicht heruntergeladen werden."), mtError,
                          MsgButtons({mbOK}), 0);
            return;
        }
        TFormExportTempOnline online(this);
        online.SetFileList(lines);
        online.exec();
    });
}

void TFormExportWizard::BuildCalculationPage()
{
    FCalcPage = AddStep(Translate("Berechnungen"));
    QVBoxLayout* l = PageLayout(FCalcPage);
    RadioCurrent = new QRadioButton(Translate("Aktuelle Berechnung"), FCalcPage);
    RadioAllOpen = new QRadioButton(Translate("Alle offenen Berechnungen"), FCalcPage);
    RadioSelection = new QRadioButton(Translate("Auswahl:"), FCalcPage);
    // setChecked does not emit clicked, so this default sets no mode on a template.
    RadioCurrent->setChecked(true);
    for (QRadioButton* r : {RadioCurrent, RadioAllOpen, RadioSelection}) l->addWidget(r);
    const std::pair<QRadioButton*, TEExpTempCalculationMode> modes[] = {
        {RadioCurrent, etcmCurrent}, {RadioAllOpen, etcmAllOpen}, {RadioSelection, etcmSelection}};
    // The mode is copied into each lambda by an init-capture: C++17 does not let a structured
    // binding be captured by name, and the loop variable is gone by the time of the click.
    for (const auto& [radio, mode] : modes)
        connect(radio, &QRadioButton::clicked, this, [this, m = mode] {
            if (TExportTemplate* t = CurrentTemplate()) t->SetCalculationMode(m);
            RefreshCalcControls();
        });

    // The list, its toolbar and its buttons sit in a panel of their own so that SetListMinimized
    // can move them as one between the page and the whole wizard.
    PanelCalcList = new QWidget(FCalcPage);
    auto* pl = new QVBoxLayout(PanelCalcList);
    pl->setContentsMargins(0, 0, 0, 0);
    ToolBarMinimize = new QToolBar(PanelCalcList);
    QAction* minimize = ToolBarMinimize->addAction(Translate("Verkleinern"));
    connect(minimize, &QAction::triggered, this, [this] { SetListMinimized(true); });
    ToolBarMinimize->hide();
    pl->addWidget(ToolBarMinimize);
    auto* row = new QHBoxLayout;
    ListCalculations = new QTreeWidget(PanelCalcList);
    ListCalculations->setHeaderHidden(true);
    ListCalculations->setRootIsDecorated(false);
    ListCalculations->setSelectionMode(QAbstractItemView::ExtendedSelection);
    row->addWidget(ListCalculations, 1);
    auto* side = new QVBoxLayout;
    ButtonAdd = new QPushButton(Translate("Hinzufuegen"), PanelCalcList);
    ButtonDelete = new QPushButton(Translate("Loeschen"), PanelCalcList);
    ButtonDeleteAll = new QPushButton(Translate("Alle loeschen"), PanelCalcList);
    ButtonUp = new QPushButton(style()->standardIcon(QStyle::SP_ArrowUp), QString(), PanelCalcList);
    ButtonSort = new QPushButton(style()->standardIcon(QStyle::SP_FileDialogListView), QString(), PanelCalcList);
    ButtonDown = new QPushButton(style()->standardIcon(QStyle::SP_ArrowDown), QString(), PanelCalcList);
    ButtonMaximize = new QPushButton(style()->standardIcon(QStyle::SP_TitleBarMaxButton), QString(), PanelCalcList);
    ButtonUp->setToolTip(Translate("Nach oben"));
    ButtonSort->setToolTip(Translate("Sortieren"));
    ButtonDown->setToolTip(Translate("Nach unten"));
    ButtonMaximize->setToolTip(Translate("Vergoessern"));
    for (QPushButton* b : {ButtonAdd, ButtonDelete, ButtonDeleteAll}) side->addWidget(b);
    auto* glyphs = new QHBoxLayout;
    for (QPushButton* b : {ButtonUp, ButtonSort, ButtonDown, ButtonMaximize}) glyphs->addWidget(b);
    side->addLayout(glyphs);
    side->addStretch(1);
    row->addLayout(side);
    pl->addLayout(row, 1);
    l->addWidget(PanelCalcList, 1);

    connect(ListCalculations, &QTreeWidget::itemSelectionChanged, this, [this] { RefreshCalcControls(); });
    connect(ButtonAdd, &QPushButton::clicked, this, [this] { AddCalculationFiles(); });
    connect(ButtonDelete, &QPushButton::clicked, this, [this] {
        // selectedItems() returns a separate list, and the destructor of an item takes it out of
        // the tree, so deleting the items is all the removal needed.
        qDeleteAll(ListCalculations->selectedItems());
        RefreshCalcControls();
    });
    connect(ButtonDeleteAll, &QPushButton::clicked, this, [this] {
        if (KelMessageDlg(Translate("Moechten Sie die Liste loeschen?"), mtConfirmation, MsgButtons({mbYes, mbNo}),
                          0) == mrYes)
            ListCalculations->clear();
        RefreshCalcControls();
    });
    connect(ButtonSort, &QPushButton::clicked, this, [this] {
        // Column 0 holds the full path, so files are ordered by folder first and by name within
        // it.
        ListCalculations->sortItems(0, Qt::AscendingOrder);
        RefreshCalcControls();
    });
    connect(ButtonUp, &QPushButton::clicked, this, [this] { MoveCalculation(true); });
    connect(ButtonDown, &QPushButton::clicked, this, [this] { MoveCalculation(false); });
    connect(ButtonMaximize, &QPushButton::clicked, this, [this] { SetListMinimized(false); });
}

// To be called before the template page is entered: SearchFiles filters by this window's kind, and
// templates already listed are not checked again. Neither pointer is owned here.
void TFormExportWizard::SetMxForm(TFormDevavuMain* window, IExportForm* form)
{
    FMxForm = window;
    FExportForm = form;
    FrameParamList->SetMxForm(window);
}

// Returns null when nothing is selected. An item can be current without being selected, hence the
// separate test; a slot emptied by TakeCurrentTemplate gives null as well.
TExportTemplate* TFormExportWizard::CurrentTemplate() const
{
    // Rows and templates are in the same order.
    QListWidgetItem* item = ListBoxTemplate->currentItem();
    if (!item || !item->isSelected()) return nullptr;
    const int i = ListBoxTemplate->row(item);
    return i >= 0 && i < static_cast<int>(FTemplates.size()) ? FTemplates[static_cast<std::size_t>(i)].get() : nullptr;
}

// Moves the template out and leaves an empty slot, so the other rows keep their indices and
// CurrentTemplate gives null for this one afterwards. With no selection the result is null.
std::unique_ptr<TExportTemplate> TFormExportWizard::TakeCurrentTemplate()
{
    TExportTemplate* current = CurrentTemplate();
    for (auto& t : FTemplates)
        if (t.get() == current) return std::move(t);
    return nullptr;
}

// Searches nothing itself: false makes the next FillTemplateList search again, true records that
// the rows fit the chosen format.
void TFormExportWizard::SetTemplateListOK(bool value)
{
    FTemplateListOK = value;
    if (!value) PageList().UncheckFrom(PageList().Items(piTemplate)->Page());
}

// Moves the calculation panel between its page and an overlay on the wizard. Adding it to the
// page's layout gives it back to the page as parent; giving it the wizard as parent takes it out
// of that layout.
void TFormExportWizard::SetListMinimized(bool value)
{
    if (value == FListMinimized) return;
    FListMinimized = value;
    if (value) {
        FCalcPage->layout()->addWidget(PanelCalcList);
        ToolBarMinimize->hide();
    } else {
        // Over the whole wizard.
        PanelCalcList->setParent(this);
        // The size is taken once, as the wizard is now. setParent hides a widget, so show is
        // needed after it, and raise puts the panel above the pages.
        PanelCalcList->setGeometry(rect());
        PanelCalcList->setAutoFillBackground(true);
        PanelCalcList->show();
        PanelCalcList->raise();
        ToolBarMinimize->show();
    }
}

// The kind is read first because RefreshSettingsPage depends on it. If no button is checked, the
// former kind stays. The template list is not refilled here but on entering its page.
void TFormExportWizard::FormatChanged()
{
    for (QRadioButton* b : FormatButtons)
        if (b->isChecked()) FSelectedFormat = static_cast<TEExportTemplateKind>(b->property(cTag).toInt());
    RefreshSettingsPage();
    SetTemplateListOK(false);
    TemplateChanged();
}

void TFormExportWizard::RefreshSettingsPage()
{
    const TExportTemplate* t = CurrentTemplate();
    // The page offers nothing but the choice between the internal simulation and Excel, so it
    // appears for an Excel template that leaves that choice open.
    const bool settings = FSelectedFormat == etkExcel && t && t->WantIntExtSelect();
    if (PageList().Items(piSettings)->Visible() != settings) PageList().MakeVisible(piSettings, settings);
}

void TFormExportWizard::RefreshTemplateControls()
{
    ListBoxTemplate->setEnabled(true);
}

// Fits the optional pages and the Excel box to the selected template. A template with parameters
// but neither tables nor graphics shows the parameter page and hides the elements page; with no
// template both are hidden.
void TFormExportWizard::TemplateChanged()
{
    RefreshTemplateControls();
    TExportTemplate* t = CurrentTemplate();
    const bool params = t && t->Parameters() != psNone;
    const bool elements = t && (t->Tables() != tsNoneTables || t->Graphics() != gsNone);
    if (PageList().Items(piParameters)->Visible() != params) PageList().MakeVisible(piParameters, params);
    if (PageList().Items(piElements)->Visible() != elements) PageList().MakeVisible(piElements, elements);
    RefreshSettingsPage();
    PageList().UncheckFrom(PageList().Items(piCalculations)->Page());
    if (t) {
        if (CanUseExcel(t)) {
            CheckBoxInternal->setEnabled(true);
        } else {
            // Where Excel cannot be used, a template that leaves the choice open is switched to
            // the internal simulation. One that insists on Excel keeps its setting, and CheckStep
            // then refuses it.
            if (t->WantIntExtSelect()) t->SetUseInternalGUI(true);
            CheckBoxInternal->setEnabled(false);
        }
        CheckBoxInternal->setChecked(t->UseInternalGUI());
    }
    LabelTemplatePath->SetFileName(t ? t->FileName() : QString());
    RefreshButtons();
}

// Greys an Excel template that can run neither way: it does not use the internal simulation,
// offers no choice and Excel cannot be used. If it offers the choice it stays normal, since
// TemplateChanged switches it over.
bool TFormExportWizard::ListBoxTemplateIsGrayed(int index) const
{
    if (index < 0 || index >= static_cast<int>(FTemplates.size()) || !FTemplates[static_cast<std::size_t>(index)])
        return false;
    const TExportTemplate* t = FTemplates[static_cast<std::size_t>(index)].get();
    return dynamic_cast<const TExcelExpTemplate*>(t) && !t->UseInternalGUI() && !t->WantIntExtSelect() &&
           !CanUseExcel(t);
}

void TFormExportWizard::ClearCheckListBoxTemplate()
{
    // Must be read before the list is cleared, as it is found through the selected row. That
    // template is moved to FKept instead of being destroyed with the others.
    TExportTemplate* current = CurrentTemplate();
    // Keeps clear() from running TemplateChanged while the rows are gone but the templates are
    // still there.
    const QSignalBlocker block(ListBoxTemplate);
    ListBoxTemplate->clear();
    for (auto& t : FTemplates)
        if (t && t.get() == current) FKept.push_back(std::move(t));
    FTemplates.clear();
}

void TFormExportWizard::FillTemplateList()
{
    if (FTemplateListOK) return;
    ClearCheckListBoxTemplate();
    const TMainOptions& options = MainOptions();
    FPendingCaptions.clear();
    // Private templates are searched first and therefore stand above the public ones.
    SearchFiles(options.PrivateTemplatePath());
    SearchFiles(options.PublicTemplatePath());
    // In one insertion: the list measures all its items after each.
    const QSignalBlocker block(ListBoxTemplate);
    ListBoxTemplate->addItems(FPendingCaptions);
    FPendingCaptions.clear();
    FTemplateListOK = true;
}

// Collects matching templates from a folder and its subfolders. Rows are not added here; captions
// are gathered in FPendingCaptions for FillTemplateList to insert.
void TFormExportWizard::SearchFiles(const QString& folder)
{
    if (folder.isEmpty()) return;
    const QString ext = FileExtOfFormat(FSelectedFormat);
    if (ext.isEmpty()) return;
    QDir dir(folder);
    // Files and folders are sorted together by name, so the templates of a subfolder appear at the
    // place of the folder's own name.
    const QFileInfoList entries =
        dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
    for (const QFileInfo& e : entries) {
        if (e.isDir()) {
            // A link to a folder may lead back up the tree.
            if (!e.isSymLink()) SearchFiles(e.absoluteFilePath() + u'/');
            continue;
        }
        // suffix() is the part after the last dot, so a description such as report.html.mxe counts
        // as mxe and is passed over when html is wanted.
        if (e.suffix().compare(ext, Qt::CaseInsensitive) != 0) continue;
        const QString file = e.absoluteFilePath();
        // A document without its description beside it is no template: report.html is listed if
        // report.html.mxe exists.
        if (!QFileInfo::exists(file + QStringLiteral(".mxe"))) continue;
        if (!TemplateListedInLanguage(file)) continue;
        const TExportTemplateClass* cls = TempClassOfExt(e.suffix());
        if (!cls) continue;
        std::unique_ptr<TExportTemplate> t = cls->Create();
        t->SetFileName(file);
        if (!IsTemplateOfWindow(*t, FExportForm, FMxForm != nullptr)) continue;
        // Caption and template are added together, after the last test that can skip the file.
        // Adding either one earlier would shift the rows against FTemplates and select the wrong
        // template.
        FPendingCaptions << (t->Caption().isEmpty() ? e.fileName() : t->Caption());
        FTemplates.push_back(std::move(t));
    }
}

void TFormExportWizard::PageChanged(int index)
{
    // Putting the search off until here means that switching formats costs no disk access. Coming
    // back with the format unchanged keeps the list and its selection.
    if (index == piTemplate) FillTemplateList();
}

// The list is editable while the selection mode is on. With one row in it, deleting all is offered
// but sorting is not.
void TFormExportWizard::RefreshCalcControls()
{
    const bool on = RadioSelection->isChecked();
    const QList<QTreeWidgetItem*> selected = ListCalculations->selectedItems();
    const int count = ListCalculations->topLevelItemCount();
    ListCalculations->setEnabled(on);
    ButtonAdd->setEnabled(on);
    ButtonDelete->setEnabled(on && !selected.isEmpty());
    ButtonDeleteAll->setEnabled(on && count > 0);
    ButtonSort->setEnabled(on && count > 1);
    // Moving acts on the current item, so that must also be the single selected one. At either end
    // of the list the buttons stay enabled and MoveCalculation does nothing.
    const bool one = on && selected.size() == 1 && selected.front() == ListCalculations->currentItem();
    ButtonUp->setEnabled(one);
    ButtonDown->setEnabled(one);
}

// With a window the dialog is limited to that window's kind. Without one the template decides:
// each kind up to and including cLastFilterCalcKind, or its own set. With neither, no filter is
// added.
void TFormExportWizard::AddCalculationFiles()
{
    FOpenDialog.ClearFilters();
    TExportTemplate* t = CurrentTemplate();
    if (FMxForm && FExportForm) {
        FOpenDialog.AddFilter(int(FExportForm->DocumentKind()));
    } else if (t && t->WantAllModules()) {
        for (int k = 0; k <= cLastFilterCalcKind; ++k) FOpenDialog.AddFilter(k);
    } else if (t) {
        TCalcKindSet kinds = 0;
        // The kinds are joined into one bit set, so {2, 4} becomes CalcKindBit(2) | CalcKindBit(4)
        // and is passed as a single filter.
        for (Byte k : t->CalcKinds()) kinds |= CalcKindBit(k);
        FOpenDialog.AddFilter(kinds);
    }
    if (!FOpenDialog.Execute()) return;
    bool older = false;
    for (const QString& file : FOpenDialog.Files) {
        auto* item = new QTreeWidgetItem(ListCalculations);
        item->setText(0, file);
        const bool open = MxFileList()->IndexOf(file) >= 0;
        // A file that is already open counts as exportable whatever its format on disk; others
        // have to pass IsMx7File.
        const bool exportable = open || IsMx7File(file);
        // A file that cannot be exported still gets its row, with a warning icon. This flag is
        // what makes DoBeforeClose leave it out.
        item->setData(0, ExportableRole, exportable);
        item->setIcon(0, style()->standardIcon(exportable ? QStyle::SP_FileIcon : QStyle::SP_MessageBoxWarning));
        if (!exportable) older = true;
    }
    if (older)
        KelMessageDlg(Translate("Dateien im DEVAVU 5/6 Format koennen nicht hinzugefuegt werden!"), mtWarning,
                      MsgButtons({mbOK}), 0);
    ListCalculations->resizeColumnToContents(0);
    RefreshCalcControls();
}

// Taking the item out before inserting it keeps the target index right in both directions. In A,
// B, C, moving B down gives i = 1 and to = 2; the take leaves A, C and the insert makes A, C, B.
void TFormExportWizard::MoveCalculation(bool up)
{
    QTreeWidgetItem* item = ListCalculations->currentItem();
    if (!item) return;
    const int i = ListCalculations->indexOfTopLevelItem(item);
    const int to = up ? i - 1 : i + 1;
    if (to < 0 || to >= ListCalculations->topLevelItemCount()) return;
    ListCalculations->takeTopLevelItem(i);
    ListCalculations->insertTopLevelItem(to, item);
    // Taking the item out moved the current row elsewhere; setting it back lets the user press the
    // button again for the same file.
    ListCalculations->setCurrentItem(item);
    RefreshCalcControls();
}

// Tells whether a page's choices are complete. The optional pages pass as they are, so
// StepFaultMessage has no text for them.
bool TFormExportWizard::CheckStep(int index)
{
    switch (index) {
    case piFormat: return FSelectedFormat != etkNone;
    case piTemplate: {
        const TExportTemplate* t = CurrentTemplate();
        if (!t) return false;
        // Templates of other kinds pass at once. An Excel template needs either the internal
        // simulation or a usable Excel.
        return !dynamic_cast<const TExcelExpTemplate*>(t) || t->UseInternalGUI() || CanUseExcel(t);
    }
    case piCalculations: return !RadioSelection->isChecked() || ListCalculations->topLevelItemCount() > 0;
    default: return true;
    }
}

void TFormExportWizard::StepNext()
{
    // The enlarged list lies over the whole wizard and would cover the page that comes next.
    SetListMinimized(true);
    TFormExtWizard::StepNext();
}

void TFormExportWizard::StepBack()
{
    SetListMinimized(true);
    TFormExtWizard::StepBack();
}

QString TFormExportWizard::StepFaultMessage(int index)
{
    switch (index) {
    case piFormat: return Translate("Bitte waehlen Sie ein Zielformat aus!");
    case piTemplate: return Translate("Bitte waehlen Sie eine Vorlage aus!");
    case piCalculations: return Translate("Sie haben keine Berechnung ausgewaehlt!");
    default: return QString();
    }
}

QString TFormExportWizard::StepDescription(int index)
{
    switch (index) {
    case piFormat:
        return QStringLiteral("Zunaechst muessen Sie das Format waehlen, in das Sie die Berechnung(en) exportieren "
                              "wollen.");
    case piTemplate:
        return QStringLiteral("Waehlen Sie nun die Vorlage aus, in die die Werte aus der oder den Berechnungen "
                              "eingetragen werden sollen.");
    case piCalculations: return QStringLiteral("Waehlen Sie hier die Berechnung(en) aus, die exportiert werden sollen.");
    case piParameters:
        return QStringLiteral("Waehlen Sie hier die Abschnitte und Parameter aus, die exportiert werden sollen.");
    case piElements:
        return QStringLiteral("Waehlen Sie hier weitere Elemente der Berechnung wie Tabellen und Grafiken");
    case piSettings: return QStringLiteral("Erweiterte Einstellungen");
    default: return QString();
    }
}

// Copies into the template what so far exists in the wizard's widgets alone. It has to happen
// while the template is still in the list, before TakeCurrentTemplate empties its slot.
void TFormExportWizard::DoBeforeClose()
{
    TExportTemplate* t = CurrentTemplate();
    if (!t) return;
    if (RadioSelection->isChecked())
        for (int i = 0; i < ListCalculations->topLevelItemCount(); ++i) {
            QTreeWidgetItem* item = ListCalculations->topLevelItem(i);
            if (item->data(0, ExportableRole).toBool()) t->AddCalculation(item->text(0));
        }
    // The window's class name goes along with the selections; it is empty when the wizard runs
    // without a window.
    CopyWizardSelections(*t, *FrameParamList, *FrameSelectGraphics,
                         FMxForm ? QString::fromLatin1(FMxForm->metaObject()->className()) : QString());
}

// ---- the window's side ----

namespace {

// A view of a window that may outlive it. The QPointer turns null when the window is destroyed,
// and from then on the view answers with a null GUID, an empty list and cNoCalcKind.
class TExportWindowForm : public IExportForm
{
public:
    explicit TExportWindowForm(TFormDevavuMain& window) : FWindow(&window) {}
    QUuid CurrentCalculationGUID() const override { return FWindow ? FWindow->GetCurrentGUID() : QUuid(); }
    QList<QUuid> OpenCalculationGUIDs() const override
    {
        QList<QUuid> guids;
        if (!FWindow) return guids;
        tCalculationList& list = FWindow->CalculationList();
        for (int i = 0; i < list.GetCount(); ++i)
            guids << (i == list.ItemIndex() ? FWindow->GetCurrentGUID() : list.GetItem(i)->GUID());
        return guids;
    }
    Byte DocumentKind() const override
    {
        const TSuperCalcModule* doc = FWindow ? FWindow->SuperCalcModule() : nullptr;
        return doc ? CalcKindOfSCMName(doc->ClassInfo().ClassName()) : cNoCalcKind;
    }
    bool Alive() const { return !FWindow.isNull(); }

private:
    QPointer<TFormDevavuMain> FWindow;
};

// One view for each window, keyed by its address. The map is created on first use and owns the
// views.
std::map<const TFormDevavuMain*, std::unique_ptr<TExportWindowForm>>& ExportForms()
{
    static std::map<const TFormDevavuMain*, std::unique_ptr<TExportWindowForm>> forms;
    return forms;
}

// Saves the document through the callback, into the tag that SCMToFile supplies, and returns the
// file so that the caller can add the structure to the same one.
TMxFile* WriteIntoFile(TSuperCalcModule& doc, const QUuid& guid, const QString& fileName)
{
    TMxFile* file = MxFileList()->FileOfGUID(guid, true);
    file->SCMToFile(guid, fileName, [&doc](TMxFile& f, TLumBinaryTag& tag) {
        doc.SaveToTag(f, &tag);
        return true;
    });
    return file;
}

} // namespace

// Repeated calls for a living window return the same view, so templates may keep the pointer.
IExportForm* ExportFormOf(TFormDevavuMain& window)
{
    auto& forms = ExportForms();
    // A reference into the map: for an unknown window the lookup creates an empty slot, which the
    // assignment below fills.
    std::unique_ptr<TExportWindowForm>& form = forms[&window];
    // A new window at the address of one that has gone gets a view of its own.
    if (!form || !form->Alive()) {
        if (form) {
            // Templates of the old window may still hold the old view: it is kept, answering nothing.
            static std::vector<std::unique_ptr<TExportWindowForm>> gone;
            gone.push_back(std::move(form));
        }
        form = std::make_unique<TExportWindowForm>(window);
    }
    return form.get();
}

// Destroys the views in the map, so pointers to them from ExportFormOf must no longer be in use.
// Views set aside for windows already gone are not touched.
void FreeExportForms()
{
    ExportForms().clear();
}

// The document is fetched once and read again after each selection, so the window has to keep the
// same module object while calculations are switched. Without a document nothing is written.
void WriteOpenCalculations(TFormDevavuMain& window)
{
    TSuperCalcModule* doc = window.SuperCalcModule();
    if (!doc) return;
    tCalculationList& list = window.CalculationList();
    const int current = list.ItemIndex();
    // The window lays out only the calculation it shows, and what it shows depends on the calculation (its
    // state, its flows): each is shown in turn, as the user would to export it alone, and written with the
    // rows shown for it; the calculation shown before is shown again at the end.
    for (int i = 0; i < list.GetCount(); ++i) {
        if (i != list.ItemIndex()) window.SelectInWindowsList(i);
        // If the window did not switch, the document still holds another calculation; skipping the
        // entry avoids writing that one under this entry's file name.
        if (list.ItemIndex() != i) continue;
        const tCalculationDescription* d = list.GetItem(i);
        // The document is written first, as an argument, and the structure then goes into the file
        // returned.
        window.SaveStructureTo(*WriteIntoFile(*doc, doc->GUID(), d ? d->FileName() : QString()));
    }
    // With three calculations and the second shown at the start, the loop ends on index 2 and this
    // returns to index 1. An index of -1 means none was shown, and nothing is selected.
    if (current >= 0 && current != list.ItemIndex()) window.SelectInWindowsList(current);
}

// Returns false if the wizard is cancelled or yields no template. True means that the template was
// handed to Show and says nothing about the outcome of the export.
bool RunExportWizard(TFormDevavuMain& window)
{
    // Comes before the wizard so that the files hold the calculations as they are now, unsaved
    // changes included.
    WriteOpenCalculations(window);
    IExportForm* form = ExportFormOf(window);
    std::unique_ptr<TExportTemplate> t;
    {
        TFormExportWizard wizard(nullptr);
        wizard.SetMxForm(&window, form);
        if (wizard.exec() != QDialog::Accepted) return false;
        // Taken inside the block, because the wizard destroys the templates it still owns when the
        // block ends.
        t = wizard.TakeCurrentTemplate();
    }
    if (!t) return false;
    // Must come before the next line, which gives the template away and leaves t empty.
    t->SetMxForm(form);
    TExportTemplate::Show(std::move(t));
    return true;
}
