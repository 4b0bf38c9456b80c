#pragma once

// The base of the input panels of the operating-characteristics window: a modal form of calc controls bound
// to the user's own control-valve document (not a copy), which keeps the document's snapshot taken when it
// is initialised so that the caller can put the document back when the panel does not end with OK.

#include "calcui/forms/FDevavu.h"
#include "foundation/tables/TableTypes.h"

#include <QByteArray>

#include <map>
#include <memory>

class QAction;
class QPushButton;
class QScrollArea;
class QToolButton;
class TAutoAlignGroupBox;
class TCalcNumContParam;
class TCalcSource;
class TCustomAutoAlignGroupBox;
class TCustomSCM3ControlValves;
class TCustomMCM3ControlValves;
class TValueDialog;

// The silent refusal of a panel shown before Initialize; its text says why.
class EInitNotPerformed : public EAbort
{
public:
    static QString Text() { return QStringLiteral("Init not performed (TFormCustomEditCVCurves)"); }
    const char* what() const noexcept override { return "Init not performed (TFormCustomEditCVCurves)"; }
};

class TFormCustomEditCVCurves : public TFormDevavu
{
    Q_OBJECT
public:
    explicit TFormCustomEditCVCurves(QWidget* owner = nullptr);
    ~TFormCustomEditCVCurves() override;

    // Stores the document's snapshot (in memory); the only one of the panel's life.
    virtual void StoreSCM(TCustomSCM3ControlValves& document);
    // Puts the stored snapshot back into the document.
    virtual void Restore();
    // Must run before the panel is shown.
    virtual void Initialize(TCustomSCM3ControlValves* document, const QString& caption);

    TCustomSCM3ControlValves* SCM3ControlValves() const { return fSCM; }
    void SetSCM3ControlValves(TCustomSCM3ControlValves* document);
    bool CharIsCalculated() const { return fCharIsCalculated; }
    bool InitOk() const { return fInitOk; }
    const QByteArray& StoredSnapshot() const { return fMemoryStream; }

    TCalcSource& CalcSource1() const { return *FCalcSource1; }
    TCalcNumContParam* CalcNumContParam1() const { return FCalcNumContParam1; }
    TAutoAlignGroupBox* AutoAlignGroupBox() const { return FAutoAlignGroupBox; }
    QScrollArea* ScrollBox1() const { return FScrollBox1; }
    QWidget* PanelButtons() const { return FPanelButtons; }
    QPushButton* ButtonOk() const { return FButtonOk; }
    QPushButton* ButtonCancel() const { return FButtonCancel; }
    // A section of the panel by object name; null when there is none.
    TCustomAutoAlignGroupBox* Section(const QString& name) const;
    // The value dialog of that component; null when the panel has none.
    TValueDialog* ValueDialog(const QString& component) const;

    // The panel's client height limit: max(480, three quarters of the screen's height).
    int HeightLimit() const;

    void setVisible(bool visible) override;
    void done(int result) override;

protected:
    // ---- building, for the panels
    // A section below parent (the outer section: null), with its caption and help context; a section's fields
    // follow in the order they are added.
    TAutoAlignGroupBox* AddSection(TCustomAutoAlignGroupBox* parent, const QString& name, const char* caption,
                                   int helpContext);
    // The default control of the document's item of that name; none when the document lacks the item.
    QWidget* AddItem(TCustomAutoAlignGroupBox* section, const char* itemName, TCalcNumContParam* param = nullptr);
    void AddItems(TCustomAutoAlignGroupBox* section, std::initializer_list<const char*> names);
    QToolButton* AddButton(TCustomAutoAlignGroupBox* section, QAction* action);
    // A button's row of the section: a widget the section places as one control.
    void AddRow(TCustomAutoAlignGroupBox* section, QWidget* row);
    int NextTop(TCustomAutoAlignGroupBox* section, const QWidget* except = nullptr) const;
    QAction* NewAction(const char* name, const char* caption, const char* hint);
    // A value dialog by class name, with the names the control-valve window gives the component of that name.
    TValueDialog* AddDialog(const char* component, const char* className);
    // Every control of the panel bound to that item.
    QList<QWidget*> ControlsOfItem(const QString& itemName) const;
    // Builds the panel's sections once the document is known; a descendant adds its fields.
    virtual void BuildContent() {}
    TCustomMCM3ControlValves* Main() const;

    // ---- the calc source's steps
    virtual void BeforeCalculation();
    virtual void AfterCalculation();
    // Client size from the outer section: capped in height, a scroll bar's width wider when it scrolls.
    void FitToContent();

    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void ButtonOkClick();
    void Unfreeze();
    void Unlink();

    bool fInitOk = false;
    bool fCharIsCalculated = true;
    TCustomSCM3ControlValves* fSCM = nullptr;
    QByteArray fMemoryStream;
    bool fBuilt = false;
    bool fFrozen = false;
    bool fBusy = false;
    int fNextTop = 0;
    std::unique_ptr<TCalcSource> FCalcSource1;
    TCalcNumContParam* FCalcNumContParam1 = nullptr;
    QWidget* FPanelAAGroupbox = nullptr;
    QScrollArea* FScrollBox1 = nullptr;
    TAutoAlignGroupBox* FAutoAlignGroupBox = nullptr;
    QWidget* FPanelButtons = nullptr;
    QPushButton* FButtonOk = nullptr;
    QPushButton* FButtonCancel = nullptr;
    std::map<QString, std::unique_ptr<TValueDialog>> FDialogs;
};
