/*
 * Shows one valve series in a dialog and writes typed text and list choices straight into the
 * caller's data set. Row events reach RowChanged, which refills the throttle list when the valve
 * type differs and then has ShowRow fill the widgets; TextEdited and ListChosen carry input the
 * other way. FShowing is held during either transfer so that the form does not answer its own
 * changes. Sound level corrections lie in a separate table and are edited in a window of their
 * own. done ends the dialog, with CheckClose posting the row and testing its name.
 */
#include "dbdialogs/valvedb/FEditSeries.h"

#include "databases/valvedb/DataModuleVDB.h"
#include "dbdialogs/valvedb/FSoundValueTable.h"
#include "dbdialogs/valvedb/ValveDbButtons.h"
#include "dbdialogs/valvedb/ValveDbLinks.h"
#include "dbdialogs/valvedbrules/SeriesRules.h"
#include "foundation/numbers/MathUtil.h"
#include "foundation/tables/ClientDataSet.h"
#include "foundation/tables/TableField.h"
#include "foundation/ui/KelDictionary.h"
#include "foundation/ui/UiService.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int cLanguageGerman = 2;

QString Text(TClientDataSet& ds, const char* field)
{
    TField* f = ds.FindField(QString::fromLatin1(field));
    return f ? f->AsString() : QString();
}
// Missing and null fields both read as 0, so callers cannot tell them from a stored 0.
int Int(TClientDataSet& ds, const char* field)
{
    TField* f = ds.FindField(QString::fromLatin1(field));
    return f && !f->IsNull() ? f->AsInteger() : 0;
}
// Missing and null fields give NA instead of 0, so that an empty reference value is not converted
// as if it were a real zero.
Extended Number(TClientDataSet& ds, const char* field)
{
    TField* f = ds.FindField(QString::fromLatin1(field));
    return f && !f->IsNull() ? f->AsExtended() : NA;
}
bool Editing(TClientDataSet& ds)
{
    return ds.State() == TDataSetState::dsEdit || ds.State() == TDataSetState::dsInsert;
}
void EnsureEditing(TClientDataSet& ds)
{
    if (!Editing(ds)) ds.Edit();
}
// Without a data module the answer is false.
bool GermanDatabase()
{
    TDataModuleVDB* vdb = DataModuleVDB();
    return vdb && vdb->LanguageNo() == cLanguageGerman;
}

} // namespace

