/*
 * Converts between opaque ARGB colours and hue, chroma and tone, with linear channels and
 * luminance Y kept on a 0 to 100 scale. The forward path, hctFromArgb, goes from linear RGB
 * through XYZ to adapted cone responses, and takes tone from Y alone. The reverse path,
 * argbFromHct, returns a grey for the degenerate cases, then tries Newton's method, and otherwise
 * searches the surface of the RGB cube at the wanted Y. Both paths read one set of viewing
 * conditions, built on first use, and the solver's matrices and planes derive from it, so the two
 * directions stay consistent.
 */
#include "theme/hct.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace mirava {

namespace {

using Vec3 = std::array<double, 3>;
using Mat3 = std::array<Vec3, 3>;

constexpr double kPi = std::numbers::pi;

// The rows give X, Y and Z. Each row sums to the matching kWhitePointD65 entry divided by 100, so
// linear RGB (100, 100, 100) maps onto the white point.
constexpr Mat3 kSrgbToXyz{{
    {0.41233895, 0.35762064, 0.18051042},
    {0.2126, 0.7152, 0.0722},
    {0.01932141, 0.11916382, 0.95034478},
}};

constexpr Mat3 kXyzToCam16Rgb{{
    {0.401288, 0.650173, -0.051461},
    {-0.250268, 1.204414, 0.045854},
    {-0.002079, 0.048952, 0.953127},
}};

constexpr Vec3 kWhitePointD65{95.047, 100.0, 108.883};
// Must equal the Y row of kSrgbToXyz: the solver measures Y with these weights and hctFromArgb
// with the matrix, so a mismatch would shift tones on a round trip.
constexpr Vec3 kYFromLinrgb{0.2126, 0.7152, 0.0722};

// Treats `row` as a column vector: each result is the dot product of one matrix row with it.
// Chained transforms therefore read right to left.
Vec3 multiply(const Vec3& row, const Mat3& m) {
    return {row[0] * m[0][0] + row[1] * m[0][1] + row[2] * m[0][2],
            row[0] * m[1][0] + row[1] * m[1][1] + row[2] * m[1][2],
            row[0] * m[2][0] + row[1] * m[2][1] + row[2] * m[2][2]};
}

Mat3 multiply(const Mat3& a, const Mat3& b) {
    Mat3 r{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            r[i][j] = a[i][0] * b[0][j] + a[i][1] * b[1][j] + a[i][2] * b[2][j];
    return r;
}

// Cofactors divided by the determinant, so the matrix must be non-singular; a zero determinant
// would fill the result with infinities or NaNs.
Mat3 inverse(const Mat3& m) {
    const double c00 = m[1][1] * m[2][2] - m[1][2] * m[2][1];
    const double c01 = m[1][2] * m[2][0] - m[1][0] * m[2][2];
    const double c02 = m[1][0] * m[2][1] - m[1][1] * m[2][0];
    const double det = m[0][0] * c00 + m[0][1] * c01 + m[0][2] * c02;
    Mat3 r{};
    r[0][0] = c00 / det;
    r[0][1] = (m[0][2] * m[2][1] - m[0][1] * m[2][2]) / det;
    r[0][2] = (m[0][1] * m[1][2] - m[0][2] * m[1][1]) / det;
    r[1][0] = c01 / det;
    r[1][1] = (m[0][0] * m[2][2] - m[0][2] * m[2][0]) / det;
    r[1][2] = (m[0][2] * m[1][0] - m[0][0] * m[1][2]) / det;
    r[2][0] = c02 / det;
    r[2][1] = (m[0][1] * m[2][0] - m[0][0] * m[2][1]) / det;
    r[2][2] = (m[0][0] * m[1][1] - m[0][1] * m[1][0]) / det;
    return r;
}

double signum(double x) {
    return x < 0.0 ? -1.0 : (x > 0.0 ? 1.0 : 0.0);
}

// Cube root with a straight line near zero, where the root's slope would be infinite. The pieces
// meet at e: kappa * e is 8, and (8 + 16) / 116 equals 6/29, the cube root of e.
double labF(double t) {
    constexpr double e = 216.0 / 24389.0;
    constexpr double kappa = 24389.0 / 27.0;
    return t > e ? std::pow(t, 1.0 / 3.0) : (kappa * t + 16.0) / 116.0;
}

double labInvF(double ft) {
    constexpr double e = 216.0 / 24389.0;
    constexpr double kappa = 24389.0 / 27.0;
    // Testing the cube against e selects the same piece that labF used for the value, so the two
    // functions undo each other.
    const double ft3 = ft * ft * ft;
    return ft3 > e ? ft3 : (116.0 * ft - 16.0) / kappa;
}

ViewingConditions makeDefaultViewingConditions() {
    const Vec3& xyz = kWhitePointD65;
    // L* 50 has Y of about 18.42, which gives an adapting luminance of about 11.73.
    const double adaptingLuminance = (200.0 / kPi) * color::yFromLstar(50.0) / 100.0;
    const double backgroundLstar = 50.0;
    const double surround = 2.0;

    // These literals repeat the rows of kXyzToCam16Rgb and have to change together with it, or
    // white would no longer come out neutral.
    const double rW = xyz[0] * 0.401288 + xyz[1] * 0.650173 + xyz[2] * -0.051461;
    const double gW = xyz[0] * -0.250268 + xyz[1] * 1.204414 + xyz[2] * 0.045854;
    const double bW = xyz[0] * -0.002079 + xyz[1] * 0.048952 + xyz[2] * 0.953127;

    // A surround of 2 gives f = 1, which takes the upper branch below and yields c = 0.69.
    const double f = 0.8 + surround / 10.0;
    const auto lerp = [](double start, double stop, double amount) {
        return (1.0 - amount) * start + amount * stop;
    };
    const double c =
        f >= 0.9 ? lerp(0.59, 0.69, (f - 0.9) * 10.0) : lerp(0.525, 0.59, (f - 0.8) * 10.0);
    double d = f * (1.0 - (1.0 / 3.6) * std::exp((-adaptingLuminance - 42.0) / 92.0));
    d = std::clamp(d, 0.0, 1.0);
    const double nc = f;
    // d blends between no adaptation (factor 1) and full adaptation, where the white point's
    // response is scaled to exactly 100.
    const Vec3 rgbD{d * (100.0 / rW) + 1.0 - d, d * (100.0 / gW) + 1.0 - d,
                    d * (100.0 / bW) + 1.0 - d};
    const double k = 1.0 / (5.0 * adaptingLuminance + 1.0);
    const double k4 = k * k * k * k;
    const double k4F = 1.0 - k4;
    const double fl = k4 * adaptingLuminance + 0.1 * k4F * k4F * std::cbrt(5.0 * adaptingLuminance);
    const double n = color::yFromLstar(backgroundLstar) / xyz[1];
    const double z = 1.48 + std::sqrt(n);
    const double nbb = 0.725 / std::pow(n, 0.2);
    const double ncb = nbb;
    const Vec3 rgbAFactors{std::pow(fl * rgbD[0] * rW / 100.0, 0.42),
                           std::pow(fl * rgbD[1] * gW / 100.0, 0.42),
                           std::pow(fl * rgbD[2] * bW / 100.0, 0.42)};
    const Vec3 rgbA{400.0 * rgbAFactors[0] / (rgbAFactors[0] + 27.13),
                    400.0 * rgbAFactors[1] / (rgbAFactors[1] + 27.13),
                    400.0 * rgbAFactors[2] / (rgbAFactors[2] + 27.13)};
    // The same sum as p2 * nbb in hctFromArgb, evaluated for white. That makes ac / aw equal 1 for
    // white, so its J is 100.
    const double aw = (2.0 * rgbA[0] + rgbA[1] + 0.05 * rgbA[2]) * nbb;
    // The values are positional and nearly all doubles, so a swapped pair would still compile;
    // keep this order in step with the struct's fields.
    return ViewingConditions{
        n, aw, nbb, ncb, c, nc, {rgbD[0], rgbD[1], rgbD[2]}, fl, std::pow(fl, 0.25), z};
}

// Tables the solver needs, derived once from the viewing conditions.
struct SolverTables {
    Mat3 scaledDiscountFromLinrgb; // S: linear RGB -> inputs of the 0.42 power
    Mat3 linrgbFromScaledDiscount; // S^-1
    // Entry k is the linear value of channel k + 0.5, where rounding switches from k to k + 1.
    // Between neighbouring planes a channel rounds to one 8-bit value.
    std::array<double, 255> criticalPlanes;
};

const SolverTables& solverTables() {
    static const SolverTables tables = [] {
        const ViewingConditions& vc = defaultViewingConditions();
        Mat3 scale{};
        // Folds the discount, fl and the division by 100 into one diagonal matrix, so
        // chromaticAdaptation has only the 0.42 power and the compression left to apply.
        for (int i = 0; i < 3; ++i)
            scale[i][i] = vc.rgbD[i] * vc.fl / 100.0;
        SolverTables t{};
        t.scaledDiscountFromLinrgb = multiply(scale, multiply(kXyzToCam16Rgb, kSrgbToXyz));
        t.linrgbFromScaledDiscount = inverse(t.scaledDiscountFromLinrgb);
        for (int k = 0; k < 255; ++k)
            t.criticalPlanes[k] = color::linearized(k + 0.5);
        return t;
    }();
    return tables;
}

// ---- Solver (notes section 4) ----

double sanitizeRadians(double angle) {
    // fmod keeps the sign of its first argument, so four full turns are added first; angles down
    // to -8 pi then land in [0, 2 pi). For example, -pi/2 becomes 1.5 pi.
    return std::fmod(angle + kPi * 8.0, kPi * 2.0);
}

// The power is taken of the absolute value and the sign restored afterwards, because a negative
// base with a fractional exponent gives NaN. The magnitude approaches 400 but stays below it for
// finite input.
double chromaticAdaptation(double component) {
    const double af = std::pow(std::abs(component), 0.42);
    return signum(component) * 400.0 * af / (af + 27.13);
}

double inverseChromaticAdaptation(double adapted) {
    const double adaptedAbs = std::abs(adapted);
    // Solves the compression formula for the 0.42 power. Magnitudes above 400 make the quotient
    // negative, and the clamp to 0 keeps the next power from returning NaN.
    const double base = std::max(0.0, 27.13 * adaptedAbs / (400.0 - adaptedAbs));
    return signum(adapted) * std::pow(base, 1.0 / 0.42);
}

// Runs only the part of hctFromArgb that hue needs. The result is in radians from atan2, so it can
// be negative; comparisons go through areInCyclicOrder, which handles the wrap.
double hueOf(const Vec3& linrgb) {
    const Vec3 scaledDiscount = multiply(linrgb, solverTables().scaledDiscountFromLinrgb);
    const double rA = chromaticAdaptation(scaledDiscount[0]);
    const double gA = chromaticAdaptation(scaledDiscount[1]);
    const double bA = chromaticAdaptation(scaledDiscount[2]);
    const double a = (11.0 * rA + -12.0 * gA + bA) / 11.0;
    const double b = (rA + gA - 2.0 * bA) / 9.0;
    return std::atan2(b, a);
}

// True when, turning from a towards larger angles, b comes strictly before c. With 350, 10 and 30
// degrees the turns are 20 and 40, so it holds across the wrap. When a equals c it is false for
// every b.
bool areInCyclicOrder(double a, double b, double c) {
    const double deltaAB = sanitizeRadians(b - a);
    const double deltaAC = sanitizeRadians(c - a);
    return deltaAB < deltaAC;
}

double intercept(double source, double mid, double target) {
    return (mid - source) / (target - source);
}

Vec3 lerpPoint(const Vec3& source, double t, const Vec3& target) {
    return {source[0] + (target[0] - source[0]) * t, source[1] + (target[1] - source[1]) * t,
            source[2] + (target[2] - source[2]) * t};
}

// Finds the point of the line through source and target whose `axis` coordinate is `coordinate`.
// The two ends must differ on that axis, or intercept divides by zero. If both ends have the same
// Y, so does the result.
Vec3 setCoordinate(const Vec3& source, double coordinate, const Vec3& target, int axis) {
    const double t = intercept(source[axis], coordinate, target[axis]);
    return lerpPoint(source, t, target);
}

bool isBounded(double x) {
    return 0.0 <= x && x <= 100.0;
}

// The n-th possible vertex of the polygon where the plane Y = y cuts the cube
// [0, 100]^3; {-1, -1, -1} when it lies outside the cube.
Vec3 nthVertex(double y, int n) {
    const double kR = kYFromLinrgb[0];
    const double kG = kYFromLinrgb[1];
    const double kB = kYFromLinrgb[2];
    // The 12 values of n stand for the cube's edges: each group of four solves one channel, and
    // these two values fix the others at 0 or 100. For y = 50 and n = 6, blue is 100, red is 0 and
    // green is (50 - 7.22) / 0.7152, about 59.8.
    const double coordA = n % 4 <= 1 ? 0.0 : 100.0;
    const double coordB = n % 2 == 0 ? 0.0 : 100.0;
    if (n < 4) {
        const double g = coordA;
        const double b = coordB;
        const double r = (y - g * kG - b * kB) / kR;
        return isBounded(r) ? Vec3{r, g, b} : Vec3{-1.0, -1.0, -1.0};
    }
    if (n < 8) {
        const double b = coordA;
        const double r = coordB;
        const double g = (y - r * kR - b * kB) / kG;
        return isBounded(g) ? Vec3{r, g, b} : Vec3{-1.0, -1.0, -1.0};
    }
    const double r = coordA;
    const double g = coordB;
    const double b = (y - r * kR - g * kG) / kB;
    return isBounded(b) ? Vec3{r, g, b} : Vec3{-1.0, -1.0, -1.0};
}

// Finds two polygon vertices whose hues enclose targetHue, ordered so that hue grows from left to
// right. Each vertex inside the current arc splits it, and the part holding the target is kept.
std::array<Vec3, 2> bisectToSegment(double y, double targetHue) {
    Vec3 left{-1.0, -1.0, -1.0};
    Vec3 right = left;
    double leftHue = 0.0;
    double rightHue = 0.0;
    bool initialized = false;
    bool uncut = true;
    for (int n = 0; n < 12; ++n) {
        const Vec3 mid = nthVertex(y, n);
        // Vertices inside the cube have red of at least 0, so a negative red identifies the
        // outside marker.
        if (mid[0] < 0)
            continue;
        const double midHue = hueOf(mid);
        if (!initialized) {
            left = mid;
            right = mid;
            leftHue = midHue;
            rightHue = midHue;
            initialized = true;
            continue;
        }
        // After the first vertex both ends coincide and the arc means the whole circle, which
        // areInCyclicOrder would treat as empty. `uncut` lets the second vertex through to make
        // the first split.
        if (uncut || areInCyclicOrder(leftHue, midHue, rightHue)) {
            uncut = false;
            if (areInCyclicOrder(leftHue, targetHue, midHue)) {
                right = mid;
                rightHue = midHue;
            } else {
                left = mid;
                leftHue = midHue;
            }
        }
    }
    return {left, right};
}

Vec3 midpoint(const Vec3& a, const Vec3& b) {
    return {(a[0] + b[0]) / 2.0, (a[1] + b[1]) / 2.0, (a[2] + b[2]) / 2.0};
}

// Plane k sits at k + 0.5, so x = 127.8 gives 127 here and 128 in criticalPlaneAbove. Over 0 to
// 255 the results can reach -1 here and 255 there, both just outside the table.
int criticalPlaneBelow(double x) {
    return static_cast<int>(std::floor(x - 0.5));
}

int criticalPlaneAbove(double x) {
    return static_cast<int>(std::ceil(x - 0.5));
}

// Narrows the segment one axis at a time until its ends lie at most one critical plane apart, then
// takes the midpoint. Y is preserved because every cut stays on the segment; chroma is not an
// input, since the point lies on the cube's surface.
Vec3 bisectToLimit(double y, double targetHue) {
    const auto segment = bisectToSegment(y, targetHue);
    Vec3 left = segment[0];
    double leftHue = hueOf(left);
    Vec3 right = segment[1];
    const auto& planes = solverTables().criticalPlanes;
    for (int axis = 0; axis < 3; ++axis) {
        if (left[axis] == right[axis])
            continue;
        int lPlane = -1;
        int rPlane = 255;
        // Planes are chosen outwards from both ends so that their range covers the whole segment,
        // whichever way the channel runs.
        if (left[axis] < right[axis]) {
            lPlane = criticalPlaneBelow(color::trueDelinearized(left[axis]));
            rPlane = criticalPlaneAbove(color::trueDelinearized(right[axis]));
        } else {
            lPlane = criticalPlaneAbove(color::trueDelinearized(left[axis]));
            rPlane = criticalPlaneBelow(color::trueDelinearized(right[axis]));
        }
        // The indices span at most 256, from -1 to 255, so eight halvings bring them next to each
        // other.
        for (int i = 0; i < 8; ++i) {
            if (std::abs(rPlane - lPlane) <= 1)
                break;
            // The gap is at least 2 here, so mPlane falls strictly between the two indices and
            // stays within 0 to 254, even when an end is -1 or 255.
            const int mPlane = static_cast<int>(std::floor((lPlane + rPlane) / 2.0));
            const double midPlaneCoordinate = planes[static_cast<size_t>(mPlane)];
            const Vec3 mid = setCoordinate(left, midPlaneCoordinate, right, axis);
            const double midHue = hueOf(mid);
            // Only the left hue is needed to decide which half holds the target, so the right
            // end's hue is not tracked.
            if (areInCyclicOrder(leftHue, targetHue, midHue)) {
                right = mid;
                rPlane = mPlane;
            } else {
                left = mid;
                leftHue = midHue;
                lPlane = mPlane;
            }
        }
    }
    return midpoint(left, right);
}

Argb argbFromLinrgb(const Vec3& linrgb) {
    return color::argbFromRgb(color::delinearized(linrgb[0]), color::delinearized(linrgb[1]),
                              color::delinearized(linrgb[2]));
}

// Newton's method on J; 0 when the colour is not in gamut (0 is never a valid
// result because every returned colour is opaque).
Argb findResultByJ(double hueRadians, double chroma, double y) {
    const ViewingConditions& vc = defaultViewingConditions();
    // Starting guess that grows with the square root of Y: y = 25 starts at 55.
    double j = std::sqrt(y) * 11.0;
    const double tInnerCoeff = 1.0 / std::pow(1.64 - std::pow(0.29, vc.n), 0.73);
    const double eHue = 0.25 * (std::cos(hueRadians + 2.0) + 3.8);
    const double p1 = eHue * (50000.0 / 13.0) * vc.nc * vc.ncb;
    const double hSin = std::sin(hueRadians);
    const double hCos = std::cos(hueRadians);
    for (int round = 0; round < 5; ++round) {
        const double jNormalized = j / 100.0;
        // Undoes chroma = alpha * sqrt(J / 100); the zero test avoids dividing by zero when J is
        // 0.
        const double alpha = chroma == 0.0 || j == 0.0 ? 0.0 : chroma / std::sqrt(jNormalized);
        const double t = std::pow(alpha * tInnerCoeff, 1.0 / 0.9);
        const double ac = vc.aw * std::pow(jNormalized, 1.0 / vc.c / vc.z);
        const double p2 = ac / vc.nbb;
        // In hctFromArgb, t depends on u, and u depends on a and b: u = p2 - (11a + 108b) / 23.
        // Putting that into the formula for t and solving for the length of (a, b) gives this
        // closed form.
        const double gamma =
            23.0 * (p2 + 0.305) * t / (23.0 * p1 + 11.0 * t * hCos + 108.0 * t * hSin);
        const double a = gamma * hCos;
        const double b = gamma * hSin;
        const double rA = (460.0 * p2 + 451.0 * a + 288.0 * b) / 1403.0;
        const double gA = (460.0 * p2 - 891.0 * a - 261.0 * b) / 1403.0;
        const double bA = (460.0 * p2 - 220.0 * a - 6300.0 * b) / 1403.0;
        const Vec3 scaled{inverseChromaticAdaptation(rA), inverseChromaticAdaptation(gA),
                          inverseChromaticAdaptation(bA)};
        const Vec3 linrgb = multiply(scaled, solverTables().linrgbFromScaledDiscount);
        // A negative channel means this J leaves the gamut. Returning 0 sends argbFromHct to the
        // boundary search.
        if (linrgb[0] < 0 || linrgb[1] < 0 || linrgb[2] < 0)
            return 0;
        const double fnj =
            kYFromLinrgb[0] * linrgb[0] + kYFromLinrgb[1] * linrgb[1] + kYFromLinrgb[2] * linrgb[2];
        if (fnj <= 0)
            return 0;
        // Accepts Y within 0.002 of the target, or whatever the fifth round reached. The 100.01
        // limit tolerates rounding error, which delinearized then clamps to 255.
        if (round == 4 || std::abs(fnj - y) < 0.002) {
            if (linrgb[0] > 100.01 || linrgb[1] > 100.01 || linrgb[2] > 100.01)
                return 0;
            return argbFromLinrgb(linrgb);
        }
        // Newton step that treats Y as proportional to J squared, so the slope is 2 * fnj / j.
        // With j = 50, fnj = 20 and y = 18 the next j is 47.5.
        j = j - (fnj - y) * j / (2.0 * fnj);
    }
    return 0;
}

} // namespace

const ViewingConditions& defaultViewingConditions() {
    static const ViewingConditions vc = makeDefaultViewingConditions();
    return vc;
}

// Ignores alpha. Black gives zero chroma, with the 0.305 in t's divisor preventing 0 / 0.
Hct hctFromArgb(Argb argb) {
    const ViewingConditions& vc = defaultViewingConditions();
    const double redL = color::linearized((argb >> 16) & 0xFF);
    const double greenL = color::linearized((argb >> 8) & 0xFF);
    const double blueL = color::linearized(argb & 0xFF);
    const Vec3 xyz = multiply(Vec3{redL, greenL, blueL}, kSrgbToXyz);
    const Vec3 cone = multiply(xyz, kXyzToCam16Rgb);

    const double rD = vc.rgbD[0] * cone[0];
    const double gD = vc.rgbD[1] * cone[1];
    const double bD = vc.rgbD[2] * cone[2];
    const double rAF = std::pow(vc.fl * std::abs(rD) / 100.0, 0.42);
    const double gAF = std::pow(vc.fl * std::abs(gD) / 100.0, 0.42);
    const double bAF = std::pow(vc.fl * std::abs(bD) / 100.0, 0.42);
    const double rA = signum(rD) * 400.0 * rAF / (rAF + 27.13);
    const double gA = signum(gD) * 400.0 * gAF / (gAF + 27.13);
    const double bA = signum(bD) * 400.0 * bAF / (bAF + 27.13);

    const double a = (11.0 * rA + -12.0 * gA + bA) / 11.0;
    const double b = (rA + gA - 2.0 * bA) / 9.0;
    const double u = (20.0 * rA + 20.0 * gA + 21.0 * bA) / 20.0;
    const double p2 = (40.0 * rA + 20.0 * gA + bA) / 20.0;

    // atan2 covers -180 to 180 degrees, so negative angles move up a turn: -30 becomes 330.
    const double atanDegrees = std::atan2(b, a) * 180.0 / kPi;
    const double hue = atanDegrees < 0 ? atanDegrees + 360.0
                                       : (atanDegrees >= 360 ? atanDegrees - 360.0 : atanDegrees);
    const double ac = p2 * vc.nbb;
    const double j = 100.0 * std::pow(ac / vc.aw, vc.c * vc.z);
    const double huePrime = hue < 20.14 ? hue + 360.0 : hue;
    const double eHue = 0.25 * (std::cos(huePrime * kPi / 180.0 + 2.0) + 3.8);
    const double p1 = 50000.0 / 13.0 * eHue * vc.nc * vc.ncb;
    const double t = p1 * std::sqrt(a * a + b * b) / (u + 0.305);
    const double alpha = std::pow(t, 0.9) * std::pow(1.64 - std::pow(0.29, vc.n), 0.73);
    const double chroma = alpha * std::sqrt(j / 100.0);

    // Tone is L* of Y, not J, which lets argbFromHct fix Y from the tone before it knows the hue
    // or chroma.
    return Hct{hue, chroma, color::lstarFromY(xyz[1])};
}

Argb argbFromHct(double hue, double chroma, double tone) {
    // With almost no chroma, or at black or white, hue has no effect and a grey is the answer.
    // Tones outside 0 to 100 also end here and clamp to black or white.
    if (chroma < 0.0001 || tone < 0.0001 || tone > 99.9999)
        return color::argbFromLstar(tone);
    const double hueRadians = color::sanitizeDegrees(hue) / 180.0 * kPi;
    const double y = color::yFromLstar(tone);
    if (const Argb exact = findResultByJ(hueRadians, chroma, y); exact != 0)
        return exact;
    // The requested chroma does not fit in the gamut, so hue and tone are kept and chroma drops to
    // what the cube's surface allows.
    return argbFromLinrgb(bisectToLimit(y, hueRadians));
}

namespace color {

// Takes a channel from 0 to 255 and returns 0 to 100. Fractions are valid: solverTables passes k +
// 0.5.
double linearized(double channel8bit) {
    const double normalized = channel8bit / 255.0;
    if (normalized <= 0.040449936)
        return normalized / 12.92 * 100.0;
    return std::pow((normalized + 0.055) / 1.055, 2.4) * 100.0;
}

// Left unrounded because bisectToLimit must see on which side of a half step a value lies.
double trueDelinearized(double linear) {
    const double normalized = linear / 100.0;
    const double delinearizedValue = normalized <= 0.0031308
                                         ? normalized * 12.92
                                         : 1.055 * std::pow(normalized, 1.0 / 2.4) - 0.055;
    return delinearizedValue * 255.0;
}

int delinearized(double linear) {
    // Halves round up; negative values are clamped to 0 anyway, so std::round
    // (halves away from zero) gives the same result.
    const double rounded = std::round(trueDelinearized(linear));
    return static_cast<int>(std::clamp(rounded, 0.0, 255.0));
}

double yFromLstar(double lstar) {
    return 100.0 * labInvF((lstar + 16.0) / 116.0);
}

double lstarFromY(double y) {
    return labF(y / 100.0) * 116.0 - 16.0;
}

double lstarFromArgb(Argb argb) {
    const double y = kYFromLinrgb[0] * linearized((argb >> 16) & 0xFF) +
                     kYFromLinrgb[1] * linearized((argb >> 8) & 0xFF) +
                     kYFromLinrgb[2] * linearized(argb & 0xFF);
    return lstarFromY(y);
}

// Masking keeps the low 8 bits, so 256 would become 0 rather than 255; clamp channels beforehand,
// as delinearized does.
Argb argbFromRgb(int r, int g, int b) {
    return 0xFF000000u | (static_cast<Argb>(r & 0xFF) << 16) | (static_cast<Argb>(g & 0xFF) << 8) |
           static_cast<Argb>(b & 0xFF);
}

// The luminance weights sum to 1, so equal channels have a linear value equal to Y. L* 50 gives Y
// of about 18.42 and channel 119.
Argb argbFromLstar(double lstar) {
    const int component = delinearized(yFromLstar(lstar));
    return argbFromRgb(component, component, component);
}

// The WCAG contrast ratio on a 0 to 100 scale, hence 5 instead of 0.05. Argument order does not
// matter; tones 0 and 100 give 105 / 5 = 21.
double contrastRatioOfTones(double toneA, double toneB) {
    const double yA = yFromLstar(std::clamp(toneA, 0.0, 100.0));
    const double yB = yFromLstar(std::clamp(toneB, 0.0, 100.0));
    return (std::max(yA, yB) + 5.0) / (std::min(yA, yB) + 5.0);
}

double sanitizeDegrees(double degrees) {
    // fmod keeps the sign, so negative results need one more turn: -30 becomes 330, while 725
    // becomes 5.
    degrees = std::fmod(degrees, 360.0);
    if (degrees < 0)
        degrees += 360.0;
    return degrees;
}

} // namespace color

} // namespace mirava
