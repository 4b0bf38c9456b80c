// The controls of a calculation window on the page: a window made of the real controls on a small calc
// module, laid out by the print job, with every position worked out by hand from the default options.
//
// The page: no bands, the body from 16350 (below the fixed line) to 282302, 180224 wide from x = 20000. Every
// box is 704 pixels wide, so a pixel is 256 um on the page. LC = 3528, H3 = 4233; a line takes 4234, a
// heading's lead 4233 and its step 5926; the icon columns are rnd(1.4 * 4234) = 5928 each.

#include "PrintTestSupport.h"

#include "app/print/DontPrint.h"
#include "calc/adddata/DescriptionListView.h"
#include "calc/adddata/MxAdditionalData.h"
#include "calc/adddata/MxAdditionalDatas.h"
#include "calc/document/SuperCalcModule.h"
#include "calc/items/CalcMultiSwitch.h"
#include "calc/modules/MainCalcModule.h"
#include "calc/items/CalcSwitch.h"
#include "calcui/ui/AddDatasPanel.h"
#include "calcui/ui/AutoAlignGroupBox.h"
#include "calcui/ui/CalcNumContParam.h"
#include "calcui/ui/CalcNumContainer.h"
#include "calcui/ui/CalcNumEdit.h"
#include "calcui/ui/CalcRadioButton.h"
#include "calcui/ui/tests/CalcUiFixture.h"
#include "controls/ui/KelStdCtrls.h"
#include "foundation/settings/UMainOptions.h"
#include "foundation/tables/ClientDataSet.h"
#include "output/print/ValueLists.h"
#include "output/print/ui/PrintHelpers.h"
#include "output/print/ui/ValueListPrintHere.h"
#include "testsupport/Screenshot.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>

namespace {

constexpr int cTop = 16350;
constexpr int cLine = 4234;

class TPrintModule : public TCalcModule
{
public:
    TPrintModule()
    {
        SetName(QStringLiteral("Druckprobe"));
        P1 = NewItem<TProbeParameter>(qPressureBar);
        T1 = NewItem<TProbeParameter>(qTemperature);
        P0 = NewItem<TProbeParameter>(qPressureBar);
        Remark = NewItem<tCalcString>();
        Mode = NewItem<TCalcListSwitch>();
        Heating = NewItem<TCalcSwitch>();
        DeclareItem(QStringLiteral("P1"), P1);
        DeclareItem(QStringLiteral("T1"), T1);
        DeclareItem(QStringLiteral("P0"), P0);
        DeclareItem(QStringLiteral("Remark"), Remark);
        DeclareItem(QStringLiteral("Mode"), Mode);
        DeclareItem(QStringLiteral("Heating"), Heating);
        BuildParameterList();
        SetDetailLevel(dlHigh);
        P1->SetCaption(QStringLiteral("Eintrittsdruck"));
        P1->SetShortCaption(QStringLiteral("p1"));
        P1->SetValue(10);
        T1->SetCaption(QStringLiteral("Temperatur"));
        T1->SetShortCaption(QStringLiteral("T1"));
        T1->SetValue(20);
        P0->SetCaption(QStringLiteral("Leerer Druck"));
        P0->SetShortCaption(QStringLiteral("p0"));
        Remark->SetCaption(QStringLiteral("Bemerkung"));
        Remark->SetText(QStringLiteral("Probe"));
        Mode->SetCaption(QStringLiteral("Vorgabe"));
        Mode->AssignValues(QStringList{QStringLiteral("Druck"), QStringLiteral("Temperatur"), QStringLiteral("Frei")});
        Mode->AddRadioItem(P1, 0);
        Mode->AddRadioItem(T1, 1);
        Mode->SetText(QStringLiteral("Druck"));
        Heating->SetCaption(QStringLiteral("Beheizt"));
        Heating->SetSwitchStatus(cbChecked);
    }
    TProbeParameter* P1;
    TProbeParameter* T1;
    TProbeParameter* P0;
    tCalcString* Remark;
    TCalcListSwitch* Mode;
    TCalcSwitch* Heating;
};

// The name of a print picture by its content.
QString PictureName(const QImage* bitmap)
{
    for (const char* name : {"PEN", "CALCULATOR", "NOCALCULATOR", "BOOK", "NOBOOK", "ERROR", "FATALWARNING", "WARNING",
                             "HINT", "CORRECT", "MISSING", "CBCHECKED", "CBUNCHECKED", "RBCHECKED", "RBUNCHECKED"})
        if (bitmap && *bitmap == PrintBitmapResource(QString::fromLatin1(name))) return QString::fromLatin1(name);
    return QStringLiteral("?");
}

// One line per recorded element of the body, in order: kind, text or picture, and the rectangle.
QStringList Layout(const TCalcPrint& job)
{
    QStringList lines;
    for (int p = 0; p < job.PageCount(); ++p)
        for (int e = 0; e < job.PageList(p)->ElementCount(); ++e) {
            const TPrintElement* el = job.PageList(p)->Elements(e);
            QString what = el->KindName();
            if (auto* l = dynamic_cast<const TLabelElement*>(el)) {
                if (l->FText.startsWith(QLatin1String("DEVAVU"))) continue;
                what = QStringLiteral("\"%1\"").arg(l->FText);
            }
            if (auto* b = dynamic_cast<const TBmpImageElement*>(el)) what += u' ' + PictureName(b->FBitmap);
            lines << QStringLiteral("%1 %2 %3 %4 %5")
                         .arg(what)
                         .arg(el->FPaintRect.Left)
                         .arg(el->FPaintRect.Top)
                         .arg(el->FPaintRect.Right)
                         .arg(el->FPaintRect.Bottom);
        }
    return lines;
}

class ControlPrintTest : public testing::Test
{
protected:
    ControlPrintTest()
    {
        EnsureCalcUi();
        MainOptions().ResetPageFormatList();
        MainOptions().SetTemplatesPath(FTemplates.path());
        FSource.SetName(QStringLiteral("CalcSource1"));
        FSource.SetCalcModule(&FModule);
        FWindow.resize(760, 700);
        FDontPrint = new TDontPrint(&FWindow);
    }
    ~ControlPrintTest() override { MainOptions().SetTemplatesPath(QString()); }

    TAutoAlignGroupBox* Box(const QString& name, const QString& caption, QWidget* parent, int y, int height)
    {
        auto* box = new TAutoAlignGroupBox(parent);
        box->setObjectName(name);
        box->SetCaption(caption);
        box->setGeometry(0, y, 704, height);
        return box;
    }
    TCalcNumContainer* Container(QWidget* box, const QString& item, QRect geometry, TLabelStyle style = lsBoth)
    {
        auto* c = new TCalcNumContainer(box);
        c->setObjectName(QStringLiteral("CalcNumContainer") + item);
        c->SetCalcItemName(item);
        c->SetCalcSource(&FSource);
        c->SetLabelStyle(style);
        c->SetForceMinWidth(false);
        c->setGeometry(geometry);
        return c;
    }
    TCalcRadioButton* Radio(QWidget* box, int state, QRect geometry)
    {
        auto* r = new TCalcRadioButton(box);
        r->setObjectName(QStringLiteral("Radio%1").arg(state));
        r->SetCalcMultiSwitchName(QStringLiteral("Mode"));
        r->SetCalcSource(&FSource);
        r->SetCalcMultiSwitchStateI(state);
        r->setGeometry(geometry);
        return r;
    }
    template <class T> T* Plain(QWidget* box, const QString& name, const QString& text, QRect geometry)
    {
        auto* w = new T(text, box);
        w->setObjectName(name);
        w->setGeometry(geometry);
        return w;
    }
    void Activate()
    {
        FSource.SetActive(true);
        FWindow.show();
        // Controls made after the window was shown are not shown by it.
        for (QWidget* w : FWindow.findChildren<QWidget*>())
            if (!w->testAttribute(Qt::WA_WState_ExplicitShowHide)) w->show();
        Pump();
    }
    void Print(TCalcPrint& job)
    {
        job.Options().SetHeadFoot(false);
        job.SetCalcWindow(&FWindow);
        job.MakePageList();
    }

