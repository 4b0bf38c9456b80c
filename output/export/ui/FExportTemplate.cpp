/*
 * Edits export templates, each a document such as "Brief.docx" with its settings beside it in
 * "Brief.docx.mxe", and lists the templates a server offers. The editor works on its own template
 * object, FTemplate: RefreshDetails carries its values into the controls and RefreshTemplate
 * carries them back, with FRefreshing keeping the two from setting each other off. Creating a
 * template or saving it under another name first copies the files through CopyTemplateFiles and
 * changes FTemplate only after that has worked. The online dialog takes a list of names, fetches
 * the settings text for each and shows the captions as rows to tick.
 */
#include "output/export/ui/FExportTemplate.h"

#include "calc/document/SuperCalcModule.h"
#include "foundation/decl/CalcTypes.h"
#include "foundation/settings/UMainOptions.h"
#include "foundation/settings/uRegisterOptions.h"
#include "foundation/text/MxFormat.h"
#include "foundation/ui/KelDictionary.h"
#include "foundation/ui/UiService.h"
#include "output/export/ExcelExpTemplate.h"
#include "output/online/GetINetFile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QUuid>
#include <QVBoxLayout>
#include <cstdio>

namespace {

const char* const cNewFilter =
    "Textdateien (*.txt)|*.txt|Html-Dateien (*.html; *.htm)|*.html;*.htm|XML-Dateien (*.xml)|*.xml|"
    "Richtext-Dateien (*.rtf)|*.rtf|Excel-Dateien (*.xlsx)|*.xlsx|Alle Dateien (*.*)|*.*";
const char* const cExists = "Die Vorlage existiert bereits. Wollen Sie die bestehende Vorlage ueberschreiben?";

// Holds the one replaceable copy function. It is handed out by reference so that
// SetTemplateFileCopier can exchange it; while it is empty, CopyTemplateFiles uses CopyTogether.
TTemplateFileCopier& Copier()
{
    static TTemplateFileCopier copier;
    return copier;
}

// Works in two passes: all sources are first copied to scratch files, then these are renamed to
// their targets. A source that cannot be read, or a full disk, thus shows up in the first pass,
// before any target is touched. Pairs are formed by index, up to the end of the shorter list.
bool CopyTogether(const QStringList& sources, const QStringList& targets)
{
    QStringList scratch;
    // Returns false so that a failing step can clean up and leave in one statement.
    auto cleanUp = [&] {
        for (const QString& s : scratch) QFile::remove(s);
        return false;
    };
    for (qsizetype i = 0; i < sources.size() && i < targets.size(); ++i) {
        // The scratch name extends the target's own path, so it lies in the same folder and the
        // later rename does not cross file systems. The fresh UUID keeps it from meeting an
        // existing file, which QFile::copy would refuse to overwrite.
        const QString s = targets[i] + QStringLiteral(".pelcopy-") + QUuid::createUuid().toString(QUuid::Id128);
        if (!QFile::copy(sources[i], s)) return cleanUp();
        scratch << s;
    }
    for (qsizetype i = 0; i < scratch.size(); ++i)
        if (std::rename(QFile::encodeName(scratch[i]).constData(), QFile::encodeName(targets[i]).constData()) != 0)
            return cleanUp();
    return true;
}

// Gives the document's name for either file of the pair: "Brief.docx.mxe" and "Brief.docx" both
// yield "Brief.docx". The ending is matched in any case, and its 4 characters include the dot.
QString WithoutMxe(const QString& name)
{
    return name.endsWith(QStringLiteral(".mxe"), Qt::CaseInsensitive) ? name.left(name.size() - 4) : name;
}

// The order of the entries matters: RefreshDetails and RefreshTemplate convert between most
// combos' indices and enum values by a plain cast, so an entry inserted in the middle would shift
// the meaning of those after it.
QComboBox* Combo(QWidget* parent, std::initializer_list<const char*> items)
{
    auto* c = new QComboBox(parent);
    for (const char* i : items) c->addItem(Translate(i));
    return c;
}

} // namespace

