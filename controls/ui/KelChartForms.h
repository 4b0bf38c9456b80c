#pragma once

#include "foundation/gui/FMinMax.h"

#include <QDialog>
#include <QPageLayout>
#include <QPointer>
#include <QPrinter>

class QListWidget;
class QPushButton;
class QWidget;
class TKelChart;
class TKeldxBarManager;

// A chart printout turns the printer to landscape: its orientation comes back however the printing ends.
class TOrientationGuard
{
public:
    explicit TOrientationGuard(QPrinter& printer) : FPrinter(printer), FOrientation(printer.pageLayout().orientation())
    {
    }
    ~TOrientationGuard() { FPrinter.setPageOrientation(FOrientation); }
    TOrientationGuard(const TOrientationGuard&) = delete;
    TOrientationGuard& operator=(const TOrientationGuard&) = delete;

private:
    QPrinter& FPrinter;
    QPageLayout::Orientation FOrientation;
};

// The full view: a frameless window over the whole screen with the chart and
// its window's status bars; printing and export from its toolbar.
class TFormZoomChart : public TFormMinMax
{
    Q_OBJECT
public:
    explicit TFormZoomChart(TKelChart* chart);

    TKelChart* Chart() const { return fChart; }
    void SetChart(TKelChart* chart) { fChart = chart; }
    QWidget* Panel1() const { return FPanel; }
    QWidget* BottomArea() const { return FBottom; }
    TKeldxBarManager* BarManager() const { return FBarManager; }
    void done(int result) override;
    void ActionExit();
    void ActionPrint();
    void ActionExportAsImage();

    struct TPrintGeometry
    {
        QPoint Caption;
        QRect Chart;
    };
    // Landscape page with 7 % margins; the chart begins a fiftieth of the page height below the caption.
    static TPrintGeometry PrintGeometry(const QSize& page, int captionHeight);

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    QPointer<TKelChart> fChart;
    QWidget* FPanel;
    QWidget* FBottom;
    TKeldxBarManager* FBarManager;
};

// The curve chooser: the chart's series with checks.
class TFormSelectCurves : public QDialog
{
    Q_OBJECT
public:
    explicit TFormSelectCurves(TKelChart* chart);

    QListWidget* CheckListBox() const { return FList; }
    QPushButton* ButtonOk() const { return FOk; }
    QPushButton* ButtonCancel() const { return FCancel; }
    QPushButton* ButtonActualize() const { return FActualize; }
    int ClientHeight() const { return FClientHeight; }
    void Apply();

    static constexpr int kItemHeight = 18;
    static constexpr int kVisibleRows = 15;

private:
    void UpdateButtons();

    TKelChart* fChart;
    QListWidget* FList;
    QPushButton* FOk;
    QPushButton* FCancel;
    QPushButton* FActualize;
    int FClientHeight = 0;
};
