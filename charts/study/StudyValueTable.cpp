/*
 * Turns the drawn curves of a study into a table with one row per X and one column per curve. The
 * field definitions are rebuilt first, then curves that reach both ends of the common X range lay
 * down the rows by point index. The remaining curves are merged point by point through a map from
 * key to bookmark, which must therefore be filled as rows are posted.
 */
#include "charts/study/StudyValueTable.h"

#include "foundation/numbers/MathUtil.h"
#include "foundation/tables/ClientDataSet.h"

#include <QHash>

#include <algorithm>
#include <map>

namespace {

QString FieldOf(const TStudyTableCurve& c)
{
    // This name is the only link between a curve and its column, so curves with points need
    // distinct series indexes.
    return QStringLiteral("c%1").arg(c.SeriesIndex);
}

} // namespace

void FillStudyValueTable(TClientDataSet& table, const std::vector<TStudyTableCurve>& curves,
                         const std::function<QString(Extended)>& switchText)
{
    const bool switchX = static_cast<bool>(switchText);
    table.Close();
    table.FieldDefs().Clear();
    table.IndexDefs().clear();
    if (switchX)
        table.FieldDefs().Add(QStringLiteral("x"), ftString, 50);
    else
        table.FieldDefs().Add(QStringLiteral("x"), ftFloat);
    std::vector<const TStudyTableCurve*> shown;
    for (const TStudyTableCurve& c : curves) {
        // Without points there is no column, and the minimum and maximum taken below would have no
        // element to read.
        if (c.X.empty()) continue;
        shown.push_back(&c);
        table.FieldDefs().Add(FieldOf(c), ftFloat);
    }
    table.CreateDataSet();
    if (shown.empty()) return;

    const auto lowest = [](const TStudyTableCurve* c) { return *std::min_element(c->X.begin(), c->X.end()); };
    const auto highest = [](const TStudyTableCurve* c) {
        return *std::max_element(c->X.begin(), c->X.end());
    };
    Extended minX = lowest(shown[0]), maxX = highest(shown[0]);
    for (const TStudyTableCurve* c : shown) {
        minX = std::min(minX, lowest(c));
        maxX = std::max(maxX, highest(c));
    }
    std::vector<const TStudyTableCurve*> reference, others;
    for (const TStudyTableCurve* c : shown)
        (lowest(c) == minX && highest(c) == maxX ? reference : others).push_back(c);

    // The key a point is found by: the rounded value itself, or the switch's text (its index when it has
    // none).
    const auto key = [&](Extended x) {
        // Rounding makes nearly equal values share a row: 1.234561 and 1.234564 both become
        // 1.2346.
        if (!switchX) return TFieldValue(RoundSignificant(x, 5));
        const QString text = switchText(x);
        return TFieldValue(text.isEmpty() ? QString::number(static_cast<long long>(x)) : text);
    };
    const auto setValue = [&](const TStudyTableCurve& c, std::size_t i) {
        // A missing or unavailable Y leaves the field unset, while the row keeps its x.
        if (i < c.Y.size() && IsAvail(c.Y[i]))
            table.FieldByName(FieldOf(c))->SetAsExtended(RoundSignificant(c.Y[i], 5));
    };
    TField* xField = table.FieldByName(QStringLiteral("x"));
    // The row of each key, so that a merged point finds its row without a walk through the table.
    std::map<Extended, TBookmark> numberRows;
    QHash<QString, TBookmark> textRows;
    const auto remember = [&](const TFieldValue& k) {
        if (switchX)
            textRows.insert(std::get<QString>(k.V), table.GetBookmark());
        else
            numberRows.emplace(k.ToExtended(), table.GetBookmark());
    };
    const auto find = [&](const TFieldValue& k) {
        if (switchX) {
            const auto it = textRows.constFind(std::get<QString>(k.V));
            if (it == textRows.cend()) return false;
            table.GotoBookmark(*it);
            return true;
        }
        const auto it = numberRows.find(k.ToExtended());
        if (it == numberRows.end()) return false;
        table.GotoBookmark(it->second);
        return true;
    };

    const TStudyTableCurve& first = *reference.front();
    // With a switch X, four points give three rows, since the last one only closes the final step.
    const std::size_t rows = switchX && !first.X.empty() ? first.X.size() - 1 : first.X.size();
    for (std::size_t i = 0; i < rows; ++i) {
        try {
            table.Append();
            const TFieldValue k = key(first.X[i]);
            xField->SetValue(k);
            // Values are matched by index and x comes from the first curve alone, so these curves
            // must share their X steps.
            for (const TStudyTableCurve* c : reference) setValue(*c, i);
            table.Post();
            // Only reached once the post has succeeded, so a row that failed and was cancelled is
            // never found later.
            remember(k);
        } catch (const EDatabaseError&) {
            table.Cancel();
        }
    }
    for (const TStudyTableCurve* c : others)
        // A switch curve's step end was not computed: it fills no row, not even one of another curve.
        for (std::size_t i = 0; i + (switchX ? 1 : 0) < c->X.size(); ++i) {
            try {
                // Found by the typed value, never by a filter text, which a decimal comma would break.
                const TFieldValue k = key(c->X[i]);
                const bool found = find(k);
                if (found) {
                    table.Edit();
                } else {
                    table.Append();
                    xField->SetValue(k);
                }
                setValue(*c, i);
                table.Post();
                // Rows added here are remembered too, so a later curve with the same key joins
                // them.
                if (!found) remember(k);
            } catch (const EDatabaseError&) {
                table.Cancel();
            }
        }
    table.First();
}
