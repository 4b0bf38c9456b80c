/*
 * Reads the source tables and turns a table row into a property value that a test can compare with
 * the engine. ReadPlainCsv yields rows as maps from column name to text, Num takes numbers out of
 * them, SourceValue evaluates the form named in eq_id at T in K, and EngineValue wraps that with
 * the conversion from degC and to the engine's units. The functions keep no state between calls.
 */
#pragma once

// The published correlations the shipped substance curves were fitted to, evaluated from the copies of their
// coefficients in tools/fitcurves/sources, in the property engine's units.

#include <QFile>
#include <QString>
#include <QStringList>
#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <vector>

namespace SourceCorrelations {

inline QString ReadText(const QString& path)
{
    QFile f(path);
    // A file that can't be opened reads as empty text, which ReadPlainCsv turns into an empty
    // table without an error.
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// A plain RFC 4180 table with a header row: each row by column name.
using TRow = std::map<QString, QString>;
inline std::vector<TRow> ReadPlainCsv(const QString& path)
{
    const QString text = ReadText(path);
    std::vector<QStringList> lines;
    QStringList row;
    QString cell;
    bool quoted = false;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            // A doubled quote inside a quoted cell stands for one quote character, and the extra
            // ++i skips its second half. Commas and line breaks within quotes are kept as text.
            if (c == u'"' && i + 1 < text.size() && text[i + 1] == u'"') {
                cell += c;
                ++i;
            } else if (c == u'"') {
                quoted = false;
            } else {
                cell += c;
            }
        } else if (c == u'"') {
            quoted = true;
        } else if (c == u',') {
            row << cell;
            cell.clear();
        } else if (c == u'\n') {
            row << cell;
            cell.clear();
            lines.push_back(row);
            row.clear();
        } else if (c != u'\r') {
            cell += c;
        }
    }
    std::vector<TRow> out;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        TRow r;
        // A row shorter than the header simply lacks the remaining keys: Num then gives 0 for
        // them, whereas at() throws.
        for (int k = 0; k < lines[0].size() && k < lines[i].size(); ++k) r[lines[0][k]] = lines[i][k];
        out.push_back(r);
    }
    return out;
}

inline double Num(const TRow& r, const char* key)
{
    const auto it = r.find(QString::fromLatin1(key));
    // A missing column or an empty cell counts as 0, so coefficients a form leaves blank drop out
    // of its sums.
    return it == r.end() || it->second.isEmpty() ? 0.0 : it->second.toDouble();
}

// The published forms, T in K (the sources' README names them).
inline double SourceValue(const TRow& r, double T)
{
    const double A = Num(r, "A"), B = Num(r, "B"), C = Num(r, "C"), D = Num(r, "D"), E = Num(r, "E");
    const QString eq = r.at(QStringLiteral("eq_id"));
    const double Tc = Num(r, "param_Tc_K");
    if (eq == u"DIPPR100" || eq == u"POLING_CPIG")
        return A + B * T + C * T * T + D * T * T * T + E * T * T * T * T;
    if (eq == u"DIPPR101") return std::exp(A + B / T + C * std::log(T) + D * std::pow(T, E));
    if (eq == u"DIPPR102") return A * std::pow(T, B) / (1 + C / T + D / (T * T));
    // The clamp keeps the base of the power from going negative above C; with a positive D the
    // result there stays at A / B.
    if (eq == u"DIPPR105") return A / std::pow(B, 1 + std::pow(std::max(1 - T / C, 0.0), D));
    if (eq == u"DIPPR106") {
        // Capped at the critical point, so for a positive exponent the value is 0 from Tc upwards
        // instead of NaN.
        const double tr = std::min(T / Tc, 1.0);
        return A * std::pow(1 - tr, B + C * tr + D * tr * tr + E * tr * tr * tr);
    }
    if (eq == u"DIPPR114") {
        // The first term divides by t, so the value grows without bound as T nears Tc.
        const double t = 1 - T / Tc;
        return A * A / t + B - 2 * A * C * t - A * D * t * t - C * C * t * t * t / 3 -
               C * D * std::pow(t, 4) / 2 - D * D * std::pow(t, 5) / 5;
    }
    if (eq == u"CHEMSEP16") return A + std::exp(B / T + C + D * T + E * T * T);
    if (eq == u"ZABRANSKY_SPLINE") {
        const double x = T / 100;
        return A + B * x + C * x * x + D * x * x * x;
    }
    if (eq == u"ANTOINE10") return std::pow(10.0, A - B / (T + C));
    if (eq == u"ANTOINE_LN") return std::exp(A - B / (T + C));
    if (eq == u"PPDS_WAGNER") {
        // At and above Tc, t is 0 and the exponential 1, which makes the result the critical
        // pressure.
        const double t = std::max(1 - T / Tc, 0.0);
        return Num(r, "param_Pc_Pa") *
               std::exp(Tc / T * (A * t + B * std::pow(t, 1.5) + C * std::pow(t, 2.5) + D * std::pow(t, 5)));
    }
    if (eq == u"PPDS_RHO") {
        const double t = std::max(1 - T / Tc, 0.0);
        return Num(r, "param_rhoc_kg_per_m3") + A * std::pow(t, 0.35) + B * std::pow(t, 2.0 / 3) + C * t +
               D * std::pow(t, 4.0 / 3);
    }
    if (eq == u"PPDS9") {
        const double x = (C - T) / (T - D);
        // The second term is x to the power 4/3. Written with cbrt it stays defined for negative
        // x, which occurs when T is above C and D, where std::pow would give NaN.
        return E * std::exp(A * std::cbrt(x) + B * x * std::cbrt(x));
    }
    // Marks the running test as failed but doesn't stop it; the NaN then also fails any
    // EXPECT_NEAR it reaches.
    ADD_FAILURE() << "unknown form " << eq.toStdString();
    return NAN;
}

inline constexpr double cR = 8314.462618; // J/(kmol K)

// The property in the engine's units (degC argument; kg/m3, kJ/(kg K), Pa s, W/(m K), bar).
inline double EngineValue(int propertyId, const TRow& r, double M, double tC)
{
    const double y = SourceValue(r, tC + 273.15);
    const QString unit = r.at(QStringLiteral("y_unit"));
    switch (propertyId) {
    case 1:
        // M in g/mol equals kg/kmol, so only mol/m3 needs the 1000: 17000 mol/m3 at M = 46 gives
        // 782 kg/m3.
        return unit == u"mol/m3" ? y * M / 1000 : unit == u"kmol/m3" ? y * M : y;
    case 2:
    case 7:
        // Without the Cp/R unit, y is taken as J/(kmol K). Cp/R = 8 at M = 46 gives 8 * 8314.46 /
        // 46 / 1000 = 1.446 kJ/(kg K).
        return unit == u"Cp/R" ? y * cR / M / 1000 : y / M / 1000;
    case 5:
        return y / 1e5;
    case 6: {
        const double cp = unit == u"Cp/R" ? y * cR : y;
        // The ideal-gas ratio cp/cv with cv = cp - R, independent of M: cp = 3.5 R gives 1.4.
        return cp / (cp - cR);
    }
    default:
        return y;
    }
}

// Ids 6 and 7 share the source curve cp_ig; EngineValue makes the heat capacity ratio of it for 6
// and the specific heat capacity for 7.
inline const std::map<int, QString> cSourceProperty = {{1, "rho_liq"}, {2, "cp_liq"}, {3, "mu_liq"},
                                                       {4, "k_liq"},   {5, "Psat"},   {6, "cp_ig"},
                                                       {7, "cp_ig"},   {8, "k_gas"}};

} // namespace SourceCorrelations
