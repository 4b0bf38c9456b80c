#include "app/options/FMainOptions.h"

#include "app/fileassoc/ui/FrameFileExtensions.h"
#include "app/options/fEditDBPathes.h"
#include "app/options/fPageFormat.h"
#include "calc/document/SuperCalcModule.h"
#include "calcui/forms/FormSelectCalcTemp.h"
#include "controls/ui/KelFolderDialog.h"
#include "controls/ui/NumEdit.h"
#include "databases/material/DataModuleMaterial.h"
#include "foundation/decl/BasicDecl.h"
#include "foundation/decl/CalcTypes.h"
#include "foundation/decl/MxClasses.h"
#include "foundation/decl/Paths.h"
#include "foundation/settings/UMainOptions.h"
#include "foundation/settings/uRegisterOptions.h"
#include "foundation/text/MxFormat.h"
#include "foundation/text/StrFunc.h"
#include "foundation/text/StrFuncIni.h"
#include "foundation/ui/KelDictionary.h"
#include "foundation/ui/UiService.h"

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyle>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace {

const char* const cNoTemplate = "<Keine Vorlage>";

QColor ShownColor(TColor c)
{
    if (static_cast<quint32>(c) & 0xFF000000u) {
        switch (c & 0xFF) {
        case 5: return QApplication::palette().color(QPalette::Base);
        case 8: return QApplication::palette().color(QPalette::Text);
        case 18: return QApplication::palette().color(QPalette::ButtonText);
        default: return QApplication::palette().color(QPalette::Button);
        }
    }
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

TColor ColorOf(const QColor& q)
{
    return static_cast<TColor>(q.red() | (q.green() << 8) | (q.blue() << 16));
}

// The sample field keeps the option's colour itself, so that a system colour goes back as it came.
const char* const cTx = "TxColor";
const char* const cBg = "BgColor";

void ShowSample(QLineEdit* sample)
{
    const QColor tx = ShownColor(sample->property(cTx).toInt());
    const QColor bg = ShownColor(sample->property(cBg).toInt());
    sample->setStyleSheet(QStringLiteral("QLineEdit { color: %1; background-color: %2; }").arg(tx.name(), bg.name()));
}

void AddUnique(QStringList& list, const QString& text)
{
    if (!text.isEmpty() && !list.contains(text)) list << text;
}

QString FolderOf(const QString& path)
{
    if (path.isEmpty()) return path;
    const QFileInfo info(path);
    QString folder = info.isDir() ? info.absoluteFilePath() : info.absolutePath();
    if (!folder.endsWith(u'/')) folder += u'/';
    return folder;
}

QString SchemeReadable(const QString& reference)
{
    return IniStrIdent(reference).isEmpty() ? Translate(cNoTemplate) : IniStrReadable(reference);
}

QString SchemeReference(const QString& name, bool isPrivate)
{
    return name + (isPrivate ? QStringLiteral(":private") : QStringLiteral(":public"));
}

TNumEdit* CountEdit(QWidget* parent, int min, int max)
{
    auto* edit = new TNumEdit(parent);
    edit->DisplayFormat().SetMaxDigits(0);
    edit->EditFormat().SetMaxDigits(0);
    edit->SetMinValue(min);
    edit->SetMaxValue(max);
    edit->Null = false;
    edit->OnValidate = [](TCustomNumEdit*, Extended value, bool& valid) {
        valid = valid && value == static_cast<Extended>(static_cast<long long>(value));
    };
    edit->setMaximumWidth(70);
    return edit;
}

QTreeWidget* List(QWidget* parent, const QStringList& columns)
{
    auto* list = new QTreeWidget(parent);
    list->setColumnCount(static_cast<int>(columns.size()));
    list->setHeaderLabels(columns);
    list->setRootIsDecorated(false);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    return list;
}

QToolButton* FolderButton(QWidget* parent, const QString& hint)
{
    auto* b = new QToolButton(parent);
    b->setIcon(parent->style()->standardIcon(QStyle::SP_DirOpenIcon));
    b->setToolTip(hint);
    return b;
}

QToolButton* DeleteButton(QWidget* parent)
{
    auto* b = new QToolButton(parent);
    b->setIcon(parent->style()->standardIcon(QStyle::SP_DialogDiscardButton));
    b->setToolTip(Translate("Suchpfad loeschen"));
    return b;
}

QComboBox* FolderCombo(QWidget* parent)
{
    auto* c = new QComboBox(parent);
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    c->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return c;
}

// The kinds whose document class is registered, each with its class and module name.
struct TKindInfo
{
    int Kind;
    QString ModuleClass;
    QString ModuleName;
    QString Extension;
};

std::vector<TKindInfo> RegisteredKinds()
{
    std::vector<TKindInfo> kinds;
    for (int k = 0; k < cCalcKindCount; ++k) {
        const TClassInfo* cls = CalcSCM(k);
        if (!cls || !cls->CanCreate()) continue;
        try {
            const std::unique_ptr<TObject> object = cls->Create(nullptr);
            const auto* document = dynamic_cast<const TSuperCalcModule*>(object.get());
            if (!document) continue;
            kinds.push_back({k, cls->ClassName(), document->ModuleName(), document->FileExtension()});
        } catch (...) {
            // A kind whose document cannot be made is left out.
        }
    }
    return kinds;
}

} // namespace

QString TKindEntry::Caption() const
{
    if (TempName.isEmpty()) return Translate(cNoTemplate);
    return IniStrReadable(SchemeReference(TempName, IsPrivate));
}

TFormMainOptions::TFormMainOptions(QWidget* owner, std::unique_ptr<TFrameFileExtensions> frame)
    : TFormOptionsDlg(owner), FOptions(std::make_unique<TMainOptions>())
{
    setObjectName(QStringLiteral("FormMainOptions"));
    setWindowTitle(Translate("Programmoptionen"));
    SetHelpContextId(103000);
    ChooseColor = [this](QColor& color) {
        const QColor chosen = QColorDialog::getColor(color, this);
        if (!chosen.isValid()) return false;
        color = chosen;
        return true;
    };
    CheckDBPath = [](QString& path, bool silent) {
        TDataModuleMaterial* material = DataModuleMaterial();
        return material && material->LoadLanguageCDS(path, silent);
    };

    BuildDialogPage();
    BuildSchemesPage();
    BuildFoldersPage();
    BuildPageFormatsPage();
    FTabSheetFileExt = frame ? frame.release() : new TFrameFileExtensions;
    FFrameFileExt = static_cast<TFrameFileExtensions*>(FTabSheetFileExt);
    PageControlMain()->addTab(FTabSheetFileExt, TFrameFileExtensions::Caption());
    BuildTemplatesPage();
    PagesAdded();

    FButtonStandard = new QPushButton(Translate("Standard"), this);
    FButtonStandard->setAutoDefault(false);
    ButtonBar()->insertWidget(1, FButtonStandard);
    connect(FButtonStandard, &QPushButton::clicked, this, [this] { ButtonStandardClick(); });
    ButtonHelp()->show();

    FillAddDataList();
    FillCalcTempList();
    RefreshPageControlADS();
    SetTreeWidth(135);
    SetWantTree(true);
    AlignDialogPage();
    PageControlMain()->setCurrentWidget(FTabSheetDialog);
    FitWidth();
    setMinimumHeight(630);
    resize(width(), 630);
}

TFormMainOptions::~TFormMainOptions() = default;

// ---- building ----

void TFormMainOptions::BuildDialogPage()
{
    FTabSheetDialog = new QWidget;
    PageControlMain()->addTab(FTabSheetDialog, Translate("Dialogeinstellungen"));
    auto* page = new QVBoxLayout(FTabSheetDialog);
    page->setContentsMargins(4, 4, 4, 4);

    auto* colors = new QGroupBox(Translate("Farben"), FTabSheetDialog);
    auto* grid = new QGridLayout(colors);
    struct TRowDef
    {
        const char* Caption;
        bool Background;
    };
    const TRowDef rows[7] = {{"Eingabefeld, normal", true},        {"Eingabefeld, normal (aktiv)", true},
                             {"Eingabefeld, berechnet", true},     {"Eingabefeld, berechnet (aktiv)", true},
                             {"Eingabefeld, nicht verfuegbar", true}, {"Beschriftung, wichtiger Wert", false},
                             {"Eingabefeld, fehlender Wert", true}};
    // Shown in the order of the page: normal, active, important, missing, calculated, calculated active,
    // not available.
    const int order[7] = {1, 2, 6, 7, 3, 4, 5};
    for (int line = 0; line < 7; ++line) {
        const int row = order[line];
        const std::size_t i = static_cast<std::size_t>(row - 1);
        auto* sample = new QLineEdit(Translate(rows[i].Caption), colors);
        sample->setReadOnly(true);
        sample->setFocusPolicy(Qt::NoFocus);
        sample->setCursorPosition(0);
        sample->setMinimumWidth(190);
        // The page is tight: without this the grid squeezes the sample below its text.
        sample->setMinimumHeight(sample->fontMetrics().height() + 6);
        sample->setProperty("ColorRow", row);
        FSamples[i] = sample;
        if (row == crImportant) {
            FWantImportant = new QCheckBox(colors);
            grid->addWidget(FWantImportant, line, 0);
        } else if (row == crMissing) {
            FWantMissing = new QCheckBox(colors);
            grid->addWidget(FWantMissing, line, 0);
        }
        grid->addWidget(sample, line, 1);
        auto* tx = new QToolButton(colors);
        tx->setAutoRaise(false);
        tx->setText(Translate("Schriftfarbe"));
        tx->setObjectName(QStringLiteral("ButtonTxColor%1").arg(row));
        FTxButtons[i] = tx;
        grid->addWidget(tx, line, 2);
        connect(tx, &QToolButton::clicked, this, [this, row] { EditColor(row, false); });
        if (rows[i].Background) {
            auto* bg = new QToolButton(colors);
            bg->setText(Translate("Hintergrund"));
            bg->setObjectName(QStringLiteral("ButtonBgColor%1").arg(row));
            FBgButtons[i] = bg;
            grid->addWidget(bg, line, 3);
            connect(bg, &QToolButton::clicked, this, [this, row] { EditColor(row, true); });
        }
    }
    grid->setColumnStretch(1, 1);
    page->addWidget(colors);

    const auto alignedRow = [this](QGridLayout* g, int line, const char* caption, QWidget* control) {
        auto* label = new QLabel(Translate(caption), control->parentWidget());
        label->setBuddy(control);
        g->addWidget(label, line, 0);
        g->addWidget(control, line, 1, Qt::AlignLeft);
        FAlignLabels.push_back(label);
        FAlignControls.push_back(control);
        if (auto* combo = qobject_cast<QComboBox*>(control)) {
            // As wide as its longest choice in the language shown: no choice shows cut.
            combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
            combo->setMinimumContentsLength(14);
        }
    };

    auto* look = new QGroupBox(Translate("Aussehen"), FTabSheetDialog);
    auto* lookGrid = new QGridLayout(look);
    FDefaultToolBars = new QCheckBox(Translate("&Standard fuer Menues und Werkzeugleisten wiederherstellen"), look);
    FShowRecentItemsFirst = new QCheckBox(Translate("&Persoenlich angepasste Menues verwenden"), look);
    FMenuStyle = new QComboBox(look);
    for (const char* s : {"Standard", "Erhoeht", "Flach", "XP-Stil", "Office 11", "Automatisch"})
        FMenuStyle->addItem(Translate(s));
    FExpStep = new QComboBox(look);
    FExpStep->addItems({Translate("1 Stelle"), Translate("Exponent durch 3 teilbar")});
    FBoldUnits = new QCheckBox(Translate("&Geaenderte Einheiten fett darstellen"), look);
    FHideAddDatas = new QCheckBox(Translate("&Benutzerdefinierte Daten in der Minus-Ansicht ausblenden"), look);
    FShowAddDatas = new QCheckBox(Translate("&Benutzerdefinierte Daten in der Eingabemaske anzeigen"), look);
    FShowAddDatas->hide();
    lookGrid->addWidget(FDefaultToolBars, 0, 0, 1, 2);
    lookGrid->addWidget(FShowRecentItemsFirst, 1, 0, 1, 2);
    alignedRow(lookGrid, 2, "Stil der Oberflaeche:", FMenuStyle);
    alignedRow(lookGrid, 3, "Zahlenformat fuer Zahlen mit Exponent:", FExpStep);
    lookGrid->addWidget(FBoldUnits, 4, 0, 1, 2);
    lookGrid->addWidget(FHideAddDatas, 5, 0, 1, 2);
    lookGrid->setColumnStretch(1, 1);
    page->addWidget(look);

    auto* pdf = new QGroupBox(Translate("PDF Einstellungen"), FTabSheetDialog);
    auto* pdfLayout = new QVBoxLayout(pdf);
    FPDFLock = new QCheckBox(Translate("&PDF-Dokumente vor weiterer Bearbeitung schuetzen"), pdf);
    FPDF4compatible = new QCheckBox(Translate("&Kompatibilitaetsmodus fuer Adobe Acrobat 4"), pdf);
    pdfLayout->addWidget(FPDFLock);
    pdfLayout->addWidget(FPDF4compatible);
    connect(FPDFLock, &QCheckBox::toggled, FPDF4compatible, &QWidget::setEnabled);
    page->addWidget(pdf);

    auto* more = new QGroupBox(Translate("Weitere Einstellungen"), FTabSheetDialog);
    auto* moreGrid = new QGridLayout(more);
    FOldFileWarning = new QCheckBox(Translate("&Hinweis beim Oeffnen von Berechnungen alter DEVAVU-Versionen"), more);
    moreGrid->addWidget(FOldFileWarning, 0, 0, 1, 2);
    FFileHistoryCount = CountEdit(more, 1, 50);
    FRecentUnitCount = CountEdit(more, 2, 10);
    FUndoCount = CountEdit(more, 1, 100);
    FScrollMouse = new QComboBox(more);
    FScrollMouse->addItems({Translate("Standard"), Translate("Wie Tabulatortaste"), Translate("Wie Enter")});
    alignedRow(moreGrid, 1, "&Liste der zuletzt geoeffneten Dateien:", FFileHistoryCount);
    alignedRow(moreGrid, 2, "&Liste der zuletzt benutzten Einheiten:", FRecentUnitCount);
    alignedRow(moreGrid, 3, "&Rueckgaengig machen von Schritten:", FUndoCount);
    alignedRow(moreGrid, 4, "Verhalten des Mausrads:", FScrollMouse);
    moreGrid->setColumnStretch(1, 1);
    page->addWidget(more);
    page->addStretch(1);
}

void TFormMainOptions::BuildSchemesPage()
{
    FTabSheetAddDataScheme = new QWidget;
    PageControlMain()->addTab(FTabSheetAddDataScheme, Translate("Schemata (Voreinstellung)"));
    auto* page = new QVBoxLayout(FTabSheetAddDataScheme);
    const auto schemeRow = [this](QGridLayout* g, int line, const char* caption, QLineEdit*& field,
                                  QString& reference, const QString& extension, bool allowNone) {
        auto* parent = g->parentWidget();
        field = new QLineEdit(parent);
        field->setReadOnly(true);
        field->installEventFilter(this);
        auto* button = new QToolButton(parent);
        button->setText(QStringLiteral("..."));
        g->addWidget(new QLabel(Translate(caption), parent), line, 0);
        g->addWidget(field, line, 1);
        g->addWidget(button, line, 2);
        QLineEdit* f = field;
        QString* ref = &reference;
        connect(button, &QToolButton::clicked, this,
                [this, f, ref, extension, allowNone] { ChooseScheme(f, *ref, extension, allowNone); });
        f->setProperty("SchemeExt", extension);
    };
    auto* schemes = new QGroupBox(Translate("Schemata"), FTabSheetAddDataScheme);
    auto* grid = new QGridLayout(schemes);
    schemeRow(grid, 0, "Einheitenschema:", FUnitScheme, FUnitSchemeRef, QStringLiteral("unt"), false);
    schemeRow(grid, 1, "Signif. Stellen:", FSigniScheme, FSigniSchemeRef, QStringLiteral("sgn"), false);
    page->addWidget(schemes);

    auto* adds = new QGroupBox(Translate("Benutzerdefinierte Daten:"), FTabSheetAddDataScheme);
    auto* addsLayout = new QVBoxLayout(adds);
    FPanelOnlyOneADS = new QWidget(adds);
    auto* panel = new QHBoxLayout(FPanelOnlyOneADS);
    panel->setContentsMargins(0, 0, 0, 0);
    FOnlyOneADS = new QCheckBox(Translate("Fuer alle Berechnungen gleich"), FPanelOnlyOneADS);
    panel->addWidget(FOnlyOneADS);
    addsLayout->addWidget(FPanelOnlyOneADS);
    FPageControlADS = new QStackedWidget(adds);
    auto* one = new QWidget;
    one->setObjectName(QStringLiteral("Ein Schema"));
    auto* oneGrid = new QGridLayout(one);
    schemeRow(oneGrid, 0, "Schema:", FAddDataScheme, FAddDataSchemeRef, QStringLiteral("adt"), true);
    oneGrid->setRowStretch(1, 1);
    auto* perKind = new QWidget;
    perKind->setObjectName(QStringLiteral("Berechnungen"));
    auto* perKindLayout = new QVBoxLayout(perKind);
    FListAddData = List(perKind, {Translate("Berechnung"), Translate("Voreinstellung")});
    FListAddData->setSelectionMode(QAbstractItemView::ExtendedSelection);
    FEditAddData = new QPushButton(Translate("Voreinstellung bearbeiten"), perKind);
    perKindLayout->addWidget(FListAddData);
    perKindLayout->addWidget(FEditAddData, 0, Qt::AlignLeft);
    FPageControlADS->addWidget(one);
    FPageControlADS->addWidget(perKind);
    addsLayout->addWidget(FPageControlADS);
    page->addWidget(adds, 1);
    connect(FOnlyOneADS, &QCheckBox::toggled, this, [this] { RefreshPageControlADS(); });
    connect(FEditAddData, &QPushButton::clicked, this, [this] { EditAddDataDefault(); });
    connect(FListAddData, &QTreeWidget::itemDoubleClicked, this, [this] { EditAddDataDefault(); });
    connect(FListAddData, &QTreeWidget::itemSelectionChanged, this,
            [this] { FEditAddData->setEnabled(!FListAddData->selectedItems().isEmpty()); });
}

void TFormMainOptions::BuildFoldersPage()
{
    FTabSheetDatabasePath = new QWidget;
    PageControlMain()->addTab(FTabSheetDatabasePath, Translate("Ordner"));
    auto* page = new QVBoxLayout(FTabSheetDatabasePath);

    auto* db = new QGroupBox(Translate("Ordner der Datenbanken"), FTabSheetDatabasePath);
    auto* dbGrid = new QGridLayout(db);
    FUseDefaultDBPath = new QCheckBox(Translate("Alle Datenbanken im Standardordner verwenden"), db);
    dbGrid->addWidget(FUseDefaultDBPath, 0, 0, 1, 3);
    dbGrid->addWidget(new QLabel(Translate("Standardordner fuer Datenbanken"), db), 1, 0, 1, 3);
    FDBPathButton = FolderButton(db, Translate("Standardordner fuer Datenbanken"));
    FDBPathButton->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    FDBPath = FolderCombo(db);
    FDBPath->installEventFilter(this);
    FDBPathDelete = DeleteButton(db);
    dbGrid->addWidget(FDBPathButton, 2, 0);
    dbGrid->addWidget(FDBPath, 2, 1);
    dbGrid->addWidget(FDBPathDelete, 2, 2);
    FButtonExtended = new QPushButton(Translate("Erweitert..."), db);
    dbGrid->addWidget(FButtonExtended, 3, 1, Qt::AlignRight);
    page->addWidget(db);

    const auto templateGroup = [this, page](const char* caption, QComboBox*& box, bool info) {
        auto* group = new QGroupBox(Translate(caption), FTabSheetDatabasePath);
        auto* layout = new QHBoxLayout(group);
        auto* button = FolderButton(group, Translate(caption));
        (info ? FInfoTemplatesButton : FTemplatesButton) = button;
        box = FolderCombo(group);
        box->installEventFilter(this);
        auto* del = DeleteButton(group);
        layout->addWidget(button);
        layout->addWidget(box, 1);
        layout->addWidget(del);
        page->addWidget(group);
        QComboBox* b = box;
        connect(button, &QToolButton::clicked, this, [this, b, info] { ChooseTemplateFolder(b, info); });
        connect(del, &QToolButton::clicked, this, [this, b, info] {
            b->clearEditText();
            if (info)
                FOptions->SetInfoTemplatesPath(QString());
            else
                FOptions->SetTemplatesPath(QString());
            InitDatabasePathComboboxes();
        });
    };
    templateGroup("Ordner fuer oeffentliche Vorlagen und Schemata", FTemplatesPath, false);
    templateGroup("Ordner fuer Vorlagen der Informationen in der Maske", FInfoTemplatesPath, true);
    page->addStretch(1);

    connect(FUseDefaultDBPath, &QCheckBox::toggled, this, [this](bool on) { ApplyUseDefaultDBPath(on); });
    connect(FDBPathButton, &QToolButton::clicked, this, [this] { LeaveDBPath(false); });
    connect(FDBPathDelete, &QToolButton::clicked, this, [this] {
        FDBPath->clearEditText();
        FOptions->SetDefaultDBPath(QString());
        InitDatabasePathComboboxes();
    });
    connect(FButtonExtended, &QPushButton::clicked, this, [this] {
        TFormEditDBPathes dialog(this);
        dialog.Init(GetOptions());
        if (dialog.exec() == QDialog::Accepted) {
            FOptions->Assign(dialog.Options());
            InitDatabasePathComboboxes();
        }
    });
}

void TFormMainOptions::BuildPageFormatsPage()
{
    FTabSheetPageFormats = new QWidget;
    PageControlMain()->addTab(FTabSheetPageFormats, Translate("Seitenformate"));
    auto* page = new QVBoxLayout(FTabSheetPageFormats);
    auto* bar = new QHBoxLayout;
    bar->setSpacing(0);
    const char* const captions[cPageFormatActions] = {"Eigenschaften", "Neu",       "Loeschen",
                                                      "Nach unten",    "Nach oben", "Standard"};
    for (int a = 0; a < cPageFormatActions; ++a) {
        auto* b = new QToolButton(FTabSheetPageFormats);
        b->setText(Translate(captions[a]));
        b->setAutoRaise(true);
        FPageFormatButtons[static_cast<std::size_t>(a)] = b;
        bar->addWidget(b);
        connect(b, &QToolButton::clicked, this, [this, a] { PageFormatAction(static_cast<TPageFormatAction>(a)); });
    }
    bar->addStretch(1);
    page->addLayout(bar);
    FListPageFormats = List(FTabSheetPageFormats, {Translate("Name"), Translate("Hoehe"), Translate("Breite")});
    FListPageFormats->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    page->addWidget(FListPageFormats);
    connect(FListPageFormats, &QTreeWidget::itemDoubleClicked, this, [this] { PageFormatAction(pfProperties); });
}

void TFormMainOptions::BuildTemplatesPage()
{
    FTabSheetCalcTemplates = new QWidget;
    PageControlMain()->addTab(FTabSheetCalcTemplates, Translate("Vorlagen"));
    auto* page = new QVBoxLayout(FTabSheetCalcTemplates);
    FListCalcTemp = List(FTabSheetCalcTemplates, {Translate("Berechnung"), Translate("Voreinstellung")});
    page->addWidget(FListCalcTemp);
    auto* buttons = new QHBoxLayout;
    FEditCalcTemp = new QPushButton(Translate("Voreinstellung bearbeiten"), FTabSheetCalcTemplates);
    FDeleteCalcTemp = new QPushButton(Translate("Voreinstellung loeschen"), FTabSheetCalcTemplates);
    buttons->addWidget(FEditCalcTemp);
    buttons->addWidget(FDeleteCalcTemp);
    buttons->addStretch(1);
    page->addLayout(buttons);
    connect(FEditCalcTemp, &QPushButton::clicked, this, [this] { EditCalcTempDefault(); });
    connect(FListCalcTemp, &QTreeWidget::itemDoubleClicked, this, [this] { EditCalcTempDefault(); });
    connect(FDeleteCalcTemp, &QPushButton::clicked, this, [this] {
        const int row = FListCalcTemp->indexOfTopLevelItem(FListCalcTemp->currentItem());
        if (row < 0) return;
        TKindEntry& entry = FCalcTempEntries[static_cast<std::size_t>(row)];
        entry.TempName.clear();
        FListCalcTemp->topLevelItem(row)->setText(1, entry.Caption());
    });
    connect(FListCalcTemp, &QTreeWidget::itemSelectionChanged, this, [this] {
        const bool any = FListCalcTemp->currentItem() != nullptr;
        FEditCalcTemp->setEnabled(any);
        FDeleteCalcTemp->setEnabled(any);
    });
}

// ---- the per-kind lists ----

void TFormMainOptions::FillAddDataList()
{
    FListAddData->clear();
    FAddDataEntries.clear();
    for (const TKindInfo& k : RegisteredKinds()) {
        FAddDataEntries.push_back({k.Kind, k.ModuleClass, QString(), false});
        new QTreeWidgetItem(FListAddData, {k.ModuleName, QString()});
    }
    FListAddData->resizeColumnToContents(0);
    if (FListAddData->topLevelItemCount() > 0) FListAddData->setCurrentItem(FListAddData->topLevelItem(0));
    FEditAddData->setEnabled(!FListAddData->selectedItems().isEmpty());
    if (FListAddData->topLevelItemCount() < 2) {
        // One kind: one scheme serves all.
        FOptions->SetOnlyOneDefaultADS(true);
        FOnlyOneADS->setChecked(true);
        FOnlyOneADS->setEnabled(false);
    }
}

void TFormMainOptions::FillCalcTempList()
{
    FListCalcTemp->clear();
    FCalcTempEntries.clear();
    for (const TKindInfo& k : RegisteredKinds()) {
        FCalcTempEntries.push_back({k.Kind, k.ModuleClass, QString(), false});
        auto* item = new QTreeWidgetItem(FListCalcTemp, {k.ModuleName, QString()});
        item->setData(0, Qt::UserRole, k.Extension);
    }
    FListCalcTemp->resizeColumnToContents(0);
    if (FListCalcTemp->topLevelItemCount() > 0) FListCalcTemp->setCurrentItem(FListCalcTemp->topLevelItem(0));
    const bool any = FListCalcTemp->currentItem() != nullptr;
    FEditCalcTemp->setEnabled(any);
    FDeleteCalcTemp->setEnabled(any);
}

void TFormMainOptions::RefreshPageControlADS()
{
    const bool one = FOnlyOneADS->isChecked();
    FPageControlADS->setCurrentIndex(one ? 0 : 1);
    FListAddData->setFocusPolicy(one ? Qt::NoFocus : Qt::StrongFocus);
}

// ---- showing and reading ----

void TFormMainOptions::SetOptions(const TMainOptions& options)
{
    FOptions->Assign(options);
    // Not a stored option: the tick of the run comes along without acting.
    FDefaultToolBars->setChecked(options.DefaultToolBars());
    ApplyOptions();
}

void TFormMainOptions::ApplyOptions()
{
    TMainOptions& o = *FOptions;
    const auto preset = [](teMxRegistryFields field, const char* folder) {
        const QString p = GetStringFromRegistry(rkMainOptions, field, 0);
        return p.isEmpty() ? GetExePath() + QString::fromLatin1(folder) : p;
    };
    if (o.TemplatesPath().isEmpty()) o.SetTemplatesPath(preset(ofTemplatePath, cDefaultFolderTexts[1]));
    if (o.InfoTemplatesPath().isEmpty()) o.SetInfoTemplatesPath(preset(ofInfoTemplatePath, cDefaultFolderTexts[2]));

    const TColor tx[7] = {o.EditTxColorNormal(), o.EditTxColorFocus(), o.EditTxColorCalc(), o.EditTxColorCalcFocus(),
                          o.EditTxColorDisabled(), o.EditTxColorImportant(), o.EditTxColorMissing()};
    const TColor bg[7] = {o.EditBgColorNormal(), o.EditBgColorFocus(), o.EditBgColorCalc(), o.EditBgColorCalcFocus(),
                          o.EditBgColorDisabled(), o.EditBgColorImportant(), o.EditBgColorMissing()};
    for (std::size_t i = 0; i < 7; ++i) {
        FSamples[i]->setProperty(cTx, tx[i]);
        FSamples[i]->setProperty(cBg, bg[i]);
        ShowSample(FSamples[i]);
    }
    FWantImportant->setChecked(o.WantImportant());
    FWantMissing->setChecked(o.WantMissing());
    FBoldUnits->setChecked(o.BoldUnits());
    FShowRecentItemsFirst->setChecked(o.ShowRecentItemsFirst());
    if (FOldFileWarning->isVisibleTo(this) || !FOldFileWarning->property("Hidden").toBool())
        FOldFileWarning->setChecked(o.OldFileWarning());
    FPDFLock->setChecked(o.PDFLock());
    FPDF4compatible->setChecked(o.PDF4compatible());
    FPDF4compatible->setEnabled(FPDFLock->isChecked());

    FUnitSchemeRef = o.UnitScheme();
    FSigniSchemeRef = o.SigniScheme();
    FUnitScheme->setText(IniStrReadable(FUnitSchemeRef));
    FSigniScheme->setText(IniStrReadable(FSigniSchemeRef));

    FHideAddDatas->setChecked(o.HideAddDatas());
    FExpStep->setCurrentIndex(std::clamp((o.ExpStep() - 1) / 2, 0, 1));
    FScrollMouse->setCurrentIndex(std::clamp(static_cast<int>(o.ScrollMouseMode()), 0, 2));
    FFileHistoryCount->SetValue(o.FileHistoryCount());
    FRecentUnitCount->SetValue(o.RecentUnitCount());
    FUndoCount->SetValue(o.UndoCount());
    // With fewer than two kinds there is nothing to choose per kind.
    if (FAddDataEntries.size() < 2) o.SetOnlyOneDefaultADS(true);
    FOnlyOneADS->setChecked(o.OnlyOneDefaultADS());
    RefreshPageControlADS();
    FMenuStyle->setCurrentIndex(o.MenuStyle() >= 0 && o.MenuStyle() < FMenuStyle->count() ? o.MenuStyle() : 1);

    FAddDataSchemeRef = o.DefaultAddDataScheme();
    FAddDataScheme->setText(SchemeReadable(FAddDataSchemeRef));
    for (std::size_t r = 0; r < FAddDataEntries.size(); ++r) {
        TKindEntry& e = FAddDataEntries[r];
        e.TempName = o.GetADefaultAddDataScheme(e.ModuleClass, true);
        e.IsPrivate = o.GetDefAddDataIsPrivate(e.ModuleClass);
        FListAddData->topLevelItem(static_cast<int>(r))->setText(1, e.Caption());
    }
    for (std::size_t r = 0; r < FCalcTempEntries.size(); ++r) {
        TKindEntry& e = FCalcTempEntries[r];
        e.TempName = o.GetADefaultTemplate(e.ModuleClass);
        e.IsPrivate = o.GetTempIsPrivate(e.ModuleClass);
        FListCalcTemp->topLevelItem(static_cast<int>(r))->setText(1, e.Caption());
    }
    InitDatabasePathComboboxes();
    FillPageFormats(o.PageFormatList());
}

TMainOptions& TFormMainOptions::GetOptions()
{
    TMainOptions& o = *FOptions;
    const auto tx = [this](int row) { return static_cast<TColor>(ColorSample(row)->property(cTx).toInt()); };
    const auto bg = [this](int row) { return static_cast<TColor>(ColorSample(row)->property(cBg).toInt()); };
    o.SetEditTxColorNormal(tx(crNormal));
    o.SetEditBgColorNormal(bg(crNormal));
    o.SetEditTxColorFocus(tx(crNormalActive));
    o.SetEditBgColorFocus(bg(crNormalActive));
    o.SetEditTxColorCalc(tx(crCalc));
    o.SetEditBgColorCalc(bg(crCalc));
    o.SetEditTxColorCalcFocus(tx(crCalcActive));
    o.SetEditBgColorCalcFocus(bg(crCalcActive));
    o.SetEditTxColorDisabled(tx(crDisabled));
    o.SetEditBgColorDisabled(bg(crDisabled));
    o.SetEditTxColorImportant(tx(crImportant));
    o.SetEditBgColorImportant(bg(crImportant));
    o.SetEditTxColorMissing(tx(crMissing));
    o.SetEditBgColorMissing(bg(crMissing));
    o.SetWantImportant(FWantImportant->isChecked());
    o.SetWantMissing(FWantMissing->isChecked());
    o.SetBoldUnits(FBoldUnits->isChecked());
    o.SetShowRecentItemsFirst(FShowRecentItemsFirst->isChecked());
    o.SetOldFileWarning(FOldFileWarning->isChecked());
    o.SetPDFLock(FPDFLock->isChecked());
    o.SetPDF4compatible(FPDF4compatible->isChecked());
    o.SetUnitScheme(FUnitSchemeRef);
    o.SetSigniScheme(FSigniSchemeRef);
    o.SetExpStep(FExpStep->currentIndex() * 2 + 1);
    o.SetScrollMouseMode(static_cast<TEScrollMouseMode>(std::max(FScrollMouse->currentIndex(), 0)));
    o.SetUseDefaultDBPath(fUseDefaultDBPath);
    o.SetDefaultDBPath(FDBPath->currentText());
    o.SetTemplatesPath(FTemplatesPath->currentText());
    o.SetInfoTemplatesPath(FInfoTemplatesPath->currentText());
    // The tool-bar layout goes only when the dialog is confirmed; reading for a chooser must not delete it.
    if (FClosedWithOK) o.SetDefaultToolBars(FDefaultToolBars->isChecked());
    o.SetShowAddDatas(true);
    o.SetHideAddDatas(FHideAddDatas->isChecked());
    o.SetFileHistoryCount(static_cast<int>(std::llround(FFileHistoryCount->Value())));
    o.SetRecentUnitCount(static_cast<int>(std::llround(FRecentUnitCount->Value())));
    o.SetUndoCount(static_cast<int>(std::llround(FUndoCount->Value())));
    o.SetMenuStyle(std::max(FMenuStyle->currentIndex(), 0));
    o.SetTrayIcon(true);
    o.SetOnlyOneDefaultADS(FOnlyOneADS->isChecked());
    o.SetDefaultAddDataScheme(FAddDataSchemeRef);
    for (const TKindEntry& e : FAddDataEntries) o.SetADefaultAddDataScheme(e.ModuleClass, e.TempName, e.IsPrivate);
    for (const TKindEntry& e : FCalcTempEntries) o.SetADefaultTemplate(e.ModuleClass, e.TempName, e.IsPrivate);
    o.SetPageFormatList(PageFormatsOfList());
    return o;
}

// ---- caller's switches ----

bool TFormMainOptions::ShowOnlyOneADS() const
{
    return !FPanelOnlyOneADS->isHidden();
}

void TFormMainOptions::SetShowOnlyOneADS(bool show)
{
    FPanelOnlyOneADS->setVisible(show);
}

bool TFormMainOptions::ShowOldFileWarning() const
{
    return !FOldFileWarning->isHidden();
}

void TFormMainOptions::SetShowOldFileWarning(bool show)
{
    FOldFileWarning->setVisible(show);
    FOldFileWarning->setProperty("Hidden", !show);
    if (!show) FOldFileWarning->setChecked(false);
}

void TFormMainOptions::SetShowOnlyDefaultPath(bool only)
{
    if (only == FShowOnlyDefaultPath) return;
    FShowOnlyDefaultPath = only;
    if (only) FUseDefaultDBPath->setChecked(true);
    ApplyUseDefaultDBPath(FUseDefaultDBPath->isChecked());
    FUseDefaultDBPath->setVisible(!only);
    FButtonExtended->setVisible(!only);
}

// ---- colours ----

QToolButton* TFormMainOptions::ColorButton(int row, bool background) const
{
    const std::size_t i = static_cast<std::size_t>(row - 1);
    return background ? FBgButtons[i] : FTxButtons[i];
}

void TFormMainOptions::EditColor(int row, bool background)
{
    QLineEdit* sample = ColorSample(row);
    const char* which = background ? cBg : cTx;
    QColor color = ShownColor(sample->property(which).toInt());
    if (!ChooseColor || !ChooseColor(color)) return;
    sample->setProperty(which, ColorOf(color));
    ShowSample(sample);
}

// ---- schemes and templates ----

bool TFormMainOptions::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        for (auto [field, ref, ext, none] :
             {std::tuple{FUnitScheme, &FUnitSchemeRef, "unt", false}, std::tuple{FSigniScheme, &FSigniSchemeRef, "sgn", false},
              std::tuple{FAddDataScheme, &FAddDataSchemeRef, "adt", true}})
            if (watched == field) {
                ChooseScheme(field, *ref, QString::fromLatin1(ext), none);
                return true;
            }
    }
    if (event->type() == QEvent::FocusOut && !FLeaving) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason) {
            if (watched == FDBPath) LeaveDBPath(true);
            if (watched == FTemplatesPath) {
                FOptions->SetTemplatesPath(FTemplatesPath->currentText());
                InitDatabasePathComboboxes();
            }
            if (watched == FInfoTemplatesPath) FOptions->SetInfoTemplatesPath(FInfoTemplatesPath->currentText());
        }
    }
    return TFormOptionsDlg::eventFilter(watched, event);
}

