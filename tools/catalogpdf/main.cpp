// catalogpdf: the valve catalogue of the shipped valve range, written from the converted valve tables.
//   catalogpdf <folder of the valve tables (*.CDS)> <catalogue.pdf>
// One section per series (maker, valve type, description), one row per valve: nominal size, Kvs and Cv, seat,
// characteristic, stroke and the valve factors FL, xT and Fd at their reference openings.
// Exit code 0 on success, 1 when a table cannot be read or the file cannot be written, 2 on wrong usage.

#include "foundation/tables/ClientDataSet.h"
#include "foundation/tables/TableField.h"

#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLocale>
#include <QMap>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

struct TValveRow
{
    double SizeMm = 0;
    QString Size;
    double Kvs = NAN;
    double Cv = NAN;
    double Seat = NAN;
    QString Characteristic;
    double Stroke = NAN;
    double FL = NAN;
    double XT = NAN;
    double Fd = NAN;
};

struct TSeries
{
    QString Name;
    QString Maker;
    QString Type;
    QString Description;
    std::vector<TValveRow> Valves;
};

std::unique_ptr<TClientDataSet> Table(const QDir& folder, const char* name)
{
    auto table = std::make_unique<TClientDataSet>(QString::fromLatin1(name));
    table->LoadFromFile(folder.filePath(QString::fromLatin1(name) + QStringLiteral(".CDS")));
    return table;
}

double Number(const TClientDataSet& t, const char* field)
{
    const TField* f = t.FieldByName(QString::fromLatin1(field));
    return f && !f->IsNull() ? double(f->AsExtended()) : NAN;
}

int Integer(const TClientDataSet& t, const char* field)
{
    const TField* f = t.FieldByName(QString::fromLatin1(field));
    return f && !f->IsNull() ? f->AsInteger() : 0;
}

QString Text(const TClientDataSet& t, const char* field)
{
    const TField* f = t.FieldByName(QString::fromLatin1(field));
    return f && !f->IsNull() ? f->AsString() : QString();
}

// The characteristic kinds by their id in the valve table (1 is the first kind).
QString CharacteristicName(int id)
{
    static const char* const names[] = {"equal percentage", "linear", "modified equal percentage", "on/off",
                                        "measured values", "measured, equal percentage", "measured, linear"};
    return id >= 1 && id <= int(std::size(names)) ? QString::fromLatin1(names[id - 1]) : QStringLiteral("equal percentage");
}

// A value with the digits it is given in: at most four significant, no padding.
QString Figure(double v, int digits = 4)
{
    if (std::isnan(v)) return QStringLiteral("-");
    if (std::fabs(v) >= 1000) return QLocale::c().toString(v, 'f', 0);
    return QLocale::c().toString(v, 'g', digits);
}

