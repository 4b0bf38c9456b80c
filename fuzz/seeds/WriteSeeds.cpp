// Writes seeds that need the started program: those of fuzz_cvdocument, calculations of each kind saved the
// program's way (a new one, the IEC liquid and gas examples, a two-phase one, an edition one), and those of
// fuzz_dbtables, the shipped file of each database's main table and of its first table behind the two bytes that
// choose them. Run by hand: build/bin/pel_fuzz_seeds fuzz/corpus/cvdocument fuzz/corpus/dbtables
#include "app/edition/SCM3Tez.h"
#include "controlvalve/SCMCVMixPhase.h"
#include "controlvalve/tests/CVExamples.h"
#include "databases/en13480/DataModuleMatDB.h"
#include "databases/fm/DataModuleFMDB.h"
#include "databases/material/DataModuleMaterial.h"
#include "databases/siv/DataModuleSIVDB.h"
#include "databases/substance/CDSSubstances.h"
#include "databases/valvedb/DataModuleVDB.h"
#include "databases/zeta/DataModuleZeta.h"
#include "foundation/tables/TableFiles.h"

#include <QCoreApplication>
#include <cstdio>

namespace {

// The program's start as the document tests make it.
class TStart : public CVTest
{
public:
    // Left empty because main only constructs the object and never runs it as a test; the override
    // is there so that the class can be instantiated.
    void TestBody() override {}
};

// Makes a document ready for entering values. Its calculation items are marked as used before
// Storno runs, and the document and its first message container are activated after that. The
// caller owns the result.
template <class Doc> std::unique_ptr<Doc> New()
{
    auto doc = std::make_unique<Doc>();
    for (TCalcItem* item : doc->GetMCMControlValves()->CalcItemsInDeclarationOrder()) item->SetIsUsed(true);
    doc->Storno();
    doc->SetActive(true);
    doc->CalcMessageContainer1()->SetActive(true);
    return doc;
}

// Prints the outcome and also returns it, so main can go on with the remaining documents after a
// failure and still end with exit code 1.
bool Save(TSuperCalcModule& doc, const QString& folder, const char* name)
{
    const QString file = folder + u'/' + QString::fromLatin1(name);
    const bool ok = doc.SaveToFile(file, true);
    std::fprintf(stderr, "%s %s\n", ok ? "wrote" : "FAILED", qPrintable(file));
    return ok;
}

// Puts the choosing bytes in front of the unchanged content of the source file. The source is
// opened first, and if that fails the output is not opened at all, so a seed already there isn't
// truncated.
void WriteSeed(const QString& file, const QByteArray& head, const QString& from)
{
    QFile in(from);
    QFile out(file);
    if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly)) {
        std::fprintf(stderr, "FAILED %s\n", qPrintable(file));
        return;
    }
    out.write(head + in.readAll());
    std::fprintf(stderr, "wrote %s\n", qPrintable(file));
}

// The order of fuzz_dbtables: the mixture list, the motor table, then the databases.
void WriteTableSeeds(const QString& folder)
{
    const QString program = QCoreApplication::applicationDirPath();
    WriteSeed(folder + QStringLiteral("/aga"), QByteArray(2, '\0'), program + QStringLiteral("/Templates/AGA.CDS"));
    // The explicit length 2 keeps the second byte; without it the literal would end at its zero.
    WriteSeed(folder + QStringLiteral("/pumpmotor"), QByteArray("\x01\x00", 2),
              FindTableFile(program + QStringLiteral("/Daten/"), QStringLiteral("PumpMotor")));
    // A module's position here becomes the first byte of its seeds, so reordering this list makes
    // the seeds choose other databases.
    const std::vector<TDataBaseModule*> modules{DataModuleMaterial(), DataModuleMatDB(), DataModuleVDB(),
                                                DataModuleSIVDB(),    DataModuleFMDB(),  DataModuleZeta(),
                                                DataModuleCDSSubstance()};
    for (std::size_t m = 0; m < modules.size(); ++m) {
        TDataBaseModule& module = *modules[m];
        for (std::size_t i = 0; i < module.TableCount(); ++i) {
            const QString name = module.Table(i).Name();
            // The first table is taken whatever its name, a later one only if it is the main
            // table. A main table that comes first is therefore written once.
            if (i != 0 && name.compare(module.Kind().MainTable, Qt::CaseInsensitive) != 0) continue;
            const QString from = FindTableFile(program + QStringLiteral("/Daten/"), name);
            if (from.isEmpty()) continue;
            // Values 0 and 1 of the first byte belong to the mixture list and the motor table, so
            // modules start at 2: table 3 of the third module (m = 2) gets the bytes 4 and 3.
            const char head[2] = {char(m + 2), char(i)};
            WriteSeed(folder + u'/' + name, QByteArray(head, 2), from);
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    // Has to exist before WriteTableSeeds asks for the application's folder.
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <document folder> <table folder>\n", argv[0]);
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    // Constructed before the first document and destroyed after the last, as the documents need
    // the started program.
    TStart start;
    bool ok = true;
    {
        auto doc = New<TSCM3ControlValves>();
        // Saved before the example is entered, because the same document then becomes the liquid
        // seed.
        ok &= Save(*doc, folder, "new-control-valve.MCV");
        EnterLiquidExample(*doc->GetMCMControlValves());
        ok &= Save(*doc, folder, "iec-liquid.MCV");
    }
    {
        auto doc = New<TSCM3ControlValves>();
        EnterGasExample(*doc->GetMCMControlValves());
        ok &= Save(*doc, folder, "iec-gas.MCV");
    }
    {
        auto doc = New<TSCMCVMixPhase>();
        TCustomMCM3ControlValves& m = *doc->GetMCMControlValves();
        m.FluidName->SetText(QStringLiteral("Wasser"));
        m.Phase->SetSwitchStatus(4);
        Enter(m.T1, 150.0L);
        Enter(m.P1, 10.0L);
        Enter(m.p2, 3.0L);
        Enter(m.Qm, 20000.0L);
        Enter(m.DNV, 80);
        ok &= Save(*doc, folder, "two-phase.MVM");
    }
    {
        auto doc = New<tSCMTez>();
        tMCMTez& m = *doc->GetMCMTez();
        m.SndDN->SetText(QStringLiteral("SB50"));
        m.Calculate();
        // This and the two texts below are set after Calculate, so they go into the file without
        // another calculation. The last text holds characters that are special in markup.
        m.TezOperationMode->SetSwitchStatus(2);
        m.TezValveCode->SetText(QStringLiteral("10XAABCD-123456/7890-VB65"));
        m.TezAccessories2->SetText(QStringLiteral("two <&>"));
        ok &= Save(*doc, folder, "edition.MCV");
    }
    WriteTableSeeds(QString::fromLocal8Bit(argv[2]));
    // Only the documents count for the exit code; a table seed that fails is just printed.
    return ok ? 0 : 1;
}
