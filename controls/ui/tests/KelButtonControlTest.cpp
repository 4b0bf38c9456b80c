/*
 * Drives the check box and the radio button through code, keyboard and mouse, and compares their
 * states and their drawn pixels. A control keeps two states apart: whether it is checked,
 * unchecked or grey, and how its box is drawn at the moment (normal, hover, pressed or disabled).
 * Its drawing also depends on its own paint style and on the shared style object it registers
 * with. Pixel checks grab an image and count exact colours; repaint checks must first let pending
 * paint events run.
 */
#include "SettingsScope.h"

#include "controls/ui/KelButtonControl.h"
#include "testsupport/Screenshot.h"

#include <QApplication>
#include <QPaintEvent>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <memory>

namespace {

QString S(const char* s)
{
    return QString::fromUtf8(s);
}

// Records the rectangles of the paint events a widget receives.
class TPaintRecorder : public QObject
{
public:
    // Installing the filter is all the setup needed; Qt drops it when the recorder is destroyed.
    explicit TPaintRecorder(QWidget* w) { w->installEventFilter(this); }
    // The union of all regions since the last reset, so several small paints add up to one
    // bounding rectangle.
    QRegion Painted;
    int Count = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint) {
            Painted += static_cast<QPaintEvent*>(e)->region();
            ++Count;
        }
        // Returning false lets the event go on to the widget, which still paints itself.
        return false;
    }
};

// The area must lie inside the image, and its right and bottom edges are included. The masks drop
// the alpha byte, so only red, green and blue have to match, and these exactly.
int CountColour(const QImage& img, QRgb colour, const QRect& area)
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if ((img.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF)) ++n;
    return n;
}

// Large bold strokes have pixels of the full text colour; thin ones would be mostly blended at the
// edges and escape an exact count.
QFont BigFont()
{
    QFont f(S("DejaVu Sans"));
    f.setPixelSize(16);
    f.setBold(true);
    return f;
}

} // namespace

TEST(KelButtonControl, NewControlsHaveTheirSizes)
{
    TKelCheckBox box;
    TKelRadioButton radio;
    EXPECT_EQ(box.size(), QSize(97, 17));
    EXPECT_EQ(radio.size(), QSize(113, 17));
    EXPECT_EQ(box.Offset(), 13);
    EXPECT_EQ(box.VertAlignment(), taVCenter);
    EXPECT_EQ(box.YOffset(), 2);
    EXPECT_TRUE(box.UseParentFontNameAndCharset());
    EXPECT_EQ(box.focusPolicy(), Qt::StrongFocus);
    // A new control has already registered with the shared style object, which is how a later
    // style change reaches it.
    EXPECT_GE(MxStyle()->IndexOfControl(&box), 0);
}

TEST(KelButtonControl, GreyStaysGrey)
{
    TKelCheckBox box;
    // Grey reads as not checked, so Checked() alone cannot tell it from unchecked; the three-way
    // state has to be kept beside it.
    box.SetCheckState(cbGrayed);
    EXPECT_FALSE(box.Checked());
    EXPECT_EQ(box.CheckState(), cbGrayed);
    // A refresh (here through disabling and enabling) keeps the grey state.
    box.setEnabled(false);
    EXPECT_EQ(box.CheckBoxState(), dcsDisabled);
    box.setEnabled(true);
    EXPECT_EQ(box.CheckState(), cbGrayed);
    EXPECT_EQ(box.CheckBoxState(), dcsNormal);
    box.SetChecked(true);
    EXPECT_EQ(box.CheckState(), cbChecked);
    // Toggling a checked box gives unchecked; the grey state set earlier does not come back.
    box.Toggle();
    EXPECT_FALSE(box.Checked());
    EXPECT_EQ(box.CheckState(), cbUnchecked);
    box.SetState(cbChecked);
    EXPECT_TRUE(box.Checked());
}