    TLocaleGuard FLocale = GermanLocale();
    TScriptedUiService FUi;
    TUiServiceScope FScope{FUi};
    QTemporaryDir FTemplates;
    TPrintModule FModule;
    TCalcSource FSource;
    QWidget FWindow;
    TDontPrint* FDontPrint = nullptr;
};

TEST_F(ControlPrintTest, AWindowOfRealControlsByHand)
{
    TAutoAlignGroupBox* box1 = Box(QStringLiteral("Box1"), QStringLiteral("Eingaben"), &FWindow, 0, 160);
    TCalcNumContainer* c1 = Container(box1, QStringLiteral("P1"), {0, 25, 704, 21});
    TCalcNumContainer* c2 = Container(box1, QStringLiteral("T1"), {0, 50, 352, 21}, lsShort);
    Container(box1, QStringLiteral("P0"), {352, 50, 352, 21}, lsShort);
    Radio(box1, 0, {0, 75, 20, 17});
    Radio(box1, 2, {100, 75, 100, 17});
    Plain<QPushButton>(box1, QStringLiteral("Rechnen"), QStringLiteral("Rechnen"), {0, 100, 80, 23});
    Plain<QLabel>(box1, QStringLiteral("LabelSecret"), QStringLiteral("Geheim"), {100, 100, 80, 17});
    Plain<QLineEdit>(box1, QStringLiteral("EditOff"), QStringLiteral("aus"), {0, 125, 100, 21})->setEnabled(false);
    Plain<QLineEdit>(box1, QStringLiteral("EditOn"), QStringLiteral("frei"), {200, 125, 100, 21});
    FDontPrint->SetComponentList({QStringLiteral("LabelSecret")});
    FDontPrint->Loaded();

    TAutoAlignGroupBox* box2 = Box(QStringLiteral("Box2"), QStringLiteral("Ohne Kopf"), &FWindow, 160, 50);
    box2->SetShowFrame(TShowFrame{sfTop});
    Plain<QLabel>(box2, QStringLiteral("Hint"), QStringLiteral("Hinweis"), {0, 25, 100, 17});
    Plain<QCheckBox>(box2, QStringLiteral("Checked"), QStringLiteral("Geprüft"), {352, 25, 100, 17})->setChecked(true);

    TAutoAlignGroupBox* box3 = Box(QStringLiteral("Box3"), QStringLiteral("Nur Texte"), &FWindow, 210, 50);
    Plain<QLabel>(box3, QStringLiteral("Only"), QStringLiteral("Nur ein Text"), {0, 25, 200, 17});

    auto* tabs = new QTabWidget(&FWindow);
    tabs->setGeometry(0, 260, 720, 120);
    tabs->addTab(new QWidget, QStringLiteral("Vorn"));
    auto* hidden = new QWidget;
    tabs->addTab(hidden, QStringLiteral("Hinten"));
    TAutoAlignGroupBox* box4 = Box(QStringLiteral("Box4"), QStringLiteral("Verdeckt"), hidden, 0, 60);
    TCalcNumContainer* c5 = Container(box4, QStringLiteral("Remark"), {0, 25, 704, 21});
    Activate();
    ASSERT_TRUE(hidden->isHidden());
    ASSERT_EQ(c1->width(), 704);
    ASSERT_EQ(c5->width(), 704);

    TCalcPrint job;
    for (QWidget* box : {box1, box2, box3, box4}) job.AddCalcElement(box);
    Print(job);
    ASSERT_EQ(job.PageCount(), 1);
    QStringList layout = Layout(job);

    // The values and units depend on the measured width V of a value column: check them apart.
    const int V = [&] {
        TDisplayNumFormat f = c1->CalcNumEdit()->DisplayFormat();
        f.OnChange = nullptr;
        f.SetSignificantDigits(8);
        TCalcPrint m;
        m.SetFont(m.Options().FontShortCaption());
        return m.NumberMinWidth(f) + 3528;
    }();
    const QString p1 = c1->CalcNumEdit()->DisplayText();
    const QString t1 = c2->CalcNumEdit()->DisplayText();
    const QString bar = c1->GetCalcUnits()->GetUnitName();
    const QString degrees = c2->GetCalcUnits()->GetUnitName();
    const auto take = [&](const QString& prefix) {
        for (int i = 0; i < layout.size(); ++i)
            if (layout[i].startsWith(prefix)) return layout.takeAt(i);
        return QString();
    };
    const auto quoted = [](const QString& text) { return QStringLiteral("\"") + text + QStringLiteral("\" "); };
    // Values as the window shows them, one below their row's top; the unit V + 3528 after the column's left,
    // 80 px wide.
    EXPECT_TRUE(take(quoted(p1)).contains(QStringLiteral(" 26510 "))) << p1.toStdString();
    EXPECT_EQ(take(quoted(bar)),
              QStringLiteral("\"%1\" %2 26509 %3 31885").arg(bar).arg(96624 + V + 3528).arg(96624 + V + 3528 + 20480));
    EXPECT_TRUE(take(quoted(t1)).contains(QStringLiteral(" 30744 "))) << t1.toStdString();
    EXPECT_EQ(take(quoted(degrees)), QStringLiteral("\"%1\" %2 30743 %3 36119")
                                         .arg(degrees)
                                         .arg(33568 + V + 3528)
                                         .arg(33568 + V + 3528 + 20480));
    EXPECT_TRUE(take(quoted(QString())).contains(QStringLiteral(" 30744 "))); // the empty p0
    EXPECT_EQ(take(quoted(bar)), QStringLiteral("\"%1\" %2 30743 %3 36119")
                                     .arg(bar)
                                     .arg(123680 + V + 3528)
                                     .arg(123680 + V + 3528 + 20480));

    const QStringList expected = {
        // Box1: the heading after its lead, then the rows.
        QStringLiteral("\"Eingaben\" 20000 20583 200224 282302"),
        // p1: caption 200 px, symbol 50 px right-aligned after it, 3 px gap, two icon columns (none shown).
        QStringLiteral("\"Eintrittsdruck\" 20000 26509 71200 31885"),
        QStringLiteral("\"p1\" 71200 26509 84000 31885"),
        // T1 and p0 side by side, symbols only and no icons: p0 at 352 px.
        QStringLiteral("\"T1\" 20000 30743 32800 36119"),
        QStringLiteral("\"p0\" 110112 30743 122912 36119"),
        // The radio button of p1's value: its picture only, ticked a tenth lower; "Frei" has no control.
        QStringLiteral("Bitmap RBCHECKED 20000 35330 23528 38858"),
        QStringLiteral("Bitmap RBUNCHECKED 45600 34977 49128 38505"),
        QStringLiteral("\"Frei\" 50892 34977 200224 282302"),
        // The button, the listed label and the disabled edit leave no trace; the enabled edit at 200 px.
        QStringLiteral("\"frei\" 71200 39211 200224 282302"),
        // Box2 has no headline: its label and check box share a line.
        QStringLiteral("\"Hinweis\" 20000 43445 200224 282302"),
        QStringLiteral("Bitmap CBCHECKED 110112 43798 113640 47326"),
        QStringLiteral("\"Geprüft\" 115404 43445 200224 282302"),
        // Box3 holds labels only: no heading, the label alone.
        QStringLiteral("\"Nur ein Text\" 20000 47679 200224 282302"),
        // Box4 on the hidden tab page prints: heading, then the text item with the caption over the empty
        // symbol column, the text in the rest of the row (451 px less the icons), no unit.
        QStringLiteral("\"Verdeckt\" 20000 56146 200224 282302"),
        QStringLiteral("\"Bemerkung\" 20000 62072 84000 67448"),
        QStringLiteral("\"\" 71200 62072 84000 67448"),
        QStringLiteral("\"Probe\" 96624 62072 200225 67448"),
    };
    EXPECT_EQ(layout.join(u'\n').toStdString(), expected.join(u'\n').toStdString());
    EXPECT_EQ(job.FY, 66306);

    SaveScreenshot(FWindow, QStringLiteral("print_controls_window"));
    TImageDevice device;
    job.PrintPageList(QStringLiteral("Druckprobe"), device);
    ASSERT_EQ(device.Pages.size(), 1u);
    device.Pages[0]->save(ScreenshotFolder() + QStringLiteral("/print_controls_page.png"));
}


// A job that can be asked what it prints, and can be moved down the page before its sections.
class TJudgingPrint : public TCalcPrint
{
public:
    void DoBeforeComponent(QObject* component, QObject* next) override
    {
        if (component == &Marker)
            FY = MarkerY;
        else
            TCalcPrint::DoBeforeComponent(component, next);
    }
    void DoAfterComponent(QObject* component) override
    {
        if (component != &Marker) TCalcPrint::DoAfterComponent(component);
    }
    QObject Marker;
    int MarkerY = 0;
};

TEST_F(ControlPrintTest, WhatPrintsAndWhatIsLeftOut)
{
    struct TCase
    {
        const char* Name;
        std::function<QObject*()> Build;
        bool PrintEmpty;
        bool Printed;
    };
    const auto box = [&](const QString& name) {
        return Box(name, QStringLiteral("Kasten"), &FWindow, 0, 100);
    };
    const TCase cases[] = {
        {"a box without headline in its frame",
         [&]() -> QObject* {
             auto* b = box(QStringLiteral("NoHead"));
             b->SetShowFrame(TShowFrame{sfTop});
             Container(b, QStringLiteral("P1"), {0, 25, 704, 21});
             return b;
         },
         false, false},
        {"a box with its headline hidden",
         [&]() -> QObject* {
             auto* b = box(QStringLiteral("HiddenHead"));
             b->HeadProps().HeadLine().SetVisible(false);
             Container(b, QStringLiteral("P1"), {0, 25, 704, 21});
             return b;
         },
         false, false},
        {"a box with a printed parameter",
         [&]() -> QObject* {
             auto* b = box(QStringLiteral("Head"));
             Container(b, QStringLiteral("P1"), {0, 25, 704, 21});
             return b;
         },
         false, true},
        {"a box of labels only",
         [&]() -> QObject* {
             auto* b = box(QStringLiteral("Labels"));
             Plain<QLabel>(b, QStringLiteral("L"), QStringLiteral("Text"), {0, 25, 100, 17});
             return b;
         },
         false, false},
        {"a label judged alone",
         [&]() -> QObject* {
             auto* b = box(QStringLiteral("Labels2"));
             return Plain<QLabel>(b, QStringLiteral("L"), QStringLiteral("Text"), {0, 25, 100, 17});
         },
         false, true},
        {"an empty parameter alone",
         [&]() -> QObject* { return Container(box(QStringLiteral("E1")), QStringLiteral("P0"), {0, 25, 704, 21}); },
         false, false},
        {"an empty parameter with PrintEmpty",
         [&]() -> QObject* { return Container(box(QStringLiteral("E2")), QStringLiteral("P0"), {0, 25, 704, 21}); },
         true, true},
        {"an empty parameter beside a printed edit",
         [&]() -> QObject* {
             auto* b = box(QStringLiteral("E3"));
             Plain<QLineEdit>(b, QStringLiteral("Beside"), QStringLiteral("x"), {400, 25, 100, 21});
             return Container(b, QStringLiteral("P0"), {0, 25, 352, 21});
         },
         false, true},
        {"an empty parameter with an enabled check box",
         [&]() -> QObject* {
             TCalcNumContainer* c = Container(box(QStringLiteral("E4")), QStringLiteral("P0"), {0, 25, 704, 21});
             c->SetCalcSwitchName(QStringLiteral("Heating"));
             return c;
         },
         false, true},
        {"a radio button whose control is left out",
         [&]() -> QObject* {
             auto* b = box(QStringLiteral("R1"));
             Container(b, QStringLiteral("P0"), {30, 25, 600, 21});
             FModule.Mode->AddRadioItem(FModule.P0, 2);
             return Radio(b, 2, {0, 25, 20, 17});
         },
         false, false},
        {"that radio button with PrintEmpty",
         [&]() -> QObject* {
             auto* b = box(QStringLiteral("R2"));
             Container(b, QStringLiteral("P0"), {30, 25, 600, 21});
             FModule.Mode->AddRadioItem(FModule.P0, 2);
             return Radio(b, 2, {0, 25, 20, 17});
         },
         true, true},
        {"a radio button without controls",
         [&]() -> QObject* { return Radio(box(QStringLiteral("R3")), 2, {0, 25, 100, 17}); }, false, true},
        {"a disabled radio button",
         [&]() -> QObject* {
             QWidget* r = Radio(box(QStringLiteral("R4")), 2, {0, 25, 100, 17});
             r->setEnabled(false);
             return r;
         },
         false, true},
        {"a disabled parameter",
         [&]() -> QObject* {
             auto* c = Container(box(QStringLiteral("D1")), QStringLiteral("P1"), {0, 25, 704, 21});
             c->setEnabled(false);
             return c;
         },
         false, false},
        {"a push button",
         [&]() -> QObject* {
             return Plain<QPushButton>(box(QStringLiteral("B1")), QStringLiteral("Go"), QStringLiteral("Los"), {0, 25, 80, 23});
         },
         false, false},
        {"a control on the do-not-print list",
         [&]() -> QObject* {
             FDontPrint->SetComponentList({QStringLiteral("Listed")});
             return Plain<QLineEdit>(box(QStringLiteral("N1")), QStringLiteral("Listed"), QStringLiteral("x"), {0, 25, 80, 21});
         },
         false, false},
    };
    for (const TCase& c : cases) {
        FDontPrint->SetComponentList({});
        QObject* target = c.Build();
        Activate();
        TJudgingPrint job;
        job.Options().SetPrintEmpty(c.PrintEmpty);
        job.SetCalcWindow(&FWindow);
        EXPECT_EQ(job.WantPrint(target), c.Printed) << c.Name;
        // Nothing of the calculation prints without PrintCalculation.
        job.Options().SetPrintCalculation(false);
        EXPECT_FALSE(job.WantPrint(target)) << c.Name;
        for (QObject* child : FWindow.children())
            if (qobject_cast<TAutoAlignGroupBox*>(child)) delete child;
    }
}

TEST_F(ControlPrintTest, AHeadingMovesOnWhenNoMoreThanThreeOfItsLinesRemain)
{
    // Three line steps of H3: rnd(1.2 * 4233 * 3) = 15239 above the body bottom 282302.
    TAutoAlignGroupBox* b = Box(QStringLiteral("Box"), QStringLiteral("Unten"), &FWindow, 0, 50);
    Plain<QLineEdit>(b, QStringLiteral("E"), QStringLiteral("x"), {0, 25, 100, 21});
    Activate();
    for (const auto& [y, pages] : {std::pair{282302 - 15239, 2}, std::pair{282302 - 15240, 1}}) {
        TJudgingPrint job;
        job.MarkerY = y;
        job.AddCalcElement(&job.Marker);
        job.AddCalcElement(b);
        Print(job);
        EXPECT_EQ(job.FPageCount, pages) << y;
        const QStringList layout = Layout(job);
        ASSERT_FALSE(layout.isEmpty());
        // On the new page the heading stands at the top after its lead.
        EXPECT_EQ(layout.first(), pages == 2 ? QStringLiteral("\"Unten\" 20000 20583 200224 282302")
                                             : QStringLiteral("\"Unten\" 20000 %1 200224 282302").arg(y + 4233));
    }
}

TEST_F(ControlPrintTest, ParameterRowsByTheirStyleCheckBoxAndIcons)
{
    // One container of p1 at the box's left, its row at 26509 below the heading and 21 px = 5376 high.
    struct TCase
    {
        const char* Name;
        std::function<void(TCalcNumContainer*)> Set;
        QStringList Expected; // the value's own text left out
    };
    const QString bar = QStringLiteral("bar(a)");
    // V = NumberMinWidth of p1's format with 8 digits (40798 as measured in the text output's test) plus the
    // font height 3528: the unit stands V + 3528 after the value column's left.
    const int V = 40798 + 3528;
    const auto unit = [&](int left) {
        return QStringLiteral("\"bar(a)\" %1 26509 %2 31885").arg(left + V + 3528).arg(left + V + 3528 + 20480);
    };
    const QString caption = QStringLiteral("\"Eintrittsdruck\" 20000 26509 71200 31885");
    const QString symbol = QStringLiteral("\"p1\" 71200 26509 84000 31885");
    const TCase cases[] = {
        {"both", [](TCalcNumContainer*) {}, {caption, symbol, unit(96624)}},
        {"none: the value at the row's start", [](TCalcNumContainer* c) { c->SetLabelStyle(lsNone); }, {unit(20000)}},
        {"short: no icons even when calculated",
         [&](TCalcNumContainer* c) {
             c->SetLabelStyle(lsShort);
             FModule.P1->ForcedInputState = isCalculated;
         },
         {QStringLiteral("\"p1\" 20000 26509 32800 31885"), unit(33568)}},
        {"calculated and overwritten from a look-up: the calculator only",
         [&](TCalcNumContainer*) {
             FModule.P1->ForcedInputState = isCalculated;
             FModule.P1->ForcedModified = true;
         },
         {caption, symbol, QStringLiteral("Bitmap CALCULATOR 84768 26509 89002 30743"), unit(96624)}},
        {"a warning: the origin column stays empty and keeps its width",
         [&](TCalcNumContainer*) { FModule.P1->Trouble = cmWarning; },
         {caption, symbol, QStringLiteral("Bitmap WARNING 90696 26509 94930 30743"), unit(96624)}},
        {"a ticked check box in place of the caption",
         [&](TCalcNumContainer* c) { c->SetCalcSwitchName(QStringLiteral("Heating")); },
         {QStringLiteral("Bitmap CBCHECKED 20000 26862 23528 30390"),
          QStringLiteral("\"Eintrittsdruck\" 25292 26509 200224 282302"), symbol, unit(96624)}},
        {"an empty check box on the row's top",
         [&](TCalcNumContainer* c) {
             FModule.Heating->SetSwitchStatus(cbUnchecked);
             c->SetCalcSwitchName(QStringLiteral("Heating"));
         },
         {QStringLiteral("Bitmap CBUNCHECKED 20000 26509 23528 30037"),
          QStringLiteral("\"Eintrittsdruck\" 25292 26509 200224 282302"), symbol, unit(96624)}},
        {"no value edit: the unit follows the icons",
         [&](TCalcNumContainer* c) { c->SetCalcEditVisible(false); },
         {caption, symbol, QStringLiteral("\"bar(a)\" 96624 26509 117104 31885")}},
    };
    for (const TCase& k : cases) {
        FModule.P1->ForcedInputState.reset();
        FModule.P1->ForcedModified = false;
        FModule.P1->Trouble.reset();
        FModule.Heating->SetSwitchStatus(cbChecked);
        TAutoAlignGroupBox* b = Box(QStringLiteral("Box"), QStringLiteral("Zeile"), &FWindow, 0, 50);
        TCalcNumContainer* c = Container(b, QStringLiteral("P1"), {0, 25, 704, 21});
        Activate();
        k.Set(c);
        c->setGeometry(0, 25, 704, 21);
        if (c->CalcNumEdit()) c->CalcNumEdit()->RefreshInfoIcons();
        Pump();
        TCalcPrint job;
        job.Options().SetLegend(false); // the legend has its own test
        job.AddCalcElement(b);
        Print(job);
        QStringList layout = Layout(job);
        ASSERT_FALSE(layout.isEmpty()) << k.Name;
        layout.removeFirst(); // the heading
        const QString value = c->CalcNumEdit() && c->CalcEditVisible() ? c->CalcNumEdit()->DisplayText() : QString();
        layout.removeIf([&](const QString& l) { return !value.isEmpty() && l.startsWith(QStringLiteral("\"") + value + u'"'); });
        EXPECT_EQ(layout.join(u'\n').toStdString(), k.Expected.join(u'\n').toStdString()) << k.Name;
        EXPECT_EQ(job.FY, 26509 + cLine) << k.Name;
        delete b;
    }
}

TEST_F(ControlPrintTest, ALongCaptionMovesItsSectionsColumnsRightAsFarAsThePageHasRoom)
{
    // The row of the test above: caption column 20000 to 71200, symbol from 71200, the unit ending at
    // 96624 + V + 3528 + 20480 = 164958, 35266 before the right edge 200224.
    const int V = 40798 + 3528;
    const int room = 200224 - (96624 + V + 3528 + 20480);
    struct TCase
    {
        const char* Caption;
        bool AllRoom; // longer than the column and the room together
    };
    const TCase cases[] = {{"Absoluter Eintrittsdruck vor dem Ventil", false},
                           {"Absoluter Eintrittsdruck vor dem Ventil am Eintrittsflansch der Rohrleitung", true}};
    for (const TCase& k : cases) {
        FModule.P1->SetCaption(QString::fromLatin1(k.Caption));
        TAutoAlignGroupBox* b = Box(QStringLiteral("Box"), QStringLiteral("Zeile"), &FWindow, 0, 80);
        Container(b, QStringLiteral("P1"), {0, 25, 704, 21});
        Container(b, QStringLiteral("T1"), {0, 46, 704, 21});
        Activate();
        TCalcPrint job;
        job.Options().SetLegend(false);
        job.AddCalcElement(b);
        Print(job);
        const QStringList layout = Layout(job);
        const auto element = [&](const QString& text) {
            QStringList found;
            for (const QString& l : layout)
                if (l.startsWith(u'"' + text + u'"')) found << l.mid(text.size() + 3);
            return found;
        };
        const QStringList caption = element(QString::fromLatin1(k.Caption));
        const QStringList symbols = element(QStringLiteral("p1")) + element(QStringLiteral("T1"));
        const QStringList units = element(QStringLiteral("bar(a)"));
        ASSERT_EQ(caption.size(), 1) << k.Caption;
        ASSERT_EQ(symbols.size(), 2) << k.Caption;
        const int shift = symbols[0].section(u' ', 0, 0).toInt() - 71200;
        if (k.AllRoom)
            EXPECT_EQ(shift, room) << k.Caption;
        else {
            EXPECT_GT(shift, 0) << k.Caption;
            EXPECT_LT(shift, room) << k.Caption;
        }
        // The caption's box reaches the moved symbol; both rows move alike, the unit stays inside the page.
        EXPECT_EQ(caption[0].section(u' ', 2, 2).toInt(), 71200 + shift) << k.Caption;
        EXPECT_EQ(symbols[1].section(u' ', 0, 0).toInt(), 71200 + shift) << k.Caption;
        ASSERT_FALSE(units.isEmpty()) << k.Caption;
        EXPECT_EQ(units[0].section(u' ', 0, 0).toInt(), 96624 + V + 3528 + shift) << k.Caption;
        EXPECT_LE(units[0].section(u' ', 2, 2).toInt(), 200224) << k.Caption;
        delete b;
    }
    FModule.P1->SetCaption(QStringLiteral("Eintrittsdruck"));
}

TEST_F(ControlPrintTest, ASwitchTextWiderThanItsColumnPrintsWholeBesideALongCaption)
{
    // A narrow switch row, 400 px: its value column is (400 - 253) px = 37632 less the icons' 11855 wide, far
    // less than its text. The long caption of p1 moves the section's columns right; the text keeps room.
    const QString norm = QStringLiteral("Messung nach prIEC 60534-8-4:2003 (Entwurf)");
    FModule.Mode->AssignValues(QStringList{QStringLiteral("Druck"), QStringLiteral("Temperatur"), norm});
    FModule.Mode->SetText(norm);
    FModule.P1->SetCaption(QStringLiteral("Absoluter Eintrittsdruck vor dem Ventil"));
    TAutoAlignGroupBox* b = Box(QStringLiteral("Box"), QStringLiteral("Zeile"), &FWindow, 0, 80);
    Container(b, QStringLiteral("P1"), {0, 25, 704, 21});
    Container(b, QStringLiteral("Mode"), {0, 46, 400, 21});
    Activate();
    TCalcPrint job;
    job.Options().SetLegend(false);
    job.AddCalcElement(b);
    Print(job);
    TRect caption{}, symbol{}, value{}, unit{};
    for (int e = 0; e < job.PageList(0)->ElementCount(); ++e)
        if (auto* l = dynamic_cast<const TLabelElement*>(job.PageList(0)->Elements(e))) {
            if (l->FText == FModule.P1->GetCaption()) caption = l->FPaintRect;
            if (l->FText == QLatin1String("p1")) symbol = l->FPaintRect;
            if (l->FText == norm) value = l->FPaintRect;
            if (l->FText == QLatin1String("bar(a)")) unit = l->FPaintRect;
        }
    TCalcPrint measure;
    measure.SetFont(measure.Options().FontValue());
    const int textWidth = measure.CalcTextWidth(norm);
    measure.SetFont(measure.Options().FontLongCaption());
    const int captionWidth = measure.CalcTextWidth(FModule.P1->GetCaption());
    const int shift = symbol.Left - 71200;
    EXPECT_GT(shift, 0);
    EXPECT_GE(caption.Right - caption.Left, captionWidth);
    // The switch text from the moved value column, whole, inside the margin.
    EXPECT_EQ(value.Left, 96624 + shift);
    EXPECT_GE(value.Right - value.Left, textWidth);
    EXPECT_LE(value.Right, 200224);
    EXPECT_LE(unit.Right, 200224);
    delete b;
    FModule.P1->SetCaption(QStringLiteral("Eintrittsdruck"));
    FModule.Mode->AssignValues(QStringList{QStringLiteral("Druck"), QStringLiteral("Temperatur"), QStringLiteral("Frei")});
    FModule.Mode->SetText(QStringLiteral("Druck"));
}

TEST_F(ControlPrintTest, AHeadingRepeatedByTheNextSectionPrintsOnceAndOneSharedAcrossPagesNamesItsPage)
{
    auto* tabs = new QTabWidget(&FWindow);
    tabs->resize(704, 600);
    auto* first = new QWidget;
    auto* second = new QWidget;
    tabs->addTab(first, QStringLiteral("&Seite 1"));
    tabs->addTab(second, QStringLiteral("Seite 2"));
    std::vector<TAutoAlignGroupBox*> boxes;
    const std::pair<QWidget*, const char*> sections[] = {
        {first, "Werte"}, {first, "Werte"}, {first, "Andere"}, {second, "Werte"}};
    for (const auto& [page, caption] : sections) {
        TAutoAlignGroupBox* b = Box(QStringLiteral("Box%1").arg(boxes.size()), QString::fromLatin1(caption), page,
                                    static_cast<int>(boxes.size()) * 50, 50);
        Plain<QLineEdit>(b, QStringLiteral("E%1").arg(boxes.size()), QStringLiteral("x%1").arg(boxes.size()),
                         {0, 25, 100, 21});
        boxes.push_back(b);
    }
    Activate();
    TCalcPrint job;
    job.Options().SetLegend(false);
    for (TAutoAlignGroupBox* b : boxes) job.AddCalcElement(b);
    Print(job);
    QStringList texts;
    for (const QString& l : Layout(job))
        if (l.startsWith(u'"')) texts << l.section(u'"', 1, 1);
    EXPECT_EQ(texts, (QStringList{QStringLiteral("Werte (Seite 1)"), QStringLiteral("x0"), QStringLiteral("x1"),
                                  QStringLiteral("Andere"), QStringLiteral("x2"), QStringLiteral("Werte (Seite 2)"),
                                  QStringLiteral("x3")}));
    delete tabs;
}

TEST_F(ControlPrintTest, ASwitchPrintsItsTextInTheValueColumnWithoutUnitAndAnOrphanPrintsNothing)
{
    TAutoAlignGroupBox* b = Box(QStringLiteral("Box"), QStringLiteral("Schalter"), &FWindow, 0, 50);
    Container(b, QStringLiteral("Mode"), {0, 25, 704, 21});
    Activate();
    TCalcPrint job;
    job.AddCalcElement(b);
    Print(job);
    QStringList layout = Layout(job);
    ASSERT_EQ(layout.size(), 4);
    // The value column takes the row's rest: 704 - 200 - 50 - 3 = 451 px = 115456, less the icons' 11855.
    EXPECT_EQ(layout[3], QStringLiteral("\"Druck\" 96624 26509 200225 31885"));

    // A container without parent: nothing, and the row stays open as it was.
    TCalcNumContainer orphan;
    orphan.SetCalcItemName(QStringLiteral("P1"));
    orphan.SetCalcSource(&FSource);
    TJudgingPrint probe;
    probe.Options().SetHeadFoot(false);
    probe.MakePageList();
    probe.FY = 50000;
    probe.WantNewLine = false;
    probe.IsVerticalAligned = true;
    const int before = probe.GetActPage()->ElementCount();
    probe.DoCalcNumContainer(&orphan);
    EXPECT_EQ(probe.FY, 50000);
    EXPECT_FALSE(probe.WantNewLine);
    EXPECT_EQ(probe.GetActPage()->ElementCount(), before);
}


// The texts of each recorded page without the fixed line, one string per page.
QStringList PageTexts(const TCalcPrint& job)
{
    QStringList pages;
    for (int p = 0; p < job.PageCount(); ++p) {
        QStringList texts;
        for (int e = 0; e < job.PageList(p)->ElementCount(); ++e)
            if (auto* l = dynamic_cast<const TLabelElement*>(job.PageList(p)->Elements(e)))
                if (!l->FText.startsWith(QLatin1String("DEVAVU"))) texts << l->FText.trimmed();
        pages << texts.join(u'|');
    }
    return pages;
}

// A page 60 mm high without bands: the body from 16350 to 45000.
void SmallPage(TNormPrintOptions& o, int width = 210224)
{
    o.SetPageFormatName(QStringLiteral("Klein"));
    o.SetPageWidth(width);
    o.SetPageHeight(60000);
}

TEST_F(ControlPrintTest, MemosKeepEmptyLinesButNotAtTheTopOfAPage)
{
    struct TCase
    {
        const char* Text;
        int Width;
        QStringList Pages;
    };
    // After the empty line before the text (16350 + 4234), a line fits while it ends 3 mm above 45000: five
    // lines at 20584 ... 37520.
    const TCase cases[] = {
        {"A\n\nB", 210224, {QStringLiteral("A||B")}},
        {"A\nB\nC\nD\nE\n\n\nF", 210224, {QStringLiteral("A|B|C|D|E"), QStringLiteral("F")}},
    };
    for (const TCase& c : cases) {
        auto* memo = new QPlainTextEdit(QString::fromUtf8(c.Text), &FWindow);
        memo->setGeometry(0, 0, 300, 100);
        Activate();
        TCalcPrint job;
        SmallPage(job.Options(), c.Width);
        job.AddCalcElement(memo);
        Print(job);
        EXPECT_EQ(PageTexts(job), c.Pages) << c.Text;
        const QStringList layout = Layout(job);
        ASSERT_FALSE(layout.isEmpty());
        // Indented by five blanks, italic, over the full width.
        EXPECT_TRUE(layout.first().startsWith(QStringLiteral("\"     A \" 20000 20584 "))) << layout.first().toStdString();
        EXPECT_TRUE(static_cast<const TLabelElement*>(job.PageList(0)->Elements(1))->FFont.HasStyle(fsItalic));
        delete memo;
    }
    // A word wider than a body of 30 mm is cut where it no longer fits behind the indent.
    auto* memo = new QPlainTextEdit(QStringLiteral("Donaudampfschifffahrtsgesellschaftskapitaen"), &FWindow);
    Activate();
    TCalcPrint job;
    SmallPage(job.Options(), 60000);
    job.AddCalcElement(memo);
    Print(job);
    const QStringList lines = PageTexts(job).join(u'|').split(u'|');
    ASSERT_GE(lines.size(), 2);
    EXPECT_EQ(lines.join(QString()), QStringLiteral("Donaudampfschifffahrtsgesellschaftskapitaen"));
    TCalcPrint m;
    TMxFont italic = m.Options().FontLongCaption();
    italic.Style = FontStyleBit(fsItalic);
    m.SetFont(italic);
    for (int i = 0; i + 1 < lines.size(); ++i) {
        const QString indented = QStringLiteral("     ") + lines[i];
        EXPECT_LT(m.CalcTextWidth(indented), 30000) << lines[i].toStdString();
        EXPECT_GE(m.CalcTextWidth(indented + lines[i + 1].left(1)), 30000) << lines[i].toStdString();
    }
}

TEST_F(ControlPrintTest, APanelPrintsItsLabelsWhereTheyStand)
{
    auto* parent = new QWidget(&FWindow);
    parent->setGeometry(0, 0, 704, 100);
    auto* panel = new QFrame(parent);
    panel->setObjectName(QStringLiteral("Panel"));
    panel->setGeometry(0, 0, 704, 40);
    Plain<QLabel>(panel, QStringLiteral("L1"), QStringLiteral("Links"), {0, 0, 100, 17});
    Plain<QLabel>(panel, QStringLiteral("L2"), QStringLiteral("Mitte"), {200, 0, 100, 17});
    Plain<QLabel>(panel, QStringLiteral("L3"), QStringLiteral("Rechts"), {0, 20, 300, 17})->setAlignment(Qt::AlignRight);
    auto* greek = new TKelGreekLabel(panel);
    greek->SetCaption(QStringLiteral("<alpha>"));
    greek->setGeometry(400, 20, 50, 17);
    Plain<QLineEdit>(panel, QStringLiteral("E"), QStringLiteral("Eingabe"), {500, 20, 100, 21});
    Activate();
    TCalcPrint job;
    job.AddCalcElement(panel);
    Print(job);
    const QStringList expected = {
        // On one top: "Links" reaches to "Mitte" at 200 px, the last of the line to the right margin.
        QStringLiteral("\"Links\" 20000 16350 71200 19878"),
        QStringLiteral("\"Mitte\" 71200 16350 200224 19878"),
        // Right-aligned: its own right edge at 300 px, 20 px = 5120 lower.
        QStringLiteral("\"Rechts\" 20000 21470 96800 24998"),
    };
    EXPECT_EQ(Layout(job).join(u'\n').toStdString(), expected.join(u'\n').toStdString());
    // The panel takes its scaled height: 40 px = 10240.
    EXPECT_EQ(job.FY, 16350 + 10240);
}

// A table of rows "1", "2", ... with a diameter each.
class TProbeTable : public tDescriptionListView
{
public:
    explicit TProbeTable(int rows, QObject* owner) : tDescriptionListView(owner), Rows(rows)
    {
        SetCaption(QStringLiteral("Stufen"));
        SetActive(true);
        AddItem(QStringLiteral("Nr"), 100, ftString, 10, true);
        AddItem(QStringLiteral("Verdeckt"), 50, ftString, 10, false);
        AddItem(QStringLiteral("Durchmesser"), 300, ftString, 10, true);
        OnBeforePrint = [this](TObject*) { ++Filled; };
    }
    int GetRowCount() override { return Rows; }
    QString GetEntry(int column, int row) override
    {
        return column == 0 ? QString::number(row + 1) : QStringLiteral("%1 mm").arg(10 * (row + 1));
    }
    Extended GetValueEntry(int, int) override { return 0; }
    int Rows;
    int Filled = 0;
};

TEST_F(ControlPrintTest, ADescriptionTableRepeatsItsHeaderOnEveryPage)
{
    // Header: the lead of LC (3528), the caption in HeadFont4, its step rnd(1.4 * 3528) = 4939, the column
    // captions, a line; the visible columns share the width 100 : 300, 45056 and 135168.
    {
        TProbeTable table(2, &FWindow);
        TCalcPrint job;
        job.AddCalcElement(&table);
        Print(job);
        const QStringList expected = {
            QStringLiteral("\"Stufen\" 20000 19878 200224 282302"),
            QStringLiteral("\"Nr\" 20000 24817 65056 30109"),
            QStringLiteral("\"Durchmesser\" 65056 24817 200224 30109"),
            QStringLiteral("\"1\" 20000 29051 65056 34343"),
            QStringLiteral("\"10 mm\" 65056 29051 200224 34343"),
            QStringLiteral("\"2\" 20000 33285 65056 38577"),
            QStringLiteral("\"20 mm\" 65056 33285 200224 38577"),
        };
        EXPECT_EQ(Layout(job).join(u'\n').toStdString(), expected.join(u'\n').toStdString());
        // Filled in the counting pass only; the break after the last row is left to what follows.
        EXPECT_EQ(table.Filled, 1);
        EXPECT_TRUE(job.WantNewLine);
        EXPECT_EQ(job.FY, 33285);
    }
    // Ten rows on pages of 60 mm: they never fit at once, so the table starts on page 2; three rows a page
    // below the repeated header.
    {
        TProbeTable table(10, &FWindow);
        TCalcPrint job;
        SmallPage(job.Options());
        job.AddCalcElement(&table);
        Print(job);
        EXPECT_EQ(PageTexts(job), (QStringList{QString(), QStringLiteral("Stufen|Nr|Durchmesser|1|10 mm|2|20 mm|3|30 mm"),
                                               QStringLiteral("Stufen|Nr|Durchmesser|4|40 mm|5|50 mm|6|60 mm"),
                                               QStringLiteral("Stufen|Nr|Durchmesser|7|70 mm|8|80 mm|9|90 mm"),
                                               QStringLiteral("Stufen|Nr|Durchmesser|10|100 mm")}));
    }
    // Three rows with caption and header are reckoned at rnd(1.2 * 3528 * 6) = 25402: on the limit the table
    // moves on. With one more the table starts; its header takes 3528 + 4939 + 4234, so the third row's check
    // lands on the body bottom and the row follows its repeated header.
    struct TRoom
    {
        int Room;
        QStringList Pages;
    };
    const TRoom rooms[] = {
        {25402, {QString(), QStringLiteral("Stufen|Nr|Durchmesser|1|10 mm|2|20 mm|3|30 mm")}},
        {25403, {QStringLiteral("Stufen|Nr|Durchmesser|1|10 mm|2|20 mm"), QStringLiteral("Stufen|Nr|Durchmesser|3|30 mm")}},
    };
    for (const TRoom& r : rooms) {
        TProbeTable table(3, &FWindow);
        TJudgingPrint job;
        job.MarkerY = 282302 - r.Room;
        job.AddCalcElement(&job.Marker);
        job.AddCalcElement(&table);
        Print(job);
        EXPECT_EQ(PageTexts(job), r.Pages) << r.Room;
    }
}

class NotesPrintTest : public ControlPrintTest
{
protected:
    // Rows of p1 (and of T1 beside it) in a box; notes on the items.
    TAutoAlignGroupBox* Rows(bool besides, bool twice = false)
    {
        TAutoAlignGroupBox* b = Box(QStringLiteral("Box"), QStringLiteral("Notizen"), &FWindow, 0, 80);
        Container(b, QStringLiteral("P1"), {0, 25, 352, 21}, lsShort);
        if (besides) Container(b, twice ? QStringLiteral("P1") : QStringLiteral("T1"), {352, 25, 352, 21}, lsShort);
        Plain<QLineEdit>(b, QStringLiteral("Next"), QStringLiteral("danach"), {0, 50, 100, 21});
        Activate();
        return b;
    }
    QStringList Texts(TCalcPrint& job) { return PageTexts(job).join(u'|').split(u'|'); }
    QString Hint(TCalcItem* item) { return item->GetHint(ahAuto); }
};

TEST_F(NotesPrintTest, NotesBelowTheirRowAtTheEndAndOncePerPosition)
{
    FModule.P1->AssignNotes({QStringLiteral("Notiz zu p1")});
    FModule.T1->AssignNotes({QStringLiteral("Notiz zu T1")});
    FModule.P1->AssignComments({QStringLiteral("Kommentar zu p1")});
    struct TCase
    {
        const char* Name;
        bool Besides;
        bool Twice;
        TPrintPoss Notes;
        bool Comments;
        QStringList Texts; // values and units left out
    };
    const QString p1 = Hint(FModule.P1);
    const QString t1 = Hint(FModule.T1);
    const TCase cases[] = {
        {"one note below its row, no headline", false, false, PrintPosBit(ppParameter), false,
         {QStringLiteral("Notizen"), QStringLiteral("p1"), QStringLiteral("Notiz zu p1"), QStringLiteral("danach")}},
        {"two notes of one row, each under its headline", true, false, PrintPosBit(ppParameter), false,
         {QStringLiteral("Notizen"), QStringLiteral("p1"), QStringLiteral("T1"), p1, QStringLiteral("Notiz zu p1"), t1,
          QStringLiteral("Notiz zu T1"), QStringLiteral("danach")}},
        {"below the row and at the end", false, false, PrintPosBit(ppParameter) | PrintPosBit(ppEnd), false,
         {QStringLiteral("Notizen"), QStringLiteral("p1"), QStringLiteral("Notiz zu p1"), QStringLiteral("danach"),
          QStringLiteral("Notizen:"), p1, QStringLiteral("Notiz zu p1")}},
        {"one item twice in a row: once a position", true, true, PrintPosBit(ppParameter) | PrintPosBit(ppEnd), false,
         {QStringLiteral("Notizen"), QStringLiteral("p1"), QStringLiteral("p1"), p1, QStringLiteral("Notiz zu p1"),
          QStringLiteral("danach"), QStringLiteral("Notizen:"), p1, QStringLiteral("Notiz zu p1")}},
        {"comments at the end", false, false, 0, true,
         {QStringLiteral("Notizen"), QStringLiteral("p1"), QStringLiteral("danach"), QStringLiteral("Kommentare:"), p1,
          QStringLiteral("Kommentar zu p1")}},
        {"comments off", false, false, 0, false,
         {QStringLiteral("Notizen"), QStringLiteral("p1"), QStringLiteral("danach")}},
    };
    for (const TCase& c : cases) {
        TAutoAlignGroupBox* b = Rows(c.Besides, c.Twice);
        TCalcPrint job;
        job.Options().SetLegend(false);
        job.Options().SetNotesPoss(c.Notes);
        job.Options().SetComments(c.Comments);
        job.AddCalcElement(b);
        Print(job);
        QStringList texts = Texts(job);
        const QStringList values = {QStringLiteral("10,0"), QStringLiteral("20,0"), QStringLiteral("bar(a)"),
                                    QStringLiteral("<deg>C"), QString()};
        texts.removeIf([&](const QString& t) { return values.contains(t); });
        EXPECT_EQ(texts.join(u'|').toStdString(), c.Texts.join(u'|').toStdString()) << c.Name;
        delete b;
    }
}

TEST_F(NotesPrintTest, AFramedNoteHasThreeMillimetresBeforeAndAfterAndOneAndAHalfAroundInsideTheMargins)
{
    FModule.P1->AssignNotes({QStringLiteral("Notiz zu p1")});
    TAutoAlignGroupBox* b = Rows(false);
    TCalcPrint job;
    job.Options().SetLegend(false);
    job.Options().SetNotesPoss(PrintPosBit(ppParameter));
    job.AddCalcElement(b);
    Print(job);
    // The row ends at 26509 + 4234 = 30743; 3000 before the text, the frame 1500 around it, from 1500 left of
    // the indent to the right margin, 200224, inside which the text keeps 1500 free; the next row 3000 below.
    TCalcPrint m;
    m.SetFont(m.Options().FontLongCaption());
    m.SetFont([&] {
        TMxFont f = m.Options().FontLongCaption();
        f.Style = FontStyleBit(fsItalic);
        return f;
    }());
    const int indent = m.CalcTextWidth(QStringLiteral("     "));
    const QStringList layout = Layout(job);
    EXPECT_TRUE(layout.contains(QStringLiteral("Rectangle %1 32243 200224 39477").arg(20000 + indent - 1500)))
        << layout.join(u'\n').toStdString();
    EXPECT_TRUE(layout.contains(QStringLiteral("\"     Notiz zu p1 \" 20000 33743 200224 282302")));
    EXPECT_TRUE(layout.contains(QStringLiteral("\"danach\" 20000 40977 200224 282302")));
}

TEST_F(NotesPrintTest, ALongNoteContinuesUnderItsContinuationHeading)
{
    QStringList lines;
    for (int i = 1; i <= 12; ++i) lines << QStringLiteral("Zeile %1").arg(i);
    for (const TEExtraInfoKind kind : {eikNote, eikComment}) {
        FModule.P1->ClearNotes();
        FModule.P1->ClearComments();
        if (kind == eikNote)
            FModule.P1->AssignNotes(lines);
        else
            FModule.P1->AssignComments(lines);
        TAutoAlignGroupBox* b = Rows(false);
        TCalcPrint job;
        SmallPage(job.Options());
        job.Options().SetLegend(false);
        job.AddCalcElement(b);
        Print(job);
        ASSERT_GE(job.PageCount(), 3);
        const QString heading = kind == eikNote ? QStringLiteral("Notizen") : QStringLiteral("Kommentare");
        const QStringList pages = PageTexts(job);
        // Taller than a page: it starts under its heading on a fresh page and breaks line by line.
        EXPECT_TRUE(pages[1].startsWith(heading + QStringLiteral(":|") + Hint(FModule.P1) + QStringLiteral("|Zeile 1")))
            << pages[1].toStdString();
        for (int p = 2; p < pages.size(); ++p)
            EXPECT_TRUE(pages[p].startsWith(heading + QStringLiteral(" - Fortsetzung:|Zeile"))) << pages[p].toStdString();
        EXPECT_TRUE(pages.last().endsWith(QStringLiteral("Zeile 12")));
        if (kind == eikNote) {
            TImageDevice device(1240, 354);
            job.PrintPageList(QStringLiteral("Notizen"), device);
            for (int p = 1; p < 3; ++p)
                device.Pages[static_cast<std::size_t>(p)]->save(ScreenshotFolder() +
                                                                QStringLiteral("/print_framed_note_%1.png").arg(p + 1));
        }
        // Every part has its frame, beneath its text.
        for (int p = 2; p < job.PageCount(); ++p) {
            bool framed = false;
            for (int e = 0; e < job.PageList(p)->ElementCount(); ++e)
                framed = framed || job.PageList(p)->Elements(e)->KindName() == QLatin1String("Rectangle");
            EXPECT_TRUE(framed) << p;
        }
        delete b;
    }
}

TEST_F(NotesPrintTest, AFootNoteThatWrapsStaysAboveTheFooter)
{
    // Three long lines that wrap on a body of 80 mm, at the foot of the page: the band reserves the wrapped,
    // framed lines with headline and heading, so nothing of the note passes the footer's line.
    const QString longLine = QStringLiteral("Ein langer Satz, der auf einem schmalen Blatt in mehrere Zeilen umbricht");
    FModule.P1->AssignNotes({longLine, longLine, longLine});
    TAutoAlignGroupBox* b = Rows(false);
    TCalcPrint job;
    job.Options().SetPageFormatName(QStringLiteral("Schmal"));
    job.Options().SetPageWidth(110000);
    job.Options().SetLegend(false);
    job.Options().SetNotesPoss(PrintPosBit(ppPageFoot));
    job.AddCalcElement(b);
    job.SetCalcWindow(&FWindow);
    job.MakePageList(); // with the bands: a footer of 2000 above 282302
    ASSERT_EQ(job.PageCount(), 1);
    int lastBottom = 0;
    int noteLines = 0;
    for (int e = 0; e < job.PageList(0)->ElementCount(); ++e)
        if (auto* l = dynamic_cast<const TLabelElement*>(job.PageList(0)->Elements(e)))
            if (l->FText.startsWith(QLatin1String("     "))) {
                ++noteLines;
                lastBottom = std::max(lastBottom, l->FPaintRect.Top + 3528);
            }
    EXPECT_GT(noteLines, 3); // wrapped
    EXPECT_LE(lastBottom, 282302 - 2000);
    EXPECT_TRUE(PageTexts(job)[0].contains(QStringLiteral("Notizen:")));
}


// A document with its main module, which carries the item "Identifier" the data panel binds to.
class TDataDocument : public TSuperCalcModule
{
public:
    TDataDocument()
    {
        SetName(QStringLiteral("Doc"));
        auto* main = AddPart(std::make_unique<TMainCalcModule>(this));
        main->SetName(QStringLiteral("Main"));
        SetMainCalcModule(main);
        Init();
        AfterCreate();
    }
    QString FileExtension() const override { return QStringLiteral("PTD"); }
    QString GetModuleId() const override { return QStringLiteral("PPRT"); }
    QString ModuleDescription() const override { return QStringLiteral("Druck"); }
    QString Va4FileName() const override { return QStringLiteral("PRINT.BTR"); }
};

TEST_F(ControlPrintTest, UserDefinedDataPrintOnlyWithAValueAndShareTheirLines)
{
    TDataDocument doc;
    TCalcSource source;
    source.SetLinkedCalcModule(&doc);
    TCalcNumContParam param;
    param.SetLongLabelWidth(200);
    param.SetShortLabelWidth(50);
    TMxAdditionalData* customer = doc.AdditionalDatas()->AddNewItem(
        TMxAddDataStr::StaticClassInfo(), QStringLiteral("Kunde"), QStringLiteral("Kunde"), QStringLiteral("Kd"));
    doc.AdditionalDatas()->AddNewItem(TMxAddDataStr::StaticClassInfo(), QStringLiteral("Ort"), QStringLiteral("Ort"),
                                      QStringLiteral("O"));
    auto* panel = new TAddDatasPanel(&FWindow);
    panel->SetCalcNumContParam(&param);
    panel->SetCalcSource(&source);
    Activate();
    const auto print = [&](TEPrintPos pos) {
        TCalcPrint job;
        job.SetSuperCalcModule(&doc);
        job.Options().SetAddDataPos(pos);
        job.Options().SetLegend(false);
        job.AddCalcElement(panel);
        Print(job);
        return PageTexts(job).join(u'|');
    };
    // No datum holds a value: nothing, not even the heading.
    EXPECT_EQ(print(ppBegin), QString());
    EXPECT_EQ(print(ppEnd), QString());

    customer->SetDataStr(QStringLiteral("Muster"));
    panel->RefreshControls();
    Activate();
    EXPECT_EQ(print(ppBegin), QStringLiteral("Benutzerdefinierte Daten:|Kunde|Kd|Muster"));
    EXPECT_EQ(print(ppMask), QStringLiteral("Kunde|Kd|Muster"));
    EXPECT_EQ(print(ppEnd), QStringLiteral("Benutzerdefinierte Daten:|Kunde|Kd|Muster"));
    EXPECT_EQ(print(ppParameter), QString());

    // A plain label shares its line with the value after it; a bold label stands on a line of its own.
    TCalcPrint job;
    job.SetSuperCalcModule(&doc);
    job.Options().SetLegend(false);
    job.AddCalcElement(panel);
    QLabel* caption = nullptr;
    for (int i = 0; i < panel->SortedControlCount(); ++i)
        if (auto* l = qobject_cast<QLabel*>(panel->SortedControls(i)); l && l->text() == QLatin1String("Kd")) caption = l;
    ASSERT_NE(caption, nullptr);
    const auto tops = [&] {
        Print(job);
        std::map<QString, int> t;
        for (int e = 0; e < job.PageList(0)->ElementCount(); ++e)
            if (auto* l = dynamic_cast<const TLabelElement*>(job.PageList(0)->Elements(e))) t[l->FText] = l->FPaintRect.Top;
        return t;
    };
    auto plain = tops();
    EXPECT_EQ(plain[QStringLiteral("Kunde")], plain[QStringLiteral("Muster")]);
    QFont bold = caption->font();
    bold.setBold(true);
    caption->setFont(bold);
    auto separate = tops();
    EXPECT_EQ(separate[QStringLiteral("Muster")], separate[QStringLiteral("Kd")] + cLine);
    // Values print in the value font, behind the icon columns: rnd(3528 * 3.36) = 11854 right of the edit.
    const TLabelElement* value = nullptr;
    for (int e = 0; e < job.PageList(0)->ElementCount(); ++e)
        if (auto* l = dynamic_cast<const TLabelElement*>(job.PageList(0)->Elements(e)); l && l->FText == QLatin1String("Muster"))
            value = l;
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->FFont, job.Options().FontValue());
    QWidget* edit = nullptr;
    for (int i = 0; i < panel->SortedControlCount(); ++i)
        if (qobject_cast<QLineEdit*>(panel->SortedControls(i))) edit = panel->SortedControls(i);
    ASSERT_NE(edit, nullptr);
    // The edit stands in the columns of what holds the panel, not of the panel, which is only as wide as its fields.
    ASSERT_LT(panel->width(), FWindow.width());
    EXPECT_EQ(value->FPaintRect.Left,
              20000 + job.PrinterCoord(FWindow.width(), panel->x() + edit->x()) + 11854);
    // The option font is the caption's again afterwards.
    EXPECT_EQ(job.Options().FontLongCaption(), TNormPrintOptions::DefaultFont(pfoFontLongCaption));
}


