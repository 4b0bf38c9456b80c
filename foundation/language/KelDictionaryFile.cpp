#include "foundation/language/KelDictionaryFile.h"

#include "foundation/decl/BasicDecl.h"
#include "foundation/decl/MxExceptions.h"
#include "foundation/decl/Paths.h"
#include "foundation/settings/uLocaleSettings.h"
#include "foundation/text/StartFiles.h"
#include "foundation/ui/UiService.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <algorithm>
#include <memory>

namespace {

const QString cDefaultFileName = QStringLiteral("devavu.mld");
const char* const cUnreadableText = "Die Sprachdatei %s kann nicht gelesen werden.";
const char* const cNoHeaderText = "Die Sprachdatei %s hat keine gueltige Kopfzeile (Zeile %s).";
const char* const cMalformedText = "In der Sprachdatei %s wurden fehlerhafte Zeilen uebergangen: %s";
const char* const cNoLocaleText = "Der Nummer [%d] ist kein Gebietsschema zugeordnet";
const char* const cUnknownLocaleText = "Das Gebietsschema %s ist dem System nicht bekannt.";
const char* const cCodePageText =
    "Das Gebietsschema %s kann in der Codepage des Programms nicht dargestellt werden.";

// Fills "%s" and "%d" of a message in order.
QString FormatText(QString text, const QStringList& args)
{
    qsizetype from = 0;
    for (const QString& a : args) {
        qsizetype p = from;
        while ((p = text.indexOf(u'%', p)) >= 0 && p + 1 < text.size() && text[p + 1] != u's' &&
               text[p + 1] != u'd')
            ++p;
        if (p < 0 || p + 1 >= text.size()) break;
        text.replace(p, 2, a);
        from = p + a.size();
    }
    return text;
}

// False for an unknown escape.
bool Unescape(const QString& cell, QString& out)
{
    out.clear();
    out.reserve(cell.size());
    for (qsizetype i = 0; i < cell.size(); ++i) {
        const QChar c = cell[i];
        if (c != u'\\') {
            out += c;
            continue;
        }
        if (++i >= cell.size()) return false;
        switch (cell[i].unicode()) {
        case u't':
            out += u'\t';
            break;
        case u'n':
            out += u'\n';
            break;
        case u'r':
            out += u'\r';
            break;
        case u'\\':
            out += u'\\';
            break;
        case u'#':
            out += u'#';
            break;
        default:
            return false;
        }
    }
    return true;
}

bool IsKnownLocale(const QString& code, const QLocale& l)
{
    return l.language() != QLocale::C || code == QLatin1String("C");
}

tKelDictionary::TLocaleInfo LocaleInfo(const QString& code)
{
    const QLocale l(code);
    if (!IsKnownLocale(code, l)) return {code, code, code};
    return {code, l.nativeLanguageName() + QStringLiteral(" (") + l.nativeTerritoryName() + u')',
            l.nativeLanguageName()};
}

struct TParsed
{
    QStringList Names;
    QStringList Locales;
    QStringList ExtraLocales;
    QHash<QString, QStringList> Entries;
    std::vector<int> Malformed;
    int HeaderLine = 0;
};

bool ParseHeader(const QStringList& cells, TParsed& p)
{
    for (const QString& cell : cells) {
        const qsizetype bar = cell.lastIndexOf(u'|');
        if (bar <= 0 || bar == cell.size() - 1) return false;
        p.Names.append(cell.left(bar).trimmed());
        p.Locales.append(cell.mid(bar + 1).trimmed());
    }
    return !p.Names.isEmpty();
}

bool ParseEntry(const QStringList& cells, TParsed& p)
{
    if (cells.size() > p.Names.size()) return false;
    QString key;
    if (!Unescape(cells.front(), key) || key.isEmpty() || p.Entries.contains(key)) return false;
    QStringList translations;
    translations.reserve(cells.size() - 1);
    for (qsizetype i = 1; i < cells.size(); ++i) {
        QString t;
        if (!Unescape(cells[i], t)) return false;
        translations.append(t);
    }
    while (!translations.isEmpty() && translations.back().isEmpty()) translations.removeLast();
    p.Entries.insert(key, translations);
    return true;
}

TParsed Parse(const QByteArray& data)
{
    TParsed p;
    QByteArrayView rest(data);
    if (rest.startsWith("\xEF\xBB\xBF")) rest = rest.sliced(3);
    int lineNo = 0;
    while (!rest.isEmpty()) {
        const qsizetype nl = rest.indexOf('\n');
        QByteArrayView raw = nl < 0 ? rest : rest.first(nl);
        rest = nl < 0 ? QByteArrayView() : rest.sliced(nl + 1);
        ++lineNo;
        if (raw.endsWith('\r')) raw.chop(1);
        if (raw.isEmpty() || raw.front() == '#') continue;
        auto decoder = QStringDecoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString line = decoder.decode(raw);
        if (decoder.hasError()) {
            p.Malformed.push_back(lineNo);
            continue;
        }
        const QStringList cells = line.split(u'\t');
        if (p.HeaderLine == 0) {
            p.HeaderLine = lineNo;
            if (!ParseHeader(cells, p)) {
                p.Names.clear();
                return p;
            }
            continue;
        }
        if (cells.front() == QLatin1String("@locales")) {
            for (qsizetype i = 1; i < cells.size(); ++i)
                if (!cells[i].trimmed().isEmpty()) p.ExtraLocales.append(cells[i].trimmed());
            continue;
        }
        if (!ParseEntry(cells, p)) p.Malformed.push_back(lineNo);
    }
    return p;
}

std::unique_ptr<tKelDictionary>& Global()
{
    static std::unique_ptr<tKelDictionary> dictionary;
    return dictionary;
}

} // namespace

