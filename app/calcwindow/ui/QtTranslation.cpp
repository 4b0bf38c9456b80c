#include "app/calcwindow/ui/QtTranslation.h"

#include "foundation/language/KelDictionaryFile.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <memory>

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
        if (name == FLoaded) return;
        Unload();
        // Qt's texts are English: nothing to load for it.
        if (locale.language() == QLocale::English || locale.language() == QLocale::C) return;
        auto translator = std::make_unique<QTranslator>();
        if (!translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                              QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            return;
        QCoreApplication::installTranslator(translator.get());
        FTranslator = std::move(translator);
        FLoaded = name;
    }

    QString Loaded() const { return FLoaded; }

private:
    void Unload()
    {
        if (FTranslator) QCoreApplication::removeTranslator(FTranslator.get());
        FTranslator.reset();
        FLoaded.clear();
    }

    tKelDictionary& FDictionary;
    std::unique_ptr<QTranslator> FTranslator;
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
    if (gDictionary && gQtTranslation) gDictionary->RemoveTranslator(gQtTranslation.get());
    gQtTranslation.reset();
    gDictionary = nullptr;
}

QString InstalledQtTranslation()
{
    return gQtTranslation ? gQtTranslation->Loaded() : QString();
}