// A module that publishes one value list of p1, T1 and a switch over two points.
class TValueModule : public TPrintModule, public IValueListOwner
{
public:
    TValueModule()
    {
        List.SetCalcModule(this);
        List.AddParam(QStringLiteral("P1"), ptFloat);
        List.AddParam(QStringLiteral("T1"), ptFloat);
        List.AddParam(QStringLiteral("Heating"), ptBoolean);
        List.SetSelParams({QStringLiteral("P1"), QStringLiteral("T1"), QStringLiteral("Heating")});
        TClientDataSet& d = List.DataSet();
        d.FieldDefs().Add(QStringLiteral("P1"), ftFloat);
        d.FieldDefs().Add(QStringLiteral("T1"), ftFloat);
        d.FieldDefs().Add(QStringLiteral("Heating"), ftBoolean);
        d.CreateDataSet();
        for (int i = 0; i < 2; ++i) d.AppendRecord({TFieldValue(10.0 + i), TFieldValue(20.5), TFieldValue(i == 0)});
        List.OnGetCaption = [](const TValList&, int i, QString& caption) {
            if (i == 0) caption = QStringLiteral("Eintrittsdruck vor dem Ventil [bar(a)]");
        };
    }
    TValList* ValueListByName(const QString& name) override { return name == QLatin1String("Werte") ? &List : nullptr; }
    TValList List;
};

