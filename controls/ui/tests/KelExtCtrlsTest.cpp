/*
 * Types into an edit with a list below it and into an edit that accepts only chosen characters,
 * and compares text, selection and focus after each step. In the edit list every key first changes
 * the text, and the text then looks up an item; walking keys move the selection instead, and Enter
 * or a click brings the item back into the text. The fixture therefore needs an active window with
 * the focus in the inner edit, plus a second field to which the focus can go. The remaining tests
 * cover a replaced edit, the picture and the character filter.
 */
#include "controls/ui/KelExtCtrls.h"
#include "foundation/decl/MxExceptions.h"
#include "testsupport/Screenshot.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <gtest/gtest.h>

namespace {

QString S(const char* s)
{
    return QString::fromUtf8(s);
}

// Types any characters, also those beyond the keyboard's ASCII keys.
void TypeText(QWidget* w, const QString& text)
{
    for (QChar c : text) {
        // The key code stays 0 and the character travels only as the event's text, so this works
        // for letters that have no key code of their own. sendEvent() returns after handling, so
        // the event may live on the stack.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &release);
    }
}

// A window with an edit list and a field after it, shown and active.
class EditList : public testing::Test
{
protected:
    void SetUp() override
    {
        FWindow.resize(300, 260);
        FList = new TKelEditList(&FWindow);
        FList->setGeometry(5, 5, 200, 200);
        FNext = new QLineEdit(&FWindow);
        FNext->setGeometry(5, 220, 100, 24);
        FWindow.show();
        FWindow.activateWindow();
        // Focus is only real in an active window; without this wait the check of hasFocus() below
        // could fail by chance.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&FWindow));
        FList->setFocus();
        // The list passes the focus on to its inner edit, which is where Type() and Key() send
        // their input.
        ASSERT_TRUE(FList->Edit()->hasFocus());
    }
    void Type(const char* text) { QTest::keyClicks(FList->Edit(), S(text)); }
    void Key(Qt::Key key) { QTest::keyClick(FList->Edit(), key); }

    QWidget FWindow;
    TKelEditList* FList = nullptr;
    QLineEdit* FNext = nullptr;
};

// An edit list whose edit does not know the key-preview property.
class TPlainEditList : public TKelEditList
{
public:
    // Setup() runs here and not in the base constructor, because a virtual call made there would
    // not reach this class's CreateEdit().
    explicit TPlainEditList(QWidget* parent) : TKelEditList(parent, TDeferCreate{}) { Setup(); }

protected:
    QLineEdit* CreateEdit() override { return new TKelEdit(this); }
};

} // namespace

TEST_F(EditList, WithoutFreeInputOnlyItemsCanBeTyped)
{
    FList->SetItems({S("Wasser"), S("Wasserdampf")});
    FList->SetFreeInput(false);
    Type("w");
    // The typed "w" takes the spelling of the item that it matches.
    EXPECT_EQ(FList->Text(), S("W"));
    EXPECT_EQ(FList->Selection(), 0);
    Type("a");
    EXPECT_EQ(FList->Text(), S("Wa"));
    // No item begins with "Wax", so the key is refused and the cursor stays behind "Wa".
    Type("x");
    EXPECT_EQ(FList->Text(), S("Wa"));
    EXPECT_EQ(FList->Edit()->cursorPosition(), 2);
    Type("sserd");
    EXPECT_EQ(FList->Text(), S("Wasserd"));
    // "Wasser" fits both items and the first one wins; only the "d" rules it out and moves the
    // selection on.
    EXPECT_EQ(FList->Selection(), 1);
    // Emptied, the selection goes.
    FList->Edit()->selectAll();
    Key(Qt::Key_Backspace);
    EXPECT_EQ(FList->Text(), S(""));
    EXPECT_EQ(FList->Selection(), -1);
}

TEST_F(EditList, FreeInputKeepsAnyText)
{
    FList->SetItems({S("Luft"), S("Wasser"), S("Wasserdampf")});
    Type("Wb");
    EXPECT_EQ(FList->Text(), S("Wb"));
    // Nearest item after "Wb": none.
    EXPECT_EQ(FList->Selection(), -1);
    FList->Edit()->clear();
    Type("M");
    EXPECT_EQ(FList->Text(), S("M"));
    // "M" is no item. It sorts between "Luft" and "Wasser", and by default the next one is
    // selected.
    EXPECT_EQ(FList->Selection(), 1);
    FList->SetSearchOptions(soPrev);
    Type("x");
    // With soPrev the text "Mx" selects the item before it, "Luft"; with soExact, "Mxy" finds none
    // at all. A changed option shows with the next key.
    EXPECT_EQ(FList->Selection(), 0);
    FList->SetSearchOptions(soExact);
    Type("y");
    EXPECT_EQ(FList->Selection(), -1);
}