std::vector<TSeries> ReadRange(const QDir& folder)
{
    auto makers = Table(folder, "COVManufacturer");
    auto series = Table(folder, "COVSeries");
    auto valves = Table(folder, "COVBase");
    auto sizes = Table(folder, "COVDNTable");
    auto types = Table(folder, "COVVTypeName");

    QMap<int, QString> makerNames, typeNames;
    for (makers->First(); !makers->Eof(); makers->Next())
        makerNames[Integer(*makers, "ManufacturerID")] = Text(*makers, "ManufacturerName");
    // English names (language 3).
    for (types->First(); !types->Eof(); types->Next())
        if (Integer(*types, "LanguageId") == 3) typeNames[Integer(*types, "ValveTypeId")] = Text(*types, "VTypeName");
    struct TSize
    {
        QString Din, Ansi;
        double Mm = 0;
    };
    QMap<int, TSize> sizeNames;
    for (sizes->First(); !sizes->Eof(); sizes->Next())
        sizeNames[Integer(*sizes, "NominalDiameterId")] = {Text(*sizes, "DNName"), Text(*sizes, "ANSIDNName"),
                                                           Number(*sizes, "DNValue")};

    std::vector<TSeries> range;
    QMap<int, std::size_t> index;
    for (series->First(); !series->Eof(); series->Next()) {
        const int maker = Integer(*series, "ManufacturerID");
        if (maker < 0) continue; // the marker row of the table
        TSeries s;
        s.Name = Text(*series, "SeriesName");
        s.Maker = makerNames.value(maker);
        s.Type = typeNames.value(Integer(*series, "ValveTypeId"));
        s.Description = Text(*series, "EnglishDescription");
        index[Integer(*series, "SeriesID")] = range.size();
        range.push_back(s);
    }
    for (valves->First(); !valves->Eof(); valves->Next()) {
        const auto at = index.find(Integer(*valves, "SeriesID"));
        if (at == index.end()) continue;
        TValveRow v;
        const TSize size = sizeNames.value(Integer(*valves, "NominalDiameterId"));
        v.SizeMm = size.Mm;
        v.Size = size.Ansi.isEmpty() ? size.Din : size.Din + QStringLiteral(" / ") + size.Ansi;
        v.Kvs = Number(*valves, "KVS");
        v.Cv = Number(*valves, "Cvs");
        v.Seat = Number(*valves, "SEAT");
        v.Characteristic = CharacteristicName(Integer(*valves, "CharTypeID"));
        v.Stroke = Number(*valves, "Stroke");
        // The table keeps FL squared at 75 % of Kvs.
        const double fl2 = Number(*valves, "FLSQUARE75");
        v.FL = std::isnan(fl2) || fl2 < 0 ? NAN : std::sqrt(fl2);
        v.XT = Number(*valves, "XT75");
        v.Fd = Number(*valves, "VFD100");
        range[at.value()].Valves.push_back(v);
    }
    for (TSeries& s : range)
        std::stable_sort(s.Valves.begin(), s.Valves.end(), [](const TValveRow& a, const TValveRow& b) {
            return a.SizeMm != b.SizeMm ? a.SizeMm < b.SizeMm : a.Kvs < b.Kvs;
        });
    return range;
}

class TCatalogue
{
public:
    explicit TCatalogue(const QString& file) : FWriter(file)
    {
        FWriter.setResolution(300);
        FWriter.setPageSize(QPageSize(QPageSize::A4));
        FWriter.setPageMargins(QMarginsF(18, 15, 18, 15), QPageLayout::Millimeter);
        FWriter.setTitle(QStringLiteral("Pelmora control valve catalogue"));
        FWriter.setCreator(QStringLiteral("Pelmora Valve Sizer"));
        FPainter.begin(&FWriter);
        FPage = FPainter.viewport();
        FPage.moveTo(0, 0);
        Head();
    }
    bool End() { return FPainter.end(); }
    bool Active() const { return FPainter.isActive(); }

