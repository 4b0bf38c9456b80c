#pragma once

#include "calcui/forms/FDevavu.h"

#include <QByteArray>
#include <functional>
#include <memory>

class QPushButton;
class TAncestorCalcModule;
class TCalcMessageContainer;
class TCalcSource;

// The base form of the value dialogs. Its controls work on the live document through a calc source of its own,
// while the window's controls wait in the update bracket of the window's source until the form goes; a snapshot
// taken at opening lets Cancel bring the document back, and the document's history stays off meanwhile so that
// OK records exactly one step. The bracket and the history switch come back on every way out.
class TFormValueDialog : public TFormDevavu
{
    Q_OBJECT
public:
    explicit TFormValueDialog(QWidget* owner = nullptr);
    ~TFormValueDialog() override;

    TAncestorCalcModule* CalcModuleOriginal() const { return FCalcModuleOriginal; }
    TAncestorCalcModule* CalcModuleClone() const { return FCalcModuleClone; }
    TCalcMessageContainer* CalcMessageContainerClone() const { return FCalcMessageContainerClone; }
    TCalcSource* CalcSourceClone() const { return FCalcSourceClone.get(); }
    bool CloseOnEsc() const { return FCloseOnEsc; }
    void SetCloseOnEsc(bool value) { FCloseOnEsc = value; }
    bool CloseOnDeactivate() const { return FCloseOnDeactivate; }
    void SetCloseOnDeactivate(bool value) { FCloseOnDeactivate = value; }
    bool HasSnapshot() const { return !FMemoryStream.isEmpty(); }
    // Whether the document changed since the form was bound.
    bool Changed() const { return FChanged; }

    virtual void StoreSCM(TAncestorCalcModule& module);
    // Binds the form to the window's source and opens the editing period.
    virtual void InitCalcComponents(TCalcSource* source, bool assignControls);
    virtual void Restore();
    virtual void ApplyValues();
    virtual void Init();

    // Asks the help router for the form's help context.
    void HelpClick();

    // Places the form once it has its final size, when it is shown (a form placed beside a field).
    std::function<void()> OnPlace;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool HandleNavigationKey(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // Buttons at the bottom right of the form, in the order given.
    QWidget* MakeButtonPanel(const QList<QPushButton*>& buttons);

private:
    std::unique_ptr<TCalcSource> FCalcSourceClone;
    TAncestorCalcModule* FCalcModuleOriginal = nullptr;
    TAncestorCalcModule* FCalcModuleClone = nullptr;
    TCalcMessageContainer* FCalcMessageContainerClone = nullptr;
    bool FCloseOnEsc = true;
    bool FCloseOnDeactivate = false;
    QByteArray FMemoryStream;
    QString fTypeOfCalcModule;
    TCalcSource* fCalcSource = nullptr;
    bool fStoreUseHistory = true;
    bool fHistoryTaken = false;
    bool FChanged = false;
};
