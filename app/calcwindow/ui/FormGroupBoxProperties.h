#pragma once

#include "foundation/gui/FMinMax.h"

#include <QList>
#include <QString>

class QTableWidget;
class QTabWidget;
class QPushButton;
class TCustomAutoAlignGroupBox;

// The help context a control names for itself: that of its calc item, of a tool button's action, or its
// "HelpContext" property; 0 for none.
int OwnControlHelpContext(const QWidget* control);

// One row of a section's statistics: a control class, how many controls of it the section holds, and how
// many of those have a help context.
struct TGroupBoxStatRow
{
    QString Type;
    int Count = 0;
    int CountWithId = 0;
};
// Every control inside the section, at any depth; sorted by count, most first (ties by class name).
QList<TGroupBoxStatRow> GroupBoxStatistics(const QWidget& section);

// "Eigenschaften des Abschnitts": the statistics of a section's controls.
class TFormGroupBoxProperties : public TFormMinMax
{
    Q_OBJECT
public:
    explicit TFormGroupBoxProperties(QWidget* owner = nullptr);
    void Fill(const TCustomAutoAlignGroupBox& section);
    QTableWidget* Grid() const { return FGrid; }
    QTabWidget* Pages() const { return FPages; }

private:
    QTabWidget* FPages = nullptr;
    QTableWidget* FGrid = nullptr;
    QPushButton* FOk = nullptr;
    QPushButton* FCancel = nullptr;
};