TEST(KelButtonControl, SpaceTogglesWithoutAClick)
{
    QWidget window;
    auto* box = new TKelCheckBox(&window);
    auto* radio = new TKelRadioButton(&window);
    radio->move(0, 20);
    window.show();
    box->setFocus();
    QSignalSpy clicks(box, &QAbstractButton::clicked);
    // Pressing the key changes the drawing only. The value changes on release, as the next lines
    // show.
    QTest::keyPress(box, Qt::Key_Space);
    EXPECT_EQ(box->CheckBoxState(), dcsPressed);
    EXPECT_FALSE(box->Checked());
    QTest::keyRelease(box, Qt::Key_Space);
    EXPECT_TRUE(box->Checked());
    // Toggling by keyboard sends no clicked signal, unlike the mouse in the next test.
    EXPECT_EQ(clicks.count(), 0);
    QTest::keyClick(box, Qt::Key_Space);
    EXPECT_FALSE(box->Checked());
    // With a shift key the space bar is an ordinary key.
    QTest::keyClick(box, Qt::Key_Space, Qt::ShiftModifier);
    EXPECT_FALSE(box->Checked());

    radio->setFocus();
    QTest::keyClick(radio, Qt::Key_Space);
    EXPECT_TRUE(radio->Checked());
    // A second space does not uncheck a radio button, whereas it does uncheck the check box above.
    QTest::keyClick(radio, Qt::Key_Space);
    EXPECT_TRUE(radio->Checked());
}

TEST(KelButtonControl, AClickTogglesAndClicksOnce)
{
    QWidget window;
    auto* box = new TKelCheckBox(&window);
    window.show();
    window.activateWindow();
    // hasFocus() is true only in the active window, so the test waits for that before clicking.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QSignalSpy clicks(box, &QAbstractButton::clicked);
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(5, 8));
    EXPECT_TRUE(box->Checked());
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_TRUE(box->hasFocus());
    // Released outside: nothing.
    QTest::mousePress(box, Qt::LeftButton, Qt::NoModifier, QPoint(5, 8));
    EXPECT_EQ(box->CheckBoxState(), dcsPressed);
    // The control is 97 pixels wide, so x = 150 lies outside it. The press is dropped: no toggle
    // and no second click.
    QTest::mouseRelease(box, Qt::LeftButton, Qt::NoModifier, QPoint(150, 8));
    EXPECT_TRUE(box->Checked());
    EXPECT_EQ(clicks.count(), 1);
}

// The group is formed by the common parent. Checking a button clears its siblings on the same
// panel, but neither the button on the other panel nor a check box beside it.
TEST(KelButtonControl, RadioButtonsAreExclusivePerParent)
{
    QWidget window;
    auto* panelA = new QWidget(&window);
    auto* panelB = new QWidget(&window);
    TKelRadioButton* a[3];
    for (int i = 0; i < 3; ++i) a[i] = new TKelRadioButton(panelA);
    auto* b = new TKelRadioButton(panelB);
    auto* box = new TKelCheckBox(panelA);
    // The other panel's button and the check box are checked first, so that a group reaching too
    // far would clear them.
    b->SetChecked(true);
    box->SetChecked(true);
    a[0]->SetChecked(true);
    a[1]->SetChecked(true);
    EXPECT_FALSE(a[0]->Checked());
    EXPECT_TRUE(a[1]->Checked());
    EXPECT_FALSE(a[2]->Checked());
    EXPECT_TRUE(b->Checked());
    EXPECT_TRUE(box->Checked());
    a[2]->SetChecked(true);
    EXPECT_FALSE(a[1]->Checked());
    // The cleared sibling's three-way state has to follow as well.
    EXPECT_EQ(a[1]->CheckState(), cbUnchecked);
}

// The old and XP styles decide for themselves, whatever the other two settings are. The native
// style is drawn old unless visual styles are on and the classic look is off.
TEST(KelButtonControl, WantOldStyleByStyleAndLook)
{
    struct
    {
        TEPaintStyle Style;
        bool VisualStyles;
        bool ClassicLook;
        bool Old;
    } cases[] = {
        {psXPStyle, true, true, false},    {psXPStyle, false, false, false},  {psOldStyle, true, false, true},
        {psOldStyle, false, true, true},   {psNative, true, false, false},    {psNative, true, true, true},
        {psNative, false, false, true},
    };
    for (const auto& c : cases) {
        TVisualStylesScope scope(c.VisualStyles);
        // This flag lives in the shared style object and outlasts the loop; the last row leaves it
        // off.
        MxStyle()->SetWantDevavu6Style(c.ClassicLook);
        TKelCheckBox box;
        box.SetStyle(c.Style);
        EXPECT_EQ(box.WantOldStyle(), c.Old) << c.Style << c.VisualStyles << c.ClassicLook;
    }
}