// Hands back the previous function so that the caller can put it back later. An empty one restores
// the built-in copying.
TTemplateFileCopier SetTemplateFileCopier(TTemplateFileCopier copier)
{
    TTemplateFileCopier previous = Copier();
    Copier() = std::move(copier);
    return previous;
}

bool CopyTemplateFiles(const QStringList& sources, const QStringList& targets)
{
    return Copier() ? Copier()(sources, targets) : CopyTogether(sources, targets);
}

QString TemplateServerAddress()
{
    return WithDefaultScheme(RegReadStr(QStringLiteral("Online"), QStringLiteral("TemplateServer"), QString()));
}

bool IsPlainTemplateName(const QString& line)
{
    // The name gets appended to the server's address, so separators, a colon or ".." could lead
    // out of the template folder. "Brief.docx.mxe" passes, "a/b.mxe" does not, and neither does
    // "a..b.mxe", since the two dots count anywhere.
    if (line.isEmpty() || line.contains(u'/') || line.contains(u'\\') || line.contains(QStringLiteral("..")) ||
        line.contains(u':'))
        return false;
    for (QChar c : line)
        if (c.unicode() < 32 || c.unicode() == 127) return false;
    return true;
}

// ---- TFormSelectExportTemp ----

TFormSelectExportTemp::TFormSelectExportTemp(QWidget* owner) : TFormSelectCalcTemp(owner)
{
    SetFileExt(QStringLiteral("mxe"));
}

// The picture follows the document, not the settings file: "Bericht.xlsx.mxe" is first cut to
// "Bericht.xlsx" and gives 11. An unknown ending gives -1.
int TFormSelectExportTemp::ImageIndexOfFile(const QString& file)
{
    // Exact case: ".XLS" gets no picture.
    const QString ext = QFileInfo(WithoutMxe(file)).suffix();
    if (ext == QLatin1String("txt")) return 7;
    if (ext == QLatin1String("htm") || ext == QLatin1String("html")) return 8;
    if (ext == QLatin1String("xml")) return 9;
    if (ext == QLatin1String("doc") || ext == QLatin1String("docx") || ext == QLatin1String("rtf")) return 10;
    if (ext == QLatin1String("xls") || ext == QLatin1String("xlsx")) return 11;
    return -1;
}

void TFormSelectExportTemp::GetAssociatedFiles(const QString& file, QStringList& list)
{
    TFormSelectCalcTemp::GetAssociatedFiles(file, list);
    // The document belongs to its settings file, so an operation on the associated files must
    // cover both.
    list << WithoutMxe(file);
}

int TFormSelectExportTemp::WantDeleteFile(const QString&)
{
    return 2;
}

bool TFormSelectExportTemp::WantListFile(const QString& file)
{
    // A settings file whose document is gone is left out of the list: "Brief.txt.mxe" appears only
    // while "Brief.txt" lies beside it.
    return QFileInfo::exists(WithoutMxe(file));
}

// ---- TFormExportTemplate ----

