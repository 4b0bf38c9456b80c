/*
 * Checks the info icons made at program start, photographs number fields in six looks, and looks
 * up German interface texts in the shipped dictionary. For the pictures, a module with six
 * pressure parameters is bound to six edits, the states are forced on the parameters, and an
 * update carries them to the edits before the window is saved. The saved images are not compared
 * with anything; the assertions cover the icons shown, the focus and the fact that files were
 * written. Without a fixture, each test sets up the locale, UI service and module it needs.
 */
#include "calcui/ui/CalcNumEdit.h"
#include "calcui/ui/CalcUnitButton.h"
#include "calcui/ui/tests/CalcUiFixture.h"
#include "controls/ui/DataModuleImages.h"
#include "testsupport/Screenshot.h"

#include "foundation/language/KelDictionaryFile.h"

#include <QDir>
#include <QFormLayout>
#include <QLabel>
#include <gtest/gtest.h>

namespace {

// A second module for the pictures: one parameter per look.
class TLooksModule : public TCalcModule
{
public:
    // Items and names run in step: Items[2] is declared as "P2" and is later bound to the third
    // edit. The parameter list is built once the six are declared.
    TLooksModule()
    {
        SetName(QStringLiteral("Looks"));
        for (int i = 0; i < 6; ++i) {
            Items.push_back(NewItem<TProbeParameter>(qPressureBar));
            DeclareItem(QStringLiteral("P%1").arg(i), Items.back());
        }
        BuildParameterList();
    }
    std::vector<TProbeParameter*> Items;
};

} // namespace

TEST(CalcUiStart, TheProgramStartMakesTheIconPictures)
{
    EnsureCalcUi(); // InitControlsUi and InitCalcUi, in the order of the program's start
    // Runs on across the kinds, since the image list holds their pictures one after another. It
    // also advances for the value icon, which keeps later kinds in step.
    int image = 0;
    for (int k = 0; k < cCalcInfoIconCount; ++k) {
        const auto kind = static_cast<TCalcInfoIcon>(k);
        const auto& bitmaps = InfoIconBitmaps(kind);
        ASSERT_EQ(static_cast<int>(bitmaps.size()), IconText(kind).BitmapCount) << k;
        for (const QPixmap& pm : bitmaps) {
            EXPECT_EQ(pm.size(), QSize(9, 13)) << k;
            // The value icon is left out here because it is taken from the style and checked by
            // its ink below.
            if (kind != iiValue) {
                EXPECT_EQ(pm.toImage(), DataModuleImages()->ImageListInfoIcon.Image(image).toImage()) << image;
            }
            ++image;
        }
    }
    // The value icon shows the style's drop-down arrow: some ink on a clear ground.
    const QImage arrow = InfoIconBitmaps(iiValue).front().toImage();
    // Counts pixels more than half opaque. Of 9 x 13 = 117 pixels, between 4 and 57 must be inked,
    // which rules out both an empty picture and a largely filled one.
    int ink = 0;
    for (int y = 0; y < arrow.height(); ++y)
        for (int x = 0; x < arrow.width(); ++x) ink += qAlpha(arrow.pixel(x, y)) > 128;
    EXPECT_GT(ink, 3);
    EXPECT_LT(ink, 9 * 13 / 2);
}