tKelDictionary::tKelDictionary() : FSystemLocale(QLocale::system()) {}

tKelDictionary::~tKelDictionary()
{
    if (KelDictionary() == this) SetKelDictionary(nullptr);
}

QString tKelDictionary::Translate(const QString& text) const
{
    QString t;
    return FindTranslation(text, t) ? t : text;
}

bool tKelDictionary::FindTranslation(const QString& text, QString& translation) const
{
    if (!FOpen || FActive <= 0) return false;
    const auto it = FEntries.constFind(text);
    if (it == FEntries.constEnd()) return false;
    const qsizetype column = FActive - 1;
    if (column >= it->size() || it->at(column).isEmpty()) return false;
    translation = it->at(column);
    return true;
}

QString tKelDictionary::KeyOf(const QString& text, int language) const
{
    if (!FOpen || text.isEmpty()) return QString();
    if (language <= 0) return FEntries.contains(text) ? text : QString();
    auto it = FKeysOf.find(language);
    if (it == FKeysOf.end()) {
        QHash<QString, QString> keys;
        const qsizetype column = language - 1;
        for (auto e = FEntries.constBegin(); e != FEntries.constEnd(); ++e) {
            const QString shown = column < e->size() && !e->at(column).isEmpty() ? e->at(column) : e.key();
            keys.insert(shown, e.key());
        }
        it = FKeysOf.insert(language, keys);
    }
    return it->value(text);
}

int tKelDictionary::LanguageIndex() const
{
    return std::max(FActive - 1, 0);
}

void tKelDictionary::SetFileName(const QString& name)
{
    if (name == FFileName) return;
    Close();
    FFileName = name;
}

