/*
 * Runs a modal input panel whose controls edit a control-valve document in place, and settles with
 * which result it ends. Initialize stores a snapshot, has the descendant build its sections
 * through BuildContent, and then links the calc source to the document. From then on a calculation
 * passes through BeforeCalculation, which locks painting, and AfterCalculation, which sets the OK
 * button and unlocks. Aligned sections report back through OnAfterAlign, and FitToContent turns
 * their size into the window's size. Closing cuts the link but keeps document and snapshot, so
 * that Restore still works afterwards.
 */
#include "charts/characteristics/ui/fCustomEditCVCurves.h"

#include "app/controlvalve/CVWindowServices.h"
#include "app/controlvalve/fMainCVCustomPages.h"
#include "app/help/ProgramHelp.h"
#include "calc/items/CalcParameter.h"
#include "calc/sources/CalcSource.h"
#include "calcui/ui/AutoAlignGroupBox.h"
#include "calcui/ui/CalcNumContParam.h"
#include "calcui/ui/CalcNumContainer.h"
#include "calcui/ItemControls.h"
#include "calcui/ui/ItemControlClasses.h"
#include "calcui/ui/ValueDialog.h"
#include "controls/ui/MxStyle.h"
#include "controlvalve/MCM3ControlValves.h"
#include "controlvalve/SCM3ControlValves.h"
#include "foundation/tables/TableTypes.h"
#include "foundation/numbers/MathUtil.h"
#include "foundation/ui/KelDictionary.h"
#include "foundation/ui/UiService.h"

#include <QAction>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {
constexpr int cButtonPanelHeight = 33;
// Start width from which the sections are derived: 424 for the outer box, 408 for an inner one.
// FitToContent widens them where the fields need more.
constexpr int cFieldWidth = 400;
} // namespace

