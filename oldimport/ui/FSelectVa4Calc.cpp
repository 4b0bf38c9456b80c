#include "oldimport/ui/FSelectVa4Calc.h"

#include "app/help/ProgramHelp.h"
#include "calc/document/SuperCalcModule.h"
#include "calc/items/CalcItem.h"
#include "calc/modules/MainCalcModule.h"
#include "calc/items/CalcParameter.h"
#include "foundation/settings/uRegisterOptions.h"
#include "foundation/text/StrFuncFiles.h"
#include "foundation/ui/KelDictionary.h"
#include "foundation/ui/UiService.h"
#include "oldimport/Va4Records.h"
#include "oldimport/Va4Utils.h"
#include "oldimport/ui/fImportLog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <functional>
#include <set>

bool gVa4BatchCancelled = false;

namespace {

const int cHelpContext = 111000;

const char* const cPrompt = "Bitte waehlen Sie ein DEVAVU 4.0 Projekt";
const char* const cNoCalculations = "Keine Berechnungen verfuegbar";
const char* const cNoInterface = "Kein DEVAVU 4.0 Interface angeschlossen";
const char* const cConvertError = "Fehler beim konvertieren der DEVAVU 4.0 Daten";

template <class F> void Finally(F&& f, auto&& body)
{
    try {
        body();
    } catch (...) {
        f();
        throw;
    }
    f();
}

// What no handler took reaches the user as the application's error display would show it.
void ShowErrors(const std::function<void()>& work)
{
    try {
        work();
    } catch (const EMxException& e) {
        KelMessageDlg(e.Message(), mtError, MsgButtons({mbOK}), 0);
    }
}

QString ZeroText()
{
    // Zero with one decimal as the current number format writes it.
    return QStringLiteral("0") + QLocale().decimalPoint() + QStringLiteral("0");
}

} // namespace