void TFormMainOptions::ChooseScheme(QLineEdit* field, QString& reference, const QString& extension, bool allowNone)
{
    TFormSelectCalcTemp chooser(this);
    chooser.SetMainOptions(&GetOptions());
    chooser.SetWantSave(false);
    chooser.SetFileExt(extension);
    chooser.SetWantSelectNone(allowNone);
    chooser.SetTempName(IniStrIdent(reference));
    chooser.SetIsPrivate(IniStrIsPrivate(reference));
    if (chooser.exec() != QDialog::Accepted) return;
    const QString name = chooser.TempName();
    reference = name.isEmpty() && allowNone ? QString() : SchemeReference(name, chooser.IsPrivate());
    field->setText(allowNone ? SchemeReadable(reference) : IniStrReadable(reference));
}

void TFormMainOptions::EditAddDataDefault()
{
    const QList<QTreeWidgetItem*> selected = FListAddData->selectedItems();
    if (selected.isEmpty()) return;
    const int first = FListAddData->indexOfTopLevelItem(selected.first());
    const TKindEntry& current = FAddDataEntries[static_cast<std::size_t>(first)];
    TFormSelectCalcTemp chooser(this);
    chooser.SetMainOptions(&GetOptions());
    chooser.SetWantSave(false);
    chooser.SetFileExt(QStringLiteral("adt"));
    chooser.SetWantSelectNone(true);
    chooser.SetTempName(current.TempName);
    chooser.SetIsPrivate(current.IsPrivate);
    if (chooser.exec() != QDialog::Accepted) return;
    for (QTreeWidgetItem* item : selected) {
        TKindEntry& e = FAddDataEntries[static_cast<std::size_t>(FListAddData->indexOfTopLevelItem(item))];
        e.TempName = chooser.TempName();
        e.IsPrivate = chooser.IsPrivate();
        item->setText(1, e.Caption());
    }
}