TFormCustomEditCVCurves::TFormCustomEditCVCurves(QWidget* owner)
    : TFormDevavu(owner), FCalcSource1(std::make_unique<TCalcSource>())
{
    setObjectName(QStringLiteral("FormCustomEditCVCurves"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setModal(true);
    SetRegKey(rkClassName);
    SetSavePos(spClose);
    SetSaveSize(ssNever);
    FCalcSource1->SetName(QStringLiteral("CalcSource1"));
    // Both hooks call virtual methods, so a descendant's override runs as well. They capture this
    // and are therefore cleared in the destructor.
    FCalcSource1->OnBeforeCalculate = [this](TObject*) { BeforeCalculation(); };
    FCalcSource1->OnAfterCalculate = [this](TObject*) { AfterCalculation(); };
    FCalcNumContParam1 = new TCalcNumContParam(this);
    FCalcNumContParam1->setObjectName(QStringLiteral("CalcNumContParam1"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    FPanelAAGroupbox = new QWidget(this);
    FPanelAAGroupbox->setObjectName(QStringLiteral("PanelAAGroupbox"));
    auto* fill = new QVBoxLayout(FPanelAAGroupbox);
    fill->setContentsMargins(0, 0, 0, 0);
    FScrollBox1 = new QScrollArea(FPanelAAGroupbox);
    FScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
    FScrollBox1->setFrameShape(QFrame::NoFrame);
    FScrollBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QPalette pal = FScrollBox1->palette();
    pal.setColor(QPalette::Window, GetMxColor(8));
    FScrollBox1->setPalette(pal);
    FScrollBox1->setBackgroundRole(QPalette::Window);
    fill->addWidget(FScrollBox1);
    layout->addWidget(FPanelAAGroupbox, 1);

    // Made without a parent: setWidget hands it to the scroll area, so it goes when
    // FPanelAAGroupbox is deleted. As the scroll area is not told to resize its widget, the box
    // keeps the size that the sections and FitToContent give it.
    FAutoAlignGroupBox = new TAutoAlignGroupBox;
    FAutoAlignGroupBox->setObjectName(QStringLiteral("AutoAlignGroupBox"));
    FAutoAlignGroupBox->SetCalcNumContParam(FCalcNumContParam1);
    FAutoAlignGroupBox->setProperty("HelpContext", 1001);
    FAutoAlignGroupBox->setGeometry(0, 0, cFieldWidth + 24, 60);
    FScrollBox1->setWidget(FAutoAlignGroupBox);

    FPanelButtons = new QWidget(this);
    FPanelButtons->setObjectName(QStringLiteral("PanelButtons"));
    FPanelButtons->setFixedHeight(cButtonPanelHeight);
    auto* row = new QHBoxLayout(FPanelButtons);
    row->setContentsMargins(4, 4, 4, 4);
    row->addStretch(1);
    auto* panel1 = new QWidget(FPanelButtons);
    panel1->setObjectName(QStringLiteral("Panel1"));
    auto* buttons = new QHBoxLayout(panel1);
    buttons->setContentsMargins(0, 0, 0, 0);
    FButtonOk = new QPushButton(Translate("Ok"), panel1);
    FButtonOk->setObjectName(QStringLiteral("ButtonOk"));
    FButtonOk->setDefault(true);
    FButtonCancel = new QPushButton(Translate("Abbrechen"), panel1);
    FButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
    buttons->addWidget(FButtonOk);
    buttons->addWidget(FButtonCancel);
    row->addWidget(panel1);
    layout->addWidget(FPanelButtons);
    connect(FButtonOk, &QPushButton::clicked, this, [this] { ButtonOkClick(); });
    // Result 2 stands for Cancel, and ButtonOkClick gives it too when nothing was calculated; 1
    // comes from ButtonOkClick alone.
    connect(FButtonCancel, &QPushButton::clicked, this, [this] { done(2); });
    // Hooked up last, because FitToContent reads FPanelButtons, which must exist by the time an
    // alignment reports back.
    FAutoAlignGroupBox->OnAfterAlign = [this](TCustomAutoAlignGroupBox*) { FitToContent(); };
}

TFormCustomEditCVCurves::~TFormCustomEditCVCurves()
{
    // The callbacks go first: taking down controls and link below could otherwise start an
    // alignment or a calculation step in a form that is half gone.
    FAutoAlignGroupBox->OnAfterAlign = nullptr;
    FCalcSource1->OnBeforeCalculate = nullptr;
    FCalcSource1->OnAfterCalculate = nullptr;
    // Gives back the busy state if the form goes between the two calculation steps; BeginBusy
    // would otherwise stay without its EndBusy.
    Unfreeze();
    // The controls and dialogs go before the calc source they are bound to.
    FDialogs.clear();
    // Deleted by hand, since C++ destroys the members before the QWidget base deletes its
    // children: left to Qt, the controls would outlive FCalcSource1.
    delete FPanelAAGroupbox;
    FCalcSource1->SetLinkedCalcModule(nullptr);
}

TCustomMCM3ControlValves* TFormCustomEditCVCurves::Main() const
{
    return fSCM ? fSCM->GetMCMControlValves() : nullptr;
}

// ---- the snapshot

void TFormCustomEditCVCurves::StoreSCM(TCustomSCM3ControlValves& document)
{
    // Replaces what was stored before, so setting a document again moves the point to which
    // Restore goes back.
    fMemoryStream = document.SaveSnapshot(false);
}

void TFormCustomEditCVCurves::Restore()
{
    // Leaving here also keeps Storno from emptying a document that could not be filled again.
    if (!fSCM || fMemoryStream.isEmpty()) return;
    // Cleared first, so that nothing of the edit survives what the snapshot does not name.
    fSCM->BeginSetValues();
    fSCM->Storno();
    fSCM->LoadSnapshot(fMemoryStream);
}

// The order counts: the snapshot is taken before the panel touches the document, fSCM is set
// before BuildContent because AddItem looks its items up through it, and the link follows once the
// controls exist. The sections are built for the first document only; a later one meets the same
// controls. Null unlinks and deactivates the calc source.
void TFormCustomEditCVCurves::SetSCM3ControlValves(TCustomSCM3ControlValves* document)
{
    if (document) StoreSCM(*document);
    fSCM = document;
    if (!fBuilt && document) {
        fBuilt = true;
        BuildContent();
        FAutoAlignGroupBox->Loaded();
    }
    FCalcSource1->SetLinkedCalcModule(document);
    FCalcSource1->SetActive(document != nullptr);
    FAutoAlignGroupBox->DefaultAlign();
    // True means that no calculation has run since this point. It is set last because linking and
    // aligning may already have run AfterCalculation, which sets it to false.
    fCharIsCalculated = true;
}

void TFormCustomEditCVCurves::Initialize(TCustomSCM3ControlValves* document, const QString& caption)
{
    TBusyCursorGuard busy;
    const bool change = document && document->ChangeScreenCursor();
    if (document) document->SetChangeScreenCursor(false);
    struct TBack
    {
        TCustomSCM3ControlValves* Doc;
        bool Change;
        ~TBack()
        {
            if (Doc) Doc->SetChangeScreenCursor(true);
        }
    } back{document, change};
    SetSCM3ControlValves(document);
    setWindowTitle(caption);
    FAutoAlignGroupBox->MoreDetails();
    // Reached only if nothing above raised; after a failed first Initialize it is still false and
    // setVisible refuses to show the panel.
    fInitOk = true;
    // The OK button's state from the start, also when no calculation follows.
    if (FButtonOk) {
        // Same rule as in AfterCalculation: 1, 2 or 3 valid operating points enable OK, while 0, 4
        // and NA disable it. A missing document counts as NA.
        TCustomMCM3ControlValves* m = Main();
        const Extended ops = m ? m->NoOfValidOps->GetValue() : Extended(NA);
        FButtonOk->setEnabled(!IsNA(ops) && ops > 0 && ops < 4);
    }
}

void TFormCustomEditCVCurves::setVisible(bool visible)
{
    // A panel shown before Initialize says nothing and stays hidden.
    if (visible && !fInitOk) {
        // Both show() and exec() arrive at this virtual method, so one check covers them. It
        // throws before the base class has shown anything.
        throw EInitNotPerformed();
    }
    TFormDevavu::setVisible(visible);
    // Fitted again once shown, because FitToContent widens an inner section only while that
    // section is visible.
    if (visible) FitToContent();
}

// ---- building

TAutoAlignGroupBox* TFormCustomEditCVCurves::AddSection(TCustomAutoAlignGroupBox* parent, const QString& name,
                                                        const char* caption, int helpContext)
{
    TCustomAutoAlignGroupBox* owner = parent ? parent : FAutoAlignGroupBox;
    auto* box = new TAutoAlignGroupBox(owner);
    box->setObjectName(name);
    if (caption) box->SetCaption(Translate(QString::fromLatin1(caption)));
    box->SetCalcNumContParam(FCalcNumContParam1);
    if (helpContext) box->setProperty("HelpContext", helpContext);
    // The y position decides the section's place among its siblings, so sections appear in the
    // order of the calls. The height of 46 is a start value that AddRow raises as rows come in.
    box->setGeometry(4, NextTop(owner), cFieldWidth + 8, 46);
    return box;
}

// Returns null both when the document lacks the item and when no control could be made for it; in
// neither case is a row added. A panel can therefore name items that only some documents have, but
// must check the result before using it.
QWidget* TFormCustomEditCVCurves::AddItem(TCustomAutoAlignGroupBox* section, const char* itemName,
                                          TCalcNumContParam* param)
{
    TCalcItem* item = fSCM ? fSCM->CalcItemByName(QString::fromLatin1(itemName)) : nullptr;
    if (!item) return nullptr;
    QWidget* made = NewDefaultControlOfItem(item, FCalcSource1.get(), GetControlPostfix(0, QString(), item->GetName()),
                                            section, this, param ? param : FCalcNumContParam1);
    if (made) {
        // Every field of the panels shows at the low detail level.
        if (HasProperty(made, "DetailLevel")) made->setProperty("DetailLevel", int(dlLow));
        AddRow(section, made);
    }
    return made;
}

void TFormCustomEditCVCurves::AddItems(TCustomAutoAlignGroupBox* section, std::initializer_list<const char*> names)
{
    for (const char* name : names) AddItem(section, name);
}

QToolButton* TFormCustomEditCVCurves::AddButton(TCustomAutoAlignGroupBox* section, QAction* action)
{
    auto* button = new QToolButton(section);
    button->setDefaultAction(action);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Cuts the six letters of "Action" off the name: ActionEditValve gives ToolButtonEditValve.
    // Names passed to NewAction must therefore begin with that word.
    button->setObjectName(QStringLiteral("ToolButton") + action->objectName().mid(6));
    AddRow(section, button);
    return button;
}

void TFormCustomEditCVCurves::AddRow(TCustomAutoAlignGroupBox* section, QWidget* row)
{
    if (qobject_cast<QAbstractButton*>(row)) row->setFixedHeight(22);
    // The row is already a child of the section, so it is left out of the search; its present
    // place would otherwise push it further down.
    row->move(8, NextTop(section, row));
    // The section grows but does not shrink. A button 22 high at y 20 needs 20 + 22 + 8 = 50, so a
    // section of 46 becomes 50 high.
    section->resize(section->width(), std::max(section->height(), row->y() + std::max(row->height(), 21) + 8));
}

int TFormCustomEditCVCurves::NextTop(TCustomAutoAlignGroupBox* section, const QWidget* except) const
{
    // Below everything the section holds, so that the section reads its rows in this order.
    int top = 20;
    // A child at y 20 with height 30 puts the next row at 20 + 30 + 4 = 54; one lower than 21
    // counts as 21. Head buttons and children that are windows of their own take up no row.
    for (QWidget* child : section->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (child != except && !section->IsHeadButton(child) && !child->isWindow())
            top = std::max(top, child->y() + std::max(child->height(), 21) + 4);
    return top;
}

QAction* TFormCustomEditCVCurves::NewAction(const char* name, const char* caption, const char* hint)
{
    auto* a = new QAction(Translate(QString::fromLatin1(caption)), this);
    a->setObjectName(QString::fromLatin1(name));
    a->setToolTip(Translate(QString::fromLatin1(hint)));
    a->setStatusTip(a->toolTip());
    return a;
}

TValueDialog* TFormCustomEditCVCurves::AddDialog(const char* component, const char* className)
{
    std::unique_ptr<TValueDialog> dialog = CreateCVValueDialog(QString::fromLatin1(className), this);
    if (!dialog) return nullptr;
    dialog->setObjectName(QString::fromLatin1(component));
    // Only dialogs of this kind take a calc source; the others work without one.
    if (auto* calc = qobject_cast<TCalcValueDialog*>(dialog.get())) calc->SetCalcSource(FCalcSource1.get());
    for (const TCVDialogDef& def : CVDialogs()) {
        if (qstrcmp(def.Component, component) != 0) continue;
        for (const TCVDialogName& name : def.Names) {
            const QString path = QString::fromLatin1(name.Property);
            // A name without a dot is a property of the dialog itself. With a dot, the part before
            // it names a child object and the rest its property; a child that is not found is
            // passed over.
            const qsizetype dot = path.indexOf(QLatin1Char('.'));
            QObject* target = dot < 0 ? dialog.get() : dialog->findChild<QObject*>(path.left(dot));
            if (target) target->setProperty(path.mid(dot + 1).toLatin1().constData(), QString::fromLatin1(name.Value));
        }
    }
    TValueDialog* made = dialog.get();
    // The map owns the dialog and the caller gets a plain pointer. A second dialog under the same
    // component name would destroy the first, so names must be unique within a panel.
    FDialogs[QString::fromLatin1(component)] = std::move(dialog);
    return made;
}

TValueDialog* TFormCustomEditCVCurves::ValueDialog(const QString& component) const
{
    const auto it = FDialogs.find(component);
    return it == FDialogs.end() ? nullptr : it->second.get();
}

QList<QWidget*> TFormCustomEditCVCurves::ControlsOfItem(const QString& itemName) const
{
    QList<QWidget*> out;
    // Searches all levels below the outer section, since an item can have several controls, such
    // as value and unit in the grid of operating points. The CalcSource property tells item
    // controls from labels and plain containers.
    for (QWidget* w : FAutoAlignGroupBox->findChildren<QWidget*>())
        if (HasProperty(w, "CalcSource") && ItemNameOfControl(w).compare(itemName, Qt::CaseInsensitive) == 0)
            out << w;
    return out;
}

TCustomAutoAlignGroupBox* TFormCustomEditCVCurves::Section(const QString& name) const
{
    // findChild looks at descendants only, so the outer section has to be compared separately.
    if (FAutoAlignGroupBox->objectName() == name) return FAutoAlignGroupBox;
    return FAutoAlignGroupBox->findChild<TCustomAutoAlignGroupBox*>(name);
}

// ---- calculation steps

void TFormCustomEditCVCurves::BeforeCalculation()
{
    // The two flags make repeated calls count once: two calculations in a row without an after
    // step still take one paint lock and one BeginBusy, which Unfreeze gives back once.
    if (!fFrozen) {
        fFrozen = true;
        setUpdatesEnabled(false);
        // A calculation that raises never reaches the after-calculation step: the next pass of the event loop
        // unlocks the panel then.
        QTimer::singleShot(0, this, [this] { Unfreeze(); });
    }
    if (!fBusy) {
        fBusy = true;
        UiService().BeginBusy();
    }
}

void TFormCustomEditCVCurves::AfterCalculation()
{
    TCustomMCM3ControlValves* m = Main();
    const Extended ops = m ? m->NoOfValidOps->GetValue() : Extended(NA);
    FButtonOk->setEnabled(!IsNA(ops) && ops > 0 && ops < 4);
    // From here OK ends with 1 instead of 2.
    fCharIsCalculated = false;
    Unfreeze();
}

// Called from the after step, from the queued timer and from the destructor; whichever comes first
// does the work, and a later call finds the flags down.
void TFormCustomEditCVCurves::Unfreeze()
{
    if (fFrozen) {
        fFrozen = false;
        setUpdatesEnabled(true);
    }
    if (fBusy) {
        fBusy = false;
        UiService().EndBusy();
    }
}

int TFormCustomEditCVCurves::HeightLimit() const
{
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    const int height = screen ? screen->geometry().height() : 768;
    // A screen 1080 high gives 810, one 600 high gives 450 and is raised to 480; without a screen
    // the assumed 768 gives 576.
    return std::max(480, 3 * height / 4);
}

void TFormCustomEditCVCurves::FitToContent()
{
    // A field wider than its section would be cut off at the section's edge.
    for (TCustomAutoAlignGroupBox* box : FAutoAlignGroupBox->findChildren<TCustomAutoAlignGroupBox*>()) {
        const int right = box->childrenRect().right() + 8;
        if (right > box->width() && box->isVisible()) box->resize(right, box->height());
    }
    // Measured after the loop, because the inner sections widened there count towards the outer
    // one.
    const int right = FAutoAlignGroupBox->childrenRect().right() + 4;
    if (right > FAutoAlignGroupBox->width()) FAutoAlignGroupBox->resize(right, FAutoAlignGroupBox->height());
    const int content = FPanelButtons->height() + 8 + FAutoAlignGroupBox->height();
    const int height = std::min(HeightLimit(), content);
    int width = FAutoAlignGroupBox->width() + 10;
    // The horizontal scroll bar is switched off, so without this addition the vertical one would
    // cover the right edge of the fields. With a limit of 810, a box 900 high makes 33 + 8 + 900 =
    // 941 and scrolls; one 500 high makes 541 and does not.
    if (height < content) width += style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // The buttons show their captions whole however narrow the sections are.
    width = std::max(width, FPanelButtons->sizeHint().width());
    setFixedSize(width, height);
}

// ---- OK, close, activation

void TFormCustomEditCVCurves::ButtonOkClick()
{
    // OK without a calculation since Initialize ends as Cancel does.
    done(fCharIsCalculated ? 2 : 1);
}

void TFormCustomEditCVCurves::done(int result)
{
    // Unlinked before the base class ends the dialog, so that a caller who then uses Restore no
    // longer drives the controls.
    Unlink();
    TFormDevavu::done(result);
}

void TFormCustomEditCVCurves::closeEvent(QCloseEvent* event)
{
    TFormDevavu::closeEvent(event);
    // An ignored close event leaves the panel open, and it must then keep its link.
    if (event->isAccepted()) Unlink();
}

void TFormCustomEditCVCurves::Unlink()
{
    // done and closeEvent can both come here for one closing; the second call finds no link and
    // returns. fSCM stays set, as Restore needs it.
    if (!fSCM || !FCalcSource1->GetLinkedCalcModule()) return;
    // The controls no longer follow the document; the bracket adds no undo step.
    fSCM->BeginUpdate();
    FCalcSource1->SetLinkedCalcModule(nullptr);
    fSCM->EndUpdate(false);
}

void TFormCustomEditCVCurves::changeEvent(QEvent* event)
{
    TFormDevavu::changeEvent(event);
    // The event comes on gaining and on losing activation; only the gain may set the help file, or
    // the panel would take it from the window that follows.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && fSCM) {
        ProgramHelp().SetHelpFile(fSCM->HelpFileName());
        ProgramHelp().ClearContextIdHandler();
    }
}
