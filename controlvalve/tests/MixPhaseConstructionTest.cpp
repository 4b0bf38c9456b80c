// The two-phase document as its construction leaves it, and as the example's inputs leave it afterwards: every
// item of every module (the sub-calculations' too), every connector's ties and the message list, line by line
// against the state kept in data/.

#include "calc/items/CalcMessage.h"
#include "calc/sources/CalcConnector.h"
#include "controlvalve/MCMCvMixPhase.h"
#include "controlvalve/tests/DocumentStates.h"
#include "controlvalve/tests/MixPhaseTestDocument.h"
#include "databases/valvesel/CMValveDataBase.h"
#include "foundation/process/AtomicSave.h"
#include "noise/CMIEC2003.h"

#include <QFile>

namespace {

void CollectConnectors(const TCalcComponent& owner, const QString& prefix, QStringList& lines)
{
    for (int i = 0; i < owner.ComponentCount(); ++i) {
        const TCalcComponent* c = owner.Component(i);
        const QString path = prefix + c->Name() + u'.';
        if (const auto* connector = dynamic_cast<const TCalcConnector*>(c)) {
            QStringList items;
            for (const TCalcItem* item : connector->CalcItemList()) items << item->GetName();
            lines << QStringLiteral("connector %1 enabled %2 active %3 items %4")
                         .arg(path)
                         .arg(connector->GetEnabled())
                         .arg(connector->GetActive())
                         .arg(items.join(u' '));
        }
        CollectConnectors(*c, path, lines);
    }
}

// The clock and the login fill these.
bool VariesByRun(const QString& item)
{
    const QString name = item.mid(item.lastIndexOf(u'.') + 1);
    return name.startsWith(QStringLiteral("When")) || name == QStringLiteral("Author") ||
           name == QStringLiteral("Revisor");
}

QStringList Record(const TSuperCalcModule& doc)
{
    QStringList lines;
    for (const TItemState& s : StateOf(doc, true))
        lines << QStringLiteral("%1\t%2\tunit %3 input %4 overruled %5 utilized %6")
                     .arg(s.Item, VariesByRun(s.Item) ? QStringLiteral("*") : s.Text)
                     .arg(s.Unit)
                     .arg(s.Input)
                     .arg(s.Overruled)
                     .arg(s.Utilized);
    CollectConnectors(doc, QString(), lines);
    if (const TCalcMessageContainer* container = doc.GetCalcMessages())
        for (int i = 0; i < container->MessageCount(); ++i) {
            const TCalcMessagePtr m = container->MessageItem(i);
            lines << QStringLiteral("message %1 type %2 no %3 item %4\t%5")
                         .arg(i)
                         .arg(int(m->MessageType()))
                         .arg(m->No())
                         .arg(m->CalcItem() ? m->CalcItem()->GetName() : QString(), m->CalcMessage());
        }
    return lines;
}

// Line by line against the kept state; a differing record is written to the temporary folder for a look.
void ExpectRecorded(const TSuperCalcModule& doc, const QString& name)
{
    const QStringList actual = Record(doc);
    QFile kept(QStringLiteral(PEL_TEST_DATA_DIR "/") + name);
    const QStringList expected = kept.open(QIODevice::ReadOnly)
                                     ? QString::fromUtf8(kept.readAll()).split(u'\n', Qt::SkipEmptyParts)
                                     : QStringList();
    bool same = expected.size() == actual.size();
    for (qsizetype i = 0; same && i < actual.size(); ++i) same = expected[i] == actual[i];
    if (same) return;
    const QString copy = QDir::temp().filePath(name);
    QString error;
    WriteFileAtomically(copy, (actual.join(u'\n') + u'\n').toUtf8(), error);
    ASSERT_EQ(expected.size(), actual.size()) << copy.toStdString();
    for (qsizetype i = 0; i < actual.size(); ++i)
        ASSERT_EQ(expected[i].toStdString(), actual[i].toStdString()) << "line " << i + 1;
}

TEST_F(MixPhaseTest, ANewTwoPhaseDocumentIsBuiltAsBefore)
{
    TSCMCVMixPhase doc;
    ExpectRecorded(doc, QStringLiteral("mixphase-new.txt"));
}

// Water with air, 6 to 4 bar, 100 000 kg/h through a DN 150 globe valve.
TEST_F(MixPhaseTest, ANewTwoPhaseDocumentCalculatesTheExampleAsBefore)
{
    std::unique_ptr<TSCMCVMixPhase> doc = NewMixDocument();
    TMCMCvMixPhase& m = *doc->GetMCMCvMixPhase();
    m.FluidName->SetText(QStringLiteral("Wasser"));
    m.FluidNameV->SetText(QStringLiteral("Luft"));
    Enter(m.T1, 20);
    Enter(m.P1, 6);
    Enter(m.p2, 4);
    m.ValveType->SetSwitchStatus(0);
    Enter(m.fl2_75, 0.81L);
    Enter(m.fd_75, 0.46L);
    Enter(m.DNV, 150);
    Enter(m.kvs, 400);
    m.Kappa1V->OverruleValue(1.4L, false);
    Enter(m.xFG1, 1);
    Enter(m.Qm, 100000);
    ExpectRecorded(*doc, QStringLiteral("mixphase-example.txt"));
}

// Within one sub-calculation the noise coefficients agree: its main module, its valve database and the
// IEC 2003 module of every point hold the same text.
void ExpectCoefficientsAgree(const TSCM3ControlValves& part)
{
    for (const char* name : {"f1", "f2", "g1", "g2"}) {
        const QString n = QString::fromLatin1(name);
        const QString main = part.GetMCMControlValves()->CalcItemByName(n)->GetText();
        SCOPED_TRACE((part.Name() + u' ' + n).toStdString());
        EXPECT_EQ(part.GetCMValveDataBase()->CalcItemByName(n)->GetText(), main);
        for (int k = 1; k <= 4; ++k) EXPECT_EQ(part.FCMIEC2003[k]->CalcItemByName(n)->GetText(), main) << k;
    }
}

// Each sub-calculation is reset with the document it belongs to, so its noise coefficients hold one state in
// all its modules; a sub-calculation spared that reset keeps some points' leftover look-ups.
TEST_F(MixPhaseTest, TheSubCalculationsNoiseCoefficientsAgreeAsBuiltAndInTheWindow)
{
    {
        SCOPED_TRACE("as built");
        TSCMCVMixPhase built;
        ExpectCoefficientsAgree(*built.FSCMLiquid);
        ExpectCoefficientsAgree(*built.FSCMVapour);
    }
    SCOPED_TRACE("in the window");
    auto doc = NewMixDocument();
    ExpectCoefficientsAgree(*doc->FSCMLiquid);
    ExpectCoefficientsAgree(*doc->FSCMVapour);
}

} // namespace
