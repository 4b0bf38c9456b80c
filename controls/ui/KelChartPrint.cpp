/*
 * Turns the chart into a printout, a bitmap or an SVG file, in each case by letting RenderChart
 * draw into a painter of the wanted size. Printing first records an SVG in PrintDrawing, which
 * PrintScaled then plays back into the printer's rectangle. SaveAsBmp settles the target name,
 * builds the whole file in memory and writes it last. Colours, background, margins and title
 * changed for the output are put back by destructors of local structs, so the chart on screen
 * keeps its look after an error too.
 */
#include "controls/MxColors.h"
#include "controls/ui/KelChart.h"
#include "foundation/process/AtomicSave.h"
#include "foundation/text/StrFuncFiles.h"
#include "foundation/ui/KelDictionary.h"
#include "foundation/ui/UiService.h"

#include <QApplication>
#include <QAreaSeries>
#include <QBuffer>
#include <QCategoryAxis>
#include <QChart>
#include <QFileDialog>
#include <QFileInfo>
#include <QGraphicsScene>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QSvgGenerator>
#include <QSvgRenderer>

#include <cmath>

namespace {

// An empty result means the user cancelled, and SaveAsBmp then stops without writing.
QString DefaultSaveDialog(QWidget* parent, const QString& fileName, const QString& filter)
{
    QFileDialog dialog(parent);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("bmp"));
    dialog.setNameFilter(filter);
    dialog.selectFile(fileName);
    const QString chosen = dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()
                               ? dialog.selectedFiles().constFirst()
                               : QString();
    // Lets the windows the dialog covered repaint before the export keeps the program busy.
    QApplication::processEvents();
    return chosen;
}

// The fallback without a screen leads to a fixed-width export of 640 x 512, as 640 * 1024 / 1280 =
// 512.
QSize DefaultScreenSize()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->size() : QSize(1280, 1024);
}

bool DefaultConfirmReplace(const QString& fileName)
{
    const QString msg = Translate("Die Datei %1 existiert bereits. Soll sie ersetzt werden?").arg(fileName);
    return KelMessageDlg(msg, mtConfirmation, MsgButtons({mbYes, mbNo}), 0) == mrYes;
}

// Keeps the chart's look for the duration of a print or export, also on an exception.
struct TSavedTitle
{
    QChart* Chart;
    QString Title;
    ~TSavedTitle() { Chart->setTitle(Title); }
};

// The folder stays; only the name is made valid.
QString ValidPath(const QString& fileName)
{
    // Looks for forward slashes, the separator Qt uses in paths. Without one the whole text counts
    // as the name.
    const qsizetype slash = fileName.lastIndexOf(QLatin1Char('/'));
    if (slash < 0)
        return ValidFileName(fileName);
    return fileName.left(slash + 1) + ValidFileName(fileName.mid(slash + 1));
}

} // namespace

// These three are static, so replacing one changes the behaviour of all charts in the program, not
// of a single one.
std::function<QString(QWidget*, const QString&, const QString&)> TKelChart::SaveDialog = DefaultSaveDialog;
std::function<QSize()> TKelChart::ScreenSize = DefaultScreenSize;
std::function<bool(const QString&)> TKelChart::ConfirmReplace = DefaultConfirmReplace;

// Percentage from the series' dynamic property, which is 0 when it was never set. Values outside
// the range are clamped: 130 counts as 100.
int TKelChart::Transparency(QAbstractSeries* s)
{
    return s ? std::clamp(s->property("Transparency").toInt(), 0, 100) : 0;
}

// Stands in for transparency by lightening the area colours, and keeps the originals in
// fColorArray for DarkenSeries. Each call needs its DarkenSeries before the next one; a second
// call in a row would store the lightened colours as originals. With transparencies 0, 30 and 50
// on three areas, slots 0 and 1 hold the second and third colour.
void TKelChart::LightenSeries()
{
    FLightened = 0;
    for (QAbstractSeries* s : Series()) {
        auto* area = qobject_cast<QAreaSeries*>(s);
        if (!area || Transparency(s) == 0)
            continue;
        // Areas beyond the fiftieth keep their colour; DarkenSeries stops at the same count and
        // leaves them alone.
        if (FLightened >= 50)
            break;
        const QColor c = area->color();
        fColorArray[FLightened++] = c;
        const TMxRGB lighter = ColLighten(TMxRGB{c.red(), c.green(), c.blue()}, Transparency(s) / 100.0);
        area->setColor(QColor(lighter.R, lighter.G, lighter.B));
    }
}

