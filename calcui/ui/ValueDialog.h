#pragma once

#include "foundation/decl/MxClasses.h"
#include "foundation/process/BasicClasses.h"

#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;
class TCalcSource;
class TCalcUnits;
class TFieldCalcLink;

// Which corner of the dialog window lies on the anchor point.
enum TFormAlign : int
{
    faCenter = 0,
    faLeftTop = 1,
    faLeftBottom = 2,
    faRightTop = 3,
    faRightBottom = 4
};

// The selection dialog a bound edit opens beside itself (F2, the value icon, the menu). It remembers the link
// and units of the edit that opened it last and tells the edits bound to it when it is freed.
class TValueDialog : public QObject, public TObject
{
    Q_OBJECT
public:
    explicit TValueDialog(QObject* owner = nullptr);
    ~TValueDialog() override;

    TEventList& OnFree() { return FOnFree; }

    virtual void Execute(QWidget* control);
    virtual void LookUp() {}
    // The title of the dialog, also the hint of the value icon; every kind of dialog has its own.
    virtual void GetCaption(QString& text) const;
    QString Caption() const;

    // The top-left corner of a window of that size whose Align corner lies on (X, Y).
    QPoint GetDlgPos(int width, int height) const;
    // Gives the form the caption and places it right-aligned below the control, above it when there is no
    // room, on the usable area of the control's screen.
    void AutoPos(QWidget* control, QWidget* form);
    // The same on a given usable area, for a control rectangle in screen coordinates.
    QPoint AutoPosIn(const QRect& control, const QSize& form, const QRect& usable);
    // The area AutoPos keeps the window on; the control's screen when invalid.
    void SetScreenRect(const QRect& rect) { FScreenRect = rect; }

    int X = 0;
    int Y = 0;
    TFormAlign Align = faCenter;
    TFieldCalcLink* CalcLink = nullptr;
    TCalcUnits* CalcUnits = nullptr;

private:
    TEventList FOnFree;
    QRect FScreenRect;
};

// A value dialog that writes the chosen value through a calc source.
class TCalcValueDialog : public TValueDialog
{
    Q_OBJECT
public:
    using TValueDialog::TValueDialog;
    TCalcSource* CalcSource() const { return FCalcSource; }
    void SetCalcSource(TCalcSource* source) { FCalcSource = source; }
    // Raises ECompCalcLink without a calc source.
    void Execute(QWidget* control) override;

private:
    TCalcSource* FCalcSource = nullptr;
};
