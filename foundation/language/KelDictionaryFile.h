#pragma once

#include "foundation/ui/KelDictionary.h"

#include <QHash>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

// The program's translation dictionary over a language file of our own.
//
// Language file (UTF-8 text, one record a line, cells separated by tabs):
//   - Lines beginning with "#" are comments; empty lines are passed over.
//   - The first other line is the header. Its first cell names the language
//     the program's texts are written in (the keys), every further cell one
//     language of the file, each as "<name>|<locale>", e.g.
//     "Deutsch|de_DE". The first language column is the key language
//     itself: it holds corrected spellings of the keys where needed.
//   - An optional line "@locales<TAB><locale><TAB>..." lists further locales
//     offered for number and date formats (after those of the languages).
//   - Every other line is an entry: the key, then one translation per
//     language column. Missing or empty cells leave the key as it is.
//   - In cells, "\t", "\n", "\r", "\\" and "\#" stand for tab, line feed,
//     carriage return, backslash and "#" (for a key that begins with it).
// A line with more cells than the header, an empty key, a key given twice,
// an unknown escape or bytes that are not UTF-8 is malformed: it is passed
// over, and one message names the malformed lines when the file is opened.
//
// Languages are numbered by column: 0 the key language, 1 the first
// language column, and so on. -2 selects the key language, -1 the language
// of the system when the file has it (else the key language).
class tKelDictionary : public IKelDictionary
{
public:
    // Told when the language changed, so that forms translate themselves.
    class ITranslator
    {
    public:
        virtual ~ITranslator() = default;
        virtual void LanguageChanged() = 0;
    };

    struct TLocaleInfo
    {
        QString Code;         // "de_DE"
        QString Name;         // "Deutsch (Deutschland)"
        QString LanguageName; // "Deutsch"
    };

    enum TCheckLevel : int
    {
        ivclNone = 0,
        ivclSystem = 1,  // the locale must be known to the system
        ivclCodePage = 2 // and written in Latin script, as the program's 8-bit files are
    };

    tKelDictionary();
    ~tKelDictionary() override;
    tKelDictionary(const tKelDictionary&) = delete;
    tKelDictionary& operator=(const tKelDictionary&) = delete;

    // IKelDictionary
    QString Translate(const QString& text) const override;
    bool FindTranslation(const QString& text, QString& translation) const override;
    // The key (the program's own German text) that shows as text in the language given (0 the key language);
    // empty when no entry gives it. Used to translate a shown text again after a language change.
    QString KeyOf(const QString& text, int language) const;
    // The number of the shown language as documents store it: the active
    // language - 1, the key language counting as the first language.
    int LanguageIndex() const override;

    // ---- file ----
    QString FileName() const { return FFileName; }
    void SetFileName(const QString& name);
    // Reads the file; raises EMxException when it cannot be read or has no
    // valid header. Malformed lines are reported once and passed over.
    void Open();
    void Close();
    bool IsOpen() const { return FOpen; }
    // Lines passed over by the last Open (1-based).
    const std::vector<int>& MalformedLines() const { return FMalformed; }
    // Keeps the configured file open, else the default file "devavu.mld" in
    // the program folder; returns whether a file was found.
    bool LoadLanguangeFiles(bool CheckLanguageSupport);
    // Folder searched for the default file; the program folder unless set.
    QString ProgramFolder() const;
    void SetProgramFolder(const QString& folder) { FProgramFolder = folder; }

    // ---- languages ----
    int LanguageCount() const { return static_cast<int>(FLanguageNames.size()); }
    // Empty outside 0 <= i < LanguageCount.
    QString LanguageName(int i) const;
    QString LanguageLocale(int i) const;
    // As set (may be -2 or -1).
    int Language() const { return FLanguage; }
    // Raises EMxException for a number the file has no language for.
    void SetLanguage(int language);
    // The language actually shown (0 the key language).
    int ActiveLanguage() const { return FActive; }
    // The system's locale as -1 sees it; QLocale::system() unless set.
    void SetSystemLocale(const QLocale& locale);
    const QLocale& SystemLocale() const { return FSystemLocale; }

    // ---- locales ----
    int LocaleCount() const { return static_cast<int>(FLocales.size()); }
    // Null outside 0 <= i < LocaleCount.
    const TLocaleInfo* Locale(int i) const;
    int LocaleNo() const { return FLocale; }
    // The system's own locale, whether the file lists it or not.
    static constexpr int cSystemLocale = -1;
    // Applies the locale's formats to the program (the default QLocale and
    // the process-wide format settings). Raises EMxException for a number the
    // file has no locale for or one the check level refuses. A closed
    // dictionary only keeps the number.
    void SetLocale(int locale);
    // Applies locale again even when it is the current one (after something
    // else changed the program's formats).
    void RefreshLocale(int locale);
    // The locale of the key language; -1 while closed.
    int NativeLocale() const;
    // The number of the locale that matches locale best (same name, else
    // same language); -1 when none does.
    int LocaleOf(const QLocale& locale) const;
    int CheckLevel() const { return FCheckLevel; }
    void SetCheckLevel(int level) { FCheckLevel = level; }

    // ---- notification ----
    // Runs after every change of the active language (translators first).
    std::function<void()> OnLanguageChange;
    void AddTranslator(ITranslator* translator);
    void RemoveTranslator(ITranslator* translator);
    void TriggerTranslators();

private:
    int ResolveLanguage(int language) const;
    void ParseText(const QByteArray& data);

    QString FFileName;
    QString FProgramFolder;
    bool FOpen = false;
    QStringList FLanguageNames;   // per column, 0 the key language
    QStringList FLanguageLocales; // per column
    std::vector<TLocaleInfo> FLocales;
    QHash<QString, QStringList> FEntries; // key -> translations, column 1 first
    mutable QHash<int, QHash<QString, QString>> FKeysOf; // per language: shown text -> key, made when asked
    std::vector<int> FMalformed;
    int FLanguage = -2;
    int FActive = 0;
    int FLocale = -1;
    int FCheckLevel = ivclSystem;
    QLocale FSystemLocale;
    std::vector<ITranslator*> FTranslators;
};

// The program's one dictionary. InitKelDictionary makes it (when not made
// yet), opens the start-up file "<program>.MLD" when there is one and
// installs it as the translation seam; DoneKelDictionary uninstalls and
// frees it.
tKelDictionary* GlobalKelDictionary();
void InitKelDictionary();
void DoneKelDictionary();

// Called whenever a language file has been opened; a hook for editions.
void CheckKelDictionarysDefaultLanguage();
