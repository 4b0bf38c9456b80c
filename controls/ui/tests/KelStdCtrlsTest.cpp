/*
 * Tests the popup menu, the path label that shortens itself, the painted button, the label with
 * markup and shadows, and the lists and combo box that measure markup. Expected widths are
 * computed from the same font metrics the controls are given, not written down as pixels. Mouse
 * behaviour is driven by events sent straight to the widget. The screenshot tests mainly produce
 * pictures to look at and assert little or nothing.
 */
#include "controls/ui/GreekDraw.h"
#include "controls/ui/KelFormatTextLists.h"
#include "controls/ui/KelStdCtrls.h"
#include "testsupport/Screenshot.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

QString S(const char* s)
{
    return QString::fromUtf8(s);
}

// Family and pixel size are fixed so that the widths measured in a test match those of the
// control. A size in pixels, unlike one in points, doesn't change with the screen's resolution.
QFont TestFont()
{
    QFont f(S("DejaVu Sans"));
    f.setPixelSize(13);
    return f;
}

// The position is relative to the widget and may lie outside it, which is how a drag off the
// button is played. The event is handled before sendEvent returns, so callers can check the state
// on their next line.
void SendMouse(QWidget* w, QEvent::Type type, QPoint pos, Qt::MouseButtons buttons)
{
    QMouseEvent e(type, QPointF(pos), w->mapToGlobal(QPointF(pos)), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

int CountWhite(const QImage& img)
{
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if ((img.pixel(x, y) & 0xFFFFFF) == 0xFFFFFF) ++n;
    return n;
}

} // namespace

TEST(KelPopupMenu, OnFreeIsCalledOnceBeforeTheMenuGoes)
{
    auto menu = std::make_unique<TKelPopupMenu>();
    menu->setTitle(S("Kontext"));
    // Kept as TObject* because that is what the handler receives; the address of a base part can
    // differ from that of the whole menu.
    TObject* expected = menu.get();
    int calls = 0;
    QString seenTitle;
    menu->OnFree().Add(nullptr, [&](TObject* sender) {
        ++calls;
        EXPECT_EQ(sender, expected);
        // Still a whole menu at this point.
        if (auto* m = dynamic_cast<TKelPopupMenu*>(sender)) seenTitle = m->title();
    });
    int second = 0;
    // Records how often the first handler had run, so the value 1 proves that handlers are called
    // in the order they were added.
    menu->OnFree().Add(nullptr, [&](TObject*) { second = calls; });
    menu.reset();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(second, 1);
    // The title would be empty if the call came from the destructor of a base class, since the
    // dynamic_cast would then give null.
    EXPECT_EQ(seenTitle, S("Kontext"));
}

TEST(KelFileLabel, ShortensToItsWidth)
{
    TKelFileLabel label;
    label.setFont(TestFont());
    // A visible widget gets its resize event at once, while Qt puts it off for a hidden one. The
    // loop below reads the text right after resizing.
    label.show();
    EXPECT_EQ(label.Separator(), S("/"));
    const QFontMetrics fm(TestFont());
    // The width is the sum of the pieces the label measures one by one.
    struct
    {
        const char* Path;
        const char* Separator;
        // The end from which folders are dropped: out of a, b, c and d, drFromLeft keeps "d" and
        // drFromRight keeps "a".
        TDirection Direction;
        // The widths of these strings add up to the width of the label. In the first row that is
        // just enough for "C:/", ".../", "d/" and "file.txt", so one folder survives beside the
        // ellipsis.
        std::vector<const char*> Pieces;
        // In the fifth row the whole path fits and stays as it is. In the last row there is room
        // for the ellipsis and the name, yet the bare name is expected.
        const char* Expected;
    } cases[] = {
        {"C:/a/b/c/d/file.txt", "/", drFromLeft, {"C:/", ".../", "d/", "file.txt"}, "C:/.../d/file.txt"},
        {"C:/a/b/c/d/file.txt", "/", drFromRight, {"C:/", ".../", "a/", "file.txt"}, "C:/a/.../file.txt"},
        {"C:\\a\\b\\c\\d\\file.txt", "\\", drFromLeft, {"C:\\", "...\\", "d\\", "file.txt"}, "C:\\...\\d\\file.txt"},
        {"C:\\a\\b\\c\\d\\file.txt", "\\", drFromRight, {"C:\\", "...\\", "a\\", "file.txt"},
         "C:\\a\\...\\file.txt"},
        {"/home/user/projects/valve.dvu", "/", drFromLeft, {"/home/user/projects/valve.dvu"},
         "/home/user/projects/valve.dvu"},
        {"/home/user/projects/valve.dvu", "/", drFromLeft, {".../", "valve.dvu"}, "valve.dvu"},
    };
    for (const auto& c : cases) {
        int width = 0;
        for (const char* piece : c.Pieces) width += fm.horizontalAdvance(S(piece));
        label.SetSeparator(S(c.Separator));
        label.SetDirection(c.Direction);
        label.SetFileName(S(c.Path));
        label.resize(width, 20);
        EXPECT_EQ(label.text(), S(c.Expected)) << c.Path << " " << c.Direction;
    }
    // Parts holds the whole path of the last case, although the text was shortened. The leading
    // slash gives the empty first part.
    EXPECT_EQ(label.Parts(), (QStringList{"", "home", "user", "projects", "valve.dvu"}));
}

TEST(KelFileLabel, Screenshot)
{
    QWidget sheet;
    auto* layout = new QVBoxLayout(&sheet);
    for (int w : {320, 200, 140, 60}) {
        for (TDirection d : {drFromLeft, drFromRight}) {
            auto* label = new TKelFileLabel(&sheet);
            // A fixed size keeps the layout from stretching the label, so each one has to shorten
            // to the width under test.
            label->setFixedSize(w, 18);
            label->SetDirection(d);
            label->SetFileName(S("/home/engineer/projects/plant 7/valves/FV-101.dvu"));
            label->setStyleSheet(S("background: #eef"));
            layout->addWidget(label);
        }
    }
    SaveScreenshot(sheet, S("filelabel"));
}

TEST(TPaintButton, DraggedOutNoClickReleasedInsideOne)
{
    QWidget window;
    auto* button = new TPaintButton(&window);
    // With 40 by 24 pixels the last point inside is (39, 23), and x = 40 is already outside. The
    // moves below test exactly this edge.
    button->resize(40, 24);
    int clicks = 0;
    button->OnClick = [&](TPaintButton*) { ++clicks; };
    window.show();
    SendMouse(button, QEvent::MouseButtonPress, QPoint(10, 10), Qt::LeftButton);
    EXPECT_TRUE(button->ButtonDown());
    EXPECT_EQ(button->PaintState(), dbsDown);
    // Leaving with the button held makes it look up but doesn't end the press: the next move back
    // inside shows it down again.
    SendMouse(button, QEvent::MouseMove, QPoint(60, 10), Qt::LeftButton);
    EXPECT_FALSE(button->ButtonDown());
    EXPECT_EQ(button->PaintState(), dbsUp);
    SendMouse(button, QEvent::MouseMove, QPoint(39, 23), Qt::LeftButton);
    EXPECT_TRUE(button->ButtonDown());
    SendMouse(button, QEvent::MouseMove, QPoint(40, 23), Qt::LeftButton);
    EXPECT_FALSE(button->ButtonDown());
    // The release comes while the pointer is outside, so the press ends without a click.
    SendMouse(button, QEvent::MouseButtonRelease, QPoint(60, 10), Qt::NoButton);
    EXPECT_EQ(clicks, 0);
    SendMouse(button, QEvent::MouseButtonPress, QPoint(10, 10), Qt::LeftButton);
    SendMouse(button, QEvent::MouseButtonRelease, QPoint(10, 10), Qt::NoButton);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button->ButtonDown());
    // A flat button away from the pointer is flat.
    button->SetFlat(true);
    EXPECT_EQ(button->PaintState(), dbsFlat);
}

