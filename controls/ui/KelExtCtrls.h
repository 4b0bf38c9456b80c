#pragma once

#include "controls/ui/KelFormatTextLists.h"
#include "controls/ui/KelStdCtrls.h"
#include "foundation/text/StrFunc.h"

#include <QFrame>
#include <QLineEdit>
#include <QStringList>

#include <functional>

// The edit of an edit list. While it has the focus the window's key preview
// (its property "KeyPreview", where it has one) is off, unless FormKeyPreview
// asks to leave it alone.
class TEditForEditList : public TKelEdit
{
    Q_OBJECT
    Q_PROPERTY(bool FormKeyPreview READ FormKeyPreview WRITE SetFormKeyPreview)
public:
    explicit TEditForEditList(QWidget* parent = nullptr) : TKelEdit(parent) {}
    bool FormKeyPreview() const { return FFormKeyPreview; }
    void SetFormKeyPreview(bool value) { FFormKeyPreview = value; }

    std::function<void(TEditForEditList*)> OnSize;

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    bool FFormKeyPreview = false;
    QVariant FSavedKeyPreview;
};

class TListBoxForEditList : public TKelFormatTextListBox
{
    Q_OBJECT
public:
    explicit TListBoxForEditList(QWidget* parent = nullptr) : TKelFormatTextListBox(parent) {}
};

enum TEEditListStyle : int
{
    esDropDown = 0,
    esDropDownListEdit = 1,
    esDropDownList = 2
};

// An edit with its list of choices below it. Typing searches the list;
// arrow and page keys walk it from the edit; Enter or a click takes an item.
class TKelEditList : public QFrame
{
    Q_OBJECT
public:
    explicit TKelEditList(QWidget* parent = nullptr);
    ~TKelEditList() override;

    bool CaseSensitive() const { return FCaseSensitive; }
    void SetCaseSensitive(bool value) { FCaseSensitive = value; }
    const QStringList& EquiClasses() const { return FEquiClasses; }
    // Ignored when a character occurs twice anywhere in the list.
    void SetEquiClasses(const QStringList& value);
    bool FreeInput() const { return FFreeInput; }
    void SetFreeInput(bool value) { FFreeInput = value; }
    bool IsFormated() const { return FIsFormated; }
    void SetIsFormated(bool value);
    QStringList Items() const;
    void SetItems(const QStringList& items);
    bool FormKeyPreview() const;
    void SetFormKeyPreview(bool value);
    TESearchOptions SearchOptions() const { return FSearchOptions; }
    void SetSearchOptions(TESearchOptions value) { FSearchOptions = value; }
    bool SelectOnReturn() const { return FSelectOnReturn; }
    void SetSelectOnReturn(bool value) { FSelectOnReturn = value; }
    bool SelectOnClick() const { return FSelectOnClick; }
    void SetSelectOnClick(bool value) { FSelectOnClick = value; }
    bool SelectOnWalk() const { return FSelectOnWalk; }
    void SetSelectOnWalk(bool value) { FSelectOnWalk = value; }
    bool Sorted() const { return FSorted; }
    void SetSorted(bool value);
    int Space() const { return FSpace; }
    void SetSpace(int value);
    TEEditListStyle Style() const { return FStyle; }
    void SetStyle(TEEditListStyle value);
    bool TabOnReturn() const { return FTabOnReturn; }
    void SetTabOnReturn(bool value) { FTabOnReturn = value; }
    bool WalkOnMove() const { return FWalkOnMove; }
    void SetWalkOnMove(bool value) { FWalkOnMove = value; }
    QString Text() const;
    void SetText(const QString& text);
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool value);
    // A handler here takes the place of the search.
    void SetOnChange(std::function<void()> handler) { FOnChange = std::move(handler); }

    QLineEdit* Edit() const { return FEdit; }
    TListBoxForEditList* ListBox() const { return FListBox; }
    // The list selection, -1 for none.
    int Selection() const;
    void SetSelection(int index);
    // Rows of the list's client area.
    int PageSize() const;

    int SearchMatch(const QString& text) const;
    virtual void SelectItem();
    virtual void StyleChanged();

protected:
    struct TDeferCreate
    {
    };
    // For descendants that override CreateEdit: they call Setup at the end
    // of their own constructor.
    TKelEditList(QWidget* parent, TDeferCreate);
    void Setup();

    virtual QLineEdit* CreateEdit();
    virtual void EditTextChange();
    // True when the key was consumed.
    virtual bool EditTextKeyDown(QKeyEvent* event);
    virtual void DoResize();

    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void SyncSelectionToText();
    void SetEditTextLocked(const QString& text, int caret);

    bool FCaseSensitive = false;
    QStringList FEquiClasses;
    bool FFreeInput = true;
    bool FIsFormated = false;
    QString FLastInput;
    int FLastCurPos = 0;
    TListBoxForEditList* FListBox = nullptr;
    bool FReadOnly = false;
    bool FSearchLock = false;
    TESearchOptions FSearchOptions = soNext;
    bool FSelectOnReturn = true;
    bool FSelectOnClick = false;
    bool FSelectOnWalk = false;
    bool FSorted = false;
    int FSpace = 1;
    TEEditListStyle FStyle = esDropDown;
    bool FTabOnReturn = false;
    bool FWalkOnMove = false;
    QLineEdit* FEdit = nullptr;
    std::function<void()> FOnChange;
};

// An edit that takes only characters of Allowed, and at most MaxLength of
// them when that is above 0. Keys with Ctrl or Alt pass unfiltered.
class TKelFilteredEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit TKelFilteredEdit(QWidget* parent = nullptr);
    static QString DefaultAllowed();

    QString Allowed() const { return FAllowed; }
    void SetAllowed(const QString& value) { FAllowed = value; }
    int MinLength() const { return FMinLength; }
    void SetMinLength(int value) { FMinLength = value; }
    int MaxLength() const { return FMaxLength; }
    void SetMaxLength(int value) { FMaxLength = value; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QString FAllowed;
    int FMinLength = 0;
    int FMaxLength = 0;
    bool FKeyOK = false;
};