TEST_F(EditList, WalkingKeys)
{
    // In an empty list there is nothing to walk to.
    Key(Qt::Key_Down);
    EXPECT_EQ(FList->Selection(), -1);
    QStringList ten;
    for (int i = 0; i < 10; ++i) ten << S("Eintrag %1").arg(i);
    FList->SetItems(ten);
    // No match for the text: Up takes the last item.
    Type("zz");
    Key(Qt::Key_Up);
    EXPECT_EQ(FList->Selection(), 9);
    // Walking moves only the selection; the typed text stays until the item is taken.
    EXPECT_EQ(FList->Text(), S("zz"));
    // A page of four rows.
    const int row = FList->ListBox()->sizeHintForRow(0);
    const int frame = FList->ListBox()->height() - FList->ListBox()->viewport()->height();
    // Edit, gap, frame and four and a half rows: the half row must not count towards the page.
    FList->resize(200, FList->Edit()->height() + FList->Space() + frame + 4 * row + row / 2);
    ASSERT_EQ(FList->PageSize(), 4);
    FList->SetSelection(8);
    Key(Qt::Key_PageDown);
    // 8 + 4 would be 12, so the step stops at the last item. Upwards it goes 9, 5, 1 and then 0
    // instead of -3.
    EXPECT_EQ(FList->Selection(), 9);
    Key(Qt::Key_PageUp);
    EXPECT_EQ(FList->Selection(), 5);
    Key(Qt::Key_PageUp);
    EXPECT_EQ(FList->Selection(), 1);
    Key(Qt::Key_PageUp);
    EXPECT_EQ(FList->Selection(), 0);
    Key(Qt::Key_Up);
    EXPECT_EQ(FList->Selection(), 0);
    Key(Qt::Key_Down);
    EXPECT_EQ(FList->Selection(), 1);
    FList->SetSelection(-1);
    Key(Qt::Key_PageDown);
    // With nothing selected, PageDown starts at the first item and PageUp at the last.
    EXPECT_EQ(FList->Selection(), 0);
    FList->SetSelection(-1);
    Key(Qt::Key_PageUp);
    EXPECT_EQ(FList->Selection(), 9);
    // Down from nothing searches the text first.
    FList->Edit()->setText(S("Eintrag 6"));
    // Cleared so that Down has to start from the text "Eintrag 6": it lands on 6 itself, not on 7
    // or 0.
    FList->SetSelection(-1);
    Key(Qt::Key_Down);
    EXPECT_EQ(FList->Selection(), 6);
    EXPECT_TRUE(FList->Edit()->hasFocus());
    // With SelectOnWalk the walked-to item is taken at once.
    FList->SetSelectOnWalk(true);
    Key(Qt::Key_Down);
    EXPECT_EQ(FList->Text(), S("Eintrag 7"));
}

TEST_F(EditList, EnterTakesTheItemOrMovesOn)
{
    FList->SetItems({S("Luft"), S("Wasser")});
    Type("wa");
    EXPECT_EQ(FList->Selection(), 1);
    // The first Enter replaces "wa" with the item's own spelling and keeps the focus. Only an
    // Enter with nothing left to take moves on.
    Key(Qt::Key_Return);
    EXPECT_EQ(FList->Text(), S("Wasser"));
    EXPECT_TRUE(FList->Edit()->hasFocus());
    // Text equal to the item, TabOnReturn: on to the next control, text kept.
    FList->SetTabOnReturn(true);
    Key(Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_TRUE(FNext->hasFocus());
    EXPECT_EQ(FList->Text(), S("Wasser"));
}

TEST_F(EditList, EquivalenceClasses)
{
    // Each string is one class whose characters count as equal when typed text is compared with
    // the items.
    FList->SetEquiClasses({S("a\u00E4"), S("o\u00F6")});
    EXPECT_EQ(FList->EquiClasses(), (QStringList{S("a\u00E4"), S("o\u00F6")}));
    FList->SetItems({S("Kanal"), S("K\u00E4lte"), S("K\u00F6rper")});
    FList->SetFreeInput(false);
    // "ka" still fits "Kanal", but "kal" fits only the item with the umlaut, so the text is
    // rewritten to that item's spelling.
    Type("kal");
    EXPECT_EQ(FList->Text(), S("K\u00E4l"));
    EXPECT_EQ(FList->Selection(), 1);
    FList->Edit()->clear();
    Type("ko");
    EXPECT_EQ(FList->Text(), S("K\u00F6"));
    // A character in two classes: ignored.
    FList->SetEquiClasses({S("a\u00E4"), S("\u00E4e")});
    EXPECT_EQ(FList->EquiClasses(), (QStringList{S("a\u00E4"), S("o\u00F6")}));
    FList->SetEquiClasses({S("aa")});
    EXPECT_EQ(FList->EquiClasses(), (QStringList{S("a\u00E4"), S("o\u00F6")}));
}

TEST_F(EditList, AClickTakesTheItemUnlessReadOnly)
{
    FList->SetItems({S("Luft"), S("Wasser")});
    FList->SetText(S("Luft"));
    FList->SetSelectOnClick(true);
    // Read-only wins over SelectOnClick; the same click at the same position works as soon as it
    // is switched off.
    FList->SetReadOnly(true);
    QListWidget* list = FList->ListBox();
    const QPoint second = list->visualItemRect(list->item(1)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, second);
    EXPECT_EQ(FList->Text(), S("Luft"));
    FList->SetReadOnly(false);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, second);
    EXPECT_EQ(FList->Text(), S("Wasser"));
}

