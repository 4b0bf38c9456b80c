#include "app/controlvalve/CVWindowServices.h"

#include "app/calcwindow/ui/CalcWindowServices.h"
#include "app/controlvalve/fMainCVCustomPages.h"
#include "calcui/ui/ValueDialog.h"
#include "calc/adddata/DescriptionListView.h"
#include "calc/items/CalcMultiSwitch.h"
#include "calc/items/CalcSwitch.h"
#include "calc/items/DataSwitch.h"
#include "controlvalve/MCM3ControlValves.h"
#include "controlvalve/SCM3ControlValves.h"

#include <QTreeWidget>
#include "foundation/ui/KelDictionary.h"

namespace {

// A value dialog of the database dialogs before they exist: says so and leaves the document alone.
class TStandInValueDialog : public TValueDialog
{
public:
    TStandInValueDialog(const QString& className, QObject* owner) : TValueDialog(owner), FClassName(className) {}
    void Execute(QWidget*) override { ReportNotAvailable(Translate("Dialog") + QStringLiteral(" ") + FClassName); }
    void GetCaption(QString& text) const override { text = FClassName; }

private:
    QString FClassName;
};

class TStandInSideWindows : public ICVSideWindows
{
public:
    // Null without a message, since the window's constructor asks for it whenever a window is
    // made; the users of the curve window test for null.
    std::unique_ptr<ICVCurveWindow> CreateCurveWindow(TFormDevavuMainCVCustom&) override { return nullptr; }
    std::unique_ptr<ICVCharacteristics> NewCharacteristics() override
    {
        ReportNotAvailable(Translate("Kennlinien"));
        return nullptr;
    }
    void ExecutePlantSystem(TSuperCalcModule&) override { ReportNotAvailable(Translate("Anlagensystem")); }
    bool ShowParameterStudy(TFormDevavuMainCVCustom&, const TCVParameterStudy&) override
    {
        ReportNotAvailable(Translate("Grafische Optimierung"));
        return false;
    }
    // Without print options nothing asks for the characteristics.
    bool PrintAsksFor(bool) override { return false; }
};

TStandInSideWindows gStandIn;
ICVSideWindows* gSideWindows = nullptr;

class TStandInValveEditor : public ICVValveEditor
{
public:
    TCVEditedValve EditValve(TSuperCalcModule&) override
    {
        ReportNotAvailable(Translate("Erweiterte Ventildaten"));
        // Accepted stays false in the empty answer, so the caller sees the same as for an editor
        // left without OK.
        return {};
    }
};

TStandInValveEditor gStandInValveEditor;
ICVValveEditor* gValveEditor = nullptr;

// The document's own operating-point operations and back-calculations.
class TDocumentOperations : public ICVDocumentOperations
{
public:
    // A point other than 2 or 3 is ignored without an error.
    void CopyOp(TCustomSCM3ControlValves& document, int point) override
    {
        if (point == 2) document.CopyOp2();
        else if (point == 3) document.CopyOp3();
    }
    void StornoOp(TCustomSCM3ControlValves& document, int point) override
    {
        if (point == 2) document.StornoOp2();
        else if (point == 3) document.StornoOp3();
    }
    void SortOps(TCustomSCM3ControlValves& document) override { document.SortOps(); }
    // The characteristics' calculation follows at once; no refresh in between.
    void CalculateQMax(TCustomSCM3ControlValves& document) override { document.CalculateQMax(false); }
    void CalculateQmin(TCustomSCM3ControlValves& document) override { document.CalculateQmin(false); }
    void DoP1Calculation(TCustomSCM3ControlValves& document) override { document.DoP1Calculation(); }
    void DoNResCalculation(TCustomSCM3ControlValves& document) override { document.DoNResCalculation(); }
    void CheckAGA8insteadOfGERG(TCustomSCM3ControlValves& document) override { document.CheckAGA8insteadOfGERG(); }
};

TDocumentOperations gDocumentOperations;
ICVDocumentOperations* gOperations = nullptr;

} // namespace

