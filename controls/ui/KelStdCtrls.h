#pragma once

#include "controls/FileLabelText.h"
#include "controls/ui/MxStyle.h"
#include "foundation/decl/MxClasses.h"
#include "foundation/process/BasicClasses.h"

#include <QColor>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QStringList>
#include <QWidget>

#include <functional>

// A popup menu that tells its holders when it goes: OnFree fires with the
// menu as sender before anything of it is destroyed.
class TKelPopupMenu : public QMenu, public TObject
{
    Q_OBJECT
public:
    explicit TKelPopupMenu(QWidget* parent = nullptr);
    ~TKelPopupMenu() override;
    TEventList& OnFree() { return FOnFree; }

private:
    TEventList FOnFree;
};

class TKelCustomLabel : public QLabel
{
    Q_OBJECT
public:
    explicit TKelCustomLabel(QWidget* parent = nullptr) : QLabel(parent) {}
};

class TKelLabel : public TKelCustomLabel
{
    Q_OBJECT
public:
    explicit TKelLabel(QWidget* parent = nullptr) : TKelCustomLabel(parent) {}
};

// HideSelection of a line edit: while the edit's window is not the active one its selection is drawn as plain
// text, so only the focused field of the active window shows one.
void SetHideSelection(QLineEdit* edit, bool hide);
bool HidesSelection(const QLineEdit* edit);

// The base of the calculation edits.
class TKelCustomEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit TKelCustomEdit(QWidget* parent = nullptr) : QLineEdit(parent) {}
};

class TKelEdit : public TKelCustomEdit
{
    Q_OBJECT
public:
    explicit TKelEdit(QWidget* parent = nullptr) : TKelCustomEdit(parent) {}
};

enum TShadowStyle : int
{
    sstRaised = 0,
    sstLowered = 1,
    sstHasShadow = 2,
    sstNormalWithDisable = 3,
    sstNoShadow = 4
};

// A label that draws caption markup, with an optional shadow copy.
// Alignment and vertical layout come from QLabel::alignment().
class TKelCustomGreekLabel : public TKelCustomLabel
{
    Q_OBJECT
public:
    explicit TKelCustomGreekLabel(QWidget* parent = nullptr);
    QColor ShadowColor() const { return FShadowColor; }
    void SetShadowColor(const QColor& value);
    int ShadowOffset() const { return FShadowOffset; }
    void SetShadowOffset(int value);
    TShadowStyle ShadowStyle() const { return FShadowStyle; }
    void SetShadowStyle(TShadowStyle value);
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool value);
    bool UseGreek() const { return FUseGreek; }
    void SetUseGreek(bool value);
    QString Caption() const { return text(); }
    void SetCaption(const QString& value) { setText(value); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor FShadowColor = QColor(0x80, 0x80, 0x80);
    int FShadowOffset = 2;
    TShadowStyle FShadowStyle = sstNormalWithDisable;
    bool FTransparent = false;
    bool FUseGreek = true;
};

class TKelGreekLabel : public TKelCustomGreekLabel
{
    Q_OBJECT
public:
    explicit TKelGreekLabel(QWidget* parent = nullptr) : TKelCustomGreekLabel(parent) {}
};

// A label that shortens a long path to its width with "...".
class TKelFileLabel : public TKelCustomLabel
{
    Q_OBJECT
public:
    explicit TKelFileLabel(QWidget* parent = nullptr);
    QString FileName() const { return FFileName; }
    void SetFileName(const QString& value);
    TDirection Direction() const { return FDirection; }
    void SetDirection(TDirection value);
    QString Separator() const { return FSeparator; }
    void SetSeparator(const QString& value);
    const QStringList& Parts() const { return FParts; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void Rebuild();

    QString FFileName;
    TDirection FDirection = drFromLeft;
    QString FSeparator = QStringLiteral("/");
    QStringList FParts;
};

// A self-painted push button; OnPaint draws the glyph.
class TPaintButton : public QWidget
{
    Q_OBJECT
public:
    explicit TPaintButton(QWidget* parent = nullptr);

    bool ButtonDown() const { return FButtonDown; }
    void SetButtonDown(bool value);
    QColor Color() const { return FColor; }
    void SetColor(const QColor& value);
    bool Flat() const { return FFlat; }
    void SetFlat(bool value);
    bool SimpleBorder() const { return FSimpleBorder; }
    void SetSimpleBorder(bool value);
    bool MouseInControl() const { return FMouseInControl; }
    TDrawButtonState PaintState() const;

    std::function<void(TPaintButton*)> OnClick;
    std::function<void(TPaintButton*, QPainter&)> OnPaint;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    bool FButtonDown = false;
    QColor FColor;
    bool FFlat = false;
    bool FMouseButtonDown = false;
    bool FMouseInControl = false;
    bool FSimpleBorder = true;
};