TFormSelectVa4File::TFormSelectVa4File(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("FormSelectVa4File"));
    setWindowTitle(Translate("Import aus DEVAVU 4.0 "));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    resize(400, 414);
    setMinimumSize(340, 290);
    auto* layout = new QVBoxLayout(this);

    auto* top = new QHBoxLayout;
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setToolTip(Translate("DEVAVU 4.0 Projekte auswaehlen"));
    top->addWidget(ComboBox1, 1);
    ToolButtonOpenFile = new QToolButton(this);
    ToolButtonOpenFile->setObjectName(QStringLiteral("ToolButtonOpenFile"));
    ToolButtonOpenFile->setText(Translate("Projektdatei oeffnen"));
    ToolButtonOpenFile->setToolTip(Translate("DEVAVU 4 Projektdatei oeffnen"));
    top->addWidget(ToolButtonOpenFile);
    layout->addLayout(top);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    layout->addWidget(PageControl1, 1);
    const auto list = [](QWidget* page, const char* name, bool multi) {
        auto* l = new QListWidget(page);
        l->setObjectName(QString::fromLatin1(name));
        l->setSelectionMode(multi ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
        return l;
    };
    const auto panel = [](QWidget* page, const char* name) {
        auto* p = new QLabel(Translate("Berechnungen"), page);
        p->setObjectName(QString::fromLatin1(name));
        p->setFrameShape(QFrame::StyledPanel);
        p->setAlignment(Qt::AlignCenter);
        return p;
    };
    const auto button = [](QWidget* page, const char* name, const char* caption, const char* hint) {
        auto* b = new QPushButton(Translate(caption), page);
        b->setObjectName(QString::fromLatin1(name));
        if (hint) b->setToolTip(Translate(hint));
        return b;
    };
    const auto check = [](QWidget* page, const char* name, const char* caption, const char* hint) {
        auto* c = new QCheckBox(Translate(caption), page);
        c->setObjectName(QString::fromLatin1(name));
        if (hint) c->setToolTip(Translate(hint));
        return c;
    };

    auto* import = new QWidget;
    import->setObjectName(QStringLiteral("TabSheetImport"));
    auto* li = new QVBoxLayout(import);
    PanelImport = panel(import, "PanelImport");
    ListBoxIdentifierImport = list(import, "ListBoxIdentifierImport", false);
    ButtonImport = button(import, "ButtonImport", "Berechnung oeffnen", "Oeffnen die markierte DEVAVU 4 Berechnung");
    li->addWidget(PanelImport);
    li->addWidget(ListBoxIdentifierImport, 1);
    li->addWidget(ButtonImport, 0, Qt::AlignRight);
    PageControl1->addTab(import, Translate("Berechnung oeffnen"));

    auto* convert = new QWidget;
    convert->setObjectName(QStringLiteral("TabSheetConvert"));
    auto* lc = new QVBoxLayout(convert);
    PanelConvert = panel(convert, "PanelConvert");
    ListBoxIdentifierConvert = list(convert, "ListBoxIdentifierConvert", true);
    ButtonConvert = button(convert, "ButtonConvert", "Konvertieren",
                           "Konvertiert die markierten Berechnungen und speichert sie im neuen Format");
    ButtonConvertAll = button(convert, "ButtonConvertAll", "Alle auswaehlen", nullptr);
    CheckBoxOverwrite = check(convert, "CheckBoxOverwrite", "Daten ueberschreiben",
                              "Bereits vorhandene Berechnungen werden ueberschrieben");
    lc->addWidget(PanelConvert);
    lc->addWidget(ListBoxIdentifierConvert, 1);
    lc->addWidget(CheckBoxOverwrite);
    auto* rc = new QHBoxLayout;
    rc->addWidget(ButtonConvertAll);
    rc->addStretch();
    rc->addWidget(ButtonConvert);
    lc->addLayout(rc);
    PageControl1->addTab(convert, Translate("Konvertieren"));

    auto* checkPage = new QWidget;
    checkPage->setObjectName(QStringLiteral("TabSheetCheck"));
    auto* lk = new QVBoxLayout(checkPage);
    PanelCalculate = panel(checkPage, "PanelCalculate");
    ListBoxIdentifierCheck = list(checkPage, "ListBoxIdentifierCheck", true);
    ButtonCalculate = button(checkPage, "ButtonCalculate", "Nachrechnen",
                             "Rechnet die markierten Berechnungen nach und vergleicht sie mit den Ergebnissen von "
                             "DEVAVU 4 ");
    ButtonSelectAll = button(checkPage, "ButtonSelectAll", "Alle auswaehlen", nullptr);
    auto* digits = new QHBoxLayout;
    auto* label = new QLabel(Translate("Signifikante Stellen"), checkPage);
    label->setObjectName(QStringLiteral("Label1"));
    EditDigits = new QLineEdit(QStringLiteral("4"), checkPage);
    EditDigits->setObjectName(QStringLiteral("EditDigits"));
    EditDigits->setMaximumWidth(50);
    UpDown2 = new QSpinBox(checkPage);
    UpDown2->setObjectName(QStringLiteral("UpDown2"));
    UpDown2->setRange(0, 10);
    UpDown2->setValue(4);
    UpDown2->setMaximumWidth(50);
    connect(UpDown2, &QSpinBox::valueChanged, EditDigits, [this](int v) { EditDigits->setText(QString::number(v)); });
    digits->addWidget(label);
    digits->addWidget(EditDigits);
    digits->addWidget(UpDown2);
    digits->addStretch();
    CheckBoxEmptyNew = check(checkPage, "CheckBoxEmptyNew", "Leere Da5 Felder", nullptr);
    CheckBoxEmptyNew->setTristate(true);
    CheckBoxEmptyNew->setCheckState(Qt::PartiallyChecked);
    CheckBoxEmptyOld = check(checkPage, "CheckBoxEmptyOld", "Leere Va4 Felder", nullptr);
    CheckBoxZero = check(checkPage, "CheckBoxZero", "Felder mit Nullen", nullptr);
    lk->addWidget(PanelCalculate);
    lk->addWidget(ListBoxIdentifierCheck, 1);
    lk->addLayout(digits);
    auto* checks = new QGridLayout;
    checks->addWidget(CheckBoxEmptyNew, 0, 0);
    checks->addWidget(CheckBoxEmptyOld, 0, 1);
    checks->addWidget(CheckBoxZero, 1, 0);
    lk->addLayout(checks);
    auto* rk = new QHBoxLayout;
    rk->addWidget(ButtonSelectAll);
    rk->addStretch();
    rk->addWidget(ButtonCalculate);
    lk->addLayout(rk);
    PageControl1->addTab(checkPage, Translate("Nachrechnen"));

    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    Button2 = new QPushButton(Translate("Schliessen"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    ButtonHelp = new QPushButton(Translate("Hilfe"), this);
    ButtonHelp->setObjectName(QStringLiteral("ButtonHelp"));
    for (QPushButton* b : {Button2, ButtonHelp}) b->setAutoDefault(false);
    bottom->addWidget(Button2);
    bottom->addWidget(ButtonHelp);
    layout->addLayout(bottom);

    // FormCreate
    fFormImportLog = new TFormImportLog(this);
    fListBoxIdentifier = ListBoxIdentifierImport;
    PageControl1->setCurrentIndex(0);
    ButtonImport->setDefault(true);
    // F1 that no control answers.
    setProperty("HelpContext", cHelpContext);

    connect(ComboBox1, &QComboBox::activated, this, [this] { ShowErrors([this] { ComboBox1Change(); }); });
    connect(ToolButtonOpenFile, &QToolButton::clicked, this, &TFormSelectVa4File::ToolButtonOpenFileClick);
    connect(PageControl1, &QTabWidget::currentChanged, this, &TFormSelectVa4File::PageControl1Change);
    connect(ButtonImport, &QPushButton::clicked, this, &TFormSelectVa4File::ButtonImportClick);
    connect(ButtonConvert, &QPushButton::clicked, this, &TFormSelectVa4File::ButtonConvertClick);
    connect(ButtonCalculate, &QPushButton::clicked, this, &TFormSelectVa4File::ButtonCompareClick);
    connect(ButtonConvertAll, &QPushButton::clicked, this, &TFormSelectVa4File::SelectAll);
    connect(ButtonSelectAll, &QPushButton::clicked, this, &TFormSelectVa4File::SelectAll);
    for (QListWidget* l : {ListBoxIdentifierImport, ListBoxIdentifierConvert, ListBoxIdentifierCheck})
        connect(l, &QListWidget::itemDoubleClicked, this, [this] {
            if (fListBoxIdentifier == ListBoxIdentifierCheck) ButtonCompareClick();
            else if (fListBoxIdentifier == ListBoxIdentifierConvert) ButtonConvertClick();
            else ButtonImportClick();
        });
    connect(Button2, &QPushButton::clicked, this, [this] {
        gVa4BatchCancelled = true;
        done(mrCancel);
    });
    connect(ButtonHelp, &QPushButton::clicked, this, [] { ProgramHelp().HelpContext(cHelpContext); });
}

TFormSelectVa4File::~TFormSelectVa4File() = default;

void TFormSelectVa4File::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) FormActivate();
}

