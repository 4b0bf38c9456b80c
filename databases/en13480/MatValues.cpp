/*
 * Looks up material properties in tables of t/y points and evaluates group polynomials. tMatValues
 * is given a material number first; after that the GetValue overloads load a property type's rows
 * from the dataset on first use, let GetTY pick the neighbouring points and interpolate between
 * them. A missing input or value gives NA, while a value taken from beyond the table is still
 * returned and only raises the approximated flag. Rows and flags can be saved to a document tag
 * and restored, after which types marked as read no longer consult the database. tMatPoly
 * evaluates a fourth-degree polynomial within optional limits.
 */
#include "databases/en13480/MatValues.h"

#include "foundation/numbers/MathUtil.h"
#include "foundation/stream/UMxFile.h"
#include "foundation/tables/ClientDataSet.h"
#include "foundation/tables/TableProcs.h"

#include <cmath>

namespace {

const QString cMatNoField = QStringLiteral("MatNo");

QString PointName(int r, int i, const char* which)
{
    // Rows count from 0 and points from 1, so the first t of the first row is MatValueTab_0_1_t.
    // SaveToTag and LoadFromTag both build their names here; a changed pattern would leave saved
    // documents unreadable.
    return QStringLiteral("MatValueTab_%1_%2_%3").arg(r).arg(i).arg(QLatin1String(which));
}

QString RowName(int r)
{
    return QStringLiteral("MatValueTab_%1").arg(r);
}

// For these two types a value holds unchanged from one point to the next, so GetTY delivers no
// upper neighbour for them and nothing is interpolated.
bool IsStepType(int p)
{
    return p == ptAl || p == ptAt;
}

// A straight line through two points; the lower value when the line is flat or has no run.
Extended Interpolate(Extended tLow, Extended tHigh, Extended yLow, Extended yHigh, Extended t)
{
    // The early return also prevents a division by zero. From (100, 200) to (150, 180), t = 120
    // gives 200 + (-20 / 50) * 20 = 192.
    if (yHigh == yLow || tHigh == tLow) return yLow;
    return yLow + Quot(yHigh - yLow, tHigh - tLow) * (t - tLow);
}

} // namespace

// ---- tMatValues

tMatValues::tMatValues(TClientDataSet* valueTab, TClientDataSet* material)
    : fsMax(NA), fMatValueTab(std::make_unique<TTables>()), fMatValueCDS(valueTab), fMaterialCDS(material)
{
    Clear();
}

void tMatValues::Clear()
{
    // The number goes back to -1 and the read flags fall, so the next material is read afresh.
    // fsMax is left alone here, which is why SetMatNo resets it itself.
    fMatNo = -1;
    fMatValueOk.fill(false);
    fMatValueRead.fill(false);
    for (auto& type : *fMatValueTab)
        for (tMatValueTabEntry& row : type) {
            row.b = false;
            row.s = NA;
            for (tMatValuePoint& pt : row.e) pt = {NA, NA};
        }
}

void tMatValues::SetMatNo(int n)
{
    // Setting the same number again keeps the rows already read and costs no database access. A
    // new number discards them, and the rows of the new material are fetched later by Fill.
    if (n == fMatNo) return;
    Clear();
    fMatNo = n;
    fsMax = NA;
    if (!fMaterialCDS || !fMaterialCDS->Active()) return;
    // The caller positions the materials on n; a cursor left elsewhere is brought there.
    const TField* no = fMaterialCDS->FindField(cMatNoField);
    if (fMaterialCDS->IsEmpty() || !no || no->IsNull() || no->AsInteger() != n)
        if (!fMaterialCDS->Locate(cMatNoField, TFieldValue(n))) return;
    fsMax = GetDBExtValue(fMaterialCDS->FindField(QStringLiteral("Smax")));
}

void tMatValues::ReadFromDB(int n)
{
    SetMatNo(n);
    // Reading all types at once makes the object complete, so that SaveToTag stores every type.
    // Types not read by then would be saved as unread and without rows.
    for (int p = cFirstMatPropType; p <= cLastMatPropType; ++p) Fill(p);
}