TFormEditSeries::TFormEditSeries(QWidget* owner) : TFormDevavu(owner)
{
    setObjectName(QStringLiteral("FormEditSeries"));
    setWindowTitle(Translate(QStringLiteral("Baureihe")));
    SetHelpFile(QStringLiteral("DEVAVU.CHM"));
    setMinimumSize(420, 267);
    auto* layout = new QVBoxLayout(this);
    FScroll = new QScrollArea(this);
    // The groups follow the width of the window and scroll in height; the OK and Cancel row is
    // added to the outer layout and so stays in view.
    FScroll->setWidgetResizable(true);
    auto* inner = new QWidget(FScroll);
    auto* groups = new QVBoxLayout(inner);
    FScroll->setWidget(inner);
    layout->addWidget(FScroll, 1);

    // Two columns of equal width in the first three groups, as wide as the window allows.
    const auto twoColumns = [this, groups](const QString& caption) {
        auto* box = new QGroupBox(Translate(caption), this);
        auto* grid = new QGridLayout(box);
        grid->setColumnStretch(0, 1);
        grid->setColumnStretch(1, 1);
        groups->addWidget(box);
        return grid;
    };
    // Fills the grid pairwise, the label above its editor. Slot 5 gives 5 / 2 * 2 = 4 and 5 % 2 =
    // 1: label in row 4, editor in row 5, both in column 1. The label is returned for callers that
    // change its text later.
    const auto place = [this](QGridLayout* grid, int slot, const QString& label, QWidget* editor) {
        auto* l = new QLabel(Translate(label), this);
        l->setBuddy(editor);
        grid->addWidget(l, slot / 2 * 2, slot % 2);
        grid->addWidget(editor, slot / 2 * 2 + 1, slot % 2);
        return l;
    };
    // The editor is tied to its field by name. textEdited is sent for typing only, so filling the
    // editor from ShowRow writes nothing.
    const auto lineEdit = [this](const QString& name, const QString& field) {
        auto* e = new QLineEdit(this);
        e->setObjectName(name);
        connect(e, &QLineEdit::textEdited, this, [this, field](const QString& t) { TextEdited(field, t); });
        return e;
    };
    const auto list = [this](const QString& name, const QStringList& entries) {
        auto* c = new QComboBox(this);
        c->setObjectName(name);
        c->addItems(entries);
        // activated reports a choice by the user, not setCurrentIndex, so ShowRow can select
        // entries without storing them.
        connect(c, &QComboBox::activated, this, [this, c](int i) { ListChosen(c, i); });
        return c;
    };

    QGridLayout* data = twoColumns(QStringLiteral("Kenndaten"));
    FManufacturer = list(QStringLiteral("ListManufacturer"), {});
    place(data, 0, QStringLiteral("Hersteller:"), FManufacturer);
    FName = lineEdit(QStringLiteral("EditSeriesName"), QStringLiteral("SeriesName"));
    place(data, 1, QStringLiteral("Baureihe:"), FName);
    // This editor and the one for the valve type have no connection to TextEdited: they show names
    // that ShowRow looks up from ids in the row.
    FStandard = new QLineEdit(this);
    FStandard->setObjectName(QStringLiteral("EditStandard"));
    place(data, 2, QStringLiteral("Standard:"), FStandard);
    FValveType = new QLineEdit(this);
    FValveType->setObjectName(QStringLiteral("EditValveType"));
    place(data, 3, QStringLiteral("Ventiltyp:"), FValveType);
    FThrottle = list(QStringLiteral("ListThrottle"), {});
    place(data, 4, QStringLiteral("Drosseltyp:"), FThrottle);
    FFlow = list(QStringLiteral("ListFlowDirection"), SeriesListEntries(TSeriesList::FlowDirection));
    place(data, 5, QStringLiteral("Anstroemung:"), FFlow);
    FKvCv = list(QStringLiteral("ListKvOrCv"), SeriesListEntries(TSeriesList::KvOrCv));
    place(data, 6, QStringLiteral("Durchflusskoeffizient (Kv oder Cv):"), FKvCv);
    FVFStandard = list(QStringLiteral("ListVFStandard"), SeriesListEntries(TSeriesList::VFStandard));
    place(data, 7, QStringLiteral("Ventilfaktoren nach:"), FVFStandard);

    QGridLayout* sound = twoColumns(QStringLiteral("Schalldaten"));
    FRw = lineEdit(QStringLiteral("EditRw"), QStringLiteral("rw"));
    place(sound, 0, QStringLiteral("Akustisches Leistungsverhaeltnis rw:"), FRw);
    const char* corrections[] = {"Soundlevelkorrektur (fluessig)", "Soundlevelkorrektur (Gas, Dampf)"};
    for (int s = 0; s < 2; ++s) {
        auto* row = new QWidget(this);
        auto* h = new QHBoxLayout(row);
        h->setContentsMargins(0, 0, 0, 0);
        // The field serves as a caption: its text is fixed and becomes the title of the correction
        // window. The event filter makes a click on it act like the button beside it.
        auto* field = new QLineEdit(Translate(QString::fromLatin1(corrections[s])), row);
        field->setObjectName(QStringLiteral("EditCorrection%1").arg(s + 1));
        field->setReadOnly(true);
        field->installEventFilter(this);
        auto* button = new QToolButton(row);
        button->setObjectName(QStringLiteral("ButtonCorrection%1").arg(s + 1));
        button->setText(QStringLiteral("..."));
        // Array positions 0 and 1 stand for the state ids 1 (liquid) and 2 (gas, steam).
        connect(button, &QToolButton::clicked, this, [this, s] { EditSoundValueTables(s + 1); });
        h->addWidget(field, 1);
        h->addWidget(button);
        FCorrection[std::size_t(s)] = field;
        FCorrectionButton[std::size_t(s)] = button;
        // Slot 0 has used grid rows 0 and 1, so the two correction rows go side by side into row
        // 2.
        sound->addWidget(row, 2, s);
    }

    QGridLayout* isa = twoColumns(QStringLiteral("ISA-RP 75.23"));
    FReferenceUnit = list(QStringLiteral("ListReferenceUnit"), SeriesListEntries(TSeriesList::ReferenceUnit));
    place(isa, 0, QStringLiteral("Einheiten fuer Referenzwerte:"), FReferenceUnit);
    // Slot 1 is left free, which keeps the unit list alone in its row above the exponents.
    FA = lineEdit(QStringLiteral("EditA"), QStringLiteral("a"));
    place(isa, 2, QStringLiteral("Exponent a zur Berechnung von PSE:"), FA);
    FB = lineEdit(QStringLiteral("EditB"), QStringLiteral("b"));
    place(isa, 3, QStringLiteral("Exponent b zur Berechnung von SSE:"), FB);
    const char* refFields[] = {"cvr", "dr", "pr"};
    for (int i = 0; i < 3; ++i) {
        FReference[std::size_t(i)] =
            lineEdit(QStringLiteral("EditRef_%1").arg(QString::fromLatin1(refFields[i])), QString::fromLatin1(refFields[i]));
        // The labels start empty because their text depends on the unit; SetReferenceLabels fills
        // them now and again on each ShowRow.
        FReferenceLabel[std::size_t(i)] = place(isa, 4 + i, QString(), FReference[std::size_t(i)]);
    }
    SetReferenceLabels(1);

    FInformation = new QGroupBox(Translate(QStringLiteral("Information")), this);
    auto* info = new QGridLayout(FInformation);
    const char* languages[] = {"Englisch", "Deutsch"};
    for (int i = 0; i < 2; ++i) {
        const QString language = Translate(QString::fromLatin1(languages[i]));
        FDescriptionLabel[std::size_t(i)] =
            new QLabel(Translate(QStringLiteral("Beschreibung (%1):").arg(QString::fromLatin1(languages[i]))), this);
        auto* memo = new QPlainTextEdit(this);
        memo->setObjectName(QStringLiteral("MemoDescription%1").arg(i));
        const QString field = i == 0 ? QStringLiteral("EnglishDescription") : QStringLiteral("GermanDescription");
        connect(memo, &QPlainTextEdit::textChanged, this, [this, memo, field] {
            // textChanged is also sent when ShowRow calls setPlainText, hence the test.
            if (!FShowing) TextEdited(field, memo->toPlainText());
        });
        FDescription[std::size_t(i)] = memo;
        FLinkLabel[std::size_t(i)] =
            new QLabel(Translate(QStringLiteral("Link (%1):").arg(QString::fromLatin1(languages[i]))), this);
        FLink[std::size_t(i)] = lineEdit(QStringLiteral("EditLink%1").arg(i),
                                         i == 0 ? QStringLiteral("EnglishLink") : QStringLiteral("GermanLink"));
        auto* go = new QPushButton(Translate(QStringLiteral("Gehe zu")), this);
        go->setObjectName(QStringLiteral("ButtonGoTo%1").arg(i));
        go->setToolTip(Translate(QStringLiteral("Gehe zur Internet-Seite")));
        connect(go, &QPushButton::clicked, this, [this, i] { OpenValveDbLink(FLink[std::size_t(i)]->text()); });
        FGoTo[std::size_t(i)] = go;
        info->addWidget(FDescriptionLabel[std::size_t(i)], 0, i);
        info->addWidget(memo, 1, i);
        auto* linkRow = new QHBoxLayout;
        linkRow->addWidget(FLink[std::size_t(i)], 1);
        linkRow->addWidget(go);
        info->addWidget(FLinkLabel[std::size_t(i)], 2, i);
        info->addLayout(linkRow, 3, i);
        Q_UNUSED(language);
    }
    groups->addWidget(FInformation);
    groups->addStretch(1);

    AddOkCancel(this, layout, FButtonOk, FButtonCancel);
    connect(FButtonOk, &QPushButton::clicked, this, [this] { done(mrOk); });
    connect(FButtonCancel, &QPushButton::clicked, this, [this] { done(mrCancel); });
    resize(640, 560);
}