void TFormMainOptions::EditCalcTempDefault()
{
    QTreeWidgetItem* item = FListCalcTemp->currentItem();
    if (!item) return;
    TKindEntry& e = FCalcTempEntries[static_cast<std::size_t>(FListCalcTemp->indexOfTopLevelItem(item))];
    TFormSelectCalcTemp chooser(this);
    chooser.SetMainOptions(&GetOptions());
    chooser.SetWantSave(false);
    chooser.SetCanRename(true);
    chooser.SetWantSelectNone(true);
    chooser.SetFileExt(item->data(0, Qt::UserRole).toString());
    chooser.SetTempName(e.TempName);
    chooser.SetIsPrivate(e.IsPrivate);
    if (chooser.exec() != QDialog::Accepted) return;
    e.TempName = chooser.TempName();
    e.IsPrivate = chooser.IsPrivate();
    item->setText(1, e.Caption());
}

// ---- folders ----

void TFormMainOptions::ApplyUseDefaultDBPath(bool use)
{
    fUseDefaultDBPath = use;
    FOptions->SetUseDefaultDBPath(use);
    if (FUseDefaultDBPath->isChecked() != use) {
        const QSignalBlocker block(FUseDefaultDBPath);
        FUseDefaultDBPath->setChecked(use);
    }
    FDBPath->setEnabled(use);
    FDBPathButton->setEnabled(use);
    FDBPathDelete->setEnabled(use);
    FButtonExtended->setEnabled(!use);
}

