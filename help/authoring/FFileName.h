#pragma once

#include <QDialog>

class QCheckBox;
class QLineEdit;

// Asks for the name of a new file ("Dateiname") and whether it goes to the general folder.
class TFormFileName : public QDialog
{
    Q_OBJECT
public:
    explicit TFormFileName(QWidget* parent = nullptr);
    // The typed name, with the default extension appended unless it ends so (as typed).
    QString FileName() const;
    void SetFileName(const QString& name);
    bool WantCommon() const;
    void SetWantCommon(bool value);
    QString DefaultExtension() const { return FDefaultExtension; }
    // Given a "." in front where it has none; empty stays empty.
    void SetDefaultExtension(const QString& ext);

    QLineEdit* EditFileName = nullptr;
    QCheckBox* CheckBoxCommon = nullptr;

private:
    QString FDefaultExtension;
};
