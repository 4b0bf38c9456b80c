/*
 * Puts a chart into two windows: a full view that borrows the live chart widget, and a dialog that
 * ticks which series are visible. FullScreenZoom moves the chart and its window's status bars into
 * a TFormZoomChart, runs that modally and puts everything back in the destructor of a local
 * struct, so an exception restores the window too. Print and export in the toolbar lead back to
 * the chart's own PrintScaled and SaveAsBmp. SelectSeries runs TFormSelectCurves, whose Apply
 * writes the ticks straight into the live series.
 */
#include "controls/ui/KelChartForms.h"

#include "controls/ui/DataModuleImages.h"
#include "controls/ui/KelBars.h"
#include "controls/ui/KelChart.h"
#include "foundation/ui/KelDictionary.h"

#include <QAbstractSeries>
#include <QApplication>
#include <QBoxLayout>
#include <QChart>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QToolBar>

#include <cmath>

// ---------------------------------------------------------------------------
// Full view

// No parent: the chart itself moves into this window.
TFormZoomChart::TFormZoomChart(TKelChart* chart) : TFormMinMax(nullptr), fChart(chart)
{
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    SetSavePos(spNever);
    SetSaveSize(ssNever);
    resize(632, 453);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* bar = new QToolBar(QStringLiteral("Toolbar"), this);
    bar->setObjectName(QStringLiteral("Toolbar"));
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    QAction* print = bar->addAction(Translate("Drucken"), this, &TFormZoomChart::ActionPrint);
    print->setToolTip(Translate("Das Diagramm in der Vollbildansicht ausdrucken"));
    print->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    print->setObjectName(QStringLiteral("ActionPrint"));
    bar->addSeparator();
    QAction* exportAction =
        bar->addAction(Translate("Export als Grafikdatei"), this, &TFormZoomChart::ActionExportAsImage);
    exportAction->setToolTip(Translate("Export als Grafikdatei"));
    exportAction->setObjectName(QStringLiteral("ActionExportAsImage"));
    auto* spacer = new QWidget(bar);
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    bar->addWidget(spacer);
    QAction* exit = bar->addAction(Translate("Vollbildansicht beenden"), this, &TFormZoomChart::ActionExit);
    exit->setToolTip(Translate("Vollbildansicht beenden und zur urspruenglichen Darstellung zurueckkehren"));
    exit->setObjectName(QStringLiteral("ActionExit"));
    if (const TDataModuleImages* images = DataModuleImages()) {
        print->setIcon(images->ImageListMain.Image(14));
        exportAction->setIcon(images->ImageListMain.Image(108));
        // The bar button's own picture (the door) wins over the action's 72.
        exit->setIcon(images->ImageListMain.Image(132));
    }
    layout->addWidget(bar);
    FPanel = new QWidget(this);
    FPanel->setObjectName(QStringLiteral("Panel1"));
    auto* panelLayout = new QVBoxLayout(FPanel);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(FPanel, 1);
    FBottom = new QWidget(this);
    auto* bottomLayout = new QVBoxLayout(FBottom);
    bottomLayout->setContentsMargins(0, 0, 0, 0);
    bottomLayout->setSpacing(0);
    layout->addWidget(FBottom);

    FBarManager = new TKeldxBarManager(this);
    FBarManager->StoreOriginalCaptions();
    FBarManager->TranslateCaptions();
    // The counterpart of the save in done(): the layout is read once per window, after all bar
    // actions exist.
    FBarManager->LoadFromDEVAVURegistry(RegKeyName(), -1);
}

// Every way out (exit action, Esc, closing) ends here, so the layout is saved once per showing.
void TFormZoomChart::done(int result)
{
    FBarManager->SaveToDEVAVURegistry();
    TFormMinMax::done(result);
}