void TFormSelectVa4File::FormActivate()
{
    ProgramHelp().SetHelpFile(Translate("DEVAVU.CHM"));
    ProgramHelp().ClearContextIdHandler();
}

int TFormSelectVa4File::ShowModal()
{
    if (windowState() & Qt::WindowMinimized) setWindowState(windowState() & ~Qt::WindowMinimized);
    return exec();
}

void TFormSelectVa4File::InitInterface(tVa4Interface& Component)
{
    fVa4Interface = &Component;
    for (QLabel* p : {PanelImport, PanelConvert, PanelCalculate}) p->setText(Translate(Component.Title));
    if (Component.GetProjectPath().isEmpty()) Component.SelectProjectFile();
    if (Component.GetProjectPath().isEmpty()) return;
    try {
        ComboBox1->clear();
        QStringList projects = Component.GetProjectList();
        projects.sort(Qt::CaseInsensitive);
        ComboBox1->addItems(projects);
        const QString remembered = Component.GetSelectedProject();
        const int index = remembered.isEmpty() ? -1 : ComboBox1->findText(remembered, Qt::MatchFixedString);
        if (index >= 0) {
            ComboBox1->setCurrentIndex(index);
            try {
                ComboBox1Change();
            } catch (const EMxException&) {
                ClearListBoxIdentifier();
            }
            ComboBox1->setEnabled(true);
        } else {
            ComboBox1->insertItem(0, Translate(cPrompt));
            ComboBox1->setCurrentIndex(0);
            ClearListBoxIdentifier();
        }
    } catch (const EMxException&) {
        // Nothing of a project read before stays to be chosen.
        ClearComboBox();
        ClearListBoxIdentifier();
        throw;
    }
}

void TFormSelectVa4File::ClearComboBox()
{
    ComboBox1->clear();
}

void TFormSelectVa4File::ClearListBoxIdentifier()
{
    fListBoxIdentifier->clear();
    fListBoxIdentifier->addItem(Translate(cNoCalculations));
    fListBoxIdentifier->setEnabled(false);
    PageControl1->setEnabled(false);
}

