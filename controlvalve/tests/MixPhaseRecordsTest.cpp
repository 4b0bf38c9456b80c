// The full record of two-phase documents in a table of set-ups, written into the folder that
// PEL_MIX_RECORD_DIR names: every item's value and flags, its source and data source, every switch's offered
// values, every module's and connector's state with the connectors' pair lists, and the messages. Two builds
// that must land in the same states are compared by running this on each and comparing the folders
// (diff -r). Without the variable the test is skipped.

#include "calc/items/CalcMultiSwitch.h"
#include "controlvalve/tests/DocumentStates.h"
#include "controlvalve/tests/MixPhaseTestDocument.h"
#include "foundation/process/AtomicSave.h"

#include <QHash>

#include <vector>

namespace {

// Turns one document into text lines. Paths is filled first and then only looked up, and the lines
// follow component and declaration order, so equal states give equal lines that can be compared
// one by one.
struct TRecordWriter
{
    // Keyed by the item's address, so the entries hold only while the document they were taken
    // from lives.
    QHash<const TCalcItem*, QString> Paths;
    QStringList Lines;

    // Walks the component tree depth first and gives each module's items a dotted path: item X of
    // module B inside A becomes "A.B.X". The whole tree has to be named before the first PathOf,
    // because an item's source or target may lie in a module that is visited later.
    void Name(const TCalcComponent& owner, const QString& prefix)
    {
        for (int i = 0; i < owner.ComponentCount(); ++i) {
            const TCalcComponent* c = owner.Component(i);
            const QString path = prefix + c->Name() + u'.';
            if (const auto* m = dynamic_cast<const TAncestorCalcModule*>(c))
                for (const TCalcItem* item : m->CalcItemsInDeclarationOrder()) Paths.insert(item, path + item->GetName());
            Name(*c, path);
        }
    }

    // A null item, such as a missing source, gives "-". An item that Name did not reach gives "?"
    // and its bare name, so it stays recognisable in the record without an address that would
    // differ from run to run.
    QString PathOf(const TCalcItem* item) const
    {
        if (!item) return QStringLiteral("-");
        return Paths.value(item, QStringLiteral("?") + item->GetName());
    }

    // Sorted by path, so the order in which the links were made does not show as a difference. An
    // empty list gives an empty string.
    QString ListOf(const TCalcItemList& items) const
    {
        QStringList names;
        for (const TCalcItem* t : items) names << PathOf(t);
        names.sort();
        return names.join(u',');
    }

    // Writes one line per item, with tabs setting off the path and the text. Where VariesByRun
    // holds for the path, "*" replaces the text while the flags are still recorded.
    void Item(const QString& path, const TCalcItem& item)
    {
        // Items that are not parameters have no unit number and are written with unit -1.
        const auto* p = dynamic_cast<const TCalcParameter*>(&item);
        QString line = QStringLiteral("%1\t%2\tunit %3 input %4 ovr %5 prog %6 canovr %7 mod %8 canmod %9")
                           .arg(path, VariesByRun(path) ? QStringLiteral("*") : item.GetText())
                           .arg(p ? p->GetCalcUnitNo() : -1)
                           .arg(int(item.GetInputState()))
                           .arg(item.GetOverruled())
                           .arg(item.GetSetByProgram())
                           .arg(item.GetCanBeOverruled())
                           .arg(item.GetModified())
                           .arg(item.GetCanBeModified());
        // Each further part is formatted by itself and then appended, so its numbering starts
        // again at %1 and text already in the line is not searched for place markers.
        line += QStringLiteral(" ro %1 en %2 util %3 always %4 detail %5 imp %6 used %7 times %8 trouble %9")
                    .arg(item.GetReadOnly())
                    .arg(item.GetEnabled())
                    .arg(item.GetUtilized())
                    .arg(item.GetShowAlways())
                    .arg(int(item.GetDetailLevel()))
                    .arg(item.GetImportant())
                    .arg(item.GetIsUsed())
                    .arg(item.GetXTimesInUse())
                    .arg(item.GetXTroubleMaker());
        // The texts go in through one last call that replaces %2 to %8 in a single pass. A caption
        // or note that itself contains something like "%3" therefore stays as it is; separate
        // calls would replace it.
        line += QStringLiteral(" graphics %1 cap '%2' sym '%3' src %4 dsrc %5 tgts [%6] dtgts [%7] notes '%8'")
                    .arg(item.GetUseInGraphics())
                    .arg(item.RawCaption(), item.RawShortCaption(), PathOf(item.GetSourceCalcItem()),
                         PathOf(item.GetDataSourceCalcItem()), ListOf(item.TargetCalcItems()),
                         ListOf(item.DataTargetCalcItems()), item.NotesList().join(u'/'));
        if (const auto* s = dynamic_cast<const TCustomCalcMultiSwitch*>(&item))
            line += QStringLiteral(" values '%1' radio '%2'")
                        .arg(s->GetValueList().join(u'/'), s->RadioItemNameList().join(u'/'));
        if (const auto* l = dynamic_cast<const TCalcListSwitch*>(&item))
            line += QStringLiteral(" visible %1").arg(QString::fromStdString(l->GetVisibleIndexes().to_string()));
        Lines << line;
    }

