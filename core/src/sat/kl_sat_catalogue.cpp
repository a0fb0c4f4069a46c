/*
 * Initial contents of the satellite catalogue: 10 default slots, 50 catalogue
 * missions, the generic, generic geostationary, one geostationary mission and
 * the generic medium-orbit rows.
 */
#include "kl_sat_catalogue.h"

namespace kelvo::kl::sat {
namespace {

/* Limits of the default slots at start and of the generic satellite. */
constexpr kl_sat_tolerance kDefaultTol = {1000000.0, 10000000.0, 0.0, 0.5, 60.0, 120.0};
/* Catalogue missions: a low sun-synchronous orbit near 7150 km. Loose limits
 * as wide as the default ones, tight limits around the nominal orbit. */
constexpr kl_sat_tolerance kMissionLoose = {1000000.0, 10000000.0, 0.0, 0.5, 60.0, 120.0};
// Used by make_row for indices 10 to 59; the nominal axis of 7150000 m and inclination of 98.5 lie
// inside these limits.
constexpr kl_sat_tolerance kMissionTight = {6900000.0, 7400000.0, 0.0, 0.05, 97.0, 100.0};
// Order of values: minimum, nominal and maximum axis, the same three for the inclination, then
// eccentricity and argument of perigee.
constexpr kl_sat_nominal kMissionNominal = {7130000.0, 7150000.0, 7170000.0, 98.4,
                                            98.5,      98.6,      0.001,     90.0};
// Its zero axes lie below the radius tested by the period functions, which then use a substitute
// axis.
constexpr kl_sat_nominal kZeroNominal = {0, 0, 0, 0, 0, 0, 0, 0};
constexpr kl_sat_nominal kGenericNominal = {7118050.0, 7159492.7, 7194056.0, 98.4475,
                                            98.549387, 98.6226,   0.001165,  90.0};
constexpr kl_sat_tolerance kGeoLoose = {30000000.0, 50000000.0, 0.0, 0.9, -20.0, 20.0};
constexpr kl_sat_tolerance kGeoTight = {42000000.0, 43000000.0, 0.0, 0.1, -0.1, 0.1};
constexpr kl_sat_nominal kGeoNominal = {42164000.0, 42164100.0, 42165000.0, -0.1,
                                        0.0,        0.1,        0.0,        0.0};
constexpr kl_sat_tolerance kMeoLoose = {1000000.0, 40000000.0, 0.0, 1.0, 0.0, 180.0};
constexpr kl_sat_tolerance kMeoTight = {1000000.0, 30000000.0, 0.0, 1.0, 0.0, 180.0};
constexpr kl_sat_nominal kMeoNominal = {20000000.0, 20000000.0, 20000000.0, 55.0,
                                        55.0,       55.0,       0.5,        90.0};

// Keeps at most N - 1 characters and fills the rest with zeros, so the text is terminated and the
// whole array has a defined value.
template <std::size_t N> constexpr void copy(char (&dst)[N], const char *src) {
    std::size_t i = 0;
    for (; src[i] != '\0' && i + 1 < N; ++i)
        dst[i] = src[i];
    for (; i < N; ++i)
        dst[i] = '\0';
}

/* "MISSION_<id>" for a catalogue mission. */
template <std::size_t N> constexpr void mission_name(char (&dst)[N], long id) {
    // The prefix takes positions 0 to 7, so the digits start at 8. Their end is not checked
    // against N: the array must have room for them and one zero, as the 30 and 25 characters used
    // here do.
    copy(dst, "MISSION_");
    char digits[8] = {};
    int n = 0;
    // Digits come out lowest first: 140 gives '0', '4', '1', which the next loop writes backwards
    // as "MISSION_140".
    for (long v = id; v > 0; v /= 10)
        digits[n++] = static_cast<char>('0' + v % 10);
    for (int k = 0; k < n; ++k)
        dst[8 + k] = digits[n - 1 - k];
}

// The index alone selects the kind of row. The numbers 60, 61 and 62 are the places of ids 200,
// 300 and 301 in kSatIds, so an id inserted before them means changing these tests here and in
// make_norad.
constexpr Row make_row(int index) {
    Row r{};
    r.sat_id = kSatIds[index];
    copy(r.sp3, "A00");
    if (index < KL_SAT_NUM_DEFAULT) {
        r.loose = kDefaultTol;
        r.tight = kDefaultTol;
        r.nominal = kZeroNominal;
    } else if (index < 60) {
        mission_name(r.mission, r.sat_id);
        r.loose = kMissionLoose;
        r.tight = kMissionTight;
        r.nominal = kMissionNominal;
    } else if (index == 60) {
        copy(r.mission, "Generic");
        r.loose = kDefaultTol;
        r.tight = kDefaultTol;
        r.nominal = kGenericNominal;
    } else if (index == 61 || index == 62) {
        // Both geostationary rows share limits and orbit and differ only in name: "GenericGeo" for
        // 300, "MISSION_301" for 301.
        if (index == 61)
            copy(r.mission, "GenericGeo");
        else
            mission_name(r.mission, r.sat_id);
        r.loose = kGeoLoose;
        r.tight = kGeoTight;
        r.nominal = kGeoNominal;
    } else {
        copy(r.mission, "GenericMeo");
        r.loose = kMeoLoose;
        r.tight = kMeoTight;
        r.nominal = kMeoNominal;
    }
    return r;
}

constexpr NoradRow make_norad(int index) {
    NoradRow n{};
    n.number = 0;
    // Five zeros and three blanks fill the eight usable characters of the field.
    copy(n.designator, "00000   ");
    // The extra row at KL_SAT_NUM has no entry in kSatIds, so it must be caught here before the
    // last branch reads that table.
    if (index < KL_SAT_NUM_DEFAULT || index == KL_SAT_NUM)
        copy(n.name, "UNKNOWN");
    else if (index == 60)
        copy(n.name, "GENERIC");
    else if (index == 61)
        copy(n.name, "GENERICGEO");
    else if (index == kMeoIndex)
        copy(n.name, "GENERICMEO");
    else
        mission_name(n.name, kSatIds[index]);
    return n;
}

// Calls make once for each index, in a form the compiler can evaluate, so both tables are
// constants.
template <typename T, std::size_t N, typename F> constexpr std::array<T, N> table(F make) {
    std::array<T, N> a{};
    for (std::size_t i = 0; i < N; ++i)
        a[i] = make(static_cast<int>(i));
    return a;
}

constexpr std::array<Row, KL_SAT_NUM> kInitialRows = table<Row, KL_SAT_NUM>(make_row);
constexpr std::array<NoradRow, kNoradRows> kInitialNorad = table<NoradRow, kNoradRows>(make_norad);

// Both checks fail the build if an insertion or removal shifts the ids that the index tests in
// make_row depend on.
static_assert(kInitialRows[45].sat_id == 140, "id 140 sits at index 45");
static_assert(kInitialRows[59].sat_id == 154, "id 154 sits at index 59");

} // namespace

// Writable copies of the constants, filled before any run-time initialisation, so start-up code
// elsewhere can already read them.
std::array<Row, KL_SAT_NUM> rows = kInitialRows;
std::array<NoradRow, kNoradRows> norad = kInitialNorad;

} // namespace kelvo::kl::sat