    void Title(const QString& text, const QString& sub)
    {
        Line(text, 16, true);
        Line(sub, 9, false);
        FY += Mm(4);
    }
    void Series(const TSeries& s)
    {
        // A series starts on a new page unless its head and a few rows fit.
        Room(Mm(40));
        Line(s.Maker + QStringLiteral(" ") + s.Name + (s.Type.isEmpty() ? QString() : QStringLiteral(" - ") + s.Type),
             12, true);
        if (!s.Description.isEmpty()) Line(s.Description, 9, false);
        FY += Mm(2);
        Row({QStringLiteral("Nominal size"), QStringLiteral("Kvs [m\u00B3/h]"), QStringLiteral("Cv"),
             QStringLiteral("Seat [mm]"), QStringLiteral("Characteristic"), QStringLiteral("Stroke [mm]"),
             QStringLiteral("FL"), QStringLiteral("xT"), QStringLiteral("Fd")},
            true);
        for (const TValveRow& v : s.Valves) {
            if (Room(Mm(6))) {
                Line(s.Maker + QStringLiteral(" ") + s.Name + QStringLiteral(" (continued)"), 10, true);
                Row({QStringLiteral("Nominal size"), QStringLiteral("Kvs [m\u00B3/h]"), QStringLiteral("Cv"),
                     QStringLiteral("Seat [mm]"), QStringLiteral("Characteristic"), QStringLiteral("Stroke [mm]"),
                     QStringLiteral("FL"), QStringLiteral("xT"), QStringLiteral("Fd")},
                    true);
            }
            Row({v.Size, Figure(v.Kvs), Figure(v.Cv), Figure(v.Seat), v.Characteristic, Figure(v.Stroke),
                 Figure(v.FL, 3), Figure(v.XT, 3), Figure(v.Fd, 3)},
                false);
        }
        FY += Mm(6);
    }

private:
    int Mm(double mm) const { return int(std::lround(mm * FWriter.resolution() / 25.4)); }
    QFont Font(int points, bool bold) const
    {
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setPointSizeF(points);
        f.setBold(bold);
        return f;
    }
    void Head()
    {
        FPainter.setFont(Font(7, false));
        const QFontMetrics m(FPainter.font(), &FWriter);
        FPainter.drawText(QPoint(0, m.ascent()), QStringLiteral("Pelmora control valve catalogue"));
        const QString page = QStringLiteral("Page %1").arg(FPageNo);
        FPainter.drawText(QPoint(FPage.width() - m.horizontalAdvance(page), m.ascent()), page);
        FY = m.height() + Mm(4);
    }
    // A new page when the height does not fit; true when one was begun.
    bool Room(int height)
    {
        if (FY + height <= FPage.height()) return false;
        FWriter.newPage();
        ++FPageNo;
        Head();
        return true;
    }
    void Line(const QString& text, int points, bool bold)
    {
        FPainter.setFont(Font(points, bold));
        const QFontMetrics m(FPainter.font(), &FWriter);
        Room(m.height());
        const QRect r(0, FY, FPage.width(), FPage.height() - FY);
        const QRect used = FPainter.boundingRect(r, Qt::TextWordWrap, text);
        FPainter.drawText(r, Qt::TextWordWrap, text);
        FY += used.height();
    }
    void Row(const QStringList& cells, bool head)
    {
        // Column widths in parts of the line.
        static const double parts[] = {2.2, 1.3, 1.0, 1.3, 2.1, 1.6, 0.7, 0.7, 0.7};
        double sum = 0;
        for (double p : parts) sum += p;
        FPainter.setFont(Font(8, head));
        const QFontMetrics m(FPainter.font(), &FWriter);
        int x = 0;
        for (int i = 0; i < cells.size() && i < int(std::size(parts)); ++i) {
            const int w = int(FPage.width() * parts[i] / sum);
            const Qt::Alignment align = i == 0 || i == 4 ? Qt::AlignLeft : Qt::AlignRight;
            FPainter.drawText(QRect(x, FY, w - Mm(2), m.height()), int(align | Qt::AlignVCenter), cells[i]);
            x += w;
        }
        FY += m.height() + Mm(0.8);
        if (head) {
            FPainter.drawLine(0, FY - Mm(0.6), FPage.width(), FY - Mm(0.6));
            FY += Mm(0.6);
        }
    }

    QPdfWriter FWriter;
    QPainter FPainter;
    QRect FPage;
    int FY = 0;
    int FPageNo = 1;
};

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: catalogpdf <valve table folder> <catalogue.pdf>\n");
        return 2;
    }
    QGuiApplication app(argc, argv);
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    const QString out = QString::fromLocal8Bit(argv[2]);
    std::vector<TSeries> range;
    try {
        range = ReadRange(folder);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "catalogpdf: %s\n", e.what());
        return 1;
    }
    if (range.empty()) {
        std::fprintf(stderr, "catalogpdf: no series in %s\n", argv[1]);
        return 1;
    }
    // Written beside the target and moved over it, so a failed run leaves no half catalogue.
    const QString part = out + QStringLiteral(".part");
    {
        TCatalogue catalogue(part);
        if (!catalogue.Active()) {
            std::fprintf(stderr, "catalogpdf: cannot write %s\n", argv[2]);
            return 1;
        }
        int valves = 0;
        for (const TSeries& s : range) valves += int(s.Valves.size());
        catalogue.Title(QStringLiteral("Pelmora control valve catalogue"),
                        QStringLiteral("%1 series, %2 valves, from the valve database shipped with Pelmora Valve "
                                       "Sizer. Valve factors at 75 % of Kvs (FL, xT) and at Kvs (Fd).")
                            .arg(range.size())
                            .arg(valves));
        for (const TSeries& s : range) catalogue.Series(s);
        if (!catalogue.End()) {
            std::fprintf(stderr, "catalogpdf: cannot write %s\n", argv[2]);
            return 1;
        }
    }
    QFile::remove(out);
    if (!QFile::rename(part, out)) {
        std::fprintf(stderr, "catalogpdf: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