TEST(KelButtonControl, OldAndThemedBoxesDiffer)
{
    TKelCheckBox box;
    box.SetChecked(true);
    box.SetStyle(psOldStyle);
    const QImage old = box.grab().toImage();
    box.SetStyle(psXPStyle);
    const QImage themed = box.grab().toImage();
    // The column of the box in a control of default size, 13 wide and 17 high.
    const QRect column(0, 0, 13, 17);
    EXPECT_NE(old.copy(column), themed.copy(column));
    // The classic glyph's outer frame is the palette's shadow colour.
    const QColor shadow = QApplication::palette().color(QPalette::Dark);
    EXPECT_GT(CountColour(old, shadow.rgb(), column), 20);
    EXPECT_LT(CountColour(themed, shadow.rgb(), column), 20);
    // The caption area is the same in both.
    EXPECT_EQ(old.copy(QRect(16, 0, 81, 17)), themed.copy(QRect(16, 0, 81, 17)));
}

TEST(KelButtonControl, OnlyTheBoxColumnIsRepainted)
{
    // Both sides are tried because the column moves with the alignment.
    for (TLeftRight side : {taLeftJustify, taRightJustify}) {
        QWidget window;
        auto* box = new TKelCheckBox(&window);
        box->SetCaption(S("Ventil"));
        box->SetAlignment(side);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        // The first paint covers the whole control. It has to be over before the recorder is
        // attached, or it would be counted.
        QApplication::processEvents();
        TPaintRecorder rec(box);
        box->SetChecked(true);
        QApplication::processEvents();
        // With the box at the right, its column starts at 97 - 13 = 84.
        const QRect column = side == taLeftJustify ? QRect(0, 0, 13, 17) : QRect(97 - 13, 0, 13, 17);
        EXPECT_EQ(box->BoxColumn(), column);
        EXPECT_EQ(rec.Painted.boundingRect(), column) << side;
        // Nothing changed: nothing is repainted.
        rec.Painted = QRegion();
        rec.Count = 0;
        // Setting the value it already has must not cause an update.
        box->SetChecked(true);
        QApplication::processEvents();
        EXPECT_EQ(rec.Count, 0);
        // A style change repaints the box although its states stay.
        MxStyle()->AlertStyleControls();
        QApplication::processEvents();
        EXPECT_EQ(rec.Painted.boundingRect(), column);
    }
}

// A disabled caption is drawn once in white and once in light grey. Both colours must be found in
// the text area, and white must be absent while the control is enabled.
TEST(KelButtonControl, DisabledCaptionIsDrawnTwice)
{
    TKelCheckBox box;
    box.resize(140, 24);
    box.setFont(BigFont());
    // Otherwise the parent's font name would replace the chosen one.
    box.SetUseParentFontNameAndCharset(false);
    // The dark background contains neither of the colours counted, so what is found comes from the
    // caption.
    box.SetColor(QColor(60, 60, 60));
    box.SetCaption(S("VENTIL"));
    // Leaves out the box and its gap: 16 + 124 gives the full width of 140.
    const QRect text(16, 0, 124, 24);
    const QImage enabled = box.grab().toImage();
    EXPECT_EQ(CountColour(enabled, qRgb(255, 255, 255), text), 0);
    box.setEnabled(false);
    EXPECT_EQ(box.CheckBoxState(), dcsDisabled);
    const QImage disabled = box.grab().toImage();
    EXPECT_GT(CountColour(disabled, qRgb(255, 255, 255), text), 20);
    EXPECT_GT(CountColour(disabled, qRgb(0xC0, 0xC0, 0xC0), text), 20);
}

TEST(KelButtonControl, ParentFontNameIsTakenAndSizeKept)
{
    QWidget parent;
    QFont pf(S("DejaVu Sans"));
    pf.setPixelSize(11);
    parent.setFont(pf);
    auto* box = new TKelCheckBox(&parent);
    QFont own(S("DejaVu Serif"));
    own.setPixelSize(20);
    box->setFont(own);
    // Grabbing paints the control; after that it has the parent's family and still its own size.
    box->grab();
    EXPECT_EQ(box->font().family(), S("DejaVu Sans"));
    EXPECT_EQ(box->font().pixelSize(), 20);
    QFont mono(S("DejaVu Sans Mono"));
    mono.setPixelSize(9);
    // A later change of the parent's font is taken over at once, without a paint in between, and
    // again only by name: the size stays 20 and does not become 9.
    parent.setFont(mono);
    EXPECT_EQ(box->font().family(), S("DejaVu Sans Mono"));
    EXPECT_EQ(box->font().pixelSize(), 20);
    // Switched off, the own name stays.
    box->SetUseParentFontNameAndCharset(false);
    box->setFont(own);
    parent.setFont(pf);
    EXPECT_EQ(box->font().family(), S("DejaVu Serif"));
}