void tMatValues::Fill(int p)
{
    if (!Valid(p) || fMatValueRead[Slot(p)]) return;
    // Marked before the search, so a type the database lacks is looked for just once per material.
    // fMatValueOk becomes true only when a row is found.
    fMatValueRead[Slot(p)] = true;
    TClientDataSet* ds = fMatValueCDS;
    if (!ds || !ds->Active()) return;
    if (!ds->Locate(QStringLiteral("MatNo;PropType"), {TFieldValue(fMatNo), TFieldValue(p)})) return;
    const TField* matNo = ds->FindField(cMatNoField);
    const TField* type = ds->FindField(QStringLiteral("PropType"));
    std::array<const TField*, 2 * cMatValuePoints> points{};
    for (int i = 1; i <= cMatValuePoints; ++i) {
        points[std::size_t(2 * (i - 1))] = ds->FindField(QStringLiteral("t%1").arg(i));
        points[std::size_t(2 * (i - 1) + 1)] = ds->FindField(QStringLiteral("y%1").arg(i));
    }
    // The table holds 100 rows per type, and so many are taken.
    for (int r = 0; r < cMatValueRows && !ds->Eof(); ++r, ds->Next()) {
        // Locate finds the first matching row and the loop walks on until the key changes. Rows of
        // one material and type must therefore stand together in the dataset, in the order in
        // which GetValue needs them.
        if (matNo->IsNull() || matNo->AsInteger() != fMatNo || type->IsNull() || type->AsInteger() != p)
            break;
        fMatValueOk[Slot(p)] = true;
        tMatValueTabEntry& row = RowRef(p, r);
        row.b = true;
        row.s = GetDBExtValue(ds->FindField(QStringLiteral("S")));
        for (int i = 0; i < cMatValuePoints; ++i)
            row.e[std::size_t(i)] = {GetDBExtValue(points[std::size_t(2 * i)]),
                                     GetDBExtValue(points[std::size_t(2 * i + 1)])};
    }
}

void tMatValues::CopyFrom(const tMatValues& source)
{
    // The dataset pointers are not copied: types the source had not read yet are later filled from
    // this object's own dataset.
    if (&source == this) return;
    fMatNo = source.fMatNo;
    fsMax = source.fsMax;
    *fMatValueTab = *source.fMatValueTab;
    fMatValueOk = source.fMatValueOk;
    fMatValueRead = source.fMatValueRead;
}

void tMatValues::SetRow(int p, int r, Extended s, std::initializer_list<tMatValuePoint> points)
{
    if (!Valid(p) || r < 0 || r >= cMatValueRows) return;
    tMatValueTabEntry& row = RowRef(p, r);
    row.b = true;
    row.s = s;
    std::size_t i = 0;
    for (const tMatValuePoint& pt : points)
        if (i < row.e.size()) row.e[i++] = pt;
    // Points left over from an earlier row are blanked, otherwise they would extend the new curve.
    for (; i < row.e.size(); ++i) row.e[i] = {NA, NA};
    fMatValueOk[Slot(p)] = true;
    // Counts as read, so Fill does not replace the row from the database. Rows should be set from
    // 0 without gaps, since the searches and SaveToTag stop at the first unused one.
    fMatValueRead[Slot(p)] = true;
}

