/*
 * Runs modal forms in which the user picks a pipe class, substances or a material, or takes a
 * value over into another item. Each Execute calls the base first, builds the form on the sender's
 * window, binds it to the calc source and blocks in exec until the form closes. The local
 * unique_ptr owns the form, while the component keeps only a QPointer, which turns null once the
 * form is deleted. The kinds differ in what follows: pipe class undoes on cancel, material keeps
 * the chosen number, the others leave the result to the form.
 */
#include "dbdialogs/valuedialogs/DValueDialogs.h"

#include "calc/document/SuperCalcModule.h"
#include "calc/sources/CalcSource.h"
#include "dbdialogs/valuedialogs/FFavouriteDialogs.h"
#include "dbdialogs/valuedialogs/FPipeClassDataBase.h"
#include "dbdialogs/valuedialogs/FUseValues.h"
#include "foundation/ui/KelDictionary.h"

#include <QApplication>
#include <QPushButton>
#include <QWidget>

#include <QScopeGuard>

#include <memory>

// Components are made by name without an owner; the window that asks gives them their parent.
#define PEL_DEFINE_VALUE_DIALOG(Cls, Name)                                                                   \
    const TClassInfo& Cls::StaticClassInfo()                                                                 \
    {                                                                                                        \
        static const TClassInfo info(QStringLiteral(Name), &TObject::StaticClassInfo(),                      \
                                     [](TObject*) -> std::unique_ptr<TObject> {                              \
                                         return std::make_unique<Cls>(nullptr);                              \
                                     });                                                                     \
        return info;                                                                                         \
    }

// Each expansion builds its class info on the first call of StaticClassInfo and hands out the same
// object afterwards. TDUseValue has no expansion: it is abstract, so make_unique could not create
// it.
PEL_DEFINE_VALUE_DIALOG(TDPipeClass, "TDPipeClass")
PEL_DEFINE_VALUE_DIALOG(TDSubstances, "TDSubstances")
PEL_DEFINE_VALUE_DIALOG(TDMaterial, "TDMaterial")
PEL_DEFINE_VALUE_DIALOG(TDUseTv, "TDUseTv")
PEL_DEFINE_VALUE_DIALOG(TDUsePv, "TDUsePv")
PEL_DEFINE_VALUE_DIALOG(TDUsePnc, "TDUsePnc")

namespace {

// The form goes on every way out of Execute, and the component forgets it.
template <class F> std::unique_ptr<F> MakeForm(QWidget* sender, QPointer<F>& slot)
{
    // The slot has to be filled before InitForm runs, because InitForm reaches the form through
    // the component's pointer and not through the returned unique_ptr.
    auto form = std::make_unique<F>(TDbValueDialog::FormParent(sender));
    slot = form.get();
    return form;
}

} // namespace

// Gives null without a calc source, without a linked module, and also when the linked module is of
// another class. Callers test the result before they write to the document.
TSuperCalcModule* TDbValueDialog::SuperCalcModule() const
{
    return CalcSource() ? dynamic_cast<TSuperCalcModule*>(CalcSource()->GetLinkedCalcModule()) : nullptr;
}

// Uses the top-level window and not the sender itself, so a button deep in a window still yields
// that window as parent. A null sender gives a form without a parent.
QWidget* TDbValueDialog::FormParent(QWidget* sender)
{
    return sender ? sender->window() : nullptr;
}

// ---- pipe class

TDPipeClass::TDPipeClass(QObject* owner) : TDbValueDialog(owner), FItemNames(new TPipeClassItemNames(this)) {}

TFormPipeClassDataBase* TDPipeClass::FormPipeClass() const
{
    return FFormPipeClass.data();
}

void TDPipeClass::GetCaption(QString& text) const
{
    text = Translate(QStringLiteral("Rohrleitung"));
}