TFormExportTemplate::TFormExportTemplate(QWidget* owner) : TFormTempDlg(owner)
{
    SetFileExt(QStringLiteral("mxe"));
    // The lambda converts to the base pointer explicitly; otherwise its return type would be a
    // pointer to the derived class.
    SetSelectCalcTempClass([] { return std::unique_ptr<TFormSelectCalcTemp>(std::make_unique<TFormSelectExportTemp>()); });
    SetTitle(Translate("Vorlagenverwaltung"));
    auto* layout = new QVBoxLayout(ContentPanel());
    layout->setContentsMargins(0, 0, 0, 0);
    Pages = new QTabWidget(ContentPanel());
    layout->addWidget(Pages);

    auto* general = new QWidget;
    auto* gl = new QFormLayout(general);
    EditFileName = new QLineEdit(general);
    EditFileName->setReadOnly(true);
    EditCaption = new QLineEdit(general);
    MemoDescription = new QPlainTextEdit(general);
    gl->addRow(Translate("Dateiname:"), EditFileName);
    gl->addRow(Translate("Titel:"), EditCaption);
    gl->addRow(Translate("&Beschreibung:"), MemoDescription);
    Pages->addTab(general, Translate("Allgemeines"));

    auto* format = new QWidget;
    auto* fl = new QFormLayout(format);
    EditBeginMeta = new QLineEdit(format);
    EditEndMeta = new QLineEdit(format);
    EditBeginComment = new QLineEdit(format);
    EditEndComment = new QLineEdit(format);
    ComboIterations = Combo(format, {"Default"});
    ComboConditions = Combo(format, {"Default"});
    fl->addRow(Translate("Meta begin:"), EditBeginMeta);
    fl->addRow(Translate("Meta end:"), EditEndMeta);
    fl->addRow(Translate("Kommentar begin:"), EditBeginComment);
    fl->addRow(Translate("Kommentar end:"), EditEndComment);
    fl->addRow(Translate("Iterationen:"), ComboIterations);
    fl->addRow(Translate("Bedingungen:"), ComboConditions);
    Pages->addTab(format, Translate("Format"));

    auto* calcs = new QWidget;
    auto* cl = new QVBoxLayout(calcs);
    CheckAllModules = new QCheckBox(Translate("Alle Berechnungen"), calcs);
    ListModules = new QListWidget(calcs);
    ComboCalcCount = Combo(calcs, {"Eine", "Mehrere", "Mehrere, Vorlage fortlaufend wiederholen",
                                   "Mehrere, Vorlage mit Seitenumbruch wiederholen"});
    cl->addWidget(CheckAllModules);
    cl->addWidget(new QLabel(Translate("Erlaubte Berechnungen:"), calcs));
    cl->addWidget(ListModules, 1);
    cl->addWidget(new QLabel(Translate("Moegliche Anzahl:"), calcs));
    cl->addWidget(ComboCalcCount);
    Pages->addTab(calcs, Translate("Berechnungen"));

    auto* other = new QWidget;
    auto* ol = new QFormLayout(other);
    ComboParameters = Combo(other, {"Keine", "Seiten", "Gruppen", "Alle Details"});
    ComboTables = Combo(other, {"Keine", "Alle"});
    ComboGraphics = Combo(other, {"Keine", "Nur Modulgrafik", "Nur Abhaengigkeitsgrafiken", "Alle"});
    CheckUseInternal = new QCheckBox(Translate("Interne Tabellenkalkulation verwenden"), other);
    CheckIntExt = new QCheckBox(Translate("Anwender kann waehlen"), other);
    ol->addRow(Translate("Parameterauswahl:"), ComboParameters);
    ol->addRow(Translate("Tabellenauswahl:"), ComboTables);
    ol->addRow(Translate("Grafikauswahl:"), ComboGraphics);
    ol->addRow(CheckUseInternal);
    ol->addRow(CheckIntExt);
    Pages->addTab(other, Translate("Sonstiges"));

    // textEdited, activated and clicked come from the user alone, so filling these controls from
    // code raises no change. The memo's textChanged and the list's itemChanged also fire on
    // changes from code; these are held back by FRefreshing and by signal blockers.
    for (QLineEdit* e : {EditCaption, EditBeginMeta, EditEndMeta, EditBeginComment, EditEndComment})
        connect(e, &QLineEdit::textEdited, this, [this] { EditChange(); });
    connect(MemoDescription, &QPlainTextEdit::textChanged, this, [this] { EditChange(); });
    for (QComboBox* c : {ComboIterations, ComboConditions, ComboCalcCount, ComboParameters, ComboTables, ComboGraphics})
        connect(c, &QComboBox::activated, this, [this] { EditChange(); });
    for (QCheckBox* c : {CheckAllModules, CheckUseInternal, CheckIntExt})
        connect(c, &QCheckBox::clicked, this, [this] { EditChange(); });
    connect(ListModules, &QListWidget::itemChanged, this, [this] { EditChange(); });

    RefreshModuleList();
    Pages->setCurrentIndex(0);
    FormCreate();
    // There is no template yet, so the controls start empty and disabled.
    EnableDetailControls(false);
}

TFormExportTemplate::~TFormExportTemplate() = default;