TEST(TPaintButton, Screenshots)
{
    // The style object is shared by the whole program, so its setting is kept and put back at the
    // end for the tests that follow.
    const bool classic = MxStyle()->WantDevavu6Style();
    for (bool look : {true, false}) {
        MxStyle()->SetWantDevavu6Style(look);
        QWidget sheet;
        sheet.resize(4 * 46 + 4, 30);
        const TDrawButtonState states[] = {dbsUp, dbsDown, dbsFlat, dbsUp};
        for (int i = 0; i < 4; ++i) {
            auto* b = new TPaintButton(&sheet);
            b->setGeometry(2 + 46 * i, 2, 42, 26);
            b->SetFlat(states[i] == dbsFlat);
            // The first and last buttons are both dbsUp; the last one differs by having no simple
            // border.
            b->SetSimpleBorder(i != 3);
            b->SetButtonDown(states[i] == dbsDown);
            b->OnPaint = [](TPaintButton* self, QPainter& p) {
                p.setPen(Qt::black);
                // A box of 10 by 10 pixels in the middle: for 42 by 26 it starts at (16, 8).
                PaintPlus(p, QRect(self->width() / 2 - 5, self->height() / 2 - 5, 10, 10));
            };
        }
        SaveScreenshot(sheet, look ? S("paintbutton_classic") : S("paintbutton_themed"));
    }
    MxStyle()->SetWantDevavu6Style(classic);
}