// The listener captures this and must not stay registered beyond the form's life; the data set has
// to outlive the form.
TFormEditSeries::~TFormEditSeries()
{
    if (FDataSet && FListener) FDataSet->RemoveListener(FListener);
}

// Binds the form to the caller's data set, which it does not own. The manufacturer list is filled
// first, because ShowRow selects the row's manufacturer in it.
void TFormEditSeries::Init(TClientDataSet& DataSet)
{
    FDataSet = &DataSet;
    FManufacturer->clear();
    FManufacturerIds.clear();
    if (TDataModuleVDB* vdb = DataModuleVDB(); vdb && vdb->COVManufacturer().Active()) {
        TClientDataSet makers;
        makers.CloneCursor(vdb->COVManufacturer(), true);
        for (makers.First(); !makers.Eof(); makers.Next()) {
            if (Int(makers, "ManufacturerID") < 0) continue; // the load's marker row
            // Ids and list entries are added together, so position n in one belongs to position n
            // in the other; ShowRow and ListChosen translate through this.
            FManufacturerIds.push_back(Int(makers, "ManufacturerID"));
            FManufacturer->addItem(Text(makers, "ManufacturerName"));
        }
    }
    FListener = DataSet.AddListener([this](TClientDataSet&, TDataEvent) {
        if (!FShowing) RowChanged();
    });
    // Runs before fInitialized is set: the throttle list is filled for the opening row without
    // SetValveTypeID resetting the row's stored ValveTypeDetails.
    RowChanged();
    fInitialized = true;
    // Has to precede SetCorrectionLooks, which looks up the corrections under this id.
    fSeriesID = Int(Row(), "SeriesID");
    SetCorrectionLooks();
    ShowRow();
}

