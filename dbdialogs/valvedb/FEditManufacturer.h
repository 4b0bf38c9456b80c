/*
 * Declares the dialog for a single manufacturer row, which a caller sets up with Init and, for
 * viewing only, JustRead; the accessors hand out its widgets.
 */
#pragma once

#include "calcui/forms/FDevavu.h"

#include <array>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TClientDataSet;

// "Ventilhersteller": one row of the valve database's manufacturer table, shown, or edited in place for a
// caller that maintains the database.
class TFormEditManufacturer : public TFormDevavu
{
    Q_OBJECT
public:
    explicit TFormEditManufacturer(QWidget* owner = nullptr);
    ~TFormEditManufacturer() override;

    void Init(TClientDataSet& DataSet);
    void JustRead();

    QLineEdit* NameEdit() const { return FName; }
    QLineEdit* Link(int index) const { return FLink[std::size_t(index)]; } // 0 English, 1 German
    // GoTo and Description take the same index as Link; it is not range-checked.
    QPushButton* GoTo(int index) const { return FGoTo[std::size_t(index)]; }
    QPlainTextEdit* Description(int index) const { return FDescription[std::size_t(index)]; }
    QPushButton* ButtonOk() const { return FButtonOk; }
    QPushButton* ButtonCancel() const { return FButtonCancel; }

    void done(int result) override;

private:
    void ShowRow();
    void ShowLinks();
    void Edited(const QString& field, const QString& text);
    // False when the window stays open.
    bool CheckClose(int result);
    void RestoreRow(int id, const QString& name);

    bool fJustRead = false;
    // Set while the form itself fills widgets or writes fields; the listener and Edited then do
    // nothing.
    bool FShowing = false;
    // Not owned; it stays null until Init, and the methods that can run earlier test for that.
    TClientDataSet* FDataSet = nullptr;
    // Handle from AddListener; 0 means that none is registered.
    int FListener = 0;
    QLineEdit* FName = nullptr;
    std::array<QLabel*, 2> FLinkLabel{};
    std::array<QLineEdit*, 2> FLink{};
    std::array<QPushButton*, 2> FGoTo{};
    std::array<QLabel*, 2> FDescriptionLabel{};
    std::array<QPlainTextEdit*, 2> FDescription{};
    QPushButton* FButtonOk = nullptr;
    QPushButton* FButtonCancel = nullptr;
};