void tMatValues::GetTY(int p, int r, Extended t, Extended& tLow, Extended& tHigh, Extended& yLow,
                       Extended& yHigh, bool& approximated) const
{
    // i becomes the number of leading points whose t is below the one asked for. With points (20,
    // 200) and (100, 180), t = 60 gives i = 1 and both neighbours, t = 20 gives i = 0 and the
    // first point twice, and t = 120 gives i = 2 and the last point twice. The flag is only ever
    // raised here; clearing it is the caller's task.
    tLow = tHigh = yLow = yHigh = NA;
    if (!Valid(p) || r < 0 || r >= cMatValueRows) return;
    const auto& e = Row(p, r).e;
    int i = 0;
    while (i < cMatValuePoints && IsAvail(e[std::size_t(i)].t) && e[std::size_t(i)].t < t) ++i;

    if (i >= 1 && i <= cMatValuePoints - 1 && IsAvail(e[std::size_t(i)].t)) {
        tLow = e[std::size_t(i - 1)].t;
        yLow = e[std::size_t(i - 1)].y;
        // A step starts just above its point: with points at 0 and 40, t = 40 still takes the
        // value of the point at 0. The upper neighbour stays NA, which GetValue answers with yLow.
        if (!IsStepType(p)) {
            tHigh = e[std::size_t(i)].t;
            yHigh = e[std::size_t(i)].y;
        }
        return;
    }
    if (i == 0) {
        tLow = tHigh = e[0].t;
        yLow = yHigh = e[0].y;
        if (p != ptSRt && !IsStepType(p) && t < 0) approximated = true;
        return;
    }
    tLow = tHigh = e[std::size_t(i - 1)].t;
    yLow = yHigh = e[std::size_t(i - 1)].y;
    // Past the last point its value is kept. For a step type that is regular up to fsMax, for
    // other types up to 50, whereas ptSRt is flagged at once.
    if (p == ptSRt)
        approximated = true;
    else if (IsStepType(p)) {
        if (fsMax < t) approximated = true;
    } else if (t > 50 || t < 0)
        approximated = true;
}

Extended tMatValues::GetValue(int p, bool& approximated, Extended t)
{
    approximated = false;
    if (!Valid(p)) return NA;
    Fill(p);
    if (!fMatValueOk[Slot(p)] || IsNA(t)) return NA;
    Extended tLow, tHigh, yLow, yHigh;
    GetTY(p, 0, t, tLow, tHigh, yLow, yHigh, approximated);
    // Covers three cases: a step type, a position outside the points where both neighbours are the
    // same, and a flat stretch. The t values are needed only for a real slope.
    if (IsNA(yHigh) || yHigh == yLow) return yLow;
    if (IsNA(yLow) || IsNA(tLow) || IsNA(tHigh)) return NA;
    return Interpolate(tLow, tHigh, yLow, yHigh, t);
}

Extended tMatValues::RowValue(int p, int r, Extended t, bool& approximated) const
{
    Extended tLow, tHigh, yLow, yHigh;
    GetTY(p, r, t, tLow, tHigh, yLow, yHigh, approximated);
    // Stricter than the overload without s: a single missing neighbour, or a row without its s,
    // makes the result NA.
    if (!AreAvail(tLow, tHigh, yLow, yHigh, Row(p, r).s)) return NA;
    return Interpolate(tLow, tHigh, yLow, yHigh, t);
}

Extended tMatValues::GetValue(int p, bool& approximated, Extended s, Extended t)
{
    approximated = false;
    if (!Valid(p)) return NA;
    Fill(p);
    if (!fMatValueOk[Slot(p)] || IsNA(s) || IsNA(t)) return NA;

    int j = -1;
    int rows = 0;
    // Rows must ascend in s, and j ends as the last one strictly below the s asked for. With rows
    // at 0, 16 and 40, s = 16 still uses row 0, s = 20 uses row 1 and s = 50 uses row 2. An unused
    // row or one without s ends the search.
    while (rows < cMatValueRows && Row(p, rows).b && IsAvail(Row(p, rows).s)) {
        if (Row(p, rows).s < s) j = rows;
        ++rows;
    }
    if (j >= 0 && j + 1 < rows) {
        const Extended yA = RowValue(p, j, t, approximated);
        // Other types take the lower row's value unchanged; ptSRt also interpolates between the
        // rows. With 80 at s = 100 and 60 at s = 200, s = 150 gives 70. Both RowValue calls share
        // the flag, so it is raised if either of them extrapolates.
        if (p != ptSRt) return yA;
        const Extended yB = RowValue(p, j + 1, t, approximated);
        if (IsNA(yB) || yB == yA) return yA;
        if (IsNA(yA)) return NA;
        return Interpolate(Row(p, j).s, Row(p, j + 1).s, yA, yB, s);
    }
    if (j == -1) return RowValue(p, 0, t, approximated);
    // In the last row these two types remain regular up to fsMax. For the others, anything above
    // the last row's s counts as approximated.
    if (p == ptRm || p == ptRp02) {
        if (fsMax < s) approximated = true;
    } else
        approximated = true;
    return RowValue(p, j, t, approximated);
}