// Tells whether the series has at least one correction row for the given state; a table that is
// not open counts as having none.
bool TFormEditSeries::HasCorrections(int StateId) const
{
    TDataModuleVDB* vdb = DataModuleVDB();
    if (!vdb || !vdb->COVSoundLevelSeries().Active()) return false;
    // A cursor of its own, so that the module's table keeps its filter and position for later readers.
    TClientDataSet rows;
    rows.CloneCursor(vdb->COVSoundLevelSeries(), true);
    return rows.Locate(QStringLiteral("SeriesID;StateID"), {TFieldValue(fSeriesID), TFieldValue(StateId)});
}

void TFormEditSeries::SetCorrectionLooks()
{
    for (int s = 1; s <= 2; ++s) {
        QPalette p = CorrectionField(s)->palette();
        const bool active = HasCorrections(s);
        // The colours come from the form's palette, not the field's, because an earlier call may
        // have greyed the field; this way it can turn back to normal.
        p.setColor(QPalette::Base, palette().color(active ? QPalette::Base : QPalette::Button));
        p.setColor(QPalette::Text, active ? palette().color(QPalette::Text) : QColor(Qt::gray));
        CorrectionField(s)->setPalette(p);
        CorrectionField(s)->setProperty("correctionsActive", active);
    }
}