TEST(KelButtonControl, RadioWidthFollowsTheVisualStyles)
{
    QFont f(S("DejaVu Sans"));
    f.setPixelSize(12);
    // The expected width is one blank in the given font plus a fixed part, 13 with visual styles
    // and 15 without, so it grows with the font.
    const int blank = QFontMetrics(f).horizontalAdvance(u' ');
    {
        TVisualStylesScope scope(true);
        EXPECT_EQ(GetRadioWidth(f), blank + 13);
    }
    {
        TVisualStylesScope scope(false);
        EXPECT_EQ(GetRadioWidth(f), blank + 15);
    }
}

// Every box state in both looks, for a person to look at.
TEST(KelButtonControl, Screenshots)
{
    for (TEPaintStyle style : {psOldStyle, psXPStyle}) {
        QWidget sheet;
        sheet.setAutoFillBackground(true);
        auto* layout = new QVBoxLayout(&sheet);
        layout->setSpacing(2);
        const struct
        {
            const char* Caption;
            TDrawCheckBoxState State;
            TCheckBoxState Check;
            bool Enabled;
        } rows[] = {
            {"unchecked normal", dcsNormal, cbUnchecked, true},  {"checked normal", dcsNormal, cbChecked, true},
            {"grey normal", dcsNormal, cbGrayed, true},          {"unchecked hover", dcsHover, cbUnchecked, true},
            {"checked hover", dcsHover, cbChecked, true},        {"checked pressed", dcsPressed, cbChecked, true},
            {"unchecked pressed", dcsPressed, cbUnchecked, true}, {"checked disabled", dcsDisabled, cbChecked, false},
            {"grey disabled", dcsDisabled, cbGrayed, false},
        };
        for (const auto& r : rows) {
            // Each row gets a parent of its own. On a common parent the radio buttons would form
            // one group, and checking one would clear the rows before it.
            auto* line = new QWidget(&sheet);
            auto* box = new TKelCheckBox(line);
            auto* radio = new TKelRadioButton(line);
            box->resize(170, 17);
            radio->setGeometry(175, 0, 190, 17);
            line->setFixedSize(370, 17);
            // The casts give both pointers one common type, which the braced list needs.
            for (TKelButtonControl* c : {static_cast<TKelButtonControl*>(box), static_cast<TKelButtonControl*>(radio)}) {
                c->SetStyle(style);
                c->setEnabled(r.Enabled);
                c->SetCaption(S(r.Caption) + S(" <Delta>p"));
                // A radio button is given unchecked in place of grey.
                c->SetCheckState(r.Check == cbGrayed && c == radio ? cbUnchecked : r.Check);
                // Set last, because enabling or disabling changes the drawn state by itself and
                // would overwrite a hover or pressed one.
                c->SetCheckBoxState(r.State);
            }
            layout->addWidget(line);
        }
        auto* right = new TKelCheckBox(&sheet);
        right->SetStyle(style);
        right->SetAlignment(taRightJustify);
        right->SetAlignmentText(talRight);
        right->resize(200, 17);
        right->SetCaption(S("box at the right, <alpha>"));
        right->SetChecked(true);
        layout->addWidget(right);
        auto* focused = new TKelCheckBox(&sheet);
        focused->SetStyle(style);
        focused->SetCaption(S("focused"));
        layout->addWidget(focused);
        sheet.show();
        // Focus is given after the window is shown, and the pending events are run, so that the
        // saved picture includes the focus drawing.
        focused->setFocus();
        QApplication::processEvents();
        // One picture per style, each under its own name, so the second does not replace the
        // first.
        SaveScreenshot(sheet, style == psOldStyle ? S("checkbox_radio_classic") : S("checkbox_radio_themed"));
    }
}
