/*
 * Shows one calculation item in a small fixed window and, on OK, copies it into another item of
 * the same document. Binding hands the container its calculation source and then lets the group
 * box align itself, after which LayoutForm fits the window around it. ApplyValues looks both items
 * up by name, copies either the number or the text, and calls the base class for the history step
 * after a successful copy.
 */
#include "dbdialogs/valuedialogs/FUseValues.h"

#include "calc/items/CalcParameter.h"
#include "calc/modules/CalcModule.h"
#include "calcui/ui/AutoAlignGroupBox.h"
#include "calcui/ui/CalcNumContainer.h"
#include "controls/ui/MxStyle.h"
#include "foundation/numbers/MathUtil.h"
#include "foundation/ui/KelDictionary.h"

#include <QPushButton>
#include <algorithm>

TFormUseValue::TFormUseValue(const QString& sourceName, const QString& targetName, TCopyKind kind,
                             bool sourceReadOnly, QWidget* owner)
    : TFormValueDialog(owner), FSourceName(sourceName), FTargetName(targetName), FKind(kind)
{
    // A fixed tool window placed beside the field that opened it, each time anew.
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    // The base constructor switched the grip on; this window has a fixed size and goes without it.
    setSizeGripEnabled(false);
    QPalette p = palette();
    p.setColor(QPalette::Window, GetMxColor(8));
    setPalette(p);
    setAutoFillBackground(true);

    // The box lays itself out; the form takes its size from the box.
    FGroupBox = new TAutoAlignGroupBox(this);
    FGroupBox->setObjectName(QStringLiteral("AutoAlignGroupBox"));
    FContainer = new TCalcNumContainer(FGroupBox);
    FContainer->setObjectName(QStringLiteral("CalcNumContainer"));
    FContainer->SetLongLabelWidth(155);
    // The current icon set is read, extended and written back, so icons already shown stay.
    TCalcInfoIcons icons = FContainer->ShowInfoIcons();
    icons.Include(iiValue);
    FContainer->SetShowInfoIcons(icons);
    FContainer->SetReadOnly(sourceReadOnly);
    FContainer->SetShowAtAnyModuleLevel(true);
    FContainer->SetCalcItemName(sourceName);

    FButtonOk = new QPushButton(Translate(QStringLiteral("Ok")));
    FButtonOk->setObjectName(QStringLiteral("ButtonOk"));
    FButtonOk->setDefault(true);
    FButtonCancel = new QPushButton(Translate(QStringLiteral("Abbrechen")));
    FButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
    FButtonPanel = MakeButtonPanel({FButtonOk, FButtonCancel});
    LayoutForm();
    // ApplyValues runs before accept(), so Copied() is settled when the dialog ends. The dialog
    // closes even if nothing was copied.
    connect(FButtonOk, &QPushButton::clicked, this, [this] {
        ApplyValues();
        accept();
    });
    connect(FButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TFormUseValue::SetSourceName(const QString& name)
{
    FSourceName = name;
    FContainer->SetCalcItemName(name);
}

// The order matters: the controls need their source before the box aligns them, and LayoutForm
// must measure the box after that.
void TFormUseValue::InitCalcComponents(TCalcSource* source, bool assignControls)
{
    TFormValueDialog::InitCalcComponents(source, assignControls);
    FGroupBox->Loaded();
    FGroupBox->SetDetailLevel(dlHigh);
    FGroupBox->DefaultAlign();
    LayoutForm();
}

// The 8 added to the width leaves 4 pixels on both sides. A box of 300 by 100 over a button panel
// 40 high gives a width of 308, the panel at y 104 and a form 144 high.
void TFormUseValue::LayoutForm()
{
    FGroupBox->move(4, 4);
    const int width = std::max(FGroupBox->width(), FButtonPanel->sizeHint().width()) + 8;
    FButtonPanel->setGeometry(0, FGroupBox->y() + FGroupBox->height(), width, FButtonPanel->sizeHint().height());
    setFixedSize(width, FButtonPanel->y() + FButtonPanel->height());
}

void TFormUseValue::ApplyValues()
{
    // Cleared first, so an early return below reports that nothing was copied.
    FCopied = false;
    TAncestorCalcModule* module = CalcModuleOriginal();
    if (!module || !module->HasCalcItem(FTargetName) || !module->HasCalcItem(FSourceName)) return;
    TCalcItem* target = module->CalcItemByName(FTargetName);
    TCalcItem* source = module->CalcItemByName(FSourceName);
    auto* sourceParam = dynamic_cast<TCalcParameter*>(source);
    if (!sourceParam || IsNA(sourceParam->GetValue())) return;
    // A value copy needs a parameter on both sides; the text branch accepts a target of another
    // item type.
    if (FKind == ckValue) {
        auto* targetParam = dynamic_cast<TCalcParameter*>(target);
        if (!targetParam) return;
        targetParam->SetValue(sourceParam->GetValue());
    } else {
        target->SetText(source->GetText());
    }
    FCopied = true;
    TFormValueDialog::ApplyValues();
}