// Colours are matched by position only, so this walks the series with the same skip test as
// LightenSeries. Between the two calls no series may be added, removed or reordered, and no
// Transparency may change. Resetting the count makes a repeated call harmless.
void TKelChart::DarkenSeries()
{
    int i = 0;
    for (QAbstractSeries* s : Series()) {
        auto* area = qobject_cast<QAreaSeries*>(s);
        if (!area || Transparency(s) == 0)
            continue;
        if (i >= FLightened)
            break;
        area->setColor(fColorArray[i++]);
    }
    FLightened = 0;
}

// In pixels of the label font; 0 when the axis has no labels.
int TKelChart::WidestBottomLabel() const
{
    const QFontMetrics metrics(FBottom->labelsFont());
    int widest = 0;
    for (const QString& label : FBottom->categoriesLabels()) widest = std::max(widest, metrics.horizontalAdvance(label));
    return widest;
}

int TKelChart::WholeLabelsWidth() const
{
    // The chart gives each of the bottom axis's numbers an equal share of the axis, counting the axis's start
    // and end too, less a padding on each side; beside the plot it keeps the left axis and the margins.
    const QFontMetrics metrics(FBottom->labelsFont());
    // Four spaces serve as the padding. With a widest label of 40 and padding of 12 a share is 52;
    // ten labels need 12 shares, 624, and with 80 beside the plot the result is 704.
    const int share = WidestBottomLabel() + metrics.horizontalAdvance(QStringLiteral("    "));
    const QRectF plot = chart()->plotArea();
    // Before the first layout the plot has no width, so a third of the widget is taken as an
    // estimate.
    const int beside = plot.width() > 0 ? static_cast<int>(std::ceil(chart()->size().width() - plot.width()))
                                        : width() / 3;
    return beside + static_cast<int>(FBottom->categoriesLabels().size() + 2) * share;
}

// Returns the chart as SVG text, or nothing if there is no usable size. The changes made to the
// chart for it are undone on return.
QByteArray TKelChart::PrintDrawing(const QRect& r, int pageWidth)
{
    // An empty rectangle or a chart without width has no scale: nothing is printed.
    if (r.width() <= 0 || r.height() <= 0 || width() <= 0 || pageWidth <= 0)
        return QByteArray();
    // The picture's width follows the share of the page that r takes, not the printer's
    // resolution. With pageWidth 2000 and r 1000 wide, f is 2 and mw 500; a widget of 800 x 400
    // then gives mh 250.
    const double f = static_cast<double>(pageWidth) / r.width();
    const int mw = static_cast<int>(std::trunc(1000 / f));
    const int mh = static_cast<int>(std::trunc(static_cast<double>(height()) * mw / width()));
    // Truncation can bring either side to 0, for instance when the page is more than 1000 times as
    // wide as r, or when the widget has no height.
    if (mw <= 0 || mh <= 0)
        return QByteArray();
    const QBrush background = chart()->backgroundBrush();
    const QMargins margins = chart()->margins();
    LightenSeries();
    struct TRestore
    {
        TKelChart* C;
        QBrush B;
        QMargins M;
        ~TRestore()
        {
            C->DarkenSeries();
            C->chart()->setBackgroundBrush(B);
            C->chart()->setMargins(M);
        }
    } restore{this, background, margins};
    chart()->setBackgroundBrush(Qt::white);
    // The last number stands centred on the plot's right end: room for its half.
    QMargins printed = margins;
    // A widest label of 40 needs 40 / 2 + 4 = 24, so a right margin of 10 grows to 24 and one of
    // 30 stays.
    printed.setRight(std::max(margins.right(), WidestBottomLabel() / 2 + 4));
    chart()->setMargins(printed);
    // Laid out no smaller than the chart is, and wide enough for the bottom axis's numbers: narrower, they
    // would not fit between the ticks and come out cut. The picture keeps the chart's proportions.
    const double grow = std::max({1.0, static_cast<double>(width()) / mw, static_cast<double>(WholeLabelsWidth()) / mw});
    // For 500 x 250 from a widget 800 wide, grow is 1.6 and the layout 800 x 400. If the labels
    // need 900, grow is 1.8 and it becomes 900 x 450.
    const QSize layout(static_cast<int>(std::lround(mw * grow)), static_cast<int>(std::lround(mh * grow)));
    QByteArray drawing;
    QBuffer buffer(&drawing);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    // The screen's resolution, in which the chart measured its texts.
    svg.setResolution(logicalDpiY());
    svg.setSize(layout);
    svg.setViewBox(QRect(QPoint(0, 0), layout));
    QPainter p(&svg);
    p.fillRect(QRect(QPoint(0, 0), layout), Qt::white);
    RenderChart(p, layout);
    // The SVG is complete only once the painter has ended, so this must come before the bytes are
    // returned.
    p.end();
    return drawing;
}

