/*
 * Shows the language settings and writes them to the language module, which the dialog holds by
 * reference and which must outlive it. The constructor fills the boxes from the module; from then
 * on a user's change enables the apply button. Applying writes the selections to the module, then
 * translates and refills the open dialog. While the dialog refills its own boxes, FFilling keeps
 * their signals from counting as user changes. The database languages come from a source shared by
 * the whole process, which has to be installed before the dialog is built.
 */
#include "app/options/fSelectLanguage.h"

#include "foundation/language/dmLanguage.h"
#include "foundation/ui/KelDictionary.h"
#include "foundation/ui/UiService.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Built on first use, so it can be set from any place in the start-up order.
TDataBaseLanguageSource& Source()
{
    static TDataBaseLanguageSource source;
    return source;
}

} // namespace

void SetDataBaseLanguageSource(TDataBaseLanguageSource source)
{
    Source() = std::move(source);
}

TDataBaseLanguageList DataBaseLanguageList()
{
    // Calling an empty std::function throws, so without an installed source the list is just
    // empty.
    return Source() ? Source()() : TDataBaseLanguageList();
}

TFormLangageOptions::TFormLangageOptions(TDataModuleLanguages& languages, QWidget* parent)
    : QDialog(parent), FLanguages(languages)
{
    setObjectName(QStringLiteral("FormLangageOptions"));
    auto* main = new QVBoxLayout(this);

    auto* form = new QFormLayout;
    FLanguage = new QComboBox(this);
    FLocale = new QComboBox(this);
    FCheck = new QComboBox(this);
    FDataBaseLanguage = new QComboBox(this);
    // The label starts blank; Retranslate gives it its text. FTexts keeps the bare pointer, so the
    // text must be a literal or live as long as the dialog.
    const auto label = [this](const char* text) {
        auto* l = new QLabel(this);
        FTexts.emplace_back(l, text);
        return l;
    };
    form->addRow(label("Aktuelle Sprache:"), FLanguage);
    form->addRow(label("Laendereinstellungen:"), FLocale);
    form->addRow(label("Pruefung der Sprachunterstuetzung:"), FCheck);
    form->addRow(label("Sprache der Datenbanktexte:"), FDataBaseLanguage);
    main->addLayout(form);

    auto* start = new QGroupBox(this);
    FTexts.emplace_back(start, "Sprache beim Programmstart");
    auto* startLayout = new QVBoxLayout(start);
    FRadioSystem = new QRadioButton(start);
    FRadioLast = new QRadioButton(start);
    FRadioUser = new QRadioButton(start);
    FTexts.emplace_back(FRadioSystem, "Sprache der Windowssystemeinstellungen verwenden");
    FTexts.emplace_back(FRadioLast, "Die zuletzt verwendete Sprache speichern");
    FTexts.emplace_back(FRadioUser, "Immer in dieser Sprache starten:");
    FStartLanguage = new QComboBox(start);
    startLayout->addWidget(FRadioSystem);
    startLayout->addWidget(FRadioLast);
    startLayout->addWidget(FRadioUser);
    startLayout->addWidget(FStartLanguage);
    main->addWidget(start);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    FButtonOk = new QPushButton(this);
    FButtonOk->setDefault(true);
    FButtonCancel = new QPushButton(this);
    FButtonApply = new QPushButton(this);
    FTexts.emplace_back(FButtonOk, "Ok");
    FTexts.emplace_back(FButtonCancel, "Abbrechen");
    FTexts.emplace_back(FButtonApply, "Uebernehmen");
    // FCheck has no entries yet, so this call leaves it alone; they are added already translated
    // below.
    Retranslate();
    FButtonCancel->setAutoDefault(false);
    FButtonApply->setAutoDefault(false);
    buttons->addWidget(FButtonOk);
    buttons->addWidget(FButtonCancel);
    buttons->addWidget(FButtonApply);
    main->addLayout(buttons);

    // Opening.
    FFilling = true;
    fLanguageChanged = false;
    FillLanguages(FLanguage, FLanguages.ActiveLanguageNo());
    FillLanguages(FStartLanguage, std::max(FLanguages.StartLanguageNo(), 0));
    // Needs the selection in FLanguage, which decides the locales offered, so it comes after that
    // box is filled.
    FillLocales(FLanguages.LocaleNo());
    FCheck->addItems({Translate("Keine"), Translate("Standard"), Translate("Streng")});
    // A stored value outside the list lands on the nearest entry: 7 selects "Streng", -1 selects
    // "Keine".
    FCheck->setCurrentIndex(std::clamp(FLanguages.CheckLanguageSupport(), 0, 2));
    FillDataBaseLanguages(FLanguages.DataBaseLanguageNo());
    switch (FLanguages.StartLanguageMode()) {
    case slLast: FRadioLast->setChecked(true); break;
    case slUser: FRadioUser->setChecked(true); break;
    default: FRadioSystem->setChecked(true); break;
    }
    // The radio buttons are not connected yet, so the start language box has to be set by hand
    // here.
    UpdateStartLanguage();
    FButtonApply->setEnabled(false);
    FFilling = false;

    for (QComboBox* box : {FLocale, FCheck, FDataBaseLanguage, FStartLanguage})
        connect(box, &QComboBox::currentIndexChanged, this, [this] { Changed(); });
    // Refilling the locales changes the index of FLocale several times; the flag holds those
    // signals back, and one Changed follows. The early return is for Apply, which refills the
    // locales itself.
    connect(FLanguage, &QComboBox::currentIndexChanged, this, [this] {
        if (FFilling) return;
        // The locales follow the language chosen.
        FFilling = true;
        // The argument is evaluated before FillLocales clears the box, so it is still the user's
        // choice from the old list.
        FillLocales(SelectedLocale());
        FFilling = false;
        Changed();
    });
    // Switching fires toggled twice, for the button going off and for the one going on. Both steps
    // may run repeatedly.
    for (QRadioButton* radio : {FRadioSystem, FRadioLast, FRadioUser})
        connect(radio, &QRadioButton::toggled, this, [this] {
            UpdateStartLanguage();
            Changed();
        });
    connect(FButtonApply, &QPushButton::clicked, this, [this] { Apply(); });
    // Applies even when nothing was changed, so LanguageChanged is true after every OK.
    connect(FButtonOk, &QPushButton::clicked, this, [this] {
        Apply();
        accept();
    });
    connect(FButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Looks up each remembered German text anew, never the text shown, so it can run after any number
// of language changes. A group box has a title instead of a text, hence the separate case.
void TFormLangageOptions::Retranslate()
{
    setWindowTitle(Translate("Spracheinstellungen"));
    for (const auto& [widget, text] : FTexts) {
        const QString translated = Translate(text);
        if (auto* l = qobject_cast<QLabel*>(widget))
            l->setText(translated);
        else if (auto* b = qobject_cast<QAbstractButton*>(widget))
            b->setText(translated);
        else if (auto* g = qobject_cast<QGroupBox*>(widget))
            g->setTitle(translated);
    }
    // Renaming the entries in place keeps the selected index; clearing and adding them would lose
    // it.
    if (FCheck->count() == 3) {
        const char* const checks[] = {"Keine", "Standard", "Streng"};
        for (int i = 0; i < 3; ++i) FCheck->setItemText(i, Translate(checks[i]));
    }
}

// The row in the box is the language number. A number outside the list selects the first entry:
// with three languages, 5 gives 0. Without languages the box stays at -1.
void TFormLangageOptions::FillLanguages(QComboBox* box, int select)
{
    box->clear();
    for (int i = 0; i < FLanguages.LanguageCount(); ++i) box->addItem(Translate(FLanguages.LanguageNames(i)));
    if (box->count() > 0) box->setCurrentIndex(select >= 0 && select < box->count() ? select : 0);
}

// The list holds only some of the locales, so the row says nothing about the locale number; that
// is kept as the item's data.
int TFormLangageOptions::SelectedLocale() const
{
    return FLocale->currentIndex() >= 0 ? FLocale->currentData().toInt() : cSystemLocaleId;
}

void TFormLangageOptions::FillLocales(int remembered)
{
    FLocale->clear();
    FLocale->addItem(Translate("Windowssystemeinstellung"), cSystemLocaleId);
    // A locale belongs to a language when both name the same language: Qt calls the language of en_GB
    // "British English", which the dictionary's column calls "English".
    const int column = FLanguage->currentIndex() + 1;
    const QString languageName = FLanguages.LanguageNames(FLanguage->currentIndex());
    // Dictionary columns run one ahead of the language numbers: language 0 has its code in column
    // 1.
    const QString languageCode = FLanguages.Dictionary().LanguageLocale(column);
    const QLocale::Language language = QLocale(languageCode).language();
    for (int i = 0; i < FLanguages.LocaleCount(); ++i) {
        const auto* info = FLanguages.Locale(i);
        if (!info) continue;
        // Qt answers the C locale for a code it does not know. Then, or without a code, the names
        // have to match. Otherwise the language alone counts, so a column with en_GB also offers
        // en_US.
        const bool same = languageCode.isEmpty() || language == QLocale::C
                              ? info->LanguageName == languageName
                              : QLocale(info->Code).language() == language;
        if (same) FLocale->addItem(Translate(info->Name), i);
    }
    // After a change of language the remembered locale may be filtered out; the system entry,
    // added above for every language, takes its place.
    int index = FLocale->findData(remembered);
    if (index < 0) index = FLocale->findData(cSystemLocaleId);
    FLocale->setCurrentIndex(std::max(index, 0));
}

// An id that is not in the list leaves the first entry selected, as the box does by itself when
// filled.
void TFormLangageOptions::FillDataBaseLanguages(int select)
{
    FDataBaseLanguage->clear();
    for (const auto& [text, id] : DataBaseLanguageList()) FDataBaseLanguage->addItem(Translate(text), id);
    const int index = FDataBaseLanguage->findData(select);
    if (index >= 0) FDataBaseLanguage->setCurrentIndex(index);
}

void TFormLangageOptions::Changed()
{
    if (!FFilling) FButtonApply->setEnabled(true);
}

void TFormLangageOptions::UpdateStartLanguage()
{
    FStartLanguage->setEnabled(FRadioUser->isChecked());
}

void TFormLangageOptions::Apply()
{
    const TBusyCursorGuard busy;
    fLanguageChanged = true;
    FLanguages.SetCheckLanguageSupport(FCheck->currentIndex());
    // All selections are read before the first setter runs and before the boxes are refilled; the
    // locale is needed once more for the refill.
    const int language = FLanguage->currentIndex();
    const int locale = SelectedLocale();
    const int startLanguage = FStartLanguage->currentIndex();
    // -1 marks a box without entries; the module then keeps its database language.
    const int dataBaseLanguage =
        FDataBaseLanguage->currentIndex() >= 0 ? FDataBaseLanguage->currentData().toInt() : -1;
    FLanguages.SetLanguageNo(language);
    if (FLocale->currentIndex() >= 0) FLanguages.SetLocaleNo(locale);
    FLanguages.SetStartLanguageMode(FRadioUser->isChecked() ? slUser : FRadioLast->isChecked() ? slLast : slSystem);
    FLanguages.SetStartLanguageNo(startLanguage);
    if (dataBaseLanguage >= 0) FLanguages.SetDataBaseLanguageNo(dataBaseLanguage);

    // The texts are in the new language now.
    FFilling = true;
    Retranslate();
    FillLanguages(FLanguage, FLanguages.ActiveLanguageNo());
    FillDataBaseLanguages(FLanguages.DataBaseLanguageNo());
    // Comes after the language box is refilled, because it filters by the language selected there.
    FillLocales(locale);
    FFilling = false;
    FButtonApply->setEnabled(false);
}

// Also true when the user applied and then cancelled: Cancel closes the dialog but takes nothing
// back.
bool ExecuteLanguageOptions(TDataModuleLanguages& languages)
{
    TFormLangageOptions dialog(languages);
    dialog.exec();
    return dialog.LanguageChanged();
}
