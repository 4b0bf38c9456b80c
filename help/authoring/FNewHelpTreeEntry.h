#pragma once

#include <QDialog>
#include <QIcon>
#include <QList>

class QButtonGroup;
class QGridLayout;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QToolButton;

// A free help entry of the control tree: its title, its id and its symbol ("Neuer Eintrag"). OK only for an
// id above 0.
class TFormNewHelpTreeEntry : public QDialog
{
    Q_OBJECT
public:
    explicit TFormNewHelpTreeEntry(QWidget* parent = nullptr);
    QString Title() const;
    void SetTitle(const QString& title);
    // 0 when the id text is no integer.
    int HelpContext() const;
    void SetHelpContext(int id);
    // The first pressed symbol, -1 for none.
    int ImageIndex() const;
    void SetImageIndex(int index);
    // Each call adds a row of symbol buttons; the list is not owned.
    void SetImageList(const QList<QIcon>* images);

    QLineEdit* EditTitle = nullptr;
    QLineEdit* EditHelpContext = nullptr;
    QScrollArea* ScrollBoxImages = nullptr;
    QPushButton* ButtonOK = nullptr;

private:
    const QList<QIcon>* FImageList = nullptr;
    QList<QToolButton*> FImages;
    QButtonGroup* FGroup = nullptr;
    QGridLayout* FImageGrid = nullptr;
    int FRows = 0;
};
