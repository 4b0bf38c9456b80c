#pragma once

#include <QDialog>
#include <QStringList>

class QPushButton;
class TKelFormatTextListBox;

// Picks a folder of the help source folder ("Verzeichnisauswahl"); OK only while one is selected.
class TFormSelectHelpSubDir : public QDialog
{
    Q_OBJECT
public:
    explicit TFormSelectHelpSubDir(QWidget* parent = nullptr);
    void SetProjectName(const QString& name);
    // The selected folder's name; setting one that is not listed selects none.
    QString SubDir() const;
    void SetSubDir(const QString& name);

    TKelFormatTextListBox* ListBoxDir = nullptr;
    QPushButton* ButtonOK = nullptr;

private:
    QStringList FDirNameList;
    QString FProjectName;
};
