#pragma once

#include <QDialog>
#include <QString>
#include <functional>
#include <utility>
#include <vector>

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class TDataModuleLanguages;

// The languages the database texts can be shown in: text and language id, in table order.
using TDataBaseLanguageList = std::vector<std::pair<QString, int>>;
using TDataBaseLanguageSource = std::function<TDataBaseLanguageList()>;
// The program installs the material database's language table (InitOptionsUi).
void SetDataBaseLanguageSource(TDataBaseLanguageSource source);
TDataBaseLanguageList DataBaseLanguageList();

// "Spracheinstellungen": the user-interface language, the locale of number and date formats, the check of the
// language support, the language at program start and the language of the database texts. Every apply goes
// straight to the language module, which stores the settings when it ends.
class TFormLangageOptions : public QDialog
{
    Q_OBJECT
public:
    explicit TFormLangageOptions(TDataModuleLanguages& languages, QWidget* parent = nullptr);

    bool LanguageChanged() const { return fLanguageChanged; }

    QComboBox* ComboBoxLanguage() const { return FLanguage; }
    QComboBox* ComboBoxLocale() const { return FLocale; }
    QComboBox* ComboBoxCheck() const { return FCheck; }
    QComboBox* ComboBoxDataBaseLanguage() const { return FDataBaseLanguage; }
    QComboBox* ComboBoxStartLanguage() const { return FStartLanguage; }
    QRadioButton* RadioSystem() const { return FRadioSystem; }
    QRadioButton* RadioLast() const { return FRadioLast; }
    QRadioButton* RadioUser() const { return FRadioUser; }
    QPushButton* ButtonOk() const { return FButtonOk; }
    QPushButton* ButtonCancel() const { return FButtonCancel; }
    QPushButton* ButtonApply() const { return FButtonApply; }

    // The entry "Windowssystemeinstellung" stands for the desktop's own locale.
    static constexpr int cSystemLocaleId = -1;

    void Apply();

private:
    void FillLanguages(QComboBox* box, int select);
    int SelectedLocale() const;
    // Selects remembered again, else the desktop's locale.
    void FillLocales(int remembered);
    void FillDataBaseLanguages(int select);
    void Retranslate();
    void Changed();
    void UpdateStartLanguage();

    TDataModuleLanguages& FLanguages;
    bool fLanguageChanged = false;
    bool FFilling = false;
    std::vector<std::pair<QWidget*, const char*>> FTexts; // shown translated

    QComboBox* FLanguage = nullptr;
    QComboBox* FLocale = nullptr;
    QComboBox* FCheck = nullptr;
    QComboBox* FDataBaseLanguage = nullptr;
    QComboBox* FStartLanguage = nullptr;
    QRadioButton* FRadioSystem = nullptr;
    QRadioButton* FRadioLast = nullptr;
    QRadioButton* FRadioUser = nullptr;
    QPushButton* FButtonOk = nullptr;
    QPushButton* FButtonCancel = nullptr;
    QPushButton* FButtonApply = nullptr;
};

// What the language module's dialog hook runs: shows the dialog modally and answers whether settings were applied.
bool ExecuteLanguageOptions(TDataModuleLanguages& languages);