void TFormSelectVa4File::ComboBox1Change()
{
    if (!fVa4Interface || ComboBox1->currentIndex() < 0) return;
    // The prompt leaves the list once the user chooses.
    if (ComboBox1->itemText(0) == Translate(cPrompt) && ComboBox1->currentIndex() > 0) {
        const int index = ComboBox1->currentIndex();
        const QSignalBlocker block(ComboBox1);
        ComboBox1->removeItem(0);
        ComboBox1->setCurrentIndex(index - 1);
    }
    if (ComboBox1->currentText() == Translate(cPrompt)) return;
    try {
        fVa4Interface->SetSelectedProject(ComboBox1->currentText());
        const QStringList data = fVa4Interface->GetDataList(fVa4Interface->Va4FileType);
        fListBoxIdentifier->clear();
        fListBoxIdentifier->addItems(data);
        if (data.isEmpty()) {
            ClearListBoxIdentifier();
            return;
        }
        fListBoxIdentifier->setEnabled(true);
        PageControl1->setEnabled(true);
    } catch (...) {
        ClearListBoxIdentifier();
        throw;
    }
}

void TFormSelectVa4File::ToolButtonOpenFileClick()
{
    if (!fVa4Interface) return;
    if (!fVa4Interface->SelectProjectFile()) return;
    ShowErrors([this] { InitInterface(*fVa4Interface); });
}

void TFormSelectVa4File::PageControl1Change(int index)
{
    QListWidget* next = index == 1 ? ListBoxIdentifierConvert : index == 2 ? ListBoxIdentifierCheck
                                                                           : ListBoxIdentifierImport;
    if (next != fListBoxIdentifier) {
        QStringList items;
        for (int i = 0; i < fListBoxIdentifier->count(); ++i) items << fListBoxIdentifier->item(i)->text();
        const int current = fListBoxIdentifier->currentRow();
        next->clear();
        next->addItems(items);
        next->setEnabled(fListBoxIdentifier->isEnabled());
        if (current >= 0) next->setCurrentRow(current);
        fListBoxIdentifier = next;
    }
    fAskOnException = index == 0;
}

void TFormSelectVa4File::SelectAll()
{
    fListBoxIdentifier->setUpdatesEnabled(false);
    fListBoxIdentifier->selectAll();
    fListBoxIdentifier->setUpdatesEnabled(true);
}

QString TFormSelectVa4File::CurrentKennung()
{
    try {
        return myOemToAnsi(NormHeader(fVa4Interface->GetData()).Kennung());
    } catch (const EMxException&) {
        return fVa4Interface->SelectedData();
    }
}

void TFormSelectVa4File::ButtonImportClick()
{
    QListWidget* list = fListBoxIdentifier;
    const int row = list->currentRow();
    if (!fVa4Interface || !list->isEnabled() || list->count() == 0 || row < 0 || !list->item(row)->isSelected()) {
        if (!fVa4Interface) KelMessageDlg(Translate(cNoInterface), mtInformation, MsgButtons({mbOK}), 0);
        done(mrCancel);
        return;
    }
    try {
        fVa4Interface->SetSelectedDataFileType(fVa4Interface->Va4FileType);
        fVa4Interface->SetSelectedData(ListBoxIdentifierImport->item(row)->text());
        if (!fVa4Interface->SuperCalcModule()) fVa4Interface->CreateSCM();
        TSuperCalcModule& doc = *fVa4Interface->SuperCalcModule();
        doc.SetActive(true);
        doc.BeginSetValues();
        doc.StartEdit();
        Finally(
            [&] {
                doc.EndEdit();
                doc.EndSetValues();
            },
            [&] {
                fVa4Interface->AskOnException = fAskOnException;
                fVa4Interface->ImportData(fVa4Interface->GetData());
            });
        fVa4Interface->ExportCalculation();
        done(mrOk);
    } catch (const EMxException& e) {
        KelMessageDlg(Translate("Die Berechnung [%s] kann nicht fehlerfrei konvertiert werden.")
                              .replace(QStringLiteral("%s"), CurrentKennung()) +
                          QLatin1Char('\r') + Translate("Folgender Fehler ist aufgetreten:") + QLatin1Char('\r') +
                          e.Message(),
                      mtError, MsgButtons({mbOK}), 0);
        done(mrCancel);
    }
}

