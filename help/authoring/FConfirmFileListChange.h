#pragma once

#include <QDialog>

class QListWidget;

// Shows the files that leave and join the project's file list ("Datei-Änderungen"): 1 applies, 2 keeps.
class TFormConfirmFileListChange : public QDialog
{
    Q_OBJECT
public:
    explicit TFormConfirmFileListChange(QWidget* parent = nullptr);
    QListWidget* ListBoxDelFiles = nullptr;
    QListWidget* ListBoxAddFiles = nullptr;
};