void tMatValues::GetHelpVariables(Extended& lambdaLastT, Extended& lambdaLastY, Extended& eLastT,
                                  Extended& eLastY, Extended& lambdaFirstT, Extended& lambdaFirstY,
                                  Extended& eFirstT, Extended& eFirstY)
{
    Fill(ptLambda);
    Fill(ptEM);
    const auto ends = [this](int p, Extended& lastT, Extended& lastY, Extended& firstT, Extended& firstY) {
        const auto& e = Row(p, 0).e;
        firstT = e[0].t;
        firstY = e[0].y;
        lastT = lastY = NA;
        for (const tMatValuePoint& pt : e)
            if (IsAvail(pt.t) && IsAvail(pt.y)) {
                lastT = pt.t;
                lastY = pt.y;
            }
        // Agrees with GetTY, which leaves the last value unflagged up to 50. A table with its only
        // point at 20 thus reports its end at 50, with the y of that point.
        if (IsAvail(lastT) && lastT < 50) lastT = 50;
    };
    ends(ptLambda, lambdaLastT, lambdaLastY, lambdaFirstT, lambdaFirstY);
    ends(ptEM, eLastT, eLastY, eFirstT, eFirstY);
}

void tMatValues::SaveToTag(TMxFile& file, TLumBinaryTag* tag)
{
    if (!tag) return;
    file.AddLongIntAttr(tag, QStringLiteral("MatNo"), fMatNo);
    file.AddExtendedAttr(tag, QStringLiteral("sMax"), fsMax);
    for (int p = cFirstMatPropType; p <= cLastMatPropType; ++p) {
        TLumBinaryTag* item = file.FindFirstTag(tag, QStringLiteral("Item_%1").arg(p), nullptr, true, true);
        const bool ok = fMatValueOk[Slot(p)];
        const bool read = fMatValueRead[Slot(p)];
        file.AddBooleanAttr(item, QStringLiteral("ValueOk"), ok);
        file.AddBooleanAttr(item, QStringLiteral("MatValueRead"), read);
        // The two flags are written even without rows, so a type that was searched for and not
        // found is still known as such after loading.
        if (!ok || !read) continue;
        for (int r = 0; r < cMatValueRows && Row(p, r).b; ++r) {
            const tMatValueTabEntry& row = Row(p, r);
            file.AddExtendedAttr(item, RowName(r), row.s);
            for (int i = 1; i <= cMatValuePoints; ++i) {
                file.AddExtendedAttr(item, PointName(r, i, "t"), row.e[std::size_t(i - 1)].t);
                file.AddExtendedAttr(item, PointName(r, i, "Y"), row.e[std::size_t(i - 1)].y);
            }
        }
    }
}

void tMatValues::LoadFromTag(TMxFile& file, TLumBinaryTag* tag)
{
    Clear();
    if (!tag) return;
    // A tag without a number names no material.
    fMatNo = static_cast<int>(file.AttributeAsInteger(tag, QStringLiteral("MatNo"), -1));
    fsMax = file.AttributeAsFloat(tag, QStringLiteral("sMax"), NA);
    for (int p = cFirstMatPropType; p <= cLastMatPropType; ++p) {
        TLumBinaryTag* item = file.FindFirstTag(tag, QStringLiteral("Item_%1").arg(p), nullptr, false, true);
        // A type without an item stays empty and unread after Clear, so Fill may still take it
        // from the dataset.
        if (!item) continue;
        const bool ok = file.AttributeAsBoolean(item, QStringLiteral("ValueOk"), false);
        const bool read = file.AttributeAsBoolean(item, QStringLiteral("MatValueRead"), false);
        fMatValueOk[Slot(p)] = ok;
        fMatValueRead[Slot(p)] = read;
        if (!ok || !read) continue;
        // The first point's t attribute decides whether a row exists, and loading stops at the
        // first row lacking it.
        for (int r = 0; r < cMatValueRows && file.AttributeExists(item, PointName(r, 1, "t")); ++r) {
            tMatValueTabEntry& row = RowRef(p, r);
            row.b = true;
            row.s = file.AttributeAsFloat(item, RowName(r), NA);
            for (int i = 1; i <= cMatValuePoints; ++i)
                row.e[std::size_t(i - 1)] = {file.AttributeAsFloat(item, PointName(r, i, "t"), NA),
                                             file.AttributeAsFloat(item, PointName(r, i, "Y"), NA)};
        }
    }
}