    // Builds its paths exactly as Name does, so the label of an item's line equals the path by
    // which other lines refer to it. A change to the path format has to be made in both.
    void Components(const TCalcComponent& owner, const QString& prefix)
    {
        for (int i = 0; i < owner.ComponentCount(); ++i) {
            const TCalcComponent* c = owner.Component(i);
            const QString path = prefix + c->Name() + u'.';
            if (const auto* m = dynamic_cast<const TAncestorCalcModule*>(c)) {
                Lines << QStringLiteral("module %1 active %2 updates %3")
                             .arg(path)
                             .arg(m->GetActive())
                             .arg(m->GetUpdateCounter());
                for (const TCalcItem* item : m->CalcItemsInDeclarationOrder()) Item(path + item->GetName(), *item);
            }
            if (const auto* k = dynamic_cast<const TCalcConnector*>(c)) {
                Lines << QStringLiteral("connector %1 enabled %2 active %3 nocircle %4 items %5")
                             .arg(path)
                             .arg(k->GetEnabled())
                             .arg(k->GetActive())
                             .arg(k->GetNoCircleCheck())
                             .arg(ListOf(k->CalcItemList()));
                // Unlike the item lists, the pair lists keep their own order, so a connector that
                // holds the same pairs in another order shows up in the comparison.
                const std::pair<const char*, const TConnections*> lists[] = {
                    {"in", &k->InConnections()},
                    {"inpump", &k->InDataPump()},
                    {"out", &k->OutConnections()},
                    {"outpump", &k->OutDataPump()}};
                for (const auto& [kind, list] : lists)
                    Lines << QStringLiteral("  %1 %2").arg(QString::fromLatin1(kind), list->ConnectionList().join(u' '));
            }
            Components(*c, path);
        }
    }

    // The messages of the document and of each document it owns, each in its own container.
    void Messages(const TSuperCalcModule& doc, const QString& prefix)
    {
        // A document without a message container adds no lines of its own, but the documents it
        // owns are still visited below.
        if (const TCalcMessageContainer* container = doc.GetCalcMessages())
            for (int i = 0; i < container->MessageCount(); ++i) {
                const TCalcMessagePtr m = container->MessageItem(i);
                // Item and message text are filled in together by the last call, so a percent sign
                // with a digit in the message is left alone.
                Lines << QStringLiteral("message %1%2 type %3 no %4 item %5\t%6")
                             .arg(prefix)
                             .arg(i)
                             .arg(int(m->MessageType()))
                             .arg(m->No())
                             .arg(PathOf(m->CalcItem()), m->CalcMessage());
            }
        // The prefix tells the containers apart: message 0 of the outer document is "message 0",
        // that of an owned document D is "message D.0".
        for (int i = 0; i < doc.ComponentCount(); ++i)
            if (const auto* owned = dynamic_cast<const TSuperCalcModule*>(doc.Component(i)))
                Messages(*owned, prefix + owned->Name() + u'.');
    }

    // Name comes first because all later steps look up paths. The document's own state is written
    // here, as Components starts with its children.
    void Document(const TSuperCalcModule& doc)
    {
        Name(doc, QString());
        Lines << QStringLiteral("document active %1 updates %2").arg(doc.GetActive()).arg(doc.GetUpdateCounter());
        Components(doc, QString());
        for (int i = 0; i < doc.AdditionalDatas()->Count(); ++i)
            Lines << QStringLiteral("AdditionalData.%1\t%2")
                         .arg(doc.AdditionalDatas()->Items(i)->Name(), doc.AdditionalDatas()->Items(i)->GetDataStr());
        Messages(doc, QString());
    }
};

class MixPhaseRecords : public MixPhaseTest
{
protected:
    void Write(const QString& folder, const QString& name, const TSuperCalcModule& doc)
    {
        // A new writer for each document, since both the paths and the lines belong to one
        // document only.
        TRecordWriter writer;
        writer.Document(doc);
        QString error;
        // A failed assertion leaves only this function; the test goes on with the next set-up.
        ASSERT_TRUE(WriteFileAtomically(QDir(folder).filePath(name + QStringLiteral(".txt")),
                                        (writer.Lines.join(u'\n') + u'\n').toUtf8(), error))
            << error.toStdString();
    }