// Copies the row into the widgets. The throttle list must already match the row's valve type,
// since the stored value is turned into a position within its current entries; RowChanged sees to
// that order.
void TFormEditSeries::ShowRow()
{
    if (!FDataSet) return;
    FShowing = true;
    TClientDataSet& d = Row();
    const auto it = std::find(FManufacturerIds.begin(), FManufacturerIds.end(), Int(d, "ManufacturerID"));
    // An id that is not in the list leaves the box without a selection.
    FManufacturer->setCurrentIndex(it == FManufacturerIds.end() ? -1 : int(it - FManufacturerIds.begin()));
    FName->setText(Text(d, "SeriesName"));
    TDataModuleVDB* vdb = DataModuleVDB();
    QString standard;
    if (vdb && vdb->DevavuStandard().Active()) {
        TClientDataSet st;
        st.CloneCursor(vdb->DevavuStandard(), true);
        if (st.Locate(QStringLiteral("StandardId"), TFieldValue(Int(d, "StandardId"))))
            standard = Text(st, "StandardName");
    }
    FStandard->setText(standard);
    FValveType->setText(vdb ? vdb->GetValvetypeName(Int(d, "ValveTypeID")) : QString());
    FFlow->setCurrentIndex(SeriesListIndex(TSeriesList::FlowDirection, Int(d, "FlowDirection")));
    FKvCv->setCurrentIndex(SeriesListIndex(TSeriesList::KvOrCv, Int(d, "KvOrCv")));
    FVFStandard->setCurrentIndex(SeriesListIndex(TSeriesList::VFStandard, Int(d, "VFStandardID")));
    const int unit = SeriesListIndex(TSeriesList::ReferenceUnit, Int(d, "ReferenceUnit"));
    FReferenceUnit->setCurrentIndex(unit);
    // The list position counts from 0 and the unit from 1, so position 0 asks for the labels of
    // unit 1.
    SetReferenceLabels(unit + 1);
    FThrottle->setCurrentIndex(ValveTypeDetailsIndex(Int(d, "ValveTypeDetails"), FThrottle->count()));
    FRw->setText(Text(d, "rw"));
    FA->setText(Text(d, "a"));
    FB->setText(Text(d, "b"));
    FReference[0]->setText(Text(d, "cvr"));
    FReference[1]->setText(Text(d, "dr"));
    FReference[2]->setText(Text(d, "pr"));
    if (fJustRead) {
        // One description and one link, in the language the rule picks.
        const bool german = GermanDatabase();
        FDescription[0]->setPlainText(
            ChooseByLanguage(Text(d, "GermanDescription"), Text(d, "EnglishDescription"), german));
        FLink[0]->setText(ChooseByLanguage(Text(d, "GermanLink"), Text(d, "EnglishLink"), german));
    } else {
        FDescription[0]->setPlainText(Text(d, "EnglishDescription"));
        FDescription[1]->setPlainText(Text(d, "GermanDescription"));
        FLink[0]->setText(Text(d, "EnglishLink"));
        FLink[1]->setText(Text(d, "GermanLink"));
    }
    FShowing = false;
    ShowLinks();
}

void TFormEditSeries::ShowLinks()
{
    for (int i = 0; i < 2; ++i) {
        const bool on = !FLink[std::size_t(i)]->text().trimmed().isEmpty();
        FGoTo[std::size_t(i)]->setEnabled(on);
        // In read mode the second button must stay hidden, whatever its edit still contains.
        FGoTo[std::size_t(i)]->setVisible(on && !(fJustRead && i == 1));
    }
}

void TFormEditSeries::RowChanged()
{
    if (!FDataSet) return;
    // CheckClose clears fActualizeVT while it walks through other series, so that their valve
    // types do not reach SetValveTypeID.
    if (fActualizeVT) SetValveTypeID(Int(Row(), "ValveTypeID"));
    ShowRow();
}

// Refills the throttle list for another valve type; the same type again changes nothing. Once the
// form is initialised and not read-only, the row's ValveTypeDetails is also set to 0, since the
// old value belonged to the previous type's list.
void TFormEditSeries::SetValveTypeID(int ValveTypeId)
{
    if (ValveTypeId == fValveTypeId) return;
    fValveTypeId = ValveTypeId;
    FThrottle->clear();
    if (TDataModuleVDB* vdb = DataModuleVDB()) {
        // The module holds a single details list, so it is set for this type before being read.
        vdb->SetVTDetailsList(ValveTypeId);
        FThrottle->addItems(vdb->VTDetailsList());
    }
    FThrottle->setCurrentIndex(FThrottle->count() > 0 ? 0 : -1);
    if (!fOnlyRead && fInitialized && FDataSet) {
        // This usually runs from within the listener; without the flag, the write below could call
        // it again.
        FShowing = true;
        EnsureEditing(Row());
        Row().FieldByName(QStringLiteral("ValveTypeDetails"))->SetAsInteger(0);
        FShowing = false;
    }
}

void TFormEditSeries::SetReferenceLabels(int unit)
{
    const QStringList labels = ReferenceLabels(unit);
    // The second bound covers a label list shorter than three entries.
    for (int i = 0; i < 3 && i < labels.size(); ++i) FReferenceLabel[std::size_t(i)]->setText(labels[i]);
}