void TFormMainOptions::InitDatabasePathComboboxes()
{
    const TMainOptions& o = *FOptions;
    ApplyUseDefaultDBPath(FShowOnlyDefaultPath || o.UseDefaultDBPath());
    QStringList history;
    AddUnique(history, o.DefaultDBPath());
    for (const QString& f : {o.PropertiesDBPath(), o.MaterialsDBPath(), o.ControlValvesDBPath(), o.FlowMeterDBPath(),
                             o.SafetyValvesDBPath(), o.ZetaValuesDBPath(), o.PumpMotorDBPath()})
        AddUnique(history, f);
    AddUnique(history, o.TemplatesPath());
    AddUnique(history, o.InfoTemplatesPath());
    for (const QString& typed : FTypedDBPaths) AddUnique(history, typed);
    for (auto [box, folder] : {std::pair{FDBPath, o.DefaultDBPath()}, std::pair{FTemplatesPath, o.TemplatesPath()},
                               std::pair{FInfoTemplatesPath, o.InfoTemplatesPath()}}) {
        const QSignalBlocker block(box);
        box->clear();
        box->addItems(history);
        box->setCurrentIndex(folder.isEmpty() ? -1 : box->findText(folder, Qt::MatchExactly));
        box->setEditText(folder);
        box->setToolTip(folder);
    }
}