void tKelDictionary::Open()
{
    Close();
    QFile file(FFileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EMxException(FormatText(::Translate(cUnreadableText), {FFileName}));
    const QByteArray data = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw EMxException(FormatText(::Translate(cUnreadableText), {FFileName}));
    TParsed p = Parse(data);
    if (p.Names.isEmpty())
        throw EMxException(
            FormatText(::Translate(cNoHeaderText), {FFileName, QString::number(p.HeaderLine)}));

    FLanguageNames = std::move(p.Names);
    FLanguageLocales = std::move(p.Locales);
    FEntries = std::move(p.Entries);
    FKeysOf.clear();
    FMalformed = std::move(p.Malformed);
    QStringList codes;
    for (const QString& c : FLanguageLocales + p.ExtraLocales)
        if (!codes.contains(c)) codes.append(c);
    FLocales.clear();
    for (const QString& c : codes) FLocales.push_back(LocaleInfo(c));
    FOpen = true;
    if (FLanguage >= LanguageCount()) FLanguage = -2;
    FActive = ResolveLanguage(FLanguage);

    if (!FMalformed.empty())
        KelMessageDlg(FormatText(::Translate(cMalformedText), {FFileName, SkippedLineList(FMalformed)}), mtWarning,
                      MsgButtons({mbOK}), 0);
}

void tKelDictionary::Close()
{
    FOpen = false;
    FLanguageNames.clear();
    FLanguageLocales.clear();
    FLocales.clear();
    FEntries.clear();
    FKeysOf.clear();
    FActive = 0;
}

QString tKelDictionary::ProgramFolder() const
{
    return FProgramFolder.isEmpty() ? GetExePath() : FProgramFolder;
}

bool tKelDictionary::LoadLanguangeFiles(bool CheckLanguageSupport)
{
    QString name = FFileName;
    bool found = !name.isEmpty() && QFileInfo::exists(name);
    if (!found) {
        QString folder = ProgramFolder();
        if (!folder.endsWith(u'/')) folder += u'/';
        name = folder + cDefaultFileName;
        found = QFileInfo::exists(name);
    }
    if (name == FFileName) return found;
    Close();
    if (!found) return false;
    FFileName = name;
    FCheckLevel = CheckLanguageSupport ? ivclSystem : ivclNone;
    try {
        Open();
        CheckKelDictionarysDefaultLanguage();
    } catch (const EMxException& e) {
        // A damaged file leaves the texts untranslated, but the user learns why.
        FLanguage = -2;
        FActive = 0;
        KelMessageDlg(e.Message(), mtError, MsgButtons({mbOK}), 0);
    }
    return found;
}

QString tKelDictionary::LanguageName(int i) const
{
    return i >= 0 && i < LanguageCount() ? FLanguageNames[i] : QString();
}

QString tKelDictionary::LanguageLocale(int i) const
{
    return i >= 0 && i < LanguageCount() ? FLanguageLocales[i] : QString();
}

int tKelDictionary::ResolveLanguage(int language) const
{
    if (language >= 0) return language;
    if (language == -1 && FOpen) {
        for (int i = 1; i < LanguageCount(); ++i)
            if (QLocale(FLanguageLocales[i]).name() == FSystemLocale.name()) return i;
        for (int i = 1; i < LanguageCount(); ++i)
            if (QLocale(FLanguageLocales[i]).language() == FSystemLocale.language()) return i;
    }
    return 0;
}

void tKelDictionary::SetLanguage(int language)
{
    if (language < -2 || language >= LanguageCount())
        throw EMxException(FormatText(::Translate(cLanguageTexts[0]), {QString::number(language)}));
    const bool changed = language != FLanguage;
    FLanguage = language;
    FActive = ResolveLanguage(language);
    if (!changed) return;
    TriggerTranslators();
    if (OnLanguageChange) OnLanguageChange();
}

void tKelDictionary::SetSystemLocale(const QLocale& locale)
{
    FSystemLocale = locale;
    FActive = ResolveLanguage(FLanguage);
}

const tKelDictionary::TLocaleInfo* tKelDictionary::Locale(int i) const
{
    return i >= 0 && i < LocaleCount() ? &FLocales[static_cast<std::size_t>(i)] : nullptr;
}

void tKelDictionary::SetLocale(int locale)
{
    if (!FOpen) {
        FLocale = locale;
        return;
    }
    QLocale l = FSystemLocale;
    if (locale != cSystemLocale) {
        const TLocaleInfo* info = Locale(locale);
        if (!info) throw EMxException(FormatText(::Translate(cNoLocaleText), {QString::number(locale)}));
        l = QLocale(info->Code);
        if (FCheckLevel >= ivclSystem && !IsKnownLocale(info->Code, l))
            throw EMxException(FormatText(::Translate(cUnknownLocaleText), {info->Code}));
        if (FCheckLevel >= ivclCodePage && l.script() != QLocale::LatinScript)
            throw EMxException(FormatText(::Translate(cCodePageText), {info->Code}));
    }
    FLocale = locale;
    QLocale::setDefault(l);
    LoadFormatSettings(l);
}

void tKelDictionary::RefreshLocale(int locale)
{
    // A different number first, so that the setter never takes it for no change;
    // a refused number leaves the locale as it was.
    const int old = FLocale;
    FLocale = locale + 1;
    try {
        SetLocale(locale);
    } catch (...) {
        FLocale = old;
        throw;
    }
}

int tKelDictionary::NativeLocale() const
{
    return FOpen ? LocaleOf(QLocale(FLanguageLocales.front())) : -1;
}

int tKelDictionary::LocaleOf(const QLocale& locale) const
{
    for (int i = 0; i < LocaleCount(); ++i)
        if (QLocale(FLocales[static_cast<std::size_t>(i)].Code).name() == locale.name()) return i;
    for (int i = 0; i < LocaleCount(); ++i)
        if (QLocale(FLocales[static_cast<std::size_t>(i)].Code).language() == locale.language()) return i;
    return -1;
}

void tKelDictionary::AddTranslator(ITranslator* translator)
{
    if (std::find(FTranslators.begin(), FTranslators.end(), translator) == FTranslators.end())
        FTranslators.push_back(translator);
}

void tKelDictionary::RemoveTranslator(ITranslator* translator)
{
    FTranslators.erase(std::remove(FTranslators.begin(), FTranslators.end(), translator), FTranslators.end());
}

void tKelDictionary::TriggerTranslators()
{
    // A translator may leave the list while it runs.
    const std::vector<ITranslator*> translators = FTranslators;
    for (ITranslator* t : translators)
        if (std::find(FTranslators.begin(), FTranslators.end(), t) != FTranslators.end())
            t->LanguageChanged();
}

tKelDictionary* GlobalKelDictionary()
{
    return Global().get();
}

void InitKelDictionary()
{
    auto& dictionary = Global();
    if (!dictionary) {
        dictionary = std::make_unique<tKelDictionary>();
        dictionary->SetCheckLevel(tKelDictionary::ivclSystem);
        const QFileInfo exe(GetExeFileName());
        const QString candidate = exe.absolutePath() + u'/' + exe.completeBaseName() + QStringLiteral(".MLD");
        if (QFileInfo::exists(candidate)) {
            dictionary->SetFileName(candidate);
            try {
                dictionary->Open();
                CheckKelDictionarysDefaultLanguage();
            } catch (const EMxException&) {
                dictionary->Close();
            }
        }
    }
    SetKelDictionary(dictionary.get());
}

void DoneKelDictionary()
{
    Global().reset();
}

void CheckKelDictionarysDefaultLanguage() {}
