#pragma once

#include <QDialog>
#include <QStringList>

class QListWidget;

// Help ids given twice and their files ("Hilfe-IDs ueberpruefen"). The window makes and frees it unshown.
class TFormCheckHelpIDs : public QDialog
{
    Q_OBJECT
public:
    explicit TFormCheckHelpIDs(QWidget* parent = nullptr);

    QListWidget* ListBoxIDs = nullptr;
    QListWidget* ListBoxFiles = nullptr;
    QStringList FSelectedFiles;
    QStringList FIDs;
    QStringList FFileNames;
};
