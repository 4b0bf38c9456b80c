/*
 * Finds the translation of a template file and decides which templates belong in the list, going
 * by folders named after the dictionary's language codes. A file inside such a folder is taken as
 * it is; another one is looked up as code/name beside it, and drops out of the list where that
 * lookup finds a translation.
 */
#include "output/export/TemplateLanguage.h"

#include "foundation/language/KelDictionaryFile.h"

#include <QDir>
#include <QFileInfo>

namespace {

// "de_DE" gives "de"; a locale without an underscore is taken whole.
QString CodeOf(const QString& locale)
{
    return locale.section(u'_', 0, 0).toLower();
}

// The codes of the dictionary's languages: the folders that hold translations.
bool IsLanguageFolder(const QString& name)
{
    const tKelDictionary* dictionary = GlobalKelDictionary();
    if (!dictionary || !dictionary->IsOpen()) return false;
    for (int i = 0; i < dictionary->LanguageCount(); ++i)
        if (CodeOf(dictionary->LanguageLocale(i)) == name.toLower()) return true;
    return false;
}

} // namespace

QString TemplateLanguageCode()
{
    const tKelDictionary* dictionary = GlobalKelDictionary();
    if (!dictionary || !dictionary->IsOpen()) return QStringLiteral("de");
    const QString code = CodeOf(dictionary->LanguageLocale(dictionary->ActiveLanguage()));
    return code.isEmpty() ? QStringLiteral("de") : code;
}

QString TemplateInLanguage(const QString& file)
{
    const QFileInfo info(file);
    // Without this a file in "en" would be looked up again under "en/en".
    if (IsLanguageFolder(info.dir().dirName())) return file;
    const QString translated = info.dir().filePath(TemplateLanguageCode() + u'/' + info.fileName());
    return QFileInfo::exists(translated) ? translated : file;
}

bool TemplateListedInLanguage(const QString& file)
{
    const QFileInfo info(file);
    const QString folder = info.dir().dirName();
    if (IsLanguageFolder(folder)) return folder.toLower() == TemplateLanguageCode();
    return TemplateInLanguage(file) == file;
}