TEST(KelGreekLabel, ShadowStyles)
{
    const struct
    {
        TShadowStyle Style;
        bool Enabled;
        // Whether the style is expected to put pure white pixels into the picture.
        bool WhiteInk;
        const char* Name;
    } cases[] = {
        {sstLowered, true, true, "lowered"},       {sstRaised, true, true, "raised"},
        {sstNoShadow, true, false, "noshadow"},    {sstNoShadow, false, false, "noshadow_disabled"},
        {sstNormalWithDisable, true, false, "normal"},
    };
    QWidget sheet;
    auto* layout = new QVBoxLayout(&sheet);
    for (const auto& c : cases) {
        auto* label = new TKelGreekLabel(&sheet);
        QFont f = TestFont();
        f.setPixelSize(18);
        f.setBold(true);
        label->setFont(f);
        label->setAutoFillBackground(true);
        QPalette pal = label->palette();
        // On dark grey with black text, neither the background nor the smoothed glyph edges can
        // reach pure white, so white pixels must come from the shadow.
        pal.setColor(QPalette::Window, QColor(90, 90, 90));
        pal.setColor(QPalette::WindowText, Qt::black);
        label->setPalette(pal);
        label->SetCaption(S("<Delta>p ") + S(c.Name));
        label->SetShadowStyle(c.Style);
        label->setEnabled(c.Enabled);
        label->setFixedSize(260, 26);
        layout->addWidget(label);
        const QImage img = label->grab().toImage();
        // Comparing two bools checks both ways: styles with white ink must show more than ten such
        // pixels, the others at most ten.
        EXPECT_EQ(CountWhite(img) > 10, c.WhiteInk) << c.Name;
    }
    // This label and the disabled one after it have no checks; they are there for the screenshot.
    auto* shadow = new TKelGreekLabel(&sheet);
    shadow->SetCaption(S("has shadow, offset 2, <alpha><beta>"));
    shadow->SetShadowStyle(sstHasShadow);
    shadow->setFixedSize(260, 22);
    layout->addWidget(shadow);
    auto* disabled = new TKelGreekLabel(&sheet);
    disabled->SetCaption(S("disabled, embossed <deg>C"));
    disabled->setEnabled(false);
    disabled->setFixedSize(260, 22);
    layout->addWidget(disabled);
    SaveScreenshot(sheet, S("greeklabel_shadows"));
}