// Both corners of the chart rectangle are inclusive. A page of 1000 x 700 with a caption 20 high
// gives the caption at (70, 49) and a chart from (70, 83) to (930, 651), since 49 + 20 + 700 / 50
// = 83.
TFormZoomChart::TPrintGeometry TFormZoomChart::PrintGeometry(const QSize& page, int captionHeight)
{
    const int left = static_cast<int>(std::lround(page.width() * 7 / 100.0));
    const int right = static_cast<int>(std::lround(page.width() * (1 - 7 / 100.0)));
    const int top = static_cast<int>(std::lround(page.height() * 7 / 100.0));
    const int chartTop = top + captionHeight + page.height() / 50;
    const int bottom = static_cast<int>(std::lround(page.height() * (1 - 7 / 100.0)));
    return {QPoint(left, top), QRect(QPoint(left, chartTop), QPoint(right, bottom))};
}

void TFormZoomChart::showEvent(QShowEvent* e)
{
    // The base class handles the show first, so the screen's geometry set below has the last word.
    // It is the primary screen's, wherever the chart's own window stood.
    TFormMinMax::showEvent(e);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        setGeometry(screen->geometry());
}

void TFormZoomChart::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        close();
        return;
    }
    TFormMinMax::keyPressEvent(e);
}

void TFormZoomChart::ActionExit()
{
    done(QDialog::Accepted);
}

void TFormZoomChart::ActionPrint()
{
    // fChart is a QPointer and turns null if the chart is destroyed while this window is still
    // open.
    if (!fChart)
        return;
    QPrinter printer(QPrinter::HighResolution);
    // Set before the dialog opens, so that it starts in landscape; the page is measured only after
    // the dialog, because the user may pick other paper there.
    printer.setPageOrientation(QPageLayout::Landscape);
    QPrintDialog dialog(&printer, this);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Declared after the printer, so it is destroyed first when an exception leaves the method.
    QPainter painter;
    if (!painter.begin(&printer))
        return;
    QFont font(QStringLiteral("Tahoma"), 10, QFont::Bold);
    painter.setFont(font);
    // Only the size of the printable area is used, because the painter's origin already lies at
    // that area's top left corner.
    const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
    const TPrintGeometry g = PrintGeometry(page.size(), painter.fontMetrics().height());
    try {
        painter.drawText(QRect(g.Caption, QSize(g.Chart.width(), painter.fontMetrics().height())),
                         Qt::AlignLeft | Qt::AlignTop, windowTitle());
        fChart->PrintScaled(painter, g.Chart, page.width());
    } catch (...) {
        // Drops the job instead of sending a half-drawn page, then lets the caller see the error.
        printer.abort();
        throw;
    }
    painter.end();
}

void TFormZoomChart::ActionExportAsImage()
{
    if (!fChart)
        return;
    // SaveAsBmp needs somewhere to return the path; nobody reads it here. The last argument asks
    // for the fixed 640 wide picture, so the export does not depend on the size of the full view.
    QString result;
    fChart->SaveAsBmp(windowTitle(), true, result, true);
}

// ---------------------------------------------------------------------------
// Curve chooser

