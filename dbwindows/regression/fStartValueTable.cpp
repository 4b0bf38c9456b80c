/*
 * Asks for start value, upper limit and step of x and turns them into a table of x and y values of
 * the regression function. Init builds a small calculation module from the document and binds the
 * three input fields to it through a calc source. Each change of an input runs ModuleChanged,
 * which recalculates, shows the messages and enables Ok when the inputs pass. Ok leads through
 * Confirm to BuildTable, and a table that was built is shown in its own window. Init has to run
 * before the dialog is opened.
 */
#include "dbwindows/regression/fStartValueTable.h"

#include "calc/items/CalcMessage.h"
#include "calc/sources/CalcSource.h"
#include "calcui/ui/CalcMessager.h"
#include "calcui/ui/CalcNumContainer.h"
#include "dbdialogs/regression/CalcModuleSelectionDummy.h"
#include "dbdialogs/regression/SCMRegression.h"
#include "dbwindows/regression/RegressionTables.h"
#include "foundation/ui/KelDictionary.h"
#include "foundation/ui/UiService.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

constexpr int cProgressSteps = 1000;

// The column caption: short caption (else caption) and unit.
QString ColumnCaption(const TCalcParameter& p) { return p.GetHint(ahShort) + QStringLiteral(" [") + p.GetUnitName() + QStringLiteral("]"); }

// Closes the progress window on every way out.
struct TProgressGuard
{
    // The window opens with the guard and closes with its scope, so an exception during the
    // computation also takes it down.
    TProgressGuard(const QString& caption)
    {
        UiService().ProgressShow(caption, cProgressSteps);
        UiService().ProgressCaption(caption);
    }
    ~TProgressGuard() { UiService().ProgressHide(); }
};

} // namespace

TFormSelection::TFormSelection(QWidget* owner)
    : QDialog(owner), FMessages(std::make_unique<TCalcMessageContainer>())
{
    setObjectName(QStringLiteral("FormSelection"));
    setWindowTitle(Translate("Grenzen und Schrittweite"));
    setModal(true);
    setMinimumWidth(460);
    auto* layout = new QVBoxLayout(this);
    FLabelX = new QLabel(this);
    FLabelX->setObjectName(QStringLiteral("LabelX"));
    layout->addWidget(FLabelX);
    const auto field = [this, layout](const char* name, const char* item) {
        auto* c = new TCalcNumContainer(this);
        c->setObjectName(QString::fromLatin1(name));
        c->SetCalcItemName(QString::fromLatin1(item));
        c->setMinimumWidth(420);
        c->setMinimumHeight(24);
        layout->addWidget(c);
        return c;
    };
    FLower = field("CalcNumContainerLowerBound", "LowerBound");
    FUpper = field("CalcNumContainerUpperBound", "UpperBound");
    FStep = field("CalcNumContainerStep", "Step");
    FMessager = new TCalcMessager(this);
    FMessager->setObjectName(QStringLiteral("CalcMessager"));
    FMessager->setMinimumHeight(70);
    FMessager->SetMessageContainer(FMessages.get());
    layout->addWidget(FMessager, 1);

    FOk = new QPushButton(Translate("Ok"), this);
    FOk->setObjectName(QStringLiteral("ButtonOk"));
    FOk->setDefault(true);
    // Stays off until ModuleChanged has checked inputs, so without a document there is nothing to
    // confirm.
    FOk->setEnabled(false);
    FCancel = new QPushButton(Translate("Abbrechen"), this);
    FCancel->setObjectName(QStringLiteral("ButtonCancel"));
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(FOk);
    bottom->addWidget(FCancel);
    layout->addLayout(bottom);
    connect(FOk, &QPushButton::clicked, this, [this] { Confirm(); });
    connect(FCancel, &QPushButton::clicked, this, &QDialog::reject);
}

TFormSelection::~TFormSelection()
{
    // Taken down from the outside in: the fields let go of the source, the source goes before the
    // module it points to, and the module lets go of the message container owned by this dialog.
    for (TCalcNumContainer* c : {FLower, FUpper, FStep}) c->SetCalcSource(nullptr);
    FCalcSource.reset();
    if (FModule) FModule->SetCalcMessages(nullptr);
}

