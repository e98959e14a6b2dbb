#pragma once

// A sequence in the master record for the drift-correction steps: the analyte layout of the
// reduction fixture (1 238U, 2 235U, 3 232Th, 4 208Pb, 5 207Pb, 6 206Pb, 7 204Pb), a standards
// table with the primary standard "PRIM" and the secondary "SEC", and rows that tests fill.

#include <array>
#include <cmath>
#include <string>

#include "core/MasterColumns.h"
#include "core/Store.h"
#include "support/AnalyteLayout.h"
#include "support/FakePlatform.h"

namespace zelkor::test {

struct DriftFixture {
    Store s;
    FakePlatform fake;

    DriftFixture() {
        s.programTitle = "Zelkor";
        s.nFixCols = 103;
        sevenAnalytes(s);
        s.lambda238 = 1.55125e-10;
        s.lambda235 = 9.8485e-10;
        s.lambda232 = 4.9475e-11;
        s.UU8_5 = 137.88;
        s.setErr_times = 2;
        s.setAgeErr = 0;
        s.setDecOut = 3;
        s.set75_Ratio = 0;
        s.setDriftEr = 1;
        s.setFixEr = 2;
        s.interBasedOn = 1;
        s.secStd1 = "St_2";
        s.secStd2 = "St_3";
        s.mstPhase = 2;
        s.scaleAllData = true;
        s.mstUnits(6) = "[%]";
        s.ageErrUnit = "percent";
        standard(1, "PRIM", 337.13, 0.05366, 0.39292, 0.01654, 0.05311);
        standard(2, "SEC", 1065.4, 0.17965, 1.8383, 0.05319, 0.07488);
        // Student t, column 1, from the delivered table's shape: distinct values per row.
        for (long df = 1; df <= 101; ++df) s.studentT(1, df) = 1.0 + 10.0 / df;
    }

    void standard(int j, const std::string& name, double age, double r68, double r75, double r82,
                  double r76) {
        s.nStd = std::max(s.nStd, j);
        s.stdName(j) = name;
        s.stdAge(j) = Value(age).toText();
        s.std68(j) = Value(r68).toText();
        s.std75(j) = Value(r75).toText();
        s.std82(j) = Value(r82).toText();
        s.std76(j) = Value(r76).toText();
        s.std68Err(j) = Value(r68 * 0.002).toText();
        s.std75Err(j) = Value(r75 * 0.003).toText();
        s.std82Err(j) = Value(r82 * 0.004).toText();
        s.std76Err(j) = Value(r76 * 0.001).toText();
        s.stdU(j) = "500";
        s.stdTh(j) = "100";
        s.stdPb(j) = "30";
    }

    // Row i of the record as a master file leaves it: text cells.
    void set(int col, long row, const std::string& text) { s.mstMatrix(col, row) = Value(text); }
    void set(int col, long row, double v) { set(col, row, Value(v).toText()); }

    // A processed row: type ("STD", "St_2", "" for a sample), reference material and the four
    // measured ratios with 1 % errors.
    void row(long i, const std::string& type, const std::string& name, double r68, double r75,
             double r82, double r76) {
        s.nFiles = std::max<int>(s.nFiles, static_cast<int>(i));
        s.nData = s.nFiles;
        set(mst::fileName, i, "file" + std::to_string(i) + ".csv");
        set(mst::fileNo, i, static_cast<double>(i));
        set(mst::rowType, i, type);
        set(mst::rowStdName, i, name);
        const double r[] = {r68, r75, r82, r76};
        for (int k = 0; k < 4; ++k) {
            set(mst::mr68 + 2 * k, i, r[k]);
            set(mst::mr68Err + 2 * k, i, 1.0);
        }
        if (type == "STD") ++s.nStdFiles;
    }

    int col(mst::Block b, int analyte) const { return mst::analyteCol(s, b, analyte); }

    // The four ratios (206/238, 207/235, 208/232, 207/206) of a concordant mineral of an age.
    std::array<double, 4> concordant(double ageMa) const {
        const double t = ageMa * 1e6;
        const double r68 = std::expm1(s.lambda238 * t), r75 = std::expm1(s.lambda235 * t);
        return {r68, r75, std::expm1(s.lambda232 * t), r75 / (r68 * 137.88)};
    }

    // The instrument's drift: measured ratio k at row i = true ratio x drift(k, i).
    static double drift(int k, long i) {
        const double a[] = {1.02, 1.01, 0.995, 0.99}, b[] = {5e-5, 2e-5, 4e-5, -3e-5};
        return a[k] + b[k] * static_cast<double>(i);
    }

    // n rows in blocks of five: two primary standards, a sample, a secondary standard, a sample;
    // two primary standards at the end bracket the last samples. Ratios drift by drift(), the
    // primary standards scatter by up to 0.1 %, the samples are concordant at sampleAge; every
    // measured ratio has a 1 % error and the count rates give sensitivities.
    void driftingSequence(int n, double sampleAge = 500) {
        auto prim = concordant(337.13), sec = concordant(1065.4), smp = concordant(sampleAge);
        standard(1, "PRIM", 337.13, prim[0], prim[1], prim[2], prim[3]);
        standard(2, "SEC", 1065.4, sec[0], sec[1], sec[2], sec[3]);
        s.primaryStdName = s.mstPrimaryStd = "PRIM";
        s.nStdTypes = 2;
        s.stdTypeName2 = "SEC";
        for (long i = 1; i <= n; ++i) {
            const int pos = static_cast<int>((i - 1) % 5);
            const bool primary = pos < 2 || i > n - 2;
            const std::array<double, 4>& r = primary ? prim : pos == 3 ? sec : smp;
            const double scatter = primary ? 1 + ((i * 37) % 11 - 5) * 2e-4 : 1;
            std::array<double, 4> m;
            for (int k = 0; k < 4; ++k) m[k] = r[k] * drift(k, i) * scatter;
            row(i,
                primary    ? "STD"
                : pos == 3 ? "St_2"
                           : "",
                primary    ? "PRIM"
                : pos == 3 ? "SEC"
                           : "",
                m[0], m[1], m[2], m[3]);
            set(col(mst::Block::countRate, 1), i, 50000.0);
            set(col(mst::Block::countRate, 3), i, 10000.0);
            set(col(mst::Block::countRate, 6), i, 3000.0);
        }
        s.nStdDone = s.nStdFiles;
    }

    // A second secondary standard, "THIRD" (St_3, concordant at 500 Ma), on the sample rows 3, 8,
    // 13 and 18 of a drifting sequence.
    void thirdStandard() {
        const auto third = concordant(500);
        standard(3, "THIRD", 500, third[0], third[1], third[2], third[3]);
        for (long i = 3; i <= 20; i += 5) {
            set(mst::rowType, i, "St_3");
            set(mst::rowStdName, i, "THIRD");
        }
        s.nStdTypes = 3;
        s.stdTypeName3 = "THIRD";
    }
};

}  // namespace zelkor::test
