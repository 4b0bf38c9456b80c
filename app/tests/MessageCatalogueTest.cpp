// The message catalogue as the program ships and installs it: the table file and the dictionary in the
// program folder (the test executables run from it), the load at start-up, and the texts real modules show.

#include "calc/modules/dmMessages.h"

#include "calc/items/CalcMessage.h"
#include "calc/modules/MessageCatalogue.h"
#include "databases/valves/tests/FakeValveDescription.h"
#include "foundation/decl/BasicDecl.h"
#include "foundation/decl/Paths.h"
#include "foundation/language/KelDictionaryFile.h"
#include "foundation/ui/KelDictionary.h"
#include "foundation/ui/ScriptedUiService.h"
#include "physics/CMControlValves.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <set>

namespace {

// Every number the calc modules raise, with the fewest items any of its calls passes (read from the checks
// that raise it): a placeholder position at or beyond that count would show nothing in that call.
struct TRaised
{
    int No;
    int FewestItems;
};
// The list has to mirror the shipped table in both directions: a number missing from the table
// fails its lookup, and a table row missing here fails the final size check. Positions count from
// 0, so {916, 10} allows positions 0 to 9 in text 916, while {901, 1} allows position 0 alone.
const TRaised cRaised[] = {
    {101, 1},  {102, 1}, {103, 1}, {104, 1},  {107, 1}, {108, 2}, {110, 3}, {111, 3}, {112, 1}, {113, 1},
    {114, 3},  {115, 4}, {116, 3}, {117, 3},  {118, 1}, {119, 1}, {120, 1}, {121, 2}, {122, 1}, {123, 1},
    {124, 4},  {125, 1}, {126, 4}, {127, 1},  {128, 1}, {129, 2}, {130, 1}, {131, 1}, {132, 1}, {901, 1},
    {902, 1},  {903, 3}, {904, 3}, {905, 3},  {907, 5}, {908, 2}, {909, 2}, {910, 3}, {911, 1}, {912, 1},
    {913, 1},  {914, 1}, {915, 1}, {916, 10}, {917, 6}, {918, 5}, {919, 7}, {920, 7}, {921, 3}, {922, 3},
    {923, 3},  {924, 3}, {925, 1}, {926, 2},  {927, 2}, {928, 2}, {929, 4}, {930, 3}, {931, 1}, {934, 5},
    {935, 3},  {936, 2}, {937, 3}, {938, 3},  {939, 3}, {940, 2}, {941, 2}, {942, 3}, {943, 3}, {944, 2},
    {945, 2},  {946, 3}, {947, 3}, {960, 1},  {961, 2}, {962, 2}, {963, 2}, {964, 7}, {965, 1}, {966, 1},
    {968, 1},  {969, 2}, {970, 1}, {971, 6},  {972, 2}, {973, 7}, {974, 2}, {975, 6}, {976, 7}, {977, 1},
    {978, 1},  {979, 1}, {980, 1}, {981, 2},  {982, 2}, {983, 2}, {996, 3}, {997, 3}, {998, 3}, {999, 3},
    {1702, 3}, {1808, 4}, {2201, 1}, {2202, 3},
};

// Numbers whose item and operating point must fail (kinds 0 and 1 count as errors).
const int cErrors[] = {901, 902, 903, 905, 907, 908, 909, 112, 115,
                       129, 110, 111, 113, 114, 116, 117, 126, 127};
// Numbers that sit on kv, P1, T1, p2, h or the flow while the result stands: never kinds 0, 1 or 3.
const int cResultStands[] = {910, 911, 912, 913, 914, 916, 917, 918, 919, 920, 926, 927,
                             928, 931, 935, 964, 965, 971, 973, 974, 975, 976, 977};
// Both numbers also stand in cResultStands, so their class has to be tCalcFatalWarning and must
// not inherit from tCalcError.
const int cFatal[] = {935, 964};

// The key language and English, as the shipped dictionary numbers its columns.
constexpr int cGerman = 1;
// Also serves as the lower bound for the language count: column 2 exists only if the dictionary
// holds at least three languages.
constexpr int cEnglish = 2;

// Collects the numbers behind the two numbered placeholder characters. The result is sorted
// because a translation may put the items in another order, and repeats are kept, so two texts
// compare equal only if they use each position equally often. A text with "$1" before "$0" gives
// {0, 1}.
std::vector<int> Positions(const QString& text)
{
    static const QRegularExpression re(QStringLiteral("[\\x{00A7}$](\\d+)"));
    std::vector<int> r;
    for (auto it = re.globalMatch(text); it.hasNext();) r.push_back(it.next().captured(1).toInt());
    std::sort(r.begin(), r.end());
    return r;
}

int CountOf(const QString& text, const QString& what)
{
    return int(text.count(what));
}

// Loads the real table and dictionary afresh for each test. The order of the members matters: ui
// is built before the scope that refers to it and destroyed after it.
struct ShippedCatalogue : testing::Test
{
    TScriptedUiService ui;
    TUiServiceScope scope{ui};
    TDataModuleMessages messages;
    tKelDictionary dictionary;

