// The translation dictionary file: header, languages, locales and entries.
// Every language the file offers can be chosen, and texts translate.
#include "foundation/decl/MxExceptions.h"
#include "foundation/language/KelDictionaryFile.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzStartCore();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString path = FuzzScratchFile(QStringLiteral("devavu.mld"), FuzzBytes(data, size));
    tKelDictionary d;
    d.SetFileName(path);
    try {
        d.Open();
    } catch (const EMxException&) {
        return 0;
    }
    for (int i = 0; i < d.LanguageCount(); ++i) {
        (void)d.LanguageName(i);
        (void)d.LanguageLocale(i);
        try {
            d.SetLanguage(i);
        } catch (const EMxException&) {
            FuzzFault("a language the file offers cannot be chosen");
        }
        (void)d.Translate(QStringLiteral("Datei"));
        (void)d.Translate(QString());
    }
    for (int i = 0; i < d.LocaleCount(); ++i) (void)d.Locale(i);
    (void)d.LocaleOf(QLocale::c());
    (void)d.NativeLocale();
    return 0;
}
