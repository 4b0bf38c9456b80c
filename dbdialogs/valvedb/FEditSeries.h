/*
 * Declares the window over a single series row: its pointer to the caller's data set, its mode
 * flags and the widgets that show the fields. Private code reaches the row through Row(), which
 * dereferences FDataSet; that pointer starts null, so nothing that uses Row() may run before it is
 * set, and Init is the method that receives the data set. Callers set the flags and the type id
 * through the setters and read results back through the getters. Widgets that come in sets are
 * held in fixed arrays, and their getters index those arrays without a range check.
 */
#pragma once

#include "calcui/forms/FDevavu.h"

#include <array>

// Forward declarations are enough because the header uses these classes just as pointers and
// references; code that calls into a returned widget has to include its Qt header itself.
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QToolButton;
class TClientDataSet;

// "Baureihe": one row of the valve database's series table, shown, or edited in place for a caller that
// maintains the database. The caller's data set stands on the row; the window writes into it only.
class TFormEditSeries : public TFormDevavu
{
    Q_OBJECT
public:
    explicit TFormEditSeries(QWidget* owner = nullptr);
    ~TFormEditSeries() override;

    void Init(TClientDataSet& DataSet);
    void JustRead();
    void SetOnlyRead(bool on);
    bool OnlyRead() const { return fOnlyRead; }
    // The flag is stored before SetOnlyRead runs again with the unchanged mode, so that call
    // already finds the new value.
    void SetParQUILL(bool on) { FParQUILL = on; SetOnlyRead(fOnlyRead); }
    bool ParQUILL() const { return FParQUILL; }
    void SetValveTrimTypesExist(bool on) { FValveTrimTypesExist = on; }
    bool ValveTrimTypesExist() const { return FValveTrimTypesExist; }
    // There is a getter but no setter, so outside code can read this flag, which starts false, but
    // not set it.
    bool DeleteValveTrimType() const { return FDeleteValveTrimType; }
    int ValveTypeID() const { return fValveTypeId; }
    void SetValveTypeID(int ValveTypeId);

    // Opens the correction window of a state (1 liquid, 2 gas and steam) around a save point of the
    // correction table: anything but OK undoes what was done there.
    void EditSoundValueTables(int StateId);
    // The series has correction rows of the state (read from a cursor of its own).
    bool HasCorrections(int StateId) const;

    QComboBox* ManufacturerBox() const { return FManufacturer; }
    QLineEdit* NameEdit() const { return FName; }
    QComboBox* ThrottleBox() const { return FThrottle; }
    QComboBox* FlowBox() const { return FFlow; }
    QComboBox* KvCvBox() const { return FKvCv; }
    QComboBox* VFStandardBox() const { return FVFStandard; }
    QComboBox* ReferenceUnitBox() const { return FReferenceUnit; }
    // States count from 1 and the array from 0: state 1 is element 0, state 2 is element 1. Other
    // values index outside the array.
    QLineEdit* CorrectionField(int StateId) const { return FCorrection[std::size_t(StateId - 1)]; }
    QToolButton* CorrectionButton(int StateId) const { return FCorrectionButton[std::size_t(StateId - 1)]; }
    // Valid indexes are 0 to 2 here and for the labels; the description, link and button arrays
    // below end at 1.
    QLineEdit* ReferenceEdit(int index) const { return FReference[std::size_t(index)]; }
    QLabel* ReferenceLabel(int index) const { return FReferenceLabel[std::size_t(index)]; }
    QPlainTextEdit* Description(int index) const { return FDescription[std::size_t(index)]; } // 0 English, 1 German
    QLineEdit* Link(int index) const { return FLink[std::size_t(index)]; }
    QPushButton* GoTo(int index) const { return FGoTo[std::size_t(index)]; }
    QPushButton* ButtonOk() const { return FButtonOk; }
    QPushButton* ButtonCancel() const { return FButtonCancel; }
    QGroupBox* InformationGroup() const { return FInformation; }

    // Qt dialogs pass accept() and reject() through done(), so an override here sees those ways of
    // closing too.
    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void RowChanged();
    void ShowRow();
    void ShowLinks();
    void SetReferenceLabels(int unit);
    void SetCorrectionLooks();
    void ListChosen(QComboBox* box, int index);
    void TextEdited(const QString& field, const QString& text);
    bool CheckClose();
    // A const method that still hands out a writable row, because the constness covers the pointer
    // and not the data set behind it.
    TClientDataSet& Row() const { return *FDataSet; }

    int fValveTypeId = -1;
    bool FValveTrimTypesExist = false;
    bool FDeleteValveTrimType = false;
    int fSLCSavePoint = 0;
    bool fOnlyRead = false;
    bool FParQUILL = false;
    bool fActualizeVT = true;
    bool fInitialized = false;
    bool fJustRead = false;
    int fSeriesID = 0;

    // Belongs to the caller and must outlive every use of Row().
    TClientDataSet* FDataSet = nullptr;
    int FListener = 0;
    bool FShowing = false;
    std::vector<int> FManufacturerIds;

    QScrollArea* FScroll = nullptr;
    QGroupBox* FInformation = nullptr;
    QComboBox* FManufacturer = nullptr;
    QLineEdit* FName = nullptr;
    QLineEdit* FStandard = nullptr;
    QLineEdit* FValveType = nullptr;
    QComboBox* FThrottle = nullptr;
    QComboBox* FFlow = nullptr;
    QComboBox* FKvCv = nullptr;
    QComboBox* FVFStandard = nullptr;
    QComboBox* FReferenceUnit = nullptr;
    QLineEdit* FRw = nullptr;
    QLineEdit* FA = nullptr;
    QLineEdit* FB = nullptr;
    // The empty braces set both elements to null, so a getter called before the widgets exist
    // returns null, not a stray pointer.
    std::array<QLineEdit*, 2> FCorrection{};
    std::array<QToolButton*, 2> FCorrectionButton{};
    std::array<QLineEdit*, 3> FReference{};
    std::array<QLabel*, 3> FReferenceLabel{};
    std::array<QLabel*, 2> FDescriptionLabel{};
    std::array<QPlainTextEdit*, 2> FDescription{};
    std::array<QLabel*, 2> FLinkLabel{};
    std::array<QLineEdit*, 2> FLink{};
    std::array<QPushButton*, 2> FGoTo{};
    QPushButton* FButtonOk = nullptr;
    QPushButton* FButtonCancel = nullptr;
};
