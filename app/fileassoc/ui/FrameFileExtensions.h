#pragma once

#include "app/fileassoc/FileAssociations.h"

#include <QWidget>

#include <memory>

class QLabel;
class QPushButton;
class TKelCheckListBox;

// The options page "Dateierweiterungen": the explanation, the three actions and the check list of the
// calculation kinds. The page only shows its model: ticks and clicks go to TFileAssociations, which is
// read when the page is made and written by Write (the options dialog's OK).
class TFrameFileExtensions : public QWidget
{
    Q_OBJECT
public:
    // The program's way: the user's desktop folders and the registered document kinds.
    explicit TFrameFileExtensions(QWidget* parent = nullptr);
    TFrameFileExtensions(std::unique_ptr<TFileAssociations> model, QWidget* parent = nullptr);
    ~TFrameFileExtensions() override;

    TFileAssociations& Model() { return *FModel; }
    TKelCheckListBox* CheckList() const { return FList; }
    QPushButton* ButtonConnectAll() const { return FConnectAll; }
    QPushButton* ButtonConnectFree() const { return FConnectFree; }
    QPushButton* ButtonDisconnectAll() const { return FDisconnectAll; }
    static QString Caption() { return TFileAssociations::PageCaption(); }

    // The options dialog's "Standard" on this page.
    void Standard();
    // The options dialog's OK; false when nothing could be written.
    bool Write();

private:
    void Build();
    void ShowModel();
    void ItemTicked(int row);

    std::unique_ptr<TFileAssociations> FModel;
    QLabel* FExplanation = nullptr;
    QPushButton* FConnectAll = nullptr;
    QPushButton* FConnectFree = nullptr;
    QPushButton* FDisconnectAll = nullptr;
    TKelCheckListBox* FList = nullptr;
    bool FShowing = false;
};