std::unique_ptr<TValueDialog> CreateCVValueDialog(const QString& className, QObject* owner)
{
    if (const TClassInfo* cls = GetClass(className); cls && cls->CanCreate()) {
        std::unique_ptr<TObject> made = cls->Create(nullptr);
        if (auto* dialog = dynamic_cast<TValueDialog*>(made.get())) {
            made.release();
            // Now both the QObject parent and the caller's unique_ptr would delete the dialog. The
            // caller has to drop its pointer before owner deletes its children; a dialog deleted
            // first takes itself off the parent's list.
            dialog->setParent(owner);
            return std::unique_ptr<TValueDialog>(dialog);
        }
    }
    return std::make_unique<TStandInValueDialog>(className, owner);
}

ICVValveEditor& CVValveEditor()
{
    return gValveEditor ? *gValveEditor : gStandInValveEditor;
}
void SetCVValveEditor(ICVValveEditor* editor)
{
    gValveEditor = editor;
}

ICVSideWindows& CVSideWindows()
{
    // The pointer is read at each call, so a later SetCVSideWindows takes effect at once, while a
    // reference kept from before would still lead to the former object.
    return gSideWindows ? *gSideWindows : gStandIn;
}
void SetCVSideWindows(ICVSideWindows* windows)
{
    gSideWindows = windows;
}

ICVDocumentOperations& CVDocumentOperations()
{
    return gOperations ? *gOperations : gDocumentOperations;
}
void SetCVDocumentOperations(ICVDocumentOperations* operations)
{
    gOperations = operations;
}

bool& CVInjectionNoticeOff()
{
    static bool off = false;
    return off;
}

// Has to run before the subsystems install their side windows and operations, as it would remove
// them again.
void InitCVWindow()
{
    SetCVSideWindows(nullptr);
    SetCVDocumentOperations(nullptr);
    CVInjectionNoticeOff() = false;
}

// Drops the pointers, which are not owned, so that nothing is called through them once the
// subsystems are gone.
void DoneCVWindow()
{
    SetCVSideWindows(nullptr);
    SetCVDocumentOperations(nullptr);
}

QStringList CVWindowStandInsLeft()
{
    QStringList left;
    if (!gSideWindows) left << QStringLiteral("CVSideWindows");
    if (!gValveEditor) left << QStringLiteral("CVValveEditor");
    // Several dialogs may use the same class; its name is listed once. The document operations are
    // not listed, as their default does real work.
    for (const TCVDialogDef& def : CVDialogs()) {
        const QString name = QString::fromLatin1(def.ClassName);
        if (!GetClass(name) && !left.contains(name)) left << name;
    }
    return left;
}

QString CVValveCurvesCaption(const TCustomMCM3ControlValves& m)
{
    if (!m.ValveFromDatabase->GetChecked() || m.ValveFromVa4Database->GetChecked()) return {};
    return m.VManufacturer->GetText() + QStringLiteral(", ") + m.VSeries->GetText() + QStringLiteral(", ") +
           m.OnlyFittingValves->GetText();
}

// The headings are set even for an inactive view; only the rows depend on Active(). A null tree is
// allowed, since the page table need not contain a list view. The tree owns the items, and clear()
// deletes those of the last filling.
void CVFillTreeWidget(QTreeWidget* tree, tDescriptionListView& view)
{
    if (!tree) return;
    tree->clear();
    QStringList headers;
    for (int c = 0; c < view.GetCount(); ++c) headers << view.GetColumnCaption(c);
    tree->setHeaderLabels(headers);
    const int rows = view.Active() ? view.GetRowCount() : 0;
    for (int r = 0; r < rows; ++r) {
        QStringList cells;
        for (int c = 0; c < view.GetCount(); ++c) cells << view.GetEntry(c, r);
        tree->addTopLevelItem(new QTreeWidgetItem(cells));
    }
}
