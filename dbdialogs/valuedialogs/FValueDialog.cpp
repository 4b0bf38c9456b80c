/*
 * Lets a dialog edit the open document directly and still take everything back. InitCalcComponents
 * holds the window's source in an update bracket, saves a snapshot, switches the history off and
 * links the form's own source to the document; handlers on that source then note changes.
 * ApplyValues records a history step, Restore loads the snapshot, and the destructor closes the
 * bracket and returns the history switch. The order inside InitCalcComponents matters, since the
 * snapshot must precede anything that alters the document.
 */
#include "dbdialogs/valuedialogs/FValueDialog.h"

#include "calc/document/SuperCalcModule.h"
#include "calc/sources/CalcSource.h"
#include "calcui/ItemControls.h"
#include "foundation/gui/HelpRouterLink.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>

TFormValueDialog::TFormValueDialog(QWidget* owner) : TFormDevavu(owner)
{
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setSizeGripEnabled(true);
    SetRegKey(rkClassName);
    // During construction this virtual call reaches the Init of this class; an override in a
    // derived form does not run here.
    Init();
}

TFormValueDialog::~TFormValueDialog()
{
    // The window's controls take what was queued while the form was open; the history gets its switch back.
    if (fCalcSource) {
        TCalcSource* source = fCalcSource;
        // The member is cleared before the bracket closes, so it no longer names the source while
        // EndUpdate runs.
        fCalcSource = nullptr;
        source->EndUpdate(true);
    }
    if (fHistoryTaken)
        if (auto* doc = dynamic_cast<TSuperCalcModule*>(FCalcModuleClone)) doc->SetUseHistory(fStoreUseHistory);
    // The link to the document is cut before the unique_ptr destroys the form's source.
    if (FCalcSourceClone) FCalcSourceClone->SetLinkedCalcModule(nullptr);
}

void TFormValueDialog::Init()
{
    FCloseOnEsc = true;
    FCloseOnDeactivate = false;
}

void TFormValueDialog::StoreSCM(TAncestorCalcModule& module)
{
    fTypeOfCalcModule = module.ClassName();
    // Another kind of module leaves the snapshot empty, and Restore then does nothing.
    if (auto* doc = dynamic_cast<TSuperCalcModule*>(&module)) FMemoryStream = doc->SaveSnapshot(false);
}

void TFormValueDialog::InitCalcComponents(TCalcSource* source, bool assignControls)
{
    // Created even when no source is given, so CalcSourceClone() is not null after this call.
    FCalcSourceClone = std::make_unique<TCalcSource>();
    FCalcSourceClone->SetName(QStringLiteral("CalcSourceClone"));
    if (!source) return;
    source->BeginUpdate();
    fCalcSource = source;
    // Controls that already have a source keep it; the others join the form's own source.
    if (assignControls)
        for (QObject* control : findChildren<QObject*>())
            if (HasProperty(control, "CalcSource") && !CalcSourceOfControl(control))
                SetCalcSourceOfControl(control, FCalcSourceClone.get());
    TAncestorCalcModule* module = source->GetLinkedCalcModule();
    if (!module) return;
    if (auto* doc = dynamic_cast<TSuperCalcModule*>(module)) {
        StoreSCM(*doc);
        FCalcModuleOriginal = FCalcModuleClone = doc;
        fStoreUseHistory = doc->UseHistory();
        fHistoryTaken = true;
        doc->SetUseHistory(false);
    } else {
        FCalcModuleOriginal = FCalcModuleClone = module;
    }
    FCalcMessageContainerClone = module->GetCalcMessages();
    FCalcSourceClone->SetLinkedCalcModule(module);
    FCalcSourceClone->SetActive(true);
    // Calculated before the handlers are attached, so this first calculation does not mark the
    // document as changed.
    module->Calculate();
    // From here on every change of the document passes the form's source: without one, Cancel has nothing to
    // read back.
    const auto changed = [this](TObject*, TCalcItem*) { FChanged = true; };
    FCalcSourceClone->OnAfterDataChange = changed;
    FCalcSourceClone->OnNotesChange = changed;
    FCalcSourceClone->OnCommentsChange = changed;
}

void TFormValueDialog::ApplyValues()
{
    auto* doc = dynamic_cast<TSuperCalcModule*>(FCalcModuleOriginal);
    if (!doc) return;
    // The user's own switch setting applies for this one step, then the history goes off again
    // because the dialog may stay open after an apply.
    doc->SetUseHistory(fStoreUseHistory);
    doc->AddToHistory();
    doc->SetUseHistory(false);
}

void TFormValueDialog::Restore()
{
    // Without a snapshot (a source on a plain module) there is nothing to go back to: the module stays as it is.
    auto* doc = dynamic_cast<TSuperCalcModule*>(FCalcModuleClone);
    if (!doc || FMemoryStream.isEmpty() || !FChanged) return;
    // Loading a snapshot can exchange the message container, so the current one is remembered and
    // put back on both paths.
    TCalcMessageContainer* messages = doc->GetCalcMessages();
    doc->BeginUpdate();
    // A failed load still closes the update bracket and returns the history switch before the
    // exception goes on to the caller.
    try {
        doc->LoadSnapshot(FMemoryStream);
    } catch (...) {
        doc->SetCalcMessages(messages);
        doc->SetUseHistory(false);
        doc->EndUpdate(false);
        doc->SetUseHistory(fStoreUseHistory);
        throw;
    }
    if (doc->GetCalcMessages() != messages) doc->SetCalcMessages(messages);
    doc->SetUseHistory(false);
    doc->EndUpdate(true);
    doc->SetUseHistory(fStoreUseHistory);
}

void TFormValueDialog::HelpClick()
{
    if (IHelpRouter* router = HelpRouter()) router->HelpContext(GetHelpContext());
}

void TFormValueDialog::keyPressEvent(QKeyEvent* event)
{
    // Plain Esc is accepted even when FCloseOnEsc is off, which keeps QDialog's own Esc handling
    // from closing the form. Esc with a modifier goes to the base class.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        if (FCloseOnEsc) reject();
        return;
    }
    TFormDevavu::keyPressEvent(event);
}

bool TFormValueDialog::HandleNavigationKey(QKeyEvent* event)
{
    // Esc is the form's before any control's, as the form sees keys first.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        if (FCloseOnEsc) reject();
        return true;
    }
    return TFormDevavu::HandleNavigationKey(event);
}

void TFormValueDialog::changeEvent(QEvent* event)
{
    TFormDevavu::changeEvent(event);
    // The visibility test keeps a form that is already hidden from being rejected again when it
    // loses activation.
    if (event->type() == QEvent::ActivationChange && FCloseOnDeactivate && isVisible() && !isActiveWindow())
        reject();
}

void TFormValueDialog::showEvent(QShowEvent* event)
{
    TFormDevavu::showEvent(event);
    if (OnPlace) OnPlace();
}

QWidget* TFormValueDialog::MakeButtonPanel(const QList<QPushButton*>& buttons)
{
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("PanelButtons"));
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(6, 6, 6, 6);
    // The stretch comes first and takes the spare width, which pushes the buttons to the right.
    row->addStretch(1);
    for (QPushButton* b : buttons) {
        b->setParent(panel);
        row->addWidget(b);
    }
    return panel;
}
