/*
 * Shows one manufacturer row in a dialog and writes what the user types straight into the caller's
 * data set. Init attaches the data set and a listener; from then on ShowRow carries the row into
 * the widgets, and Edited carries typing back into the fields. Both hold FShowing while they work,
 * so that neither direction sets off the other. Closing runs through done, where CheckClose
 * cancels, refuses or posts the row. After JustRead the dialog only displays, and that check is
 * skipped.
 */
#include "dbdialogs/valvedb/FEditManufacturer.h"

#include "databases/valvedb/DataModuleVDB.h"
#include "dbdialogs/valvedb/ValveDbButtons.h"
#include "dbdialogs/valvedb/ValveDbLinks.h"
#include "dbdialogs/valvedbrules/SeriesRules.h"
#include "foundation/tables/ClientDataSet.h"
#include "foundation/tables/TableField.h"
#include "foundation/ui/KelDictionary.h"
#include "foundation/ui/UiService.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Position 0 is English and position 1 German, here and in the widget arrays; the loops rely on
// both tables and the arrays keeping this order.
const char* const cLinkFields[] = {"EnglishLink", "GermanLink"};
const char* const cDescriptionFields[] = {"EnglishDescription", "GermanDescription"};

// A field that the data set does not have reads as empty text.
QString Text(TClientDataSet& ds, const char* field)
{
    TField* f = ds.FindField(QString::fromLatin1(field));
    return f ? f->AsString() : QString();
}
bool Editing(TClientDataSet& ds)
{
    return ds.State() == TDataSetState::dsEdit || ds.State() == TDataSetState::dsInsert;
}

} // namespace

TFormEditManufacturer::TFormEditManufacturer(QWidget* owner) : TFormDevavu(owner)
{
    setObjectName(QStringLiteral("FormEditManufacturer"));
    setWindowTitle(Translate(QStringLiteral("Ventilhersteller")));
    SetHelpFile(QStringLiteral("DEVAVU.CHM"));
    setMinimumSize(260, 280);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(Translate(QStringLiteral("Name:")), this));
    FName = new QLineEdit(this);
    FName->setObjectName(QStringLiteral("EditName"));
    // textEdited comes only from typing, so the setText calls in ShowRow do not arrive here.
    connect(FName, &QLineEdit::textEdited, this, [this](const QString& t) { Edited(QStringLiteral("ManufacturerName"), t); });
    layout->addWidget(FName);
    const char* languages[] = {"Englisch", "Deutsch"};
    for (int i = 0; i < 2; ++i) {
        FLinkLabel[std::size_t(i)] =
            new QLabel(Translate(QStringLiteral("Link (%1):").arg(QString::fromLatin1(languages[i]))), this);
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QStringLiteral("EditLink%1").arg(i));
        const QString field = QString::fromLatin1(cLinkFields[i]);
        connect(edit, &QLineEdit::textEdited, this, [this, field](const QString& t) { Edited(field, t); });
        auto* go = new QPushButton(Translate(QStringLiteral("Gehe zu")), this);
        go->setObjectName(QStringLiteral("ButtonGoTo%1").arg(i));
        go->setToolTip(Translate(QStringLiteral("Gehe zur Internet-Seite")));
        connect(go, &QPushButton::clicked, this, [edit] { OpenValveDbLink(edit->text()); });
        FLink[std::size_t(i)] = edit;
        FGoTo[std::size_t(i)] = go;
        auto* row = new QHBoxLayout;
        row->addWidget(edit, 1);
        row->addWidget(go);
        layout->addWidget(FLinkLabel[std::size_t(i)]);
        layout->addLayout(row);
    }
    for (int i = 0; i < 2; ++i) {
        FDescriptionLabel[std::size_t(i)] =
            new QLabel(Translate(QStringLiteral("Beschreibung (%1):").arg(QString::fromLatin1(languages[i]))), this);
        auto* memo = new QPlainTextEdit(this);
        memo->setObjectName(QStringLiteral("MemoDescription%1").arg(i));
        const QString field = QString::fromLatin1(cDescriptionFields[i]);
        // Unlike textEdited, textChanged also fires on setPlainText; the FShowing test in Edited
        // keeps a row that is merely being shown from being written back.
        connect(memo, &QPlainTextEdit::textChanged, this, [this, memo, field] { Edited(field, memo->toPlainText()); });
        FDescription[std::size_t(i)] = memo;
        layout->addWidget(FDescriptionLabel[std::size_t(i)]);
        layout->addWidget(memo, 1);
    }
    AddOkCancel(this, layout, FButtonOk, FButtonCancel);
    connect(FButtonOk, &QPushButton::clicked, this, [this] { done(mrOk); });
    connect(FButtonCancel, &QPushButton::clicked, this, [this] { done(mrCancel); });
    resize(420, 420);
}

// The listener captures this, so it has to be taken off before the form is gone. The data set is
// held by plain pointer and must outlive the form.
TFormEditManufacturer::~TFormEditManufacturer()
{
    if (FDataSet && FListener) FDataSet->RemoveListener(FListener);
}

void TFormEditManufacturer::Init(TClientDataSet& DataSet)
{
    FDataSet = &DataSet;
    // Changes from elsewhere refresh the widgets; those the form makes itself arrive with FShowing
    // set and are ignored.
    FListener = DataSet.AddListener([this](TClientDataSet&, TDataEvent) {
        if (!FShowing) ShowRow();
    });
    ShowRow();
}