    // The document saved and read into a document as a window gets it, or into a plain new one.
    std::unique_ptr<TSCMCVMixPhase> Reopened(TSCMCVMixPhase& doc, bool window)
    {
        // The folder is deleted on return, when the file has already been read. The checks are
        // EXPECT because ASSERT cannot be used in a function that returns a value.
        QTemporaryDir folder;
        const QString file = folder.filePath(QStringLiteral("mix.MVM"));
        EXPECT_TRUE(doc.SaveToFile(file, true));
        auto read = window ? NewMixDocument() : std::make_unique<TSCMCVMixPhase>();
        EXPECT_TRUE(read->ReadFromFile(file, true));
        return read;
    }
};

// The first two are plainly constructed documents, the second also set active; the last two come
// from NewMixDocument, stExample with the example entered as well.
enum TStart { stBuilt, stBuiltActive, stWindow, stExample };
enum TReopen { roNo, roPlain, roWindow };

// The steps run in the order of the fields: start, kinds, example, Storno, reopening, and then the
// record is written.
struct TSetUp
{
    // Also the name of the record file, so it must be unique in the table or a later set-up
    // overwrites an earlier one.
    const char* Name;
    TStart Start;
    std::vector<int> Kinds;  // the two-phase kinds chosen one after the other
    bool ExampleAfterKinds = false;
    bool Storno = false;
    TReopen Reopen = roNo;
};

TEST_F(MixPhaseRecords, WrittenForComparison)
{
    const QString folder = qEnvironmentVariable("PEL_MIX_RECORD_DIR");
    if (folder.isEmpty()) GTEST_SKIP() << "PEL_MIX_RECORD_DIR names no folder";
    // Creates the folder if needed but does not empty it, so files of set-ups since renamed or
    // removed remain and would show up when folders are compared.
    QDir().mkpath(folder);
    const int V = phMixPhaseV;
    const int G = phMixPhaseG;
    // Some rows differ only in the order of steps: "example-vapour" enters the example and then
    // chooses the kind, "vapour-example" does the reverse.
    const TSetUp setUps[] = {
        {"built", stBuilt, {}},
        {"built-active", stBuiltActive, {}},
        {"built-reopened", stBuilt, {}, false, false, roPlain},
        {"window", stWindow, {}},
        {"window-storno", stWindow, {}, false, true},
        {"window-vapour", stWindow, {V}},
        {"window-vapour-gas", stWindow, {V, G}},
        {"window-vapour-gas-vapour", stWindow, {V, G, V}},
        {"window-reopened", stWindow, {}, false, false, roWindow},
        {"example", stExample, {}},
        {"example-vapour", stExample, {V}},
        {"example-vapour-gas", stExample, {V, G}},
        {"example-storno", stExample, {}, false, true},
        {"example-reopened", stExample, {}, false, false, roWindow},
        {"example-vapour-reopened", stExample, {V}, false, false, roWindow},
        {"vapour-example", stWindow, {V}, true},
    };
    for (const TSetUp& s : setUps) {
        SCOPED_TRACE(s.Name);
        std::unique_ptr<TSCMCVMixPhase> doc =
            s.Start == stBuilt || s.Start == stBuiltActive ? std::make_unique<TSCMCVMixPhase>() : NewMixDocument();
        if (s.Start == stBuiltActive) doc->SetActive(true);
        if (s.Start == stExample) EnterTwoPhaseExample(*doc->GetMCMCvMixPhase());
        for (int kind : s.Kinds) doc->GetMCMCvMixPhase()->Phase->SetSwitchStatus(kind);
        if (s.ExampleAfterKinds) EnterTwoPhaseExample(*doc->GetMCMCvMixPhase());
        if (s.Storno) doc->Storno();
        // The old document lives until Reopened has saved it and read it back; the assignment then
        // destroys it, and only the reopened one is recorded.
        if (s.Reopen != roNo) doc = Reopened(*doc, s.Reopen == roWindow);
        Write(folder, QString::fromLatin1(s.Name), *doc);
    }
}

} // namespace
