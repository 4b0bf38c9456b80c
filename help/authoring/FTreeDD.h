#pragma once

#include <QDialog>

class QButtonGroup;

// Where a dragged tree entry goes ("Verschieben"): 0 behind the entry, 1 before it, 2 below it.
class TFormTreeDD : public QDialog
{
    Q_OBJECT
public:
    explicit TFormTreeDD(QWidget* parent = nullptr);
    int ItemIndex() const;
    void SetItemIndex(int index);

    QButtonGroup* RadioGroupWhereToCopy = nullptr;
};
