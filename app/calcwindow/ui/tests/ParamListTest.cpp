/*
 * Checks which boxes TParamList collects from a section, in which order, and how its text search
 * and removal work. The test nests boxes, a switch box and a disabled box in one window, reads the
 * list back as captions, then searches it and empties it.
 */
#include "app/calcwindow/ui/ParamList.h"
#include "calcui/ui/AutoAlignGroupBox.h"
#include "calcui/ui/MultiSwitchGroupBox.h"

#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// The parent owns the box, so the raw pointers stay valid until window goes out of scope.
TAutoAlignGroupBox* Box(QWidget* parent, const char* caption, int y)
{
    auto* box = new TAutoAlignGroupBox(parent);
    box->SetCaption(QString::fromUtf8(caption));
    box->setGeometry(4, y, 300, 60);
    return box;
}

TEST(ParamList, BoxesBeforeTheirContentsMultiSwitchBoxesEnteredUnreachableSkipped)
{
    QWidget window;
    window.resize(400, 500);
    auto* section = Box(&window, "Abschnitt", 0);
    section->resize(380, 480);
    auto* inlet = Box(section, "Eingang", 20);
    Box(inlet, "Eingangsdruck", 20);
    auto* multi = new TMultiSwitchGroupBox(section);
    multi->setGeometry(4, 200, 300, 100);
    Box(multi, "Im Umschalter", 20);
    auto* off = Box(section, "Gesperrt", 320);
    off->setEnabled(false);
    Box(section, "Ausgang", 400);
    for (auto* b : section->findChildren<TCustomAutoAlignGroupBox*>()) b->Loaded();
    section->Loaded();
    window.show();

    TParamList list;
    list.AddAAGroupBox(section);
    QStringList captions;
    for (int i = 0; i < list.Count(); ++i) captions << list.Params(i)->Caption();
    // The section itself and the switch box give no entry; the disabled box is left out too.
    EXPECT_EQ(captions, (QStringList{QStringLiteral("Eingang"), QStringLiteral("Eingangsdruck"),
                                     QStringLiteral("Im Umschalter"), QStringLiteral("Ausgang")}));
    EXPECT_EQ(list.Params(0)->Name(), QString());
    EXPECT_EQ(list.Params(0)->CalcItem(), nullptr);

    // The lower-case text finds "Eingang" and "Eingangsdruck" but not "Ausgang", so the search
    // ignores case and matches parts of a caption.
    const auto lines = list.GetAsStringList(QStringLiteral("eingang"), plkCaption, true, QStringLiteral(" "));
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0].first, QStringLiteral("Eingang"));
    EXPECT_EQ(lines[0].second->WinControl(), inlet);
    list.Delete(0);
    EXPECT_EQ(list.Count(), 3);
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
}

} // namespace
