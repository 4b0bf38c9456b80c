#include "charts/characteristics/ui/fPressureCurves.h"

#include "charts/characteristics/PQCharacteristics.h"
#include "charts/characteristics/PQRuler.h"
#include "controls/ui/KelChart.h"
#include "controlvalve/SCM3ControlValves.h"
#include "foundation/ui/KelDictionary.h"

#include <QGridLayout>
#include <QCategoryAxis>
#include <QLineSeries>
#include <QPainter>

using namespace Charts;

namespace {

// The series of each chart: title, grid value, colour.
struct TSeriesDef
{
    const char* Title;
    tStrokePosFieldsIndex Field;
    QColor Colour;
};

const std::vector<TSeriesDef> cChartSeries[4] = {
    {{"q/q100", sfQq100, QColor(0, 0, 255)}},
    {{"p1", sfP1, QColor(255, 0, 0)}, {"p2", sfP2, QColor(0, 128, 0)}, {"<Delta>p", sfDp, QColor(0, 0, 255)}},
    {{"Kv", sfKv, QColor(0, 0, 255)}},
    {{"LpAa", sfLA, QColor(255, 0, 0)}, {"LaTot", sfLaTot, QColor(128, 0, 128)}},
};

} // namespace

TFormPressureCurves::TFormPressureCurves(TFormDevavuMain* owner) : TFormCustomCurves(owner)
{
    setObjectName(QStringLiteral("FormPressureCurves"));
    SetRefreshTime(350);
    auto* grid = new QGridLayout(PanelMain());
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(2);
    for (int i = 0; i < 4; ++i) {
        auto* chart = new TKelChart(PanelMain());
        chart->setObjectName(QStringLiteral("KelChart%1").arg(i + 1));
        chart->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(chart, &QWidget::customContextMenuRequested, this,
                [this, chart](const QPoint& at) { PopupMenu1()->popup(chart->mapToGlobal(at)); });
        grid->addWidget(chart, i / 2, i % 2);
        FCharts[i] = chart;
    }
    // The four quarters stay equal.
    grid->setRowStretch(0, 1);
    grid->setRowStretch(1, 1);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    SetChartCursor();
    setWindowTitle(Translate(GetTitle()));
}

TFormPressureCurves::~TFormPressureCurves() = default;

QString TFormPressureCurves::GetTitle() const { return QStringLiteral("Betriebskennlinien"); }

void TFormPressureCurves::SetChartCursor()
{
    for (TKelChart* chart : FCharts)
        if (chart) chart->setCursor(NewCursor());
}

void TFormPressureCurves::Clear()
{
    for (TKelChart* chart : FCharts)
        if (chart) chart->Chart()->removeAllSeries();
}

void TFormPressureCurves::SetCharacteristic(tCharacteristics* characteristic)
{
    TFormCustomCurves::SetCharacteristic(characteristic);
    fCharacteristic = characteristic;
    FShown = dynamic_cast<tPQCharacteristics*>(characteristic);
    FRuler = FShown ? std::make_unique<tPQRuler>(FShown) : nullptr;
    setEnabled(FShown != nullptr);
    if (FShown) FillCharts();
}

void TFormPressureCurves::FillCharts()
{
    const tCurveValuesField& grid = FShown->CurveValuesField();
    for (int c = 0; c < 4; ++c) {
        for (const TSeriesDef& def : cChartSeries[c]) {
            QList<QPointF> points;
            for (const tAStrokePos& p : grid)
                if (p.Valid && HasValue(p[sfH]) && HasValue(p[def.Field]))
                    points << QPointF(double(p[sfH]), double(p[def.Field]));
            QLineSeries* s = FCharts[c]->AddLine(QString::fromLatin1(def.Title), points);
            s->setColor(def.Colour);
        }
        FCharts[c]->SetAxisValues(FCharts[c]->BottomAxis(), true);
        FCharts[c]->SetAxisValues(FCharts[c]->LeftAxis(), true);
        FCharts[c]->BottomAxis()->setTitleText(QStringLiteral("h/h100"));
    }
    FCharts[0]->LeftAxis()->setTitleText(QStringLiteral("q/q100"));
}

void TFormPressureCurves::SetRulerH(double h)
{
    if (!FRuler) return;
    FRuler->SetH(h);
    for (TKelChart* chart : FCharts) {
        chart->SetRulerVisible(true);
        chart->PositionRuler(h);
    }
    TFormCustomCurves::SetRulerH(h);
}

void TFormPressureCurves::ActualizeRulerValues()
{
    TFormCustomCurves::ActualizeRulerValues();
    if (FRuler) FRuler->DoActualizeValues();
}

void TFormPressureCurves::UndoAllZooms()
{
    TFormCustomCurves::UndoAllZooms();
    for (TKelChart* chart : FCharts)
        if (chart) chart->Chart()->zoomReset();
}

void TFormPressureCurves::FullScreenView()
{
    if (isFullScreen())
        showNormal();
    else
        showFullScreen();
}

TSuperCalcModule* TFormPressureCurves::SCMOfSelectedCharacteristic() const
{
    auto* pq = dynamic_cast<tPQCharacteristics*>(SelectedCharacteristic());
    return pq ? pq->SCMClone() : nullptr;
}

void TFormPressureCurves::HardCopy(QPainter& painter, const QRect& rect)
{
    const int w = rect.width() / 2, h = rect.height() / 2;
    for (int i = 0; i < 4; ++i) {
        const QRect quarter(rect.left() + (i % 2) * w, rect.top() + (i / 2) * h, w, h);
        painter.drawPixmap(quarter, FCharts[i]->grab());
    }
}