// Works only while FFormPipeClass points to a live form, so Execute calls it right after MakeForm.
// Besides naming the items it records the three switch texts that a cancelled dialog puts back.
void TDPipeClass::InitForm()
{
    TSuperCalcModule* doc = SuperCalcModule();
    const TPipeClassItemNames& n = *FItemNames;
    FFormPipeClass->SetItemNames(n.PipeClass(), n.DN(), n.PN(), n.DiP(), n.DaP(), n.TP());
    // A named switch must be an item of the document (the framework's error otherwise); a column without a name
    // shows nothing and keeps nothing.
    TAncestorCalcModule* module = doc ? static_cast<TAncestorCalcModule*>(doc) : CalcSource()->GetLinkedCalcModule();
    const auto text = [module](const QString& name) {
        return name.isEmpty() ? QString() : module->CalcItemByName(name)->GetText();
    };
    // Read before the form is bound and shown, so these are the texts from before the user's
    // choice. Reading them later could pick up what the form has written meanwhile.
    fStorePipeClass = text(n.PipeClass());
    fStoreDN = text(n.DN());
    fStorePN = text(n.PN());
}

void TDPipeClass::Execute(QWidget* sender)
{
    TDbValueDialog::Execute(sender);
    std::unique_ptr<TFormPipeClassDataBase> form = MakeForm(sender, FFormPipeClass);
    InitForm();
    form->InitCalcComponents(CalcSource(), true);
    // After OK nothing more is done here, and what the form wrote stays. Any other way of closing,
    // including Escape, takes the undo path.
    if (form->exec() != QDialog::Accepted) {
        // The three texts are written back only when the linked module is a TSuperCalcModule. With
        // another kind of module just the form's own Restore runs.
        if (TSuperCalcModule* doc = SuperCalcModule()) {
            // The guard spans all three writes and ends with this block, so it is already released
            // when Restore is called.
            TCalcUpdateGuard bracket(doc, false);
            const std::pair<QString, QString> stored[] = {{FItemNames->PipeClass(), fStorePipeClass},
                                                          {FItemNames->DN(), fStoreDN},
                                                          {FItemNames->PN(), fStorePN}};
            for (const auto& [name, text] : stored)
                if (!name.isEmpty()) doc->CalcItemByName(name)->SetText(text);
        }
        form->Restore();
    }
}

// ---- substances

TDSubstances::TDSubstances(QObject* owner) : TDbValueDialog(owner), FItemNames(new TSubstancesItemNames(this))
{
    FItemNames->SetDefaultSet(sdfFirstSubstance);
}

TFormSubstances* TDSubstances::FormSubstances() const
{
    return FForm.data();
}

void TDSubstances::GetCaption(QString& text) const
{
    text = Translate(QStringLiteral("Stoffauswahl"));
}

void TDSubstances::InitForm()
{
    FForm->SetItemNames(FItemNames->FluidName(), FItemNames->ExtFluids());
}

void TDSubstances::Execute(QWidget* sender)
{
    TDbValueDialog::Execute(sender);
    // Declared outside the block below so that the form outlives the wait cursor and can still be
    // run.
    std::unique_ptr<TFormSubstances> form;
    {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // The guard puts the cursor back when the block ends, also if binding throws. Since the
        // block closes before exec, the user gets the normal cursor in the open dialog.
        const auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
        form = MakeForm(sender, FForm);
        InitForm();
        form->InitCalcComponents(CalcSource(), true);
    }
    // OK wrote the choice and its history step; Cancel wrote nothing into the document.
    form->exec();
}

// ---- material

TDMaterial::TDMaterial(QObject* owner) : TDbValueDialog(owner), FItemNames(new TMaterialItemNames(this)) {}

TFormMaterial* TDMaterial::FormMaterial() const
{
    return FForm.data();
}

void TDMaterial::GetCaption(QString& text) const
{
    text = Translate(QStringLiteral("Werkstoffauswahl"));
}