// Stores typed text in the row, putting the row into editing first. FShowing keeps the listener
// from refilling the widgets, which would move the cursor while the user types.
void TFormEditSeries::TextEdited(const QString& field, const QString& text)
{
    if (fOnlyRead || !FDataSet || FShowing) return;
    FShowing = true;
    EnsureEditing(Row());
    Row().FieldByName(field)->SetAsString(text);
    FShowing = false;
    // Only EnglishLink and GermanLink end this way, and only they decide whether a button to open
    // the page is shown.
    if (field.endsWith(QLatin1String("Link"))) ShowLinks();
}

// Stores a list choice in the field that belongs to the box. The listener is silenced meanwhile,
// so ShowRow is called at the end to show the result, including recalculated reference values and
// their labels.
void TFormEditSeries::ListChosen(QComboBox* box, int index)
{
    if (fOnlyRead || !FDataSet || index < 0) return;
    TClientDataSet& d = Row();
    FShowing = true;
    EnsureEditing(d);
    const auto store = [&d](const char* field, int value) {
        d.FieldByName(QString::fromLatin1(field))->SetAsInteger(value);
    };
    if (box == FFlow) store("FlowDirection", SeriesStoredValue(index));
    else if (box == FKvCv) store("KvOrCv", SeriesStoredValue(index));
    else if (box == FVFStandard) store("VFStandardID", SeriesStoredValue(index));
    else if (box == FThrottle && fInitialized) store("ValveTypeDetails", ValveTypeDetailsValue(fValveTypeId, index));
    else if (box == FManufacturer && index < int(FManufacturerIds.size()))
        store("ManufacturerID", FManufacturerIds[std::size_t(index)]);
    else if (box == FReferenceUnit) {
        // The old unit is read before the new one overwrites it, as the conversion needs both. Any
        // old value but 1 counts as unit 2, so an empty field, read as 0, converts from 2.
        const int from = Int(d, "ReferenceUnit"), to = SeriesStoredValue(index);
        store("ReferenceUnit", to);
        const TReferenceValues old{Number(d, "cvr"), Number(d, "dr"), Number(d, "pr")};
        const TReferenceValues now = CalcReferenceValues(old, from == 1 ? 1 : 2, to);
        const auto put = [&d](const char* field, Extended v) {
            // A result that is not available leaves its field as it was.
            if (IsAvail(v)) d.FieldByName(QString::fromLatin1(field))->SetAsExtended(v);
        };
        put("cvr", now.Cvr);
        put("dr", now.Dr);
        put("pr", now.Pr);
    }
    FShowing = false;
    ShowRow();
}

// Locks or unlocks editing in the widgets and, once Init has run, in the data set; done releases
// the data set again. The correction fields are not touched here, as EditSoundValueTables tests
// fOnlyRead itself.
void TFormEditSeries::SetOnlyRead(bool on)
{
    fOnlyRead = on;
    for (QLineEdit* e : {FName, FStandard, FValveType, FRw, FA, FB, FLink[0], FLink[1]}) e->setReadOnly(on);
    for (QLineEdit* e : FReference) e->setReadOnly(on);
    for (QComboBox* c : {FThrottle, FFlow, FKvCv, FVFStandard, FReferenceUnit}) c->setEnabled(!on);
    for (QPlainTextEdit* m : FDescription) m->setReadOnly(on);
    // Unlocking alone does not free the manufacturer; FParQUILL must be set too.
    FManufacturer->setEnabled(!on && FParQUILL);
    FButtonOk->setEnabled(!on);
    if (FDataSet) FDataSet->SetReadOnly(on);
}

// Goes further than SetOnlyRead: one language is shown, Cancel disappears and done skips its
// checks. ShowRow comes last so that the remaining description and link are chosen by language.
void TFormEditSeries::JustRead()
{
    fJustRead = true;
    SetOnlyRead(true);
    FButtonCancel->hide();
    // SetOnlyRead has just disabled OK, but with Cancel hidden it is the button left for closing.
    FButtonOk->setEnabled(true);
    FDescriptionLabel[0]->setText(Translate(QStringLiteral("Beschreibung:")));
    FLinkLabel[0]->setText(Translate(QStringLiteral("Link:")));
    for (QWidget* w : std::initializer_list<QWidget*>{FDescriptionLabel[1], FDescription[1], FLinkLabel[1],
                                                      FLink[1], FGoTo[1]})
        w->hide();
    FDescription[0]->setMaximumHeight(80);
    ShowRow();
}