void TKelChart::PrintScaled(QPainter& painter, const QRect& r, int pageWidth)
{
    // A vector picture, sharp at the printer's resolution.
    const QByteArray drawing = PrintDrawing(r, pageWidth);
    if (drawing.isEmpty())
        return;
    QSvgRenderer renderer(drawing);
    painter.save();
    // Narrows a clip the caller may have set instead of replacing it; save and restore bring the
    // caller's state back.
    painter.setClipRect(r, Qt::IntersectClip);
    renderer.render(&painter, QRectF(r));
    painter.restore();
}

// With fixedWidth the picture is 640 wide in the screen's proportions, so 1920 x 1080 gives 640 x
// 360; a screen without width gives 640 x 480. Otherwise it has the widget's size.
QImage TKelChart::RenderImage(bool fixedWidth)
{
    QSize size = this->size();
    if (fixedWidth) {
        const QSize screen = ScreenSize();
        size = QSize(640, screen.width() > 0 ? static_cast<int>(std::trunc(640.0 * screen.height() / screen.width())) : 480);
    }
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    RenderChart(p, size);
    return image;
}

// After a normal return resultFileName is the path really written, or empty if nothing was.
// Failure to draw or write throws EMxException, and the parameter then still holds the requested
// name, so it is no proof of a file.
void TKelChart::SaveAsBmp(const QString& fileName, bool showDialog, QString& resultFileName, bool fixedWidth)
{
    resultFileName.clear();
    try {
        if (showDialog) {
            const QString filter = QStringLiteral("%1 (*.bmp);;%2 (*.svg)")
                                       .arg(Translate("Windows Bitmap"), Translate("Vektorgrafik"));
            resultFileName = SaveDialog(this, ValidFileName(fileName), filter);
        } else {
            resultFileName = ValidPath(fileName);
        }
    } catch (...) {
        // An error while asking for or cleaning the name counts as a cancel.
        resultFileName.clear();
    }
    if (resultFileName.isEmpty())
        return;

    QFileInfo info(resultFileName);
    const QString suffix = info.suffix().toLower();
    // A wmf name also selects the vector format, but the file is written as SVG.
    const bool vector = suffix == QLatin1String("svg") || suffix == QLatin1String("wmf");
    QString target = resultFileName;
    const QString base = info.suffix().isEmpty() ? resultFileName : resultFileName.left(resultFileName.size() - info.suffix().size() - 1);
    // The ending always matches the content: "a.wmf" becomes "a.svg", while "a", "a.png" and
    // "a.v2" become "a.bmp", "a.bmp" and "a.bmp". If the name stays as it was, this method asks
    // nothing before replacing an existing file.
    target = base + (vector ? QStringLiteral(".svg") : QStringLiteral(".bmp"));
    // A name the program changed may point at a file the user never chose: ask first.
    if (target != resultFileName && QFileInfo::exists(target) && !ConfirmReplace(target)) {
        resultFileName.clear();
        return;
    }

    QApplication::setOverrideCursor(Qt::WaitCursor);
    struct TCursor
    {
        ~TCursor() { QApplication::restoreOverrideCursor(); }
    } cursor;
    TSavedTitle saved{chart(), chart()->title()};
    // A caption, if set, stands in for the chart's title in the file only; saved brings the title
    // back.
    if (!FCaption.isEmpty())
        chart()->setTitle(FCaption);
    QApplication::processEvents();

    QByteArray bytes;
    if (vector) {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QSvgGenerator svg;
        svg.setOutputDevice(&buffer);
        const QSize screen = ScreenSize();
        // Same size rule as RenderImage, except that a screen without width leads to the widget's
        // size here.
        const QSize size = fixedWidth && screen.width() > 0
                               ? QSize(640, static_cast<int>(std::trunc(640.0 * screen.height() / screen.width())))
                               : this->size();
        svg.setSize(size);
        svg.setViewBox(QRect(QPoint(0, 0), size));
        svg.setTitle(chart()->title());
        QPainter p(&svg);
        RenderChart(p, size);
        p.end();
    } else {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        if (!RenderImage(fixedWidth).save(&buffer, "BMP"))
            throw EMxException(Translate("Das Bild konnte nicht erzeugt werden."));
    }
    // The target is first touched here, with all bytes ready, so a failure while drawing leaves an
    // existing file as it was.
    QString error;
    if (!WriteFileAtomically(target, bytes, error))
        throw EMxException(error);
    resultFileName = target;
}