// Can be called again: the old links are released in the same order as in the destructor before a
// new module replaces the old one. The module is filled before the source is connected, so these
// first values don't each set off ModuleChanged; the one call at the end does the work for all of
// them.
void TFormSelection::Init(TSCMRegression* Document)
{
    FDocument = Document;
    if (!Document) return;
    tVarQuantityParameter& x = *Document->MCM()->x;
    FLabelX->setText(x.GetCaption());
    for (TCalcNumContainer* c : {FLower, FUpper, FStep}) c->SetCalcSource(nullptr);
    FCalcSource.reset();
    if (FModule) FModule->SetCalcMessages(nullptr);
    // Created with the quantity of x, so the three inputs are of the same kind as the parameter
    // they limit.
    FModule = std::make_unique<TCalcModuleSelectionDummy>(nullptr, x.GetCalcQuantity());
    FModule->LowerBound->SetCaption(Translate("Startwert"));
    FModule->UpperBound->SetCaption(Translate("Obere Grenze"));
    FModule->Step->SetCaption(Translate("Schrittweite"));
    for (TCalcItem* item : FModule->CalcItemsInDeclarationOrder()) {
        item->SetShortCaption(x.GetShortCaption());
        item->SetIsUsed(true);
    }
    FModule->InitFromDocument(*Document);
    FModule->SetCalcMessages(FMessages.get());
    FMessages->SetActive(true);
    FCalcSource = std::make_unique<TCalcSource>();
    FCalcSource->SetCalcModule(FModule.get());
    FCalcSource->OnAfterDataChange = [this](TObject*, TCalcItem*) { ModuleChanged(); };
    FCalcSource->SetActive(true);
    for (TCalcNumContainer* c : {FLower, FUpper, FStep}) c->SetCalcSource(FCalcSource.get());
    ModuleChanged();
}

void TFormSelection::ModuleChanged()
{
    // The calculation may fill the step, which comes back here.
    if (FCalculating || !FModule) return;
    FCalculating = true;
    try {
        FModule->Calculate();
    } catch (...) {
        // The flag has to be cleared before the exception goes on; otherwise later changes would
        // be ignored and Ok would keep its old state.
        FCalculating = false;
        throw;
    }
    FCalculating = false;
    FMessager->DoAfterCalculate();
    FOk->setEnabled(CheckInputs());
}

bool TFormSelection::CheckInputs() const { return FModule && FModule->CheckInputs(); }

// Fills Table and returns what the computation reports. Rows are appended as they are computed, so
// Table may hold some even when the result is false; callers go by the return value.
bool TFormSelection::BuildTable(TRegressionValueTable& Table)
{
    if (!FDocument || !FModule) return false;
    TMCMRegression& m = *FDocument->MCM();
    Table = {};
    Table.Title = m.Identifier() ? m.Identifier()->GetText() : QString();
    bool cancelled = false;
    bool built = false;
    {
        TProgressGuard progress(Translate("Iso-Linien berechnen"));
        built = FModule->ComputeValueTable(
            *FDocument, [&Table](Extended X, Extended Y) { Table.Rows.emplace_back(X, Y); },
            [&cancelled](Extended portion) {
                // The portion is scaled to the 1000 steps of the progress window, 0.256 becoming
                // step 256. Once a step reports a stop, cancelled stays set and the callback
                // answers false.
                if (!UiService().ProgressStep(static_cast<int>(std::lround(static_cast<double>(portion) * cProgressSteps))))
                    cancelled = true;
                return !cancelled;
            });
    }
    Table.Columns = {ColumnCaption(*m.x), ColumnCaption(*m.y)};
    return built;
}

void TFormSelection::Confirm()
{
    // Hidden first so that the dialog doesn't stand in front of the progress and table windows.
    // The table gets the dialog's parent as owner, because the dialog itself is about to close;
    // accept follows whether or not a table was built.
    hide();
    TRegressionValueTable table;
    if (BuildTable(table)) RegressionTables().ShowValueTable(parentWidget(), table);
    accept();
}