void TFormMainOptions::LeaveDBPath(bool silent)
{
    if (FLeaving) return;
    FLeaving = true;
    const QString typed = FDBPath->currentText();
    QString path = typed;
    bool taken = false;
    try {
        taken = CheckDBPath && CheckDBPath(path, silent);
    } catch (...) {
        taken = false;
    }
    if (taken)
        FOptions->SetDefaultDBPath(FolderOf(path));
    else
        AddUnique(FTypedDBPaths, typed);
    InitDatabasePathComboboxes();
    FLeaving = false;
}

void TFormMainOptions::ChooseTemplateFolder(QComboBox* box, bool info)
{
    TKelFolderDialog dialog(this);
    dialog.ParentHandle = this;
    dialog.Folder = box->currentText();
    dialog.LabelCaption = Translate("Ausgewaehlter Ordner:");
    dialog.SetNewFolderCaption(Translate("Neuer Ordner:"));
    if (!dialog.Execute()) return;
    QString folder = dialog.Folder;
    if (!folder.endsWith(u'/')) folder += u'/';
    if (info)
        FOptions->SetInfoTemplatesPath(folder);
    else
        FOptions->SetTemplatesPath(folder);
    InitDatabasePathComboboxes();
}

// ---- page formats ----

void TFormMainOptions::FillPageFormats(const QStringList& formats)
{
    FListPageFormats->clear();
    for (const QString& line : formats) {
        const QStringList parts = line.split(u';');
        if (parts.size() < 3) continue;
        bool okW = false, okH = false;
        const qint64 width = parts[1].trimmed().toLongLong(&okW);
        const qint64 height = parts[2].trimmed().toLongLong(&okH);
        if (!okW || !okH) continue;
        new QTreeWidgetItem(FListPageFormats, {parts[0], PageSizeText(height), PageSizeText(width)});
    }
}