void TFormEditManufacturer::ShowRow()
{
    if (!FDataSet) return;
    FShowing = true;
    TClientDataSet& d = *FDataSet;
    FName->setText(Text(d, "ManufacturerName"));
    // In read mode only the first link and description are filled, with ChooseByLanguage picking
    // from the two languages. Without a data module, german is false.
    if (fJustRead) {
        TDataModuleVDB* vdb = DataModuleVDB();
        const bool german = vdb && vdb->LanguageNo() == 2;
        FLink[0]->setText(ChooseByLanguage(Text(d, "GermanLink"), Text(d, "EnglishLink"), german));
        FDescription[0]->setPlainText(
            ChooseByLanguage(Text(d, "GermanDescription"), Text(d, "EnglishDescription"), german));
    } else {
        for (int i = 0; i < 2; ++i) {
            FLink[std::size_t(i)]->setText(Text(d, cLinkFields[i]));
            FDescription[std::size_t(i)]->setPlainText(Text(d, cDescriptionFields[i]));
        }
    }
    FShowing = false;
    ShowLinks();
}

void TFormEditManufacturer::ShowLinks()
{
    for (int i = 0; i < 2; ++i) {
        // The second button stays off in read mode even if its hidden edit still holds a link from
        // an earlier ShowRow; setVisible(true) would bring back what JustRead has hidden.
        const bool on = !FLink[std::size_t(i)]->text().trimmed().isEmpty() && !(fJustRead && i == 1);
        FGoTo[std::size_t(i)]->setEnabled(on);
        FGoTo[std::size_t(i)]->setVisible(on);
    }
}

void TFormEditManufacturer::Edited(const QString& field, const QString& text)
{
    if (fJustRead || FShowing || !FDataSet) return;
    // Edit and SetAsString can notify the listener. Without the flag ShowRow would refill the
    // widget being typed in, and its cursor would jump.
    FShowing = true;
    if (!Editing(*FDataSet)) FDataSet->Edit();
    FDataSet->FieldByName(field)->SetAsString(text);
    FShowing = false;
    ShowLinks();
}

// Turns the form into a viewer with one link and one description, closed by OK. The flag is set
// first because ShowRow and ShowLinks depend on it. Before Init the final ShowRow does nothing, so
// either order of the two calls works.
void TFormEditManufacturer::JustRead()
{
    fJustRead = true;
    FButtonCancel->hide();
    FLinkLabel[0]->setText(Translate(QStringLiteral("Link:")));
    FDescriptionLabel[0]->setText(Translate(QStringLiteral("Beschreibung:")));
    for (QWidget* w : std::initializer_list<QWidget*>{FLinkLabel[1], FLink[1], FGoTo[1], FDescriptionLabel[1],
                                                      FDescription[1]})
        w->hide();
    FName->setReadOnly(true);
    for (QLineEdit* e : FLink) e->setReadOnly(true);
    for (QPlainTextEdit* m : FDescription) m->setReadOnly(true);
    ShowRow();
}

// Puts the row back into editing after CheckClose has refused a blank name on a row that was no
// longer being edited. The row is found by its id or appended anew, then given id and name again.
void TFormEditManufacturer::RestoreRow(int id, const QString& name)
{
    TClientDataSet& d = *FDataSet;
    FShowing = true;
    if (d.Locate(QStringLiteral("ManufacturerID"), TFieldValue(id))) d.Edit();
    else d.Append();
    d.FieldByName(QStringLiteral("ManufacturerID"))->SetAsInteger(id);
    d.FieldByName(QStringLiteral("ManufacturerName"))->SetAsString(name);
    FShowing = false;
}

// Returns true when the window may close. Any result but mrOk drops pending edits. For mrOk the
// name must not be blank, and a row in editing must also have a unique name and post without an
// exception.
bool TFormEditManufacturer::CheckClose(int result)
{
    TClientDataSet& d = *FDataSet;
    const QString name = Text(d, "ManufacturerName");
    const int id = d.FieldByName(QStringLiteral("ManufacturerID"))->AsInteger();
    if (result != mrOk) {
        if (Editing(d)) d.Cancel();
        return true;
    }
    if (name.trimmed().isEmpty()) {
        KelMessageDlg(Translate(QStringLiteral("Der Herstellername darf nicht leer bleiben.")), mtConfirmation,
                      MsgButtons({mbOK}), 0);
        if (!Editing(d)) RestoreRow(id, name);
        return false;
    }
    if (!Editing(d)) return true;
    // The table holds no unique index on the name: another row of the same name, ignoring case, is looked for
    // by value before the row is posted.
    {
        TClientDataSet others;
        // The search walks a cursor of its own, so d stays on the row in editing. That row is
        // skipped by its id, and names are compared trimmed and without case: "Abc " clashes with
        // "ABC". The stored name itself is not trimmed.
        others.CloneCursor(d, true);
        for (others.First(); !others.Eof(); others.Next())
            if (others.FieldByName(QStringLiteral("ManufacturerID"))->AsInteger() != id &&
                Text(others, "ManufacturerName").trimmed().compare(name.trimmed(), Qt::CaseInsensitive) == 0) {
                KelMessageDlg(Translate(QStringLiteral("Der Hersteller %1 existiert bereits in der Datenbank."))
                                  .arg(name.trimmed()),
                              mtConfirmation, MsgButtons({mbOK}), 0);
                return false;
            }
    }
    try {
        d.Post();
    } catch (const std::exception& e) {
        // The row stays in editing with what was typed, so nothing is lost.
        KelMessageDlg(QString::fromUtf8(e.what()), mtError, MsgButtons({mbOK}), 0);
        return false;
    }
    return true;
}

void TFormEditManufacturer::done(int result)
{
    // Returning without the base call keeps the dialog open after a refusal.
    if (!fJustRead && FDataSet && !CheckClose(result)) return;
    TFormDevavu::done(result);
}