TEST(CalcScreenshots, NumberFieldsInTheirStatesAndTheOpenUnitList)
{
    EnsureCalcUi();
    TLocaleGuard locale = GermanLocale();
    TScriptedUiService ui;
    TUiServiceScope scope(ui);
    TLooksModule m;
    m.SetDetailLevel(dlHigh);
    TCalcSource source;
    source.SetCalcModule(&m);
    for (TProbeParameter* p : m.Items) TypeValue(p, 12.345L);

    QWidget window;
    window.setWindowTitle(QStringLiteral("calc numeric edits"));
    auto* form = new QFormLayout(&window);
    const char* const captions[] = {"normal", "focused", "calculated", "disabled", "icons", "value and unit"};
    std::vector<TCalcNumEdit*> edits;
    for (int i = 0; i < 6; ++i) {
        auto* e = new TCalcNumEdit(&window);
        e->setMinimumWidth(300);
        e->SetCalcSource(&source);
        e->SetCalcParameterName(QStringLiteral("P%1").arg(i));
        form->addRow(QString::fromLatin1(captions[i]), e);
        edits.push_back(e);
    }
    // calculated: read-only with its icon
    m.Items[2]->ForcedInputState = isCalculated;
    m.Items[2]->ForcedDisplayState = dsReadOnly;
    // disabled
    m.Items[3]->ForcedDisplayState = dsDisabled;
    // looked up and overwritten, a note and a warning
    m.Items[4]->ForcedInputState = isDataBase;
    // A database value that was modified brings two icons, looked up and overwritten; with the
    // note and the warning these make the four expected below.
    m.Items[4]->ForcedModified = true;
    m.Items[4]->Trouble = cmWarning;
    m.Items[4]->Message = QStringLiteral("Druck zu hoch");
    m.Items[4]->AssignNotes(QStringList({QStringLiteral("vom Kunden")}));
    // the value dialog's icon and a unit that is not the standard one
    edits[5]->SetCalcInfoIcons({iiNote, iiCalculated, iiNotDefaultUnit, iiTroubleMaker, iiValue});
    edits[5]->SetDialogCaption(QStringLiteral("Werteauswahl"));
    m.Items[5]->SetCalcUnitNo(1);
    // The forced fields only change what the parameters answer. The edits take it up through this
    // update, so it follows the last setting.
    for (TProbeParameter* p : m.Items) m.UpdateState(p);

    window.show();
    window.activateWindow();
    // The focused look needs the active window, so the test stops here if activation fails.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    edits[1]->setFocus(Qt::TabFocusReason);
    Pump();
    ASSERT_TRUE(edits[1]->hasFocus());
    EXPECT_EQ(edits[2]->ShownInfoIcons(), TCalcInfoIcons{iiCalculated});
    EXPECT_EQ(edits[4]->ShownInfoIcons(), (TCalcInfoIcons{iiNote, iiLookOverwritten, iiLookedUp, iiTroubleMaker}));
    EXPECT_TRUE(edits[5]->ShownInfoIcons().Contains(iiValue));
    EXPECT_TRUE(edits[5]->ShownInfoIcons().Contains(iiNotDefaultUnit));
    // Each look whole, and the two fields with icons three times their size.
    auto shoot = [&](const QString& name) {
        const QString path = SaveScreenshot(window, name);
        EXPECT_FALSE(path.isEmpty());
        // Room for two fields with a gap of 4 pixels; the second is rendered below that gap.
        QImage zoom(edits[4]->width(), edits[4]->height() * 2 + 4, QImage::Format_RGB32);
        zoom.fill(Qt::white);
        edits[4]->render(&zoom);
        edits[5]->render(&zoom, QPoint(0, edits[4]->height() + 4));
        // Scaled without smoothing, Qt's default, so single pixels keep hard edges.
        zoom.scaled(zoom.size() * 3).save(QString(path).replace(QStringLiteral(".png"), QStringLiteral("_zoom.png")));
    };
    shoot(QStringLiteral("calcnumedit_states"));
    MxStyle()->SetWantDevavu6Style(true);
    Pump();
    shoot(QStringLiteral("calcnumedit_states_classic"));
    // The style object is shared, so the classic look is switched off again for whatever runs
    // next.
    MxStyle()->SetWantDevavu6Style(false);

    // The open unit list under the first field, with recent units on top.
    const TQuantityArray units;
    // Emptied first, so that units used earlier do not appear among the recent ones.
    units.SetTop5(qPressureBar, std::vector<int>{});
    for (const int u : {4, 13, 1, 0}) units.AddToTop5(qPressureBar, u);
    SetUnitListClock({});
    QTest::mouseClick(edits[0]->CalcUnitButton(), Qt::LeftButton);
    Pump();
    ASSERT_NE(edits[0]->FormUnitList(), nullptr);
    EXPECT_FALSE(SaveScreenshot(*edits[0]->FormUnitList(), QStringLiteral("calcnumedit_unitlist")).isEmpty());
    edits[0]->FormUnitList()->close();
    Pump();
}

// The texts of the calculation controls have their English entries in the shipped dictionary.
TEST(CalcUiTexts, ShippedDictionaryTranslatesTheUnitMessages)
{
    TScriptedUiService ui;
    TUiServiceScope scope(ui);
    tKelDictionary dict;
    dict.SetFileName(QDir::cleanPath(QStringLiteral(PEL_TEST_DATA_DIR "/../../../../data/devavu.mld")));
    ASSERT_NO_THROW(dict.Open());
    dict.SetLanguage(2);
    // The German text itself is the lookup key and has to match the program's wording, including
    // "ue" and "oe" for umlauts. The entry with %s keeps the placeholder in both languages.
    const std::pair<const char*, const char*> entries[] = {
        {"Es sind keine weiteren Einheiten verfuegbar.", "No further units are available."},
        {"Fuer die Groesse %s sind keine weiteren Einheiten verfuegbar.",
         "No further units are available for the quantity %s."},
        {"Fehlerliste anzeigen", "Show error list"},
    };
    for (const auto& [german, english] : entries)
        EXPECT_EQ(dict.Translate(QString::fromUtf8(german)), QString::fromUtf8(english)) << german;
}
