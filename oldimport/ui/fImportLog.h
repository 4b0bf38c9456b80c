#pragma once

#include "calcui/forms/FDevavu.h"

class QListWidget;
class QPushButton;

// Keeps its place and size under its class name. The log of a conversion or recalculation batch; its lines stay until the next batch or "Leeren".
class TFormImportLog : public TFormDevavu
{
    Q_OBJECT
public:
    explicit TFormImportLog(QWidget* owner = nullptr);

    void Add(const QString& line);
    void Clear();
    QStringList Lines() const;

    void ButtonSaveClick();

    QListWidget* ListBoxLog = nullptr;
    QPushButton *ButtonSave = nullptr, *ButtonClear = nullptr, *ButtonClose = nullptr;
};
