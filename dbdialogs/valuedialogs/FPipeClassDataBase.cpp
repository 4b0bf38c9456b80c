#include "dbdialogs/valuedialogs/FPipeClassDataBase.h"

#include "calcui/ui/CalcNumContainer.h"
#include "calcui/ui/FormDropDownList.h"
#include "calcui/ui/StdCalcControls.h"
#include "foundation/ui/KelDictionary.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

TFormPipeClassDataBase::TFormPipeClassDataBase(QWidget* owner) : TFormValueDialog(owner)
{
    setObjectName(QStringLiteral("FormPipeClassDataBase"));
    setWindowTitle(Translate(QStringLiteral("Rohrleitung")));
    SetSavePos(spClose);
    SetSaveSize(ssClose);
    SetMinTrackSize(TPointObject(360, 300));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 0);
    FSplitterValues = new QSplitter(Qt::Vertical, this);
    FSplitterValues->setObjectName(QStringLiteral("SplitterValues"));
    FSplitterValues->setChildrenCollapsible(false);
    FSplitterColumns = new QSplitter(Qt::Horizontal, FSplitterValues);
    FSplitterColumns->setObjectName(QStringLiteral("SplitterColumns"));
    FSplitterColumns->setChildrenCollapsible(false);
    const char* const columnNames[] = {"PipeClass", "DN", "PN"};
    for (int i = 0; i < 3; ++i) {
        auto* column = new QWidget(FSplitterColumns);
        column->setObjectName(QStringLiteral("PanelColumn") + QString::fromLatin1(columnNames[i]));
        auto* v = new QVBoxLayout(column);
        v->setContentsMargins(2, 2, 2, 2);
        FLabels[i] = new TCalcLabel(column);
        FLabels[i]->setObjectName(QStringLiteral("CalcLabel") + QString::fromLatin1(columnNames[i]));
        FLists[i] = new TCalcEditList(column);
        FLists[i]->setObjectName(QStringLiteral("CalcEditList") + QString::fromLatin1(columnNames[i]));
        FLists[i]->SetSelectOnClick(true);
        FLists[i]->SetSelectOnWalk(true);
        FLists[i]->SetSearchOptions(soExact);
        v->addWidget(FLabels[i]);
        v->addWidget(FLists[i], 1);
        FColumns[i] = column;
        FSplitterColumns->addWidget(column);
    }
    auto* values = new QWidget(FSplitterValues);
    values->setObjectName(QStringLiteral("PanelValues"));
    auto* vv = new QVBoxLayout(values);
    vv->setContentsMargins(2, 2, 2, 2);
    const char* const containerNames[] = {"DiP", "DaP", "TP"};
    for (int i = 0; i < 3; ++i) {
        FContainers[i] = new TCalcNumContainer(values);
        FContainers[i]->setObjectName(QStringLiteral("CalcNumContainer") + QString::fromLatin1(containerNames[i]));
        FContainers[i]->SetLongLabelWidth(200);
        // The sizes the document derives from the choice: shown, whatever detail level the document gives them.
        FContainers[i]->SetReadOnly(true);
        FContainers[i]->SetDetailLevelInt(dlHigh);
        FContainers[i]->SetShowAtAnyModuleLevel(true);
        vv->addWidget(FContainers[i]);
    }
    vv->addStretch(1);
    FSplitterValues->addWidget(FSplitterColumns);
    FSplitterValues->addWidget(values);
    FSplitterValues->setStretchFactor(0, 1);
    FSplitterValues->setStretchFactor(1, 0);
    FSplitterValues->setSizes({300, 100});
    layout->addWidget(FSplitterValues, 1);

    FButtonHelp = new QPushButton(Translate(QStringLiteral("Hilfe")));
    FButtonHelp->setObjectName(QStringLiteral("ButtonHelp"));
    FButtonOk = new QPushButton(Translate(QStringLiteral("OK")));
    FButtonOk->setObjectName(QStringLiteral("ButtonOk"));
    FButtonCancel = new QPushButton(Translate(QStringLiteral("Abbrechen")));
    FButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
    layout->addWidget(MakeButtonPanel({FButtonHelp, FButtonOk, FButtonCancel}));
    connect(FButtonHelp, &QPushButton::clicked, this, &TFormValueDialog::HelpClick);
    connect(FButtonOk, &QPushButton::clicked, this, &TFormPipeClassDataBase::OkClick);
    connect(FButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
    resize(520, 420);
}

void TFormPipeClassDataBase::SetItemNames(const QString& pipeClass, const QString& dn, const QString& pn,
                                          const QString& diP, const QString& daP, const QString& tp)
{
    const QString switches[] = {pipeClass, dn, pn};
    for (int i = 0; i < 3; ++i) {
        FLabels[i]->SetCalcItemName(switches[i]);
        FLists[i]->SetCalcMultiSwitchName(switches[i]);
        FColumns[i]->setVisible(!switches[i].isEmpty());
    }
    const QString numbers[] = {diP, daP, tp};
    for (int i = 0; i < 3; ++i) {
        FContainers[i]->SetCalcItemName(numbers[i]);
        FContainers[i]->SetInvisible(numbers[i].isEmpty());
    }
}

void TFormPipeClassDataBase::OkClick()
{
    ApplyValues();
    accept();
}
