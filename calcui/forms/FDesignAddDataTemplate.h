#pragma once

#include "calcui/forms/FormTempDlg.h"

#include <QTreeWidget>
#include <functional>
#include <memory>

class TFormAddData;
class TMxAdditionalDatas;

// The list of fields of the designer; rows are dragged within it to reorder the fields.
class TAddDataFieldList : public QTreeWidget
{
    Q_OBJECT
public:
    explicit TAddDataFieldList(QWidget* parent = nullptr);
    // The index a row dropped at the point goes to: the row there, or the end below the last row.
    int DropTargetIndex(const QPoint& point) const;
    std::function<void(int from, int to)> OnMoveRow;

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
};

// The designer of additional-data schemes (extension "adt"): the fields of a document or scheme in a list,
// added, edited, deleted and reordered there; OK hands the working collection to OnApply. A saved scheme
// holds the definitions with each kind's default value.
class TFormDesignAddDataTemplate : public TFormTempDlg
{
    Q_OBJECT
public:
    using TApplyEvent = std::function<void(TMxAdditionalDatas& fields)>;

    explicit TFormDesignAddDataTemplate(QWidget* owner = nullptr);
    ~TFormDesignAddDataTemplate() override;

    TMxAdditionalDatas& MxAdditionalDatas() const { return *fFields; }
    // Copies the fields into the working collection and lists them.
    void SetMxAdditionalDatas(const TMxAdditionalDatas& fields);
    const TApplyEvent& OnApply() const { return fOnApply; }
    void SetOnApply(TApplyEvent onApply) { fOnApply = std::move(onApply); }

    // The selected row, -1 for none; setting a valid row selects and focuses it, -1 clears the selection.
    int Row() const;
    void SetRow(int row);

    TAddDataFieldList* ListViewFields() const { return fList; }
    QAction* ActionNewField() const { return fActionNewField; }
    QAction* ActionEditField() const { return fActionEditField; }
    QAction* ActionDelField() const { return fActionDelField; }
    QAction* ActionUp() const { return fActionUp; }
    QAction* ActionDown() const { return fActionDown; }

    void NewField();
    void EditField();
    void DelField();
    void MoveUp();
    void MoveDown();
    void MoveFieldTo(int from, int to);

protected:
    void ApplyValues() override;
    void InitData() override;
    void RefreshData() override;
    bool SaveToFile(const QString& fileName, int mode) override;
    bool LoadFromFile(const QString& fileName) override;
    void changeEvent(QEvent* event) override;

private:
    void RefreshListView();
    void RefreshRow(int row);
    void RefreshEnable();
    void SetHeaders();

    std::unique_ptr<TMxAdditionalDatas> fFields;
    TApplyEvent fOnApply;
    TAddDataFieldList* fList = nullptr;
    QAction* fActionNewField = nullptr;
    QAction* fActionEditField = nullptr;
    QAction* fActionDelField = nullptr;
    QAction* fActionUp = nullptr;
    QAction* fActionDown = nullptr;
};