QStringList TFormMainOptions::PageFormatsOfList() const
{
    QStringList formats;
    for (int r = 0; r < FListPageFormats->topLevelItemCount(); ++r) {
        const QTreeWidgetItem* item = FListPageFormats->topLevelItem(r);
        qint64 height = 0, width = 0;
        if (!PageSizeOfText(item->text(1), height) || !PageSizeOfText(item->text(2), width)) continue;
        formats << QStringLiteral("%1;%2;%3").arg(item->text(0)).arg(width).arg(height);
    }
    return formats;
}

void TFormMainOptions::PageFormatAction(TPageFormatAction action)
{
    QTreeWidget* list = FListPageFormats;
    QTreeWidgetItem* item = list->currentItem();
    const int row = item ? list->indexOfTopLevelItem(item) : -1;
    switch (action) {
    case pfProperties:
    case pfNew: {
        if (action == pfProperties && !item) return;
        TFormPageFormat dialog(this);
        if (action == pfProperties) {
            qint64 height = 0, width = 0;
            PageSizeOfText(item->text(1), height);
            PageSizeOfText(item->text(2), width);
            dialog.SetFormatName(item->text(0));
            dialog.SetFormatWidth(static_cast<Extended>(width) / 10000.0L);
            dialog.SetFormatHeight(static_cast<Extended>(height) / 10000.0L);
        }
        if (dialog.exec() != QDialog::Accepted) return;
        const auto micro = [](Extended cm) { return static_cast<qint64>(std::llround(cm * 10000.0L)); };
        if (action == pfNew) {
            item = new QTreeWidgetItem(list);
            list->setCurrentItem(item);
        }
        item->setText(0, dialog.FormatName());
        item->setText(1, PageSizeText(micro(dialog.FormatHeight())));
        item->setText(2, PageSizeText(micro(dialog.FormatWidth())));
        return;
    }
    case pfDelete:
        if (!item) return;
        if (KelMessageDlg(MxFormat(Translate("Moechten Sie das Seitenformat [%s] loeschen?"), {item->text(0)}),
                          mtConfirmation, MsgButtons({mbYes, mbNo}), 0) == mrYes)
            delete list->takeTopLevelItem(row);
        return;
    case pfDown:
    case pfUp: {
        if (!item) return;
        const int target = action == pfDown ? row + 1 : row - 1;
        if (target < 0 || target >= list->topLevelItemCount()) return;
        QTreeWidgetItem* taken = list->takeTopLevelItem(row);
        list->insertTopLevelItem(target, taken);
        list->setCurrentItem(taken);
        return;
    }
    case pfStandard:
        if (KelMessageDlg(Translate("Moechten Sie die Herstellereinstellungen wiederherstellen?") +
                              QStringLiteral("\r\r") +
                              Translate("Achtung: Ihre eigenen Seitenformate werden unwiderruflich geloescht."),
                          mtConfirmation, MsgButtons({mbYes, mbNo}), 0) == mrYes)
            FillPageFormats(DefaultPageFormats());
        return;
    default: return;
    }
}