TEST(KelFormatTextListBox, ExtentIsWidestItemPlusSix)
{
    TKelFormatTextListBox list;
    list.setFont(TestFont());
    EXPECT_EQ(list.HorizontalExtent(), 0);
    list.SetHorzScrollBar(true);
    // An empty list with the scroll bar on has a widest item of 0, which leaves the margin of 6.
    EXPECT_EQ(list.HorizontalExtent(), 6);
    list.addItem(S("<Delta>p"));
    list.addItem(S("Durchfluss <deg>C mit einem langen Text"));
    // Measured as markup, the way the list shows it, and not as raw text with its tags.
    const int widest = GetFormatTextExtent(S("Durchfluss <deg>C mit einem langen Text"), TestFont()).width();
    EXPECT_EQ(list.HorizontalExtent(), widest + 6);
    list.addItem(S("noch viel laenger als alle anderen Eintraege <alpha>"));
    EXPECT_EQ(list.HorizontalExtent(),
              GetFormatTextExtent(S("noch viel laenger als alle anderen Eintraege <alpha>"), TestFont()).width() + 6);
    // takeItem hands the item to the caller, who has to delete it. With the widest item gone, the
    // extent must fall back to that of the next widest.
    delete list.takeItem(2);
    EXPECT_EQ(list.HorizontalExtent(), widest + 6);
    list.SetHorzScrollBar(false);
    EXPECT_EQ(list.HorizontalExtent(), 0);
    // The plain list measures the raw text.
    TKelCustomListBox plain;
    plain.setFont(TestFont());
    plain.SetHorzScrollBar(true);
    plain.addItem(S("<Delta>p"));
    // Here the tags count as ordinary characters, so "<Delta>" is measured with all its seven
    // characters.
    EXPECT_EQ(plain.HorizontalExtent(), QFontMetrics(TestFont()).horizontalAdvance(S("<Delta>p")) + 6);
}

TEST(KelFormatTextListBox, GreyItemsAndScreenshots)
{
    QWidget sheet;
    sheet.resize(420, 190);
    auto* list = new TKelFormatTextListBox(&sheet);
    list->setGeometry(5, 5, 200, 150);
    list->SetHorzScrollBar(true);
    list->addItems({S("<Delta>p Differenzdruck"), S("<alpha> Winkel"), S("T in <deg>C"), S("<rho> Dichte"),
                    S("<Delta>p Eingangsdruckverlust mit einem sehr langen Namen")});
    // Greys the third entry, "T in <deg>C"; rows count from 0.
    list->OnIsGrayed = [](TKelFormatTextListBox*, int index) { return index == 2; };
    list->setCurrentRow(1);
    auto* combo = new TKelFormatTextComboBox(&sheet);
    combo->setGeometry(215, 5, 200, combo->sizeHint().height());
    combo->addItems({S("<Delta>p in bar"), S("<deg>C"), S("m3/h <rho>")});
    // "Xg" has a capital and a descender, so its height covers a full line of text.
    EXPECT_EQ(combo->EditHeight(), GetFormatTextExtent(S("Xg"), combo->font()).height() + 2);
    EXPECT_EQ(combo->maxVisibleItems(), 8);
    sheet.show();
    QApplication::processEvents();
    const QImage img = list->viewport()->grab().toImage();
    EXPECT_FALSE(img.isNull());
    SaveScreenshot(sheet, S("markup_list_combo"));
    combo->showPopup();
    QApplication::processEvents();
    // The popup is saved only if it really opened, as that can depend on the platform.
    if (combo->view()->isVisible()) SaveScreenshot(*combo->view(), S("markup_combo_popup"));
    combo->hidePopup();
}