TEST_F(ControlPrintTest, AValueTableWithItsTwoLineHeader)
{
    TValueModule module;
    TCalcSource source;
    source.SetCalcModule(&module);
    source.SetActive(true);
    auto* here = new TValueListPrintHere(&FWindow);
    here->SetCalcSource(&source);
    here->SetValueListName(QStringLiteral("Werte"));
    auto* table = new TProbeTable(1, &FWindow);
    Activate();
    ASSERT_EQ(here->ValueList(), &module.List);
    const auto print = [&](bool tables) {
        TCalcPrint job;
        job.Options().SetTables(tables);
        job.Options().SetLegend(false);
        job.AddCalcElement(here);
        job.AddCalcElement(table);
        Print(job);
        return job.PageCount() ? Layout(job) : QStringList();
    };
    const QStringList layout = print(true);
    // Three columns of PrinterCoord(600, 200) = 60075, from 0.7 * 3528 = 2470 below the top; the long caption
    // gives its unit to the second line (rnd(1.3 * 3528) = 4586 lower), the short ones print whole (the switch
    // has no symbol).
    const int y = cTop + 2470;
    const QString t1 = module.List.Caption(1);
    EXPECT_EQ(layout.mid(0, 3), (QStringList{QStringLiteral("\"Eintrittsdruck vor dem Ventil\" 20000 %1 80075 %2").arg(y).arg(y + 5292),
                                             QStringLiteral("\"%1\" 80075 %2 140150 %3").arg(t1).arg(y).arg(y + 5292),
                                             QStringLiteral("\"\" 140150 %1 200225 %2").arg(y).arg(y + 5292)}))
        << layout.join(u'\n').toStdString();
    EXPECT_EQ(layout[3], QStringLiteral("\"[bar(a)]\" 20000 %1 80075 %2").arg(y + 4586).arg(y + 4586 + 5292));
    // The rows: rnd(1.6 * 3528) = 5645 below the second header line, numbers with the display digits of
    // parameter texts; Booleans as centred boxes 3528 wide.
    const int row = y + 4586 + 5645;
    EXPECT_EQ(layout[4].toStdString(), QStringLiteral("\"10,0\" 20000 %1 80075 %2").arg(row).arg(row + 5292).toStdString());
    EXPECT_EQ(layout[5], QStringLiteral("\"20,5\" 80075 %1 140150 %2").arg(row).arg(row + 5292));
    EXPECT_EQ(layout[6], QStringLiteral("Bitmap CBCHECKED %1 %2 %3 %4")
                             .arg((140150 + 200225 - 3528) / 2)
                             .arg(row)
                             .arg((140150 + 200225 + 3528) / 2)
                             .arg(row + 3528));
    EXPECT_TRUE(layout[9].startsWith(QStringLiteral("Bitmap CBUNCHECKED "))) << layout[9].toStdString();
    // Without Tables the value table goes, the description table stays.
    const QStringList without = print(false);
    ASSERT_FALSE(without.isEmpty());
    EXPECT_TRUE(without.first().startsWith(QStringLiteral("\"Stufen\" "))) << without.first().toStdString();
}

} // namespace