void TFormSelectVa4File::ButtonConvertClick()
{
    ShowErrors([this] { RunBatch(bConvert); });
}

void TFormSelectVa4File::ButtonCompareClick()
{
    ShowErrors([this] { RunBatch(bCompare); });
}

void TFormSelectVa4File::Log(const QString& line)
{
    fFormImportLog->Add(line);
}

void TFormSelectVa4File::LogFailure(const QString& Identifier, bool RecordRead, const QString& Message)
{
    Log(RecordRead ? CurrentKennung() : Identifier);
    Log(QStringLiteral("... ") + Translate(cConvertError) + QStringLiteral(": ") + Message);
}

TFormSelectVa4File::TImported TFormSelectVa4File::ImportEntry(const QString& Identifier)
{
    bool recordRead = false;
    try {
        fVa4Interface->SetSelectedDataFileType(fVa4Interface->Va4FileType);
        fVa4Interface->SetSelectedData(Identifier);
        const QByteArrayView record = fVa4Interface->GetData();
        recordRead = true;
        fVa4Interface->AskOnException = fAskOnException;
        fVa4Interface->ImportData(record);
        return iImported;
    } catch (const EMxException& e) {
        LogFailure(Identifier, recordRead, e.Message());
    }
    return recordRead ? iPartly : iNothing;
}

void TFormSelectVa4File::RunBatch(TBatch kind)
{
    QListWidget* list = fListBoxIdentifier;
    if (!fVa4Interface) {
        KelMessageDlg(Translate(cNoInterface), mtInformation, MsgButtons({mbOK}), 0);
        return;
    }
    if (!list->isEnabled() || list->count() == 0) return;
    QString target;
    // "Schliessen" outside a batch must not stop the next one after its first entry.
    gVa4BatchCancelled = false;
    fVa4Interface->SetDataFileOpen(true);
    int remembered = -1;
    Finally([&] { fVa4Interface->SetDataFileOpen(false); },
            [&] {
                if (!fVa4Interface->SuperCalcModule()) fVa4Interface->CreateSCM();
                TSuperCalcModule& doc = *fVa4Interface->SuperCalcModule();
                if (kind == bConvert) {
                    fSaveDefaultExt = doc.FileExtension();
                    fSaveFilter = QStringLiteral("DEVAVU ") + doc.ModuleName() + QStringLiteral("|*.") + fSaveDefaultExt;
                }
                doc.SetActive(true);
                if (list->selectedItems().isEmpty()) list->item(0)->setSelected(true);
                const QList<QListWidgetItem*> selected = list->selectedItems();
                if (selected.size() == 1) remembered = list->row(selected.front());
                const int total = int(selected.size());
                fFormImportLog->Clear();
                fFormImportLog->setUpdatesEnabled(false);
                UiService().ProgressShow(QString(), total);
                TBusyCursorGuard busy;
                Finally(
                    [&] {
                        UiService().ProgressHide();
                        gVa4BatchCancelled = false;
                        fFormImportLog->setUpdatesEnabled(true);
                    },
                    [&] {
                        int done = 0;
                        bool stop = false;
                        for (int i = 0; i < list->count() && !stop; ++i) {
                            QListWidgetItem* item = list->item(i);
                            if (item->isSelected()) {
                                ++done;
                                list->scrollToItem(item, QAbstractItemView::PositionAtTop);
                                UiService().ProgressCaption(item->text());
                                if (!UiService().ProgressStep(done)) stop = true;
                                if (kind == bConvert) Convert(item->text(), target);
                                else Compare(item->text());
                                item->setSelected(false);
                            }
                            UiService().ProcessEvents();
                            if (gVa4BatchCancelled) stop = true;
                        }
                    });
            });
    if (list->selectedItems().isEmpty() && list->count() > 0) {
        list->item(remembered >= 0 ? remembered : 0)->setSelected(true);
        list->setCurrentRow(remembered >= 0 ? remembered : 0);
    }
    fFormImportLog->show();
}