// ---- tMatPoly

void tMatPoly::SetCoefficients(Extended c0, Extended c1, Extended c2, Extended c3, Extended c4)
{
    Fc0 = c0;
    Fc1 = c1;
    Fc2 = c2;
    Fc3 = c3;
    Fc4 = c4;
}

void tMatPoly::ReadFromDB(TClientDataSet* polys, int n)
{
    if (n <= 0 || !polys || !polys->Active() ||
        !polys->Locate(QStringLiteral("MatGroupPoly"), TFieldValue(n))) {
        // Only the flag changes here; the coefficients keep their previous values.
        fok = false;
        return;
    }
    const auto c = [polys](int k) {
        return GetDBExtValue(polys->FindField(QStringLiteral("c%1").arg(k)), true);
    };
    SetCoefficients(c(0), c(1), c(2), c(3), c(4));
    fok = AreAvail(Fc0, Fc1, Fc2, Fc3, Fc4);
}

Extended tMatPoly::GetPolyValue(bool& approximated, Extended t, Extended tMin, Extended tMax) const
{
    // Outside the limits t is moved to the nearer one, and a limit that is NA does not apply. With
    // c0 = 100, c1 = 2, the rest 0 and tMax = 50, t = 60 is evaluated at 50 and gives 200 with the
    // flag raised. Unlike tMatValues::GetValue, this method never clears the flag, so the caller
    // must initialise it.
    if (AreAvail(t, tMin) && t < tMin) {
        t = tMin;
        approximated = true;
    }
    if (AreAvail(t, tMax) && t > tMax) {
        t = tMax;
        approximated = true;
    }
    if (!AreAvail(Fc0, Fc1, Fc2, Fc3, Fc4, t)) return NA;
    // The coefficients are stored as double-precision numbers.
    const Extended c[] = {double(Fc0), double(Fc1), double(Fc2), double(Fc3), double(Fc4)};
    const Extended y = c[0] + t * (c[1] + t * (c[2] + t * (c[3] + t * c[4])));
    // An overflow becomes NA, so callers have just one kind of missing result to test for.
    return std::isfinite(y) ? y : NA;
}

void tMatPoly::Assign(const tMatPoly& source)
{
    SetCoefficients(source.Fc0, source.Fc1, source.Fc2, source.Fc3, source.Fc4);
    fok = source.fok;
}

void tMatPoly::SaveToTag(TMxFile& file, TLumBinaryTag* tag) const
{
    if (!tag) return;
    file.AddExtendedAttr(tag, QStringLiteral("c0"), Fc0);
    file.AddExtendedAttr(tag, QStringLiteral("c1"), Fc1);
    file.AddExtendedAttr(tag, QStringLiteral("c2"), Fc2);
    file.AddExtendedAttr(tag, QStringLiteral("c3"), Fc3);
    file.AddExtendedAttr(tag, QStringLiteral("c4"), Fc4);
    file.AddBooleanAttr(tag, QStringLiteral("ok"), fok);
}

void tMatPoly::LoadFromTag(TMxFile& file, TLumBinaryTag* tag)
{
    if (!tag) return;
    // Each present value serves as the default, so an attribute absent from the tag leaves its
    // coefficient unchanged.
    Fc0 = file.AttributeAsFloat(tag, QStringLiteral("c0"), Fc0);
    Fc1 = file.AttributeAsFloat(tag, QStringLiteral("c1"), Fc1);
    Fc2 = file.AttributeAsFloat(tag, QStringLiteral("c2"), Fc2);
    Fc3 = file.AttributeAsFloat(tag, QStringLiteral("c3"), Fc3);
    Fc4 = file.AttributeAsFloat(tag, QStringLiteral("c4"), Fc4);
    fok = file.AttributeAsBoolean(tag, QStringLiteral("ok"), fok);
}
