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
    EnterTwoPhaseExample(*doc->GetMCMCvMixPhase());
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