void TFormSelectVa4File::Convert(const QString& Identifier, QString& TargetFolder)
{
    TSuperCalcModule& doc = *fVa4Interface->SuperCalcModule();
    doc.BeginSetValues();
    doc.Storno();
    doc.EndSetValues();
    doc.BeginSetValues();
    const bool recordRead = ImportEntry(Identifier) != iNothing;
    doc.StartEdit();
    doc.EndSetValues();
    doc.EndEdit();
    doc.Calculate();

    const bool overwrite = CheckBoxOverwrite->isChecked();
    const QString ext = doc.FileExtension();
    const QString valid = ValidFileName(doc.GetIdentifier());
    const auto nameIn = [&](const QString& folder) {
        const QString base = folder.isEmpty() || folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
        QString name = base + valid + QLatin1Char('.') + ext;
        for (int n = 1; !overwrite && QFileInfo::exists(name); ++n)
            name = base + valid + QLatin1Char('(') + QString::number(n) + QStringLiteral(").") + ext;
        return name;
    };
    QString fileName;
    if (TargetFolder.isEmpty()) {
        TFileRequest request;
        request.kind = TFileRequest::fkSave;
        request.InitialDir = GetStringFromRegistry(rkFileDialog, ofInitialDir, 0);
        request.FileName = nameIn(request.InitialDir);
        request.DefaultExt = fSaveDefaultExt;
        request.Filter = fSaveFilter;
        if (UiService().ChooseFile(request) && !request.FileName.isEmpty()) {
            fileName = request.FileName;
            const QString folder = QFileInfo(fileName).absolutePath();
            if (folder != TargetFolder) {
                Log(QStringLiteral(" "));
                Log(Translate("Die konvertierten Berechnungen werden gespeichert unter") + QLatin1Char(':'));
                Log(folder);
                Log(QStringLiteral(" "));
                TargetFolder = folder;
            }
        }
    } else {
        fileName = nameIn(TargetFolder);
    }
    Log(doc.GetIdentifier());
    if (fileName.isEmpty()) {
        Log(QStringLiteral("... ") + Translate("Benutzerabbruch"));
        return;
    }
    if (!recordRead) return; // an empty document never replaces a file
    bool saved = false;
    QString message;
    try {
        saved = doc.SaveToFile(fileName, true);
    } catch (const EMxException& e) {
        message = e.Message();
    }
    if (saved)
        Log(QStringLiteral("... ") + Translate("konvertiert in") + QLatin1Char(' ') + QFileInfo(fileName).fileName());
    else
        Log(QStringLiteral("... ") + Translate(cConvertError) + QStringLiteral(": ") + message);
}

void TFormSelectVa4File::Compare(const QString& Identifier)
{
    const Byte previous = DisplayDigits;
    bool ok = false;
    const int digits = EditDigits->text().trimmed().toInt(&ok);
    DisplayDigits = Byte(ok ? digits : 5);
    struct TRestore
    {
        Byte Value;
        ~TRestore() { DisplayDigits = Value; }
    } restore{previous};

    TSuperCalcModule& doc = *fVa4Interface->SuperCalcModule();
    doc.BeginSetValues();
    doc.Storno();
    doc.EndSetValues();
    doc.BeginSetValues();
    std::vector<std::pair<TCalcItem*, QString>> stored;
    if (ImportEntry(Identifier) == iImported) {
        Log(doc.GetIdentifier());
        // The document lists its main module's items too: each value is noted, and reported, once.
        std::set<const TCalcItem*> seen;
        const auto note = [&](const TCalcItemList& items) {
            for (TCalcItem* item : items) {
                if (!item || !item->GetIsUsed()) continue;
                const TCalcItem* root = item;
                while (root->GetSourceCalcItem()) root = root->GetSourceCalcItem();
                if (seen.insert(root).second) stored.emplace_back(item, item->GetDisplayText());
            }
        };
        note(doc.CalcItemsInDeclarationOrder());
        if (doc.MainCalcModule()) note(doc.MainCalcModule()->CalcItemsInDeclarationOrder());
    }
    doc.StartEdit();
    doc.EndSetValues();
    doc.EndEdit();
    doc.Calculate();
    const QString zero = ZeroText();
    for (const auto& [item, old] : stored) {
        if (!item->GetUtilized()) continue;
        const QString now = item->GetDisplayText();
        if (now == old) continue;
        if ((old.isEmpty() || old == QStringLiteral(" ")) && !CheckBoxEmptyOld->isChecked()) continue;
        if (old == zero && !CheckBoxZero->isChecked()) continue;
        if (now.isEmpty() && CheckBoxEmptyNew->checkState() != Qt::Checked) continue;
        Log(QStringLiteral("... ") + item->GetHint(ahAuto) + QStringLiteral(": ") + now + QStringLiteral(" <> ") + old);
    }
    Log(QStringLiteral(" "));
}
