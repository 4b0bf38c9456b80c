#include "app/fileassoc/ui/FrameFileExtensions.h"

#include "controls/ui/KelCheckListBox.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TFrameFileExtensions::TFrameFileExtensions(QWidget* parent)
    : TFrameFileExtensions(
          std::make_unique<TFileAssociations>(ProgramFileAssocEnvironment(), RegisteredDocumentKinds), parent)
{}

TFrameFileExtensions::TFrameFileExtensions(std::unique_ptr<TFileAssociations> model, QWidget* parent)
    : QWidget(parent), FModel(std::move(model))
{
    setObjectName(QStringLiteral("FrameFileExtensions"));
    Build();
    FModel->OnListChanged = [this] { ShowModel(); };
    FModel->ReadFileExt();
    ShowModel();
}

TFrameFileExtensions::~TFrameFileExtensions()
{
    FModel->OnListChanged = nullptr;
}

void TFrameFileExtensions::Build()
{
    auto* layout = new QVBoxLayout(this);
    FExplanation = new QLabel(TFileAssociations::ExplanationText(), this);
    FExplanation->setWordWrap(true);
    layout->addWidget(FExplanation);

    auto* buttons = new QHBoxLayout;
    const auto makeButton = [this, buttons](const QString& caption, const char* name,
                                            void (TFileAssociations::*action)()) {
        auto* button = new QPushButton(caption, this);
        button->setObjectName(QString::fromLatin1(name));
        connect(button, &QPushButton::clicked, this, [this, action] { ((*FModel).*action)(); });
        buttons->addWidget(button);
        return button;
    };
    FConnectAll = makeButton(TFileAssociations::ActionConnectAllCaption(), "ButtonConnectAll",
                             &TFileAssociations::ActionConnectAllExecute);
    FConnectFree = makeButton(TFileAssociations::ActionConnectFreeCaption(), "ButtonConnectFree",
                              &TFileAssociations::ActionConnectFreeExecute);
    FDisconnectAll = makeButton(TFileAssociations::ActionDisconnectAllCaption(), "ButtonDisconnectAll",
                                &TFileAssociations::ActionDisconnectAllExecute);
    buttons->addStretch(1);
    layout->addLayout(buttons);

    FList = new TKelCheckListBox(this);
    FList->setObjectName(QStringLiteral("CheckListBoxFileExt"));
    FList->OnClickCheck = [this](TKelCheckListBox*, int row) { ItemTicked(row); };
    layout->addWidget(FList, 1);
}

void TFrameFileExtensions::ShowModel()
{
    // The model's list is sorted and complete: the check list mirrors it row for row.
    FShowing = true;
    while (FList->count() > FModel->Count()) delete FList->takeItem(FList->count() - 1);
    while (FList->count() < FModel->Count()) FList->AddItem(QString());
    for (int row = 0; row < FModel->Count(); ++row) {
        const TFileExtEntry& entry = FModel->Entry(row);
        FList->item(row)->setText(entry.Text);
        FList->SetChecked(row, entry.Checked);
        FList->SetItemEnabled(row, entry.Enabled);
    }
    FConnectAll->setEnabled(FModel->ActionConnectAllEnabled());
    FConnectFree->setEnabled(FModel->ActionConnectFreeEnabled());
    FDisconnectAll->setEnabled(FModel->ActionDisconnectAllEnabled());
    FShowing = false;
}

void TFrameFileExtensions::ItemTicked(int row)
{
    if (FShowing || row < 0 || row >= FModel->Count()) return;
    // A refused tick shows the model's state again.
    if (!FModel->SetChecked(row, FList->Checked(row))) ShowModel();
}

void TFrameFileExtensions::Standard()
{
    FModel->ActionConnectAllExecute();
}

bool TFrameFileExtensions::Write()
{
    return FModel->WriteFileExt();
}
