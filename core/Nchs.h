#pragma once
// The NCHS growth reference: P3, P50 and P97 of weight-for-age, length/height-for-age and
// weight-for-length/height as cubic polynomials over segments of age (months) or length (cm),
// and the z-scores interpolated on either side of the median.
#include "core/Anthro.h"
#include <cstdint>

namespace kestrum {

enum class NchsIndex : uint8_t { WA, HA, WhLiegend, WhStehend };
enum class NchsKurve : uint8_t { P3, P50, P97 };

// One polynomial a + b x + c x^2 + d x^3 with x = t - xStart, valid for von <= t < bis
// (t <= bis where bisInklusive).
struct NchsPolynom {
    NchsIndex index;
    char geschlecht;  // 'm' / 'w'
    NchsKurve kurve;
    double von, bis;
    bool bisInklusive;
    double xStart;
    double a, b, c, d;
};

// The whole coefficient table, grouped by index, sex and curve, segments in order.
extern const NchsPolynom NchsTabelle[];
extern const int NchsTabellenlaenge;

// Age in days to months as the reference counts them.
inline constexpr long double NchsTageProMonat = 30.4375000001L;
// Standard normal deviate of the 97th percentile.
inline constexpr long double NchsZ97 = 1.8807936L;

// Curve value at t (months or cm); false when no segment contains t.
bool NchsKurvenwert(NchsIndex index, char geschlecht, NchsKurve kurve, long double t, float& wert);

// z-score of x against the three curve values; false on an arithmetic failure.
bool NchsZ(long double x, float p3, float p50, float p97, float& z);

// The NCHS part of the engine, on a record already reset; alter is alterTage with NaN taken
// as not given.
void NchsIndizes(anthro_typ& daten, double alter, referenzkurven_typ& kurven);

}  // namespace kestrum