// ---- bottom bar ----

void TFormMainOptions::ButtonStandardClick()
{
    QWidget* page = PageControlMain()->currentWidget();
    const int tab = PageControlMain()->currentIndex();
    const QString question =
        MxFormat(Translate("Moechten Sie wirklich die Standardeinstellungen der %s \"%s\" wiederherstellen?"),
                 {windowTitle(), PageControlMain()->tabText(tab)});
    if (KelMessageDlg(question, mtConfirmation, MsgButtons({mbYes, mbNo}), 0) != mrYes) return;
    if (page == FTabSheetFileExt) {
        FFrameFileExt->Standard();
        return;
    }
    // The other pages keep what the user entered: the whole copy is read before one part is restored.
    GetOptions();
    if (page == FTabSheetDialog)
        FOptions->SetDefaultDialogOptions();
    else if (page == FTabSheetDatabasePath) {
        FOptions->SetDefaultFolders();
        FTypedDBPaths.clear();
    } else if (page == FTabSheetAddDataScheme)
        FOptions->SetDefaultSchemes();
    else if (page == FTabSheetCalcTemplates)
        FOptions->SetDefaultCalcTemplates();
    else if (page == FTabSheetPageFormats)
        FOptions->SetDefaultPageFormats();
    ApplyOptions();
}