void TFormExportTemplate::RefreshModuleList()
{
    // Setting an item's check state emits itemChanged, which would mark the template as changed.
    const QSignalBlocker block(ListModules);
    ListModules->clear();
    for (int k = 0; k < cCalcKindCount; ++k) {
        const TClassInfo* cls = CalcSCM(k);
        // A kind without a class, or with one that cannot be instantiated, gets no entry.
        if (!cls || !cls->CanCreate()) continue;
        QString name = cls->ClassName();
        try {
            // The display name is available only from an instance, so one is made for the question
            // and destroyed at the end of the block. If that throws, the class name set above
            // stays.
            const std::unique_ptr<TObject> made = cls->Create(nullptr);
            if (const auto* doc = dynamic_cast<const TSuperCalcModule*>(made.get())) name = doc->ModuleName();
        } catch (...) {
            // Listed by its class name.
        }
        auto* item = new QListWidgetItem(name, ListModules);
        // The class name is the key under which the template stores the module; the visible text
        // is for display and may differ.
        item->setData(Qt::UserRole, cls->ClassName());
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
}

void TFormExportTemplate::InitData()
{
    FTemplate.reset();
}

void TFormExportTemplate::SetCurrentTemplate(const TExportTemplate& t)
{
    const TExportTemplateClass* cls = TempClassOfExt(QFileInfo(t.FileName()).suffix());
    // An ending without a template class leaves the editor as it was. Below, the values are
    // assigned to a new object, so later edits go to FTemplate and not to the caller's template.
    if (!cls) return;
    FTemplate = cls->Create();
    FTemplate->Assign(t);
    const QString privatePath = MainOptions().TempPath(true);
    // The empty check comes first because contains() is true for an empty string, which would make
    // any template private.
    SetIsPrivate(!privatePath.isEmpty() && t.FileName().contains(privatePath, Qt::CaseInsensitive));
    SetSchemeName(QFileInfo(t.FileName()).fileName());
}

void TFormExportTemplate::EnableDetailControls(bool enable)
{
    const QList<QWidget*> controls = {EditFileName, EditCaption, MemoDescription, EditBeginMeta, EditEndMeta,
                                      EditBeginComment, EditEndComment, ComboIterations, ComboConditions,
                                      ComboCalcCount, ComboParameters, ComboTables, ComboGraphics, CheckAllModules,
                                      CheckUseInternal, CheckIntExt};
    for (QWidget* w : controls) w->setEnabled(enable);
    // The list is handled apart from the other controls, as it is also locked while all modules
    // are allowed.
    ListModules->setEnabled(enable && !CheckAllModules->isChecked());
    if (!enable) {
        // Clearing the memo fires textChanged, and the flag keeps EditChange quiet. The old value
        // is put back instead of false because RefreshDetails calls this method with the flag
        // already set and still has its controls to fill.
        const bool refreshing = FRefreshing;
        FRefreshing = true;
        for (QLineEdit* e : {EditFileName, EditCaption, EditBeginMeta, EditEndMeta, EditBeginComment, EditEndComment})
            e->clear();
        MemoDescription->clear();
        FRefreshing = refreshing;
    }
    SetFileChanged(false);
}

void TFormExportTemplate::RefreshDetails()
{
    // The flag both stops a nested call and makes EditChange and RefreshTemplate return at once
    // while the controls are half filled.
    if (FRefreshing) return;
    FRefreshing = true;
    const TExportTemplate* t = FTemplate.get();
    EnableDetailControls(t != nullptr);
    if (t) {
        EditFileName->setText(t->FileName());
        EditCaption->setText(t->Caption());
        MemoDescription->setPlainText(t->Description());
        EditBeginMeta->setText(t->BeginMeta());
        EditEndMeta->setText(t->EndMeta());
        EditBeginComment->setText(t->BeginComment());
        EditEndComment->setText(t->EndComment());
        ComboIterations->setCurrentIndex(int(t->Iterations()));
        ComboConditions->setCurrentIndex(int(t->Conditions()));
        CheckAllModules->setChecked(t->WantAllModules());
        ComboCalcCount->setCurrentIndex(int(t->CalcCount()));
        ComboParameters->setCurrentIndex(int(t->Parameters()));
        ComboTables->setCurrentIndex(int(t->Tables()));
        // The selection knows no and all graphics; "Alle" shows the second.
        ComboGraphics->setCurrentIndex(t->Graphics() == gsNone ? 0 : 3);
        const bool excel = dynamic_cast<const TExcelExpTemplate*>(t) != nullptr;
        // The two options concern spreadsheets, so they appear for Excel templates alone. The
        // boxes are set for other templates too, so RefreshTemplate writes back the template's own
        // values.
        CheckUseInternal->setVisible(excel);
        CheckIntExt->setVisible(excel);
        CheckUseInternal->setChecked(t->UseInternalGUI());
        CheckIntExt->setChecked(t->WantIntExtSelect());
        const QSignalBlocker block(ListModules);
        for (int i = 0; i < ListModules->count(); ++i) {
            QListWidgetItem* item = ListModules->item(i);
            const bool on = t->Modules().contains(item->data(Qt::UserRole).toString(), Qt::CaseInsensitive);
            item->setCheckState(on ? Qt::Checked : Qt::Unchecked);
        }
        // EnableDetailControls ran before CheckAllModules got its new state, so the list's state
        // is settled again here.
        ListModules->setEnabled(!t->WantAllModules());
    }
    // Filling the controls is not an edit, so the mark is cleared last.
    SetFileChanged(false);
    FRefreshing = false;
}

// Writes all the controls into FTemplate, including the file name. Whoever changes the template's
// name must therefore update EditFileName as well, or the next call brings the old name back.
void TFormExportTemplate::RefreshTemplate()
{
    if (FRefreshing || !FTemplate) return;
    TExportTemplate& t = *FTemplate;
    t.SetFileName(EditFileName->text());
    t.SetCaption(EditCaption->text());
    t.SetDescription(MemoDescription->toPlainText());
    t.SetBeginMeta(EditBeginMeta->text());
    t.SetEndMeta(EditEndMeta->text());
    t.SetBeginComment(EditBeginComment->text());
    t.SetEndComment(EditEndComment->text());
    // currentIndex is -1 when nothing is selected; qMax turns that into 0, the first enum value,
    // before the cast.
    t.SetIterations(TEExpTempIterations(qMax(0, ComboIterations->currentIndex())));
    t.SetConditions(TEExpTempConditions(qMax(0, ComboConditions->currentIndex())));
    t.SetWantAllModules(CheckAllModules->isChecked());
    t.SetCalcCount(TEExpTempCalcCount(qMax(0, ComboCalcCount->currentIndex())));
    t.SetParameters(TEParamSelection(qMax(0, ComboParameters->currentIndex())));
    t.SetTables(TETableSelection(qMax(0, ComboTables->currentIndex())));
    // Four entries for two values: the first is none, every other all.
    t.SetGraphics(ComboGraphics->currentIndex() <= 0 ? gsNone : gsAll);
    t.SetUseInternalGUI(CheckUseInternal->isChecked());
    t.SetWantIntExtSelect(CheckIntExt->isChecked());
    QStringList modules;
    for (int i = 0; i < ListModules->count(); ++i)
        if (ListModules->item(i)->checkState() == Qt::Checked) modules << ListModules->item(i)->data(Qt::UserRole).toString();
    // The ticks are stored even when all modules are allowed, so the selection is still there when
    // that option is switched off.
    t.SetModules(modules);
}

void TFormExportTemplate::EditChange()
{
    if (FRefreshing) return;
    SetFileChanged(true);
    // The check of isEnabled keeps the list locked while there is no template to edit.
    ListModules->setEnabled(CheckAllModules->isEnabled() && !CheckAllModules->isChecked());
}

void TFormExportTemplate::CreateNewTemplate()
{
    TFileRequest request;
    request.kind = TFileRequest::fkOpen;
    request.Title = Translate("Neue Vorlage auswaehlen");
    request.Filter = Translate(cNewFilter);
    if (!UiService().ChooseFile(request) || request.FileName.isEmpty()) return;
    // The chosen path and the target are brought into the same absolute, cleaned form so that they
    // can be compared as strings.
    const QString chosen = QDir::cleanPath(QFileInfo(request.FileName).absoluteFilePath());
    // Any answer other than No makes the template public.
    const bool isPublic = KelMessageDlg(Translate("Moechten Sie eine oeffentliche Vorlage erstellen?"),
                                        mtConfirmation, MsgButtons({mbYes, mbNo}), 0) != mrNo;
    const QString folder = MainOptions().TempPath(!isPublic);
    const QString target = QDir::cleanPath(QDir(folder).absoluteFilePath(QFileInfo(chosen).fileName()));
    // A file picked from the template folder itself is already in place; it needs no overwrite
    // question and no copy.
    const bool same = QFileInfo(target).absoluteFilePath() == chosen;
    if (!same && QFileInfo::exists(target) &&
        KelMessageDlg(Translate(cExists), mtConfirmation, MsgButtons({mbYes, mbNo}), 0) != mrYes)
        return;
    const TExportTemplateClass* cls = TempClassOfExt(QFileInfo(chosen).suffix());
    // Comes before the copy, so a file of an unsupported type is not put into the template folder.
    if (!cls) return;
    if (!same && !CopyTemplateFiles({chosen}, {target})) {
        // The template would otherwise stand for whatever lies under the target's name.
        KelMessageDlg(MxFormat(Translate("Die Datei %s konnte nicht gespeichert werden."), {target}), mtError,
                      MsgButtons({mbOK}), 0);
        return;
    }
    // The edited template is replaced only now; each return above leaves it as it was.
    FTemplate = cls->Create();
    SetIsPrivate(!isPublic);
    FTemplate->SetFileName(target);
    RefreshData();
    // Set after the refresh, because RefreshDetails clears the mark. The settings of the new
    // template have not been written by SaveToIni yet.
    SetFileChanged(true);
}

bool TFormExportTemplate::SaveToFile(const QString& fileName, int)
{
    if (!FTemplate) return false;
    // The caller may pass either file of the pair: "Brief.txt.mxe" and "Brief.txt" both lead to
    // the targets "Brief.txt" and "Brief.txt.mxe".
    const QString document = WithoutMxe(fileName);
    const QString current = FTemplate->FileName();
    // A different path means saving under a new name, which needs the document copied as well.
    // With the same path, writing the settings is enough.
    if (QFileInfo(document).absoluteFilePath() != QFileInfo(current).absoluteFilePath()) {
        const QStringList targets = {document, document + QStringLiteral(".mxe")};
        // One file of the pair is enough for the question, since the copy or SaveToIni would
        // overwrite it.
        const bool exists = QFileInfo::exists(targets[0]) || QFileInfo::exists(targets[1]);
        // Another template of that name is replaced only when the user says so.
        if (exists && KelMessageDlg(Translate(cExists), mtConfirmation, MsgButtons({mbYes, mbNo}), 0) != mrYes)
            return false;
        QStringList sources = {current};
        QStringList to = {targets[0]};
        // A template that has never been saved has no settings file yet, and a missing source
        // would make the whole copy fail.
        if (QFileInfo::exists(FTemplate->IniFileName())) {
            sources << FTemplate->IniFileName();
            to << targets[1];
        }
        if (!CopyTemplateFiles(sources, to)) {
            KelMessageDlg(MxFormat(Translate("Die Datei %s konnte nicht gespeichert werden."), {document}), mtError,
                          MsgButtons({mbOK}), 0);
            return false;
        }
        // Takes over the user's input, and with it the old file name, so the new name has to be
        // set afterwards.
        RefreshTemplate();
        FTemplate->SetFileName(document);
        // Must precede the second RefreshTemplate, which reads the name from this field and would
        // otherwise send SaveToIni to the old template.
        EditFileName->setText(document);
        RefreshTemplate();
        FTemplate->SaveToIni();
        RefreshDetails();
        return true;
    }
    RefreshTemplate();
    FTemplate->SaveToIni();
    return true;
}

bool TFormExportTemplate::LoadFromFile(const QString& fileName)
{
    const QString document = QFileInfo(WithoutMxe(fileName)).fileName();
    // The ending is that of the document: "Brief.docx.mxe" is looked up as "docx". If it is
    // unknown, the current template stays and the result is false.
    const TExportTemplateClass* cls = TempClassOfExt(QFileInfo(document).suffix());
    if (!cls) return false;
    FTemplate = cls->Create();
    // The name has to be set before LoadFromIni, which is given no path of its own. The folder
    // comes from the file passed in, the name without ".mxe".
    FTemplate->SetFileName(QFileInfo(fileName).absoluteDir().filePath(document));
    FTemplate->LoadFromIni();
    RefreshData();
    return true;
}

// ---- TFormExportTempOnline ----

TFormExportTempOnline::TFormExportTempOnline(QWidget* owner) : QDialog(owner)
{
    setWindowTitle(Translate("Export-Vorlagen aus dem Internet"));
    resize(420, 320);
    auto* layout = new QVBoxLayout(this);
    CheckList = new QTreeWidget(this);
    CheckList->setHeaderHidden(true);
    CheckList->setRootIsDecorated(false);
    layout->addWidget(CheckList, 1);
    auto* buttons = new QHBoxLayout;
    ButtonHelp = new QPushButton(Translate("Hilfe"), this);
    ButtonOk = new QPushButton(Translate("&OK"), this);
    ButtonCancel = new QPushButton(Translate("&Abbrechen"), this);
    ButtonApply = new QPushButton(Translate("Ue&bernehmen"), this);
    ButtonOk->setDefault(true);
    ButtonApply->setEnabled(false);
    buttons->addWidget(ButtonHelp);
    buttons->addStretch(1);
    buttons->addWidget(ButtonOk);
    buttons->addWidget(ButtonCancel);
    buttons->addWidget(ButtonApply);
    layout->addLayout(buttons);
    connect(ButtonOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
}

TFormExportTempOnline::~TFormExportTempOnline() = default;

void TFormExportTempOnline::SetFileList(const QStringList& lines)
{
    FFileList = lines;
    RefreshTempList();
}

void TFormExportTempOnline::RefreshTempList()
{
    // Held until the end so that the list is not repainted for each row while the downloads run.
    CheckList->setUpdatesEnabled(false);
    CheckList->clear();
    // Rows and FTemplates are cleared and filled together, so a row's index is also the index of
    // its template.
    FTemplates.clear();
    QStringList local;
    for (const QString& f : MainOptions().GetSchemeFileNames(QStringLiteral("mxe"), false, 0))
        local << QFileInfo(f).fileName();
    const QString server = TemplateServerAddress();
    // The last line is never an entry.
    for (qsizetype i = 0; i + 1 < FFileList.size(); ++i) {
        const QString& line = FFileList[i];
        if (line.trimmed().isEmpty()) continue;
        // A line becomes part of an address only as a plain file name.
        if (server.isEmpty() || !IsPlainTemplateName(line)) continue;
        auto t = std::make_unique<TOnlineTemplate>();
        t->FileName = server + QStringLiteral("/download/exporttemplates/") + line;
        tINetDownload download;
        download.SetFileURL(t->FileName);
        QStringList text;
        // The text is fetched within this call, one request per name, so a long list or a slow
        // server keeps the caller waiting. A name whose text cannot be read gets no row.
        if (!download.GetText(text)) continue;
        // Drops the last ending only: "Brief.docx.mxe" becomes "Brief.docx".
        t->TempFileName = QFileInfo(line).completeBaseName();
        QString caption;
        for (const QString& l : text) {
            const qsizetype eq = l.indexOf(u'=');
            // The first line with this key wins, in any case and with blanks around the key: "
            // caption =Brief" gives "Brief". A line starting with "=" has no key and is passed
            // over. Without a match the row's caption stays empty.
            if (eq > 0 && l.left(eq).trimmed().compare(QLatin1String("Caption"), Qt::CaseInsensitive) == 0) {
                caption = l.mid(eq + 1);
                break;
            }
        }
        auto* item = new QTreeWidgetItem(CheckList, QStringList{caption});
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // Templates not yet present locally are ticked in advance; one with the same file name is
        // left unticked, so replacing it takes a deliberate click.
        item->setCheckState(0, local.contains(line, Qt::CaseInsensitive) ? Qt::Unchecked : Qt::Checked);
        FTemplates.push_back(std::move(t));
    }
    CheckList->setUpdatesEnabled(true);
}