// Opens the correction window for one state. When reading only, it opens only if there are
// corrections to show.
void TFormEditSeries::EditSoundValueTables(int StateId)
{
    TDataModuleVDB* vdb = DataModuleVDB();
    if (!vdb) return;
    if (fOnlyRead && !HasCorrections(StateId)) return;
    TClientDataSet& corrections = vdb->COVSoundLevelSeries();
    // Taken before the window opens, so that any result but mrOk returns the table to this state.
    fSLCSavePoint = corrections.SavePoint();
    {
        TFormSoundValueTable form(this);
        form.setWindowTitle(CorrectionField(StateId)->text());
        form.InitSoundValueTable(fSeriesID, StateId, fOnlyRead);
        if (form.exec() != mrOk) corrections.SetSavePoint(fSLCSavePoint);
    }
    // Rows may have been added or removed, so the fields' colours are worked out again.
    SetCorrectionLooks();
}

bool TFormEditSeries::eventFilter(QObject* watched, QEvent* event)
{
    // The form filters the application's events as well: the press is taken here once.
    if (event->type() == QEvent::MouseButtonPress)
        for (int s = 1; s <= 2; ++s)
            if (watched == CorrectionField(s)) {
                EditSoundValueTables(s);
                // Returning true uses up the press; the read-only field itself never receives it.
                return true;
            }
    return TFormDevavu::eventFilter(watched, event);
}

// Posts the row, then looks for another series of the same name and, if needed, asks about the
// throttle type. Returns false, with the row back in editing, when the window must stay open.
bool TFormEditSeries::CheckClose()
{
    TClientDataSet& d = Row();
    // Posting comes first because the walk below moves this very cursor away from the row.
    if (Editing(d)) d.Post();
    const int id = Int(d, "SeriesID");
    const QString name = Text(d, "SeriesName").trimmed();
    // Otherwise an event during the walk could pass another series' valve type to SetValveTypeID,
    // which would put that series into editing and set its ValveTypeDetails to 0.
    fActualizeVT = false;
    bool error = false;
    // The other series of the caller's set, compared as values: a name never becomes part of a filter.
    const TBookmark here = d.GetBookmark();
    d.DisableControls();
    for (d.First(); !d.Eof(); d.Next())
        if (Int(d, "SeriesID") != id && Text(d, "SeriesName").trimmed().compare(name, Qt::CaseInsensitive) == 0) {
            KelMessageDlg(Translate(QStringLiteral("Eine Baureihe mit gleichem Namen ist dem Hersteller bereits "
                                                   "zugeordnet")),
                          mtInformation, MsgButtons({mbOK}), 0);
            error = true;
            break;
        }
    if (!error && FValveTrimTypesExist) {
        const int answer = KelMessageDlg(
            Translate(QStringLiteral("Soll der Drosseltyp fuer alle Ventile der Baureihe uebernommen werden?")),
            mtConfirmation, MsgButtons({mbYes, mbNo, mbCancel}), 0);
        // The answer is only recorded here, no valve is changed. Anything but yes or no keeps the
        // window open.
        if (answer == mrYes) FDeleteValveTrimType = true;
        else if (answer == mrNo) FDeleteValveTrimType = false;
        else error = true;
    }
    // The cursor returns to the edited row before controls and valve type updates come back on;
    // the id serves when the bookmark no longer holds.
    if (d.BookmarkValid(here)) d.GotoBookmark(here);
    else d.Locate(QStringLiteral("SeriesID"), TFieldValue(id));
    d.EnableControls();
    fActualizeVT = true;
    if (error) d.Edit();
    return !error;
}

// OK and Cancel both end here. Any result but mrOk drops pending edits, while a refused CheckClose
// returns before the base call and leaves the dialog open.
void TFormEditSeries::done(int result)
{
    if (FDataSet) {
        // Lifts the lock that SetOnlyRead may have put on the caller's data set, so it does not
        // outlast the dialog.
        FDataSet->SetReadOnly(false);
        if (!fJustRead) {
            if (result != mrOk) {
                if (Editing(Row())) Row().Cancel();
            } else if (!CheckClose()) {
                return;
            }
        }
    }
    TFormDevavu::done(result);
}