void TFormMainOptions::done(int result)
{
    if (result == QDialog::Accepted) {
        FClosedWithOK = true;
        FFrameFileExt->Write();
    }
    TFormOptionsDlg::done(result);
}

void TFormMainOptions::showEvent(QShowEvent* event)
{
    TFormOptionsDlg::showEvent(event);
    AlignDialogPage();
    FitWidth();
}

void TFormMainOptions::FitWidth()
{
    // 618 pixels wide as designed, wider where the captions of the language shown need it.
    setFixedWidth(std::max(618, minimumSizeHint().width()));
}

void TFormMainOptions::AlignDialogPage()
{
    // The value controls start 5 pixels right of the widest label, whatever the language made of them.
    int widest = 0;
    for (QLabel* label : FAlignLabels) widest = std::max(widest, label->sizeHint().width());
    for (QLabel* label : FAlignLabels) label->setMinimumWidth(widest + 5);
    // A choice list never narrower than its longest choice.
    for (QWidget* control : FAlignControls)
        if (auto* combo = qobject_cast<QComboBox*>(control)) combo->setMinimumWidth(combo->sizeHint().width());
}

bool ExecuteMainOptions(TMainOptions& programOptions, QWidget* owner,
                        const std::function<bool(TFormMainOptions&)>& adjust)
{
    TFormMainOptions dialog(owner);
    programOptions.LoadFromReg();
    dialog.SetOptions(programOptions);
    if (adjust && !adjust(dialog)) return false;
    if (dialog.exec() != QDialog::Accepted) return false;
    const TMainOptions& chosen = dialog.GetOptions();
    programOptions.Assign(chosen);
    if (chosen.DefaultToolBars() && !programOptions.DefaultToolBars()) programOptions.SetDefaultToolBars(true);
    programOptions.SaveToReg();
    return true;
}
