// The two-phase module's own German texts have their English entries in the shipped dictionary.

#include "controlvalve/MCM3ControlValves.h"
#include "controlvalve/MCMCvMixPhase.h"
#include "foundation/language/KelDictionaryFile.h"
#include "foundation/ui/ScriptedUiService.h"

#include <QSet>
#include <gtest/gtest.h>

// Compares the two-phase module with the single-phase one and checks only what differs, so a new
// caption without a dictionary entry fails here.
TEST(TwoPhaseTexts, EveryCaptionTheModuleAddsAndItsDescriptionAreTranslated)
{
    TScriptedUiService ui;
    TUiServiceScope scope(ui);
    tKelDictionary dict;
    dict.SetFileName(QStringLiteral(PEL_SOURCE_DATA_DIR "/devavu.mld"));
    ASSERT_NO_THROW(dict.Open());
    dict.SetLanguage(2);

    TMCM3ControlValves single;
    QSet<QString> inherited;
    // Name and caption together form the key, so an inherited item with a new title counts as new.
    // The line feed keeps the two parts from running together.
    for (TCalcItem* item : single.CalcItems()) inherited.insert(item->GetName() + u'\n' + item->RawCaption());
    TMCMCvMixPhase mix;
    int checked = 0;
    for (TCalcItem* item : mix.CalcItems()) {
        const QString caption = item->RawCaption();
        // An internal item without a caption of its own shows its name.
        if (caption.isEmpty() || caption == item->GetName()) continue;
        if (inherited.contains(item->GetName() + u'\n' + caption)) continue;
        ++checked;
        QString english;
        EXPECT_TRUE(dict.FindTranslation(caption, english)) << item->GetName().toStdString() << ": "
                                                             << caption.toStdString();
    }
    // Guards against a loop that skips everything and passes without checking a single caption.
    EXPECT_GT(checked, 100); // the added items and the retitled gas phase
    const std::pair<const char*, const char*> entries[] = {
        {"Berechnung und Optimierung von Stellventilen mit 2-Phasen-Stroemung",
         "Calculation and optimisation of control valves with two-phase flow"},
        {"Gasdichte (t1,p1)", "Gas density (t1,p1)"},
        {"Schalldruckpegel des Ventils (A-bewertet)", "Sound pressure level of the valve (A-weighted)"},
    };
    // The loop above proves only that an entry exists; these pairs also fix the wording, including
    // the module's description, which is no item caption.
    for (const auto& [german, english] : entries)
        EXPECT_EQ(dict.Translate(QString::fromUtf8(german)), QString::fromUtf8(english)) << german;
}