    void SetUp() override
    {
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can rely on a
        // loaded table. The streamed file name is evaluated only on failure and shows where the
        // table was expected.
        ASSERT_TRUE(messages.LoadDatabase()) << messages.FileName(GetExePath()).toStdString();
        EXPECT_TRUE(ui.MessageCalls().empty());
        dictionary.SetFileName(GetExePath() + QStringLiteral("devavu.mld"));
        dictionary.SetCheckLevel(tKelDictionary::ivclNone);
        dictionary.Open();
        // front() is reached only when the assertion fails, which means that the list holds at
        // least one line.
        ASSERT_TRUE(dictionary.MalformedLines().empty()) << dictionary.MalformedLines().front();
        ASSERT_GT(dictionary.LanguageCount(), cEnglish);
        ASSERT_TRUE(dictionary.LanguageName(cEnglish).startsWith(QStringLiteral("English")));
        // Selects the column that FindTranslation reads below. The dictionary is not installed
        // globally here; tests that show module texts do that themselves.
        dictionary.SetLanguage(cEnglish);
    }
};

TEST_F(ShippedCatalogue, EveryRaisedNumberHasAFittingRow)
{
    TClientDataSet& table = messages.DEVAVUMessages();
    EXPECT_EQ(table.FieldCount(), 6);
    // A multiset rather than a set, so that a number entered twice in the table shows up as a
    // count of 2 instead of vanishing.
    std::multiset<int> held;
    // The field object belongs to the table and gives the value of the current record, so the same
    // call yields another number after each Next().
    for (table.First(); !table.Eof(); table.Next()) held.insert(messages.DEVAVUMessagesNo()->AsInteger());

    for (const TRaised& r : cRaised) {
        SCOPED_TRACE(r.No);
        EXPECT_EQ(held.count(r.No), 1u) << "one row per number";
        TCatalogueMessage row;
        // An ASSERT leaves the whole test, not just this pass of the loop, so the numbers after a
        // missing one are not checked in that run.
        ASSERT_TRUE(messages.Find(r.No, row));
        EXPECT_EQ(row.No, r.No);
        EXPECT_EQ(row.LanguageNo, QStringLiteral("D"));
        EXPECT_EQ(row.ModulNo, -1);
        EXPECT_GT(row.HelpNo, 0) << "every message leads to a help page";
        EXPECT_GE(row.TypeNo, 0);
        EXPECT_LE(row.TypeNo, 6);
        ASSERT_FALSE(row.Text.trimmed().isEmpty());

        QString english;
        // The German text itself is the key of the dictionary. Changing a text in the table
        // without the same change in devavu.mld makes this lookup fail.
        ASSERT_TRUE(dictionary.FindTranslation(row.Text, english)) << row.Text.toStdString();
        EXPECT_FALSE(english.trimmed().isEmpty());
        EXPECT_NE(english, row.Text);

        // Placeholders: within every call's items, and the translation names the same ones.
        const std::vector<int> positions = Positions(row.Text);
        // Strictly less, because positions count from 0: for 908 with two items, 0 and 1 pass and
        // 2 fails.
        for (int p : positions) EXPECT_LT(p, r.FewestItems) << row.Text.toStdString();
        EXPECT_EQ(Positions(english), positions) << english.toStdString();
        // A placeholder character without a number would show as "?"; "&" and "~" are placeholders too.
        for (const QString& t : {row.Text, english}) {
            // Positions() counts only characters followed by digits, while this counts every
            // occurrence of them. A lone "$" or section sign makes the left side larger than the
            // right.
            EXPECT_EQ(CountOf(t, QStringLiteral("\u00A7")) + CountOf(t, QStringLiteral("$")),
                      int(positions.size()));
            EXPECT_FALSE(t.contains(u'&') || t.contains(u'~')) << t.toStdString();
            // The caller's bounds fill exactly two "%s" (the valve-data limit one); any other "%" would be read
            // as a format.
            const int bounds = (r.No == 119 || r.No == 120) ? 2 : r.No == 968 ? 1 : 0;
            // Taken together with the next check, this proves that every "%" begins a "%s": for
            // 119 both counts must be 2, so an extra "%d" would raise this one to 3.
            EXPECT_EQ(CountOf(t, QStringLiteral("%")), bounds) << t.toStdString();
            EXPECT_EQ(CountOf(t, QStringLiteral("%s")), bounds) << t.toStdString();
        }
    }
    // Each listed number was found exactly once above and the list has no repeats, so an equal
    // size means that the table has no further rows.
    EXPECT_EQ(held.size(), std::size(cRaised));
}

TEST_F(ShippedCatalogue, KindsFollowWhetherTheResultStands)
{
    // The explicit reference return type keeps the identity of the class object, which the address
    // comparison for cFatal needs. EXPECT is used inside because an ASSERT returns without a value
    // and would not compile in a lambda that returns a reference.
    const auto classOf = [&](int no) -> const TClassInfo& {
        TCatalogueMessage row;
        EXPECT_TRUE(messages.Find(no, row)) << no;
        // The mask keeps the low seven bits, so the kinds 0 to 6 pass through unchanged and a set
        // bit of 128 would be dropped.
        return MessageClassOfTypeNo(row.TypeNo & 127);
    };
    // InheritsFrom rather than equality, so that classes derived from tCalcError count as errors
    // too.
    for (int no : cErrors) EXPECT_TRUE(classOf(no).InheritsFrom(tCalcError::StaticClassInfo())) << no;
    for (int no : cResultStands) {
        TCatalogueMessage row;
        ASSERT_TRUE(messages.Find(no, row));
        // Calculation error, out of bounds and missing parameter make an operating point invalid.
        EXPECT_TRUE(row.TypeNo != 0 && row.TypeNo != 1 && row.TypeNo != 3) << no;
        EXPECT_FALSE(classOf(no).InheritsFrom(tCalcError::StaticClassInfo())) << no;
    }
    // Comparing addresses demands exactly this class; a class derived from it would not pass.
    for (int no : cFatal) EXPECT_EQ(&classOf(no), &tCalcFatalWarning::StaticClassInfo()) << no;
}

// ---- loading

TEST(MessageCatalogueStart, TheProgramsStartInstallsTheShippedCatalogue)
{
    // The scripted service has to be in place before the catalogue is loaded, so that a message
    // box raised during the load is recorded and can be checked.
    TScriptedUiService ui;
    TUiServiceScope scope(ui);
    InitMessageCatalogue();
    ASSERT_NE(DataModuleMessages(), nullptr);
    // The cast to the interface comes before the comparison, because the address of a base part
    // can differ from that of the whole object.
    EXPECT_EQ(&MessageCatalogue(), static_cast<IMessageCatalogue*>(DataModuleMessages()));
    EXPECT_TRUE(MessageCatalogue().IsOpen());
    EXPECT_TRUE(ui.MessageCalls().empty());
    for (const TRaised& r : cRaised) {
        TCatalogueMessage row;
        EXPECT_TRUE(MessageCatalogue().Find(r.No, row)) << r.No;
    }
    // A second call neither reloads nor installs another.
    TDataModuleMessages* first = DataModuleMessages();
    InitMessageCatalogue();
    EXPECT_EQ(DataModuleMessages(), first);
    DoneMessageCatalogue();
    EXPECT_EQ(DataModuleMessages(), nullptr);
    // After the shutdown MessageCatalogue() still returns a reference, so some other catalogue has
    // to stand in. The old pointer serves only as an address for the comparison.
    EXPECT_NE(&MessageCatalogue(), static_cast<IMessageCatalogue*>(first));
}

TEST(MessageCatalogueLoad, AMissingOrDamagedFileGivesOneBoxAndAnEmptyCatalogue)
{
    // A valid table that lacks the message text.
    TClientDataSet wrong(QStringLiteral("DEVAVUMessages"));
    wrong.FieldDefs().Add(QStringLiteral("No"), ftInteger);
    wrong.CreateDataSet();
    // The row carries 903 on purpose: if this table were accepted in spite of its missing field,
    // the lookup of 903 at the end of the loop could find it.
    wrong.AppendRecord({TFieldValue(903)});
    QFile shipped(GetExePath() + QStringLiteral("DEVAVUMessages.CDS"));
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
    const QByteArray good = shipped.readAll();

    // The dictionary in English: a file that is there but damaged is told in the user's language.
    tKelDictionary dictionary;
    dictionary.SetFileName(GetExePath() + QStringLiteral("devavu.mld"));
    dictionary.SetCheckLevel(tKelDictionary::ivclNone);
    dictionary.Open();
    dictionary.SetLanguage(cEnglish);
    SetKelDictionary(&dictionary);
    // Takes the dictionary out of the global place when the test ends, also when an ASSERT returns
    // early. It is declared after the dictionary and therefore destroyed before it, so the global
    // pointer does not outlive the object.
    struct TRestore
    {
        ~TRestore() { SetKelDictionary(nullptr); }
    } restore;
    const auto damaged = [](const QString& file) {
        return QStringLiteral("The file %1 cannot be read (damaged?).").arg(file);
    };
    const auto tooLarge = [](const QString& file) {
        return QStringLiteral("The file %1 is larger than 32768 kB and is not read.").arg(file);
    };

    // bytes and size together choose the file: no bytes and size -1 leaves the folder empty, no
    // bytes and size 0 creates a file of length 0, and bytes with size -1 writes just those bytes.
    struct TCase
    {
        const char* what;
        QByteArray bytes;  // empty: no file at all
        qint64 size = -1;  // a file of this many zero bytes (sparse) instead
        // Selects the expected text only; the length of the file comes from size. The large case
        // has 200 << 20 = 209715200 bytes, well above the limit of 32768 kB = 33554432 bytes.
        bool large = false;
    };
    const TCase cases[] = {{"missing", {}},
                           {"not a table", QByteArray("DEVAVU messages, not a table")},
                           {"cut short", good.left(good.size() / 2)},
                           {"without a text field", wrong.DataPacket()},
                           {"empty", {}, 0},
                           {"200 MB", {}, qint64(200) << 20, true}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const QString folder = dir.path() + u'/';
        const QString file = folder + QStringLiteral("DEVAVUMessages.CDS");
        // The size test separates the empty file from the missing one, since both have no bytes.
        if (!c.bytes.isEmpty() || c.size >= 0) {
            QFile f(file);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            // The file object ends with this block, which flushes and closes the file before
            // LoadDatabase reads it.
            f.write(c.bytes);
            if (c.size >= 0) {
                ASSERT_TRUE(f.resize(c.size));
            }
        }
        TScriptedUiService ui;
        TUiServiceScope scope(ui);
        // A new module and a new scripted service for each case, so that neither rows nor boxes of
        // the case before can affect the counts.
        TDataModuleMessages messages;
        EXPECT_FALSE(messages.LoadDatabase(folder));
        const auto boxes = ui.MessageCalls();
        ASSERT_EQ(boxes.size(), 1u);
        // Just the absent file gets the "not found!" text; an existing file of length 0 counts as
        // damaged.
        EXPECT_EQ(boxes[0].Message.Msg, c.bytes.isEmpty() && c.size < 0 ? file + QStringLiteral(" not found!")
                                        : c.large                       ? tooLarge(file)
                                                                        : damaged(file));
        EXPECT_EQ(boxes[0].Message.DlgType, mtError);
        EXPECT_EQ(boxes[0].Message.Buttons, MsgButtons({mbOK}));
        EXPECT_EQ(boxes[0].Message.HelpCtx, 0);
        EXPECT_FALSE(messages.IsOpen());
        EXPECT_EQ(messages.DEVAVUMessagesText(), nullptr);
        TCatalogueMessage row;
        EXPECT_FALSE(messages.Find(903, row));
        EXPECT_FALSE(messages.Find(101, row));
    }
}

TEST(MessageCatalogueLoad, AFailedReadKeepsWhatWasLoaded)
{
    TScriptedUiService ui;
    TUiServiceScope scope(ui);
    TDataModuleMessages messages;
    ASSERT_TRUE(messages.LoadDatabase(GetExePath()));
    QTemporaryDir empty;
    EXPECT_FALSE(messages.LoadDatabase(empty.path()));
    // The count covers both loads: the successful one showed nothing and the failed one showed a
    // single box.
    EXPECT_EQ(ui.MessageCalls().size(), 1u);
    TCatalogueMessage row;
    EXPECT_TRUE(messages.Find(903, row));
    EXPECT_EQ(row.TypeNo, 0);
}

// ---- the texts a module shows

// A valve record as the valve database makes it.
class TFakeValveRecord : public IValveDescriptionRecord, public TFakeValveDescription
{
public:
    // The record only has to exist for the module in these tests, so copying, saving, loading and
    // clearing do nothing; just the found flag is kept.
    void Assign(const IDescriptionRecord&) override {}
    void SaveToTag(TMxFile&, TLumBinaryTag*) override {}
    void LoadFromTag(TMxFile&, TLumBinaryTag*) override {}
    bool GetFound() const override { return Found; }
    void SetFound(bool value) override { Found = value; }
    void Clear() override {}
};

// The container is declared before the module that receives its address, so it is destroyed after
// it. The catalogue and the dictionary live in the base and outlast both.
struct ModuleMessages : ShippedCatalogue
{
    TCalcMessageContainer container;
    TCMControlValves m;