TFormSelectCurves::TFormSelectCurves(TKelChart* chart) : QDialog(chart), fChart(chart)
{
    setWindowTitle(Translate("Kurvenauswahl"));
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(11);
    setFont(font);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* text = new QLabel(Translate("Hier koennen Sie auswaehlen, welche Kurven im Diagramm dargestellt werden sollen"));
    text->setWordWrap(true);
    text->setStyleSheet(QStringLiteral("color: navy"));
    text->setContentsMargins(6, 2, 6, 2);
    text->setFixedHeight(41);
    layout->addWidget(text);
    FList = new QListWidget(this);
    FList->setFrameShape(QFrame::NoFrame);
    FList->setUniformItemSizes(true);
    auto* box = new QWidget(this);
    auto* boxLayout = new QVBoxLayout(box);
    boxLayout->setContentsMargins(5, 5, 5, 7);
    boxLayout->addWidget(FList);
    layout->addWidget(box, 1);
    auto* buttons = new QWidget(this);
    buttons->setFixedHeight(39);
    FOk = new QPushButton(Translate("Ok"), buttons);
    FCancel = new QPushButton(Translate("Abbrechen"), buttons);
    FActualize = new QPushButton(Translate("Uebernehmen"), buttons);
    FOk->setGeometry(19, 4, 75, 25);
    FCancel->setGeometry(99, 4, 75, 25);
    FActualize->setGeometry(179, 4, 75, 25);
    FOk->setDefault(true);
    layout->addWidget(buttons);

    for (QAbstractSeries* s : chart->Series()) {
        // Series without points are left out unless the chart asks for all curves. Their
        // visibility then stays as it is, because Apply only touches series in the list.
        if (!chart->SelectAllCurves() && TKelChart::SeriesPoints(s).isEmpty())
            continue;
        auto* item = new QListWidgetItem(s->name(), FList);
        item->setSizeHint(QSize(0, kItemHeight));
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        item->setCheckState(s->isVisible() ? Qt::Checked : Qt::Unchecked);
        // The item keeps a bare pointer to the series, which Apply casts back. The series must
        // therefore stay alive as long as the dialog is open.
        item->setData(Qt::UserRole, QVariant::fromValue(static_cast<QObject*>(s)));
    }
    // Label 41, buttons 39 and the box's margins 5 + 7 = 12 make 92, plus 18 per row. Three curves
    // give 146; from 15 curves on the height stays at 362 and the list scrolls.
    FClientHeight = 41 + 39 + (88 - 76) + std::min(FList->count(), kVisibleRows) * kItemHeight;
    setFixedSize(271, FClientHeight);
    // The first line of the chart's title, if it has one, replaces the general window title.
    const QString title = chart->Chart()->title();
    if (!title.isEmpty())
        setWindowTitle(title.section(QLatin1Char('\n'), 0, 0));

    // Connected only after the list is filled, so that filling it does not trigger an update per
    // item; the call at the end sets the buttons' first state.
    connect(FList, &QListWidget::itemChanged, this, [this] { UpdateButtons(); });
    connect(FOk, &QPushButton::clicked, this, [this] {
        Apply();
        accept();
    });
    connect(FCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(FActualize, &QPushButton::clicked, this, [this] { Apply(); });
    UpdateButtons();
}

// At least one curve must stay ticked: with none, or with an empty list, only the cancel button
// works.
void TFormSelectCurves::UpdateButtons()
{
    bool any = false;
    for (int i = 0; i < FList->count(); ++i)
        any = any || FList->item(i)->checkState() == Qt::Checked;
    FOk->setEnabled(any);
    FActualize->setEnabled(any);
}

// Takes effect on the chart at once. Cancelling afterwards does not take back what FActualize has
// already applied.
void TFormSelectCurves::Apply()
{
    for (int i = 0; i < FList->count(); ++i) {
        QListWidgetItem* item = FList->item(i);
        if (auto* s = qobject_cast<QAbstractSeries*>(item->data(Qt::UserRole).value<QObject*>()))
            s->setVisible(item->checkState() == Qt::Checked);
    }
    if (fChart->AutoTitles())
        fChart->BuildAxisTitles();
}

// ---------------------------------------------------------------------------
// The chart's entries into both windows

namespace {

// Remembers where a status bar belongs while the full view has it. The pointers are guarded
// because bar or parent may be destroyed while the modal loop runs. Index is -1 for a bar outside
// a layout; Geometry then places it.
struct tStatusBarStore
{
    QPointer<QStatusBar> Bar;
    QPointer<QWidget> Parent;
    int Index;
    QRect Geometry;
};

// Finds only widgets that are direct entries of the parent's layout; one in a nested layout gives
// -1, like one without a parent or layout.
int LayoutIndex(QWidget* w)
{
    QWidget* parent = w->parentWidget();
    return parent && parent->layout() ? parent->layout()->indexOf(w) : -1;
}

// Returns a widget to its old place. The index is capped because the layout may have become
// shorter: index 3 in a box with two entries inserts at 2, the end. Without a box layout or a
// valid index the old geometry is used. The final show() is needed because setParent hides the
// widget.
void PutBack(QWidget* w, QWidget* parent, int index, const QRect& geometry)
{
    if (!parent)
        return;
    w->setParent(parent);
    if (auto* box = qobject_cast<QBoxLayout*>(parent->layout()); box && index >= 0)
        box->insertWidget(std::min(index, box->count()), w);
    else
        w->setGeometry(geometry);
    w->show();
}

} // namespace

void TKelChart::FullScreenZoom()
{
    QWidget* form = window();
    // Called from within the full view, this works as a switch: it ends the modal loop, and the
    // outer call that opened the view does the restoring.
    if (auto* zoom = qobject_cast<TFormZoomChart*>(form)) {
        zoom->ActionExit();
        return;
    }
    // Only direct children of the window count. They are collected before anything moves, since
    // adding a bar to another layout takes it out of form->children().
    QList<tStatusBarStore> bars;
    for (QObject* o : form->children())
        if (auto* bar = qobject_cast<QStatusBar*>(o))
            bars.append({bar, form, LayoutIndex(bar), bar->geometry()});
    // The chart's place is recorded before addWidget below reparents it.
    QPointer<QWidget> oldParent = parentWidget();
    const int oldIndex = LayoutIndex(this);
    const QRect oldGeometry = geometry();

    auto* zoom = new TFormZoomChart(this);
    zoom->setWindowTitle(Translate("Vollbildansicht") + QStringLiteral(" - ") + Translate(form->windowTitle()));
    // Undoes the move in a fixed order: chart, status bars, hook, old window, full view. Zoom must
    // be deleted last, because until PutBack has run the chart and the bars are its children and
    // would be destroyed with it. Bars is a reference, so the list has to be declared before this
    // object.
    struct TRestore
    {
        TKelChart* Chart;
        TFormZoomChart* Zoom;
        QWidget* Form;
        QPointer<QWidget> Parent;
        int Index;
        QRect Geometry;
        QList<tStatusBarStore>& Bars;
        ~TRestore()
        {
            PutBack(Chart, Parent, Index, Geometry);
            for (const tStatusBarStore& s : Bars)
                if (s.Bar)
                    PutBack(s.Bar, s.Parent, s.Index, s.Geometry);
            // A second pass, once all bars are back, because a bar reinserted later could
            // otherwise end up below the one with the grip.
            for (const tStatusBarStore& s : Bars) {
                if (!s.Bar)
                    continue;
                // The bar with the grip goes below every other control at the bottom.
                if (s.Bar->isSizeGripEnabled() && s.Parent) {
                    if (auto* box = qobject_cast<QBoxLayout*>(s.Parent->layout())) {
                        box->removeWidget(s.Bar);
                        box->addWidget(s.Bar);
                    }
                    else
                        s.Bar->move(s.Bar->x(), s.Parent->height() - s.Bar->height());
                }
            }
            // The chart is back in its old place here, but its window is still hidden if the full
            // view had been opened.
            if (Chart->OnAfterFullScreenZoom)
                Chart->OnAfterFullScreenZoom(Chart);
            if (Form)
                Form->show();
            delete Zoom;
        }
    } restore{this, zoom, form, oldParent, oldIndex, oldGeometry, bars};

    // Hidden only now that restore exists, so whatever fails from here on still brings the window
    // back.
    form->hide();
    zoom->Panel1()->layout()->addWidget(this);
    for (const tStatusBarStore& s : bars)
        zoom->BottomArea()->layout()->addWidget(s.Bar);
    // Runs with the chart already in the full view, but before that is shown.
    if (OnBeforeFullScreenZoom)
        OnBeforeFullScreenZoom(this);
    zoom->exec();
}

void TKelChart::SelectSeries()
{
    TFormSelectCurves dialog(this);
    // The list is filled and the buttons are set by now, so a handler can still change the dialog
    // before it opens.
    if (OnSelectCurvesShown)
        OnSelectCurvesShown(&dialog);
    if (dialog.exec() == QDialog::Accepted && FAutoTitles)
        BuildAxisTitles();
}