void TDMaterial::InitForm()
{
    // Unlike the pipe class, missing items are tolerated here: an empty name, an unknown item or
    // no module gives null, and the form is handed that null.
    TAncestorCalcModule* module = CalcSource()->GetLinkedCalcModule();
    const auto item = [module](const QString& name) -> TCalcItem* {
        return module && !name.isEmpty() && module->HasCalcItem(name) ? module->CalcItemByName(name) : nullptr;
    };
    TCalcItem* din = item(FItemNames->MatDINNo());
    // A number preset through MatNo goes into the document item before the form is bound, so the
    // binding finds it there. It is written only if the explorer flag is set, the number is not
    // empty and the item exists.
    if (FCalledFromMatExplorer && !FMatNo.isEmpty() && din) din->SetText(FMatNo);
    FForm->SetMatConditionCalcItem(item(FItemNames->Condition()));
    FForm->SetMatNameCalcItem(item(FItemNames->MatName()));
    FForm->SetMatDINNoCalcItem(din);
}

void TDMaterial::Execute(QWidget* sender)
{
    TDbValueDialog::Execute(sender);
    std::unique_ptr<TFormMaterial> form = MakeForm(sender, FForm);
    InitForm();
    form->InitCalcComponents(CalcSource(), true);
    form->SetCalledFromMatExplorer(FCalledFromMatExplorer);
    // FMatNo is both input and result. After OK it holds the text of the number item, or nothing
    // if that item is absent. After a cancel it is empty, so a caller can read the outcome from it
    // and must set it again before the next preset run.
    if (form->exec() == QDialog::Accepted) {
        TAncestorCalcModule* module = CalcSource()->GetLinkedCalcModule();
        const QString din = FItemNames->MatDINNo();
        FMatNo = module && !din.isEmpty() && module->HasCalcItem(din) ? module->CalcItemByName(din)->GetText()
                                                                      : QString();
    } else {
        FMatNo.clear();
    }
}

// ---- take-over

TFormUseValue* TDUseValue::Form() const
{
    return FForm.data();
}

void TDUseValue::Execute(QWidget* sender)
{
    TDbValueDialog::Execute(sender);
    std::unique_ptr<TFormUseValue> form;
    // The form's class follows the component's own class. Whatever is neither TDUseTv nor TDUsePv
    // gets the TFormUsePnc form, so a further subclass needs its own branch here.
    if (dynamic_cast<TDUseTv*>(this)) form = std::make_unique<TFormUseTv>(FormParent(sender));
    else if (dynamic_cast<TDUsePv*>(this)) form = std::make_unique<TFormUsePv>(FormParent(sender));
    else form = std::make_unique<TFormUsePnc>(FormParent(sender));
    FForm = form.get();
    // The shown item is bound with the form's controls; the target follows once the form is bound.
    if (HandsNames()) form->SetSourceName(SourceName());
    form->InitCalcComponents(CalcSource(), true);
    form->adjustSize();
    // Placed after adjustSize, so the position is worked out from the final size. The handler
    // below repeats the placing whenever the form calls it; it holds the raw form pointer but is
    // stored in that same form.
    AutoPos(sender, form.get());
    form->OnPlace = [this, sender, f = form.get()] { AutoPos(sender, f); };
    form->setWindowTitle(Caption());
    if (HandsNames()) {
        form->SetTargetName(TargetName());
        TAncestorCalcModule* module = form->CalcModuleOriginal();
        // The tests run left to right, so the item is looked up only when the module exists and
        // has it. "Ok" stays disabled for a missing module, a missing target or a read-only
        // target. TDUsePnc skips this whole step because its HandsNames is false.
        const bool readOnly = !module || !module->HasCalcItem(TargetName()) ||
                              module->CalcItemByName(TargetName())->GetReadOnly();
        form->ButtonOk()->setEnabled(!readOnly);
    }
    form->exec();
}

void TDUseTv::GetCaption(QString& text) const
{
    text = Translate(QStringLiteral("Siedetemperatur uebernehmen"));
}

void TDUsePv::GetCaption(QString& text) const
{
    text = Translate(QStringLiteral("Siededruck uebernehmen"));
}

void TDUsePnc::GetCaption(QString& text) const
{
    text = Translate(QStringLiteral("Nachdruckanhebung (unterkritisch)"));
}