    void SetUp() override
    {
        ShippedCatalogue::SetUp();
        SetMessageCatalogue(&messages);
        m.ValveType->SetValueList({"Hubventil"});
        m.ValveType->SetValveDescription(std::make_unique<TFakeValveRecord>());
        container.SetActive(true);
        m.SetCalcMessages(&container);
        for (TCalcItem* item : m.CalcItemsInDeclarationOrder()) item->SetIsUsed(true);
        m.kv->SetShortCaption(QStringLiteral("Kv"));
        m.qm->SetShortCaption(QStringLiteral("qm"));
        m.p1->SetShortCaption(QStringLiteral("p1"));
        m.p2->SetShortCaption(QStringLiteral("p2"));
        // Water through a globe valve, the outlet pressure to be solved with a Kv far too small.
        m.ValveType->SetSwitchStatus(0);
        m.Phase->SetSwitchStatus(phLiquid);
        m.CalculatedPhase->SetSwitchStatus(cpLiquid);
        m.SubstanceType->SetSwitchStatus(stOthers);
        // A volume flow of 360 times the density set in rho1: 360 * 965.4 = 347544.
        m.qm->SetValue(360 * 965.4L);
        m.rho1->SetValue(965.4L);
        m.p1->SetValue(6.8L);
        m.pv1->SetValue(0.701L);
        m.pc->SetValue(221.2L);
        m.eta1->SetValue(3.1472e-4L);
        m.fl2_75->SetValuesParallel(0.81L, isDataBase, m.fl2_75->GetCalcUnitNo(), false);
        m.fd_75->SetValuesParallel(0.46L, isDataBase, m.fd_75->GetCalcUnitNo(), false);
        m.DNV->SetValuesParallel(150, isDataBase, m.DNV->GetCalcUnitNo(), false);
        m.DN1->SetValue(150);
        m.DN2->SetValue(150);
        m.SuppressKvLifting = true;
        m.WhatToCalculate->SetSwitchStatus(ccP2);
        // By the usual liquid relation, flow = Kv * sqrt(pressure drop / relative density), even
        // the whole 6.8 bar would carry only about 10 * sqrt(6.8 / 0.9654) = 26.5 m3/h against the
        // 360 required. No outlet pressure can satisfy that, which is what raises 901 and 902.
        m.kv->SetValue(10);
    }
    // gtest calls this before the fixture's members are destroyed, so the global pointers are
    // cleared while the objects behind them still exist.
    void TearDown() override
    {
        SetKelDictionary(nullptr);
        SetMessageCatalogue(nullptr);
    }
    // Runs a full calculation and returns the first message that has both the number and the very
    // item, compared by address. As it calculates anew on each call, a change of language or input
    // between two calls takes effect.
    QString Shown(int no, const TCalcItem* at)
    {
        m.SetActive(true);
        m.Calculate();
        container.EvaluateMessages();
        for (int i = 0; i < container.MessageCount(); ++i)
            if (container.MessageItem(i)->No() == no && container.MessageItem(i)->CalcItem() == at)
                return container.MessageItem(i)->CalcMessage();
        // Returned instead of failing here, so that the caller's comparison reports which number
        // was missing.
        return QStringLiteral("(no message %1)").arg(no);
    }
};

TEST_F(ModuleMessages, TheModuleShowsTheGermanTextAndTheEnglishOneAfterTheSwitch)
{
    dictionary.SetLanguage(cGerman);
    SetKelDictionary(&dictionary);
    EXPECT_EQ(
        Shown(902, m.kv),
        QStringLiteral(
            "Kv reicht für den geforderten Durchfluss nicht aus: der Nachdruck ist nicht berechenbar"));
    EXPECT_EQ(Shown(901, m.qm), QStringLiteral("qm ist mit diesem Kv-Wert und Vordruck nicht erreichbar: der "
                                               "Nachdruck ist nicht berechenbar"));
    EXPECT_GT(m.GetErrorCount(), 0) << "901 and 902 count as errors";

    // Only the column changes; the catalogue is not loaded again and the dictionary stays
    // installed.
    dictionary.SetLanguage(cEnglish);
    EXPECT_EQ(Shown(902, m.kv),
              QStringLiteral(
                  "Kv is not sufficient for the required flow: the outlet pressure cannot be calculated"));
    EXPECT_EQ(Shown(901, m.qm),
              QStringLiteral("qm cannot be reached with this Kv value and inlet pressure: the "
                             "outlet pressure cannot be calculated"));
}

TEST_F(ModuleMessages, ItemsAndValuesFillTheirPlaces)
{
    // Equal pressures: 903 names both, with their values and units, at both of them.
    m.WhatToCalculate->SetSwitchStatus(ccKv);
    // The same value that SetUp gives p1, so the pressure drop is exactly zero.
    m.p2->SetValue(6.8L);
    SetKelDictionary(&dictionary); // English
    const QString expected = QStringLiteral("p1 (6.8 bar(a)) must be greater than p2 (6.8 bar(a))");
    EXPECT_EQ(Shown(903, m.p1), expected);
    EXPECT_EQ(Shown(903, m.p2), expected);
}

TEST_F(ModuleMessages, WithoutTheFileAModuleNamesTheUnknownNumber)
{
    QTemporaryDir empty;
    TDataModuleMessages none;
    EXPECT_FALSE(none.LoadDatabase(empty.path()));
    // Replaces the shipped catalogue that SetUp installed, so the module looks its numbers up in
    // an empty one.
    SetMessageCatalogue(&none);
    SetKelDictionary(nullptr);
    EXPECT_EQ(Shown(902, m.kv), QStringLiteral("<<< Die Meldung Nr. 902 ist unbekannt >>>"));
    // The same input gives errors when the catalogue is loaded. The kind of a message comes from
    // its table row, so without the row 902 no longer counts as one.
    EXPECT_EQ(m.GetErrorCount(), 0) << "an unknown number is a plain message";
}

} // namespace