TEST_F(EditList, KeyPreviewOfTheWindowIsOffWhileTheEditHasTheFocus)
{
    // The focus is moved away first, so that the property is set while the edit does not have it
    // and the change on entering can be seen.
    FNext->setFocus();
    FWindow.setProperty("KeyPreview", true);
    FList->setFocus();
    EXPECT_FALSE(FWindow.property("KeyPreview").toBool());
    FNext->setFocus();
    // Leaving the edit restores the value that the window had before.
    EXPECT_TRUE(FWindow.property("KeyPreview").toBool());
    // With this set, entering the edit leaves the window's property alone.
    FList->SetFormKeyPreview(true);
    EXPECT_TRUE(FList->FormKeyPreview());
    FList->setFocus();
    EXPECT_TRUE(FWindow.property("KeyPreview").toBool());
}

TEST(EditListFaults, AnEditWithoutKeyPreviewRaises)
{
    QWidget window;
    TPlainEditList list(&window);
    list.setObjectName(S("SwitchList"));
    try {
        (void)list.FormKeyPreview();
        // Reached only if nothing was thrown. Reading and writing the property raise different
        // codes, so each is tried on its own.
        ADD_FAILURE() << "no fault raised";
    } catch (const EMxInternal& e) {
        EXPECT_TRUE(e.Message().contains(S("#EC001"))) << e.Message().toStdString();
    }
    try {
        list.SetFormKeyPreview(true);
        ADD_FAILURE() << "no fault raised";
    } catch (const EMxInternal& e) {
        EXPECT_TRUE(e.Message().contains(S("#002"))) << e.Message().toStdString();
    }
}

TEST(EditListLook, Screenshot)
{
    QWidget sheet;
    sheet.resize(430, 170);
    auto* plain = new TKelEditList(&sheet);
    plain->setGeometry(5, 5, 200, 160);
    plain->SetItems({S("Luft"), S("Wasser"), S("Wasserdampf"), S("Stickstoff"), S("Erdgas")});
    plain->SetText(S("Wasser"));
    plain->SetSelection(1);
    auto* formatted = new TKelEditList(&sheet);
    formatted->setGeometry(225, 5, 200, 160);
    formatted->SetIsFormated(true);
    formatted->SetItems({S("<Delta>p Differenzdruck"), S("<rho> Dichte"), S("T in <deg>C")});
    formatted->SetSelection(0);
    SaveScreenshot(sheet, S("editlist"));
}

TEST(FilteredEdit, DigitsOnlyAndOneCharacter)
{
    QWidget window;
    auto* edit = new TKelFilteredEdit(&window);
    window.show();
    EXPECT_EQ(TKelFilteredEdit::DefaultAllowed().size(), 96);
    edit->SetAllowed(S("0123456789"));
    edit->SetMaxLength(1);
    QTest::keyClicks(edit, S("a7"));
    EXPECT_EQ(edit->text(), S("7"));
    // The limit of one character is full, so even an allowed digit is refused.
    QTest::keyClicks(edit, S("8"));
    EXPECT_EQ(edit->text(), S("7"));
    // Over a selection the next digit replaces it.
    edit->selectAll();
    QTest::keyClicks(edit, S("9"));
    EXPECT_EQ(edit->text(), S("9"));
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_EQ(edit->text(), S(""));
    // Ctrl+V is not filtered.
    QApplication::clipboard()->setText(S("abc"));
    // Pasting passes by both the character set and the limit: three letters arrive in a field for
    // one digit.
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit->text(), S("abc"));
    EXPECT_EQ(edit->MaxLength(), 1);
    // The limit is kept apart from QLineEdit's own maxLength, which stays large; set there, it
    // would cut the pasted text.
    EXPECT_GT(edit->maxLength(), 1000);
}

TEST(FilteredEdit, DefaultSetTakesGermanLettersAndSymbols)
{
    TKelFilteredEdit edit;
    TypeText(&edit, S("Ventil \u00DF\u00C4 7,5% {x} \u00A7 a\\b"));
    EXPECT_EQ(edit.text(), S("Ventil \u00DF\u00C4 7,5% {x} \u00A7 a\\b"));
    edit.clear();
    // Of these, "@", "~", "|", "<" and the accented e are not in the default set and drop out one
    // by one, while the letters between them get through.
    TypeText(&edit, S("a@b~c|d<e\u00E9"));
    EXPECT_EQ(edit.text(), S("abcde"));
}
