/*
 * Keeps Qt's own message catalogues in step with the dictionary's active language. Installing
 * builds one translator object, whose constructor loads the catalogues at once, and then registers
 * it with the global dictionary so that later language changes reach it too. Removing unregisters
 * the object first and then destroys it, and its destructor takes the catalogues out of the
 * application. Without a dictionary or an application object nothing is installed.
 */
#include "app/calcwindow/ui/QtTranslation.h"

#include "foundation/language/KelDictionaryFile.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <memory>
#include <vector>

namespace {

class TQtTranslation : public tKelDictionary::ITranslator
{
public:
    explicit TQtTranslation(tKelDictionary& dictionary) : FDictionary(dictionary) { LanguageChanged(); }
    ~TQtTranslation() override { Unload(); }
    TQtTranslation(const TQtTranslation&) = delete;
    TQtTranslation& operator=(const TQtTranslation&) = delete;

    void LanguageChanged() override
    {
        const QLocale locale(FDictionary.LanguageLocale(FDictionary.ActiveLanguage()));
        const QString name = locale.name();
        // FLoaded is filled only when at least one catalogue was found, so a repeated call for
        // that locale stops here, while a locale without catalogues is tried again.
        if (name == FLoaded) return;
        Unload();
        // Qt's texts are English: nothing to load for it.
        if (locale.language() == QLocale::English || locale.language() == QLocale::C) return;
        // Qt's widgets and the help viewer's.
        for (const char* catalogue : {"qtbase", "qt_help"}) {
            auto translator = std::make_unique<QTranslator>();
            if (!translator->load(locale, QString::fromLatin1(catalogue), QStringLiteral("_"),
                                  QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
                continue;
            // The application does not take ownership: FTranslators must keep the object alive
            // until Unload has removed it.
            QCoreApplication::installTranslator(translator.get());
            FTranslators.push_back(std::move(translator));
        }
        if (!FTranslators.empty()) FLoaded = name;
    }

    QString Loaded() const { return FLoaded; }

private:
    void Unload()
    {
        for (const std::unique_ptr<QTranslator>& t : FTranslators) QCoreApplication::removeTranslator(t.get());
        FTranslators.clear();
        FLoaded.clear();
    }

    tKelDictionary& FDictionary;
    std::vector<std::unique_ptr<QTranslator>> FTranslators;
    QString FLoaded;
};

std::unique_ptr<TQtTranslation> gQtTranslation;
tKelDictionary* gDictionary = nullptr;

} // namespace

void InstallQtTranslation()
{
    RemoveQtTranslation();
    gDictionary = GlobalKelDictionary();
    if (!gDictionary || !QCoreApplication::instance()) return;
    gQtTranslation = std::make_unique<TQtTranslation>(*gDictionary);
    gDictionary->AddTranslator(gQtTranslation.get());
}

void RemoveQtTranslation()
{
    // Unregistering comes before the reset, or the dictionary would be left with a pointer to a
    // destroyed object.
    if (gDictionary && gQtTranslation) gDictionary->RemoveTranslator(gQtTranslation.get());
    gQtTranslation.reset();
    gDictionary = nullptr;
}

QString InstalledQtTranslation()
{
    return gQtTranslation ? gQtTranslation->Loaded() : QString();
}
