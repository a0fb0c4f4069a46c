// The satellite catalogue: ids to indexes, default satellites, periods and the
// small checks. Default slots are process-wide: every test that uses them
// starts from ten free slots.
#include "kl_sat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

// Checks the satellite catalogue: how ids map to rows, what the rows hold, and how the ten default
// slots are taken, configured and released. Lookups by id go through the id check first, while the
// orbit and tolerance accessors take a row index directly. Default slots and edited rows are
// shared by the whole process, so the fixture frees the slots around each test and tests that
// overwrite catalogue values restore them. Initialisation from several threads is covered as well.
const std::string kConfig = std::string(KELVO_TEST_DATA) + "/sat_config.xml";

// Closes ids 0 to 9 whether or not they were taken, which is why the results are ignored.
void free_all_default_slots() {
    for (long id = 0; id < KL_SAT_NUM_DEFAULT; ++id)
        KL_Default_sat_close(&id);
}

TEST(SatIds, MapToCatalogueIndexes) {
    // Rows 10 to 59 are single missions, and ids from 125 to 154 sit at id - 95, so 140 is row 45.
    // The sampled ids 400, 499, 800 and 1250 all share row 63.
    struct Case {
        long id;
        long index;
    } const cases[] = {
        {11, 10},  {12, 11},  {21, 12},  {31, 13},  {32, 14},  {33, 15},   {41, 16},  {51, 17},
        {61, 18},  {71, 19},  {81, 20},  {91, 21},  {101, 22}, {102, 23},  {103, 24}, {110, 25},
        {111, 26}, {112, 27}, {113, 28}, {120, 29}, {125, 30}, {140, 45},  {154, 59}, {200, 60},
        {300, 61}, {301, 62}, {400, 63}, {499, 63}, {800, 63}, {1250, 63},
    };
    for (const Case &c : cases) {
        long id = c.id, index = -7;
        kl_err_struct err;
        EXPECT_EQ(KL_Sat_id_to_array(&id, &index, &err), 0) << c.id;
        EXPECT_EQ(index, c.index) << c.id;
        EXPECT_EQ(KL_Check_sat_id(&id, &err), 0) << c.id;
    }
    // These ids fall in gaps or just past a range. 500 and 1300 both leave 100 when divided by
    // 400, one more than the last accepted remainder.
    for (long id : {500L, 399L, 10L, 155L, -1L, 13L, 124L, 201L, 302L, 1300L}) {
        long index = -7;
        kl_err_struct err;
        EXPECT_EQ(KL_Sat_id_to_array(&id, &index, &err), -1) << id;
        // An id that names no satellite leaves the index alone, unlike an unconfigured default
        // slot, whose index is still written.
        EXPECT_EQ(index, -7) << id;
        EXPECT_EQ(err.codes[0], 0);
        EXPECT_EQ(KL_Check_sat_id(&id, &err), -1) << id;
        // The same error record was filled by the lookup before, so the number checked here shows
        // that the id check stored its own.
        EXPECT_EQ(err.func_id, 81);
    }
}

TEST(SatIds, SmallChecks) {
    kl_err_struct err;
    for (long id = -5; id < 1300; ++id) {
        long v = id;
        EXPECT_EQ(KL_Check_Geo_sat_id(&v, &err), (id == 300 || id == 301) ? 0 : -1);
        // The geostationary check answers through its return value alone: even when it returns -1,
        // no error is counted.
        EXPECT_EQ(err.count, 0);
        // The remainder rule accepts 400 to 499, 800 to 899 and 1200 to 1299 within this sweep.
        EXPECT_EQ(KL_Check_MEO_sat_id(&v), (id >= 400 && id % 400 < 100) ? 1 : 0);
        // A default satellite's index equals its id; any other id gives -1.
        EXPECT_EQ(KL_Default_sat_index(&v), (id >= 0 && id <= 9) ? id : -1);
    }
    for (long ref = -3; ref <= 5; ++ref) {
        long r = ref;
        // The two checks differ at -1: this one accepts it, while KL_Valid_time_ref takes only 0
        // to 3.
        EXPECT_EQ(KL_Check_time_ref(&r, &err), (ref >= -1 && ref <= 3) ? 0 : -1) << ref;
        EXPECT_EQ(KL_Valid_time_ref(ref), (ref >= 0 && ref <= 3) ? 1 : 0) << ref;
    }
    // The accepted pairs sit at the edges, 1 with 0 and 7 with 10, and the refused ones lie one
    // step outside: 0 or 8 for the first number, 11 for the second.
    EXPECT_EQ(KL_Valid_cuc_octets(1, 0), 1);
    EXPECT_EQ(KL_Valid_cuc_octets(7, 10), 1);
    EXPECT_EQ(KL_Valid_cuc_octets(0, 0), 0);
    EXPECT_EQ(KL_Valid_cuc_octets(8, 0), 0);
    EXPECT_EQ(KL_Valid_cuc_octets(4, 11), 0);
}

TEST(Catalogue, FixedRowsAndAccessors) {
    char name[30];
    // Id 450 reads the row shared by its whole family, and id 10, which is refused, still gives a
    // printable name instead of failing.
    struct Case {
        long id;
        const char *mission;
    } const names[] = {{200, "Generic"},    {300, "GenericGeo"},  {301, "MISSION_301"},
                       {450, "GenericMeo"}, {140, "MISSION_140"}, {10, "UNDEFINED"}};
    for (const Case &c : names) {
        long id = c.id;
        EXPECT_STREQ(KL_Get_mission_name(&id, name), c.mission);
    }

    long number = -1;
    char norad[25], designator[9];
    long id = 300;
    KL_Get_sat_norad_data(&id, &number, norad, designator);
    EXPECT_EQ(number, 0);
    EXPECT_STREQ(norad, "GENERICGEO");
    // The designator comes back padded with blanks to 8 characters, so a comparison has to include
    // them; the ninth byte is the terminator.
    EXPECT_STREQ(designator, "00000   ");
    id = 5000; // refused: the UNKNOWN row
    KL_Get_sat_norad_data(&id, &number, norad, designator);
    EXPECT_STREQ(norad, "UNKNOWN");

    char sp3[4];
    KL_Get_sat_sp3_code(140, sp3);
    EXPECT_STREQ(sp3, "A00");
    EXPECT_EQ(KL_Set_sat_sp3_code(9999, "X01"), -1);

    // This accessor takes a row index, not an id: 60 is the row of satellite 200.
    const kl_sat_nominal *g = KL_Get_sat_nominal_orbit(60);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->nom_semi_major_axis, 7159492.7);
    EXPECT_EQ(g->nom_inclination, 98.549387);
    EXPECT_EQ(KL_Get_sat_tight_tolerance(61)->max_semi_major_axis, 43000000.0);
    EXPECT_EQ(KL_Get_sat_loose_tolerance(63)->max_eccentricity, 1.0);
    EXPECT_EQ(KL_Get_sat_nominal_orbit(62)->nom_semi_major_axis, 42164100.0);
    // Row 63 is the last one, and an index past it gives a null pointer that callers must test
    // for.
    EXPECT_EQ(KL_Get_sat_nominal_orbit(64), nullptr);
    // Every mission row: a low orbit with tight limits inside the loose ones.
    for (long i = 10; i < 60; ++i) {
        // The loose interval has to contain the tight one, and the nominal axis must lie strictly
        // inside the tight one. A new or edited mission row has to keep this nesting.
        const kl_sat_tolerance *lo = KL_Get_sat_loose_tolerance(i);
        const kl_sat_tolerance *ti = KL_Get_sat_tight_tolerance(i);
        const kl_sat_nominal *n = KL_Get_sat_nominal_orbit(i);
        EXPECT_LE(lo->min_semi_major_axis, ti->min_semi_major_axis);
        EXPECT_GE(lo->max_semi_major_axis, ti->max_semi_major_axis);
        EXPECT_LT(ti->min_semi_major_axis, n->nom_semi_major_axis);
        EXPECT_GT(ti->max_semi_major_axis, n->nom_semi_major_axis);
    }
}

// Frees the slots before and after each test, so neither a leftover from elsewhere nor a failed
// test can shift the slot numbers the next one expects.
struct DefaultSats : ::testing::Test {
    void SetUp() override { free_all_default_slots(); }
    void TearDown() override { free_all_default_slots(); }
};

TEST_F(DefaultSats, FirstTenthAndEleventh) {
    long ierr[1];
    // Slots are handed out from the lowest free number upwards, an order that several later tests
    // rely on.
    for (long expected = 0; expected < 10; ++expected) {
        long id = -1;
        ASSERT_EQ(KL_Default_sat_init(&id, "", ierr), 0);
        EXPECT_EQ(id, expected);
        EXPECT_EQ(ierr[0], 0);
    }
    long id = -1;
    EXPECT_EQ(KL_Default_sat_init(&id, "", ierr), -1);
    EXPECT_NE(ierr[0] & 1L, 0); // code 0: no more satellites
    EXPECT_LT(ierr[0], 0);      // the error bit
}

TEST_F(DefaultSats, UnconfiguredSlotIsRefusedUntilTaken) {
    long id = 3;
    long index = -1;
    kl_err_struct err;
    EXPECT_EQ(KL_Check_sat_id(&id, &err), -1);
    EXPECT_EQ(KL_Sat_id_to_array(&id, &index, &err), -1);
    EXPECT_EQ(err.codes[0], 1);
    // The index is stored even though the call is refused, so callers must go by the return value
    // and not by a changed index.
    EXPECT_EQ(index, 3); // written all the same
    long ierr[1];
    // Slots are taken in ascending order, so it needs four calls to reach slot 3.
    for (int k = 0; k < 4; ++k) {
        long got;
        ASSERT_EQ(KL_Default_sat_init(&got, "", ierr), 0);
    }
    EXPECT_EQ(KL_Check_sat_id(&id, &err), 0);
    EXPECT_EQ(KL_Sat_id_to_array(&id, &index, &err), 0);
}

TEST_F(DefaultSats, ConfiguredFromFile) {
    long id = -1, ierr[1];
    ASSERT_EQ(KL_Default_sat_init(&id, kConfig.c_str(), ierr), 0);
    ASSERT_EQ(id, 0);
    char name[30], sp3[4], norad[25], designator[9];
    EXPECT_STREQ(KL_Get_mission_name(&id, name), "TESTSAT-1");
    KL_Get_sat_sp3_code(id, sp3);
    EXPECT_STREQ(sp3, "L55");
    long number;
    KL_Get_sat_norad_data(&id, &number, norad, designator);
    EXPECT_EQ(number, 99001);
    EXPECT_STREQ(norad, "TESTSAT 1");
    EXPECT_STREQ(designator, "09001A");
    // Row 0 can be read directly because the slot's id, checked above, is also its index.
    EXPECT_EQ(KL_Get_sat_loose_tolerance(0)->max_eccentricity, 0.2);
    EXPECT_EQ(KL_Get_sat_loose_tolerance(0)->min_inclination, 90.0);
    EXPECT_EQ(KL_Get_sat_tight_tolerance(0)->min_eccentricity, 0.0001);
    EXPECT_EQ(KL_Get_sat_nominal_orbit(0)->max_semi_major_axis, 7160000.0);

    // Two-body period of the nominal bounds: 2 pi sqrt(a^3 / mu).
    double period;
    kl_err_struct err;
    ASSERT_EQ(KL_Get_max_period(&id, &period, &err), 0);
    // With an axis of 7160000 m this is about 6029 s; the lower bound of 7140000 m gives about
    // 6004 s.
    EXPECT_NEAR(period, 2 * M_PI * std::sqrt(std::pow(7160000.0, 3) / 3.9860044e14), 1e-9);
    ASSERT_EQ(KL_Get_min_period(&id, &period, &err), 0);
    EXPECT_NEAR(period, 2 * M_PI * std::sqrt(std::pow(7140000.0, 3) / 3.9860044e14), 1e-9);
}

TEST_F(DefaultSats, FailedConfigurationCostsNoSlot) {
    // The starting value 42 shows that a failed call overwrites the id with -1.
    long id = 42, ierr[1];
    EXPECT_EQ(KL_Default_sat_init(&id, "/nonexistent/sat.xml", ierr), -1);
    EXPECT_NE(ierr[0] & 2L, 0); // code 1
    EXPECT_EQ(id, -1);
    long zero = 0;
    kl_err_struct err;
    // Slot 0 must read as unconfigured again, so a failed attempt leaves nothing half taken.
    EXPECT_EQ(KL_Check_sat_id(&zero, &err), -1);
    ASSERT_EQ(KL_Default_sat_init(&id, "", ierr), 0);
    EXPECT_EQ(id, 0); // the slot is handed out again
}

TEST_F(DefaultSats, PeriodsOfAnEmptyConfigurationWarn) {
    long id, ierr[1];
    ASSERT_EQ(KL_Default_sat_init(&id, "", ierr), 0);
    double period = 0;
    kl_err_struct err;
    // Nominal axis 0: the minimum period falls back on the Roraz radius.
    EXPECT_EQ(KL_Get_min_period(&id, &period, &err), 1);
    EXPECT_EQ(err.codes[0], 1);
    EXPECT_NEAR(period, 5069.0, 1.0);
    // ... and the maximum on the largest maximum axis of the catalogue (GEO).
    EXPECT_EQ(KL_Get_max_period(&id, &period, &err), 1);
    // An axis of 42165000 m gives about 86167 s, close to one day.
    EXPECT_NEAR(period, 2 * M_PI * std::sqrt(std::pow(42165000.0, 3) / 3.9860044e14), 1e-6);

    // Id 10 names no satellite, so this is a real refusal with -1, in contrast to the warnings
    // above.
    long refused = 10;
    EXPECT_EQ(KL_Get_max_period(&refused, &period, &err), -1);
    EXPECT_EQ(err.func_id, 80);
    EXPECT_EQ(err.codes[0], 0);
}

// Twelve threads race for the ten slots: each slot goes to exactly one of them
// and two are told that none is left.
TEST_F(DefaultSats, ConcurrentInitsTakeDistinctSlots) {
    constexpr int kThreads = 12;
    // Each thread writes only the elements at its own k, so the arrays need no lock. They are read
    // only after all threads have been joined.
    long ids[kThreads], status[kThreads], ierr[kThreads][1];
    std::vector<std::thread> threads;
    for (int k = 0; k < kThreads; ++k)
        threads.emplace_back([&, k] {
            ids[k] = -1;
            status[k] = KL_Default_sat_init(&ids[k], "", ierr[k]);
        });
    for (auto &t : threads)
        t.join();
    std::set<long> taken;
    int refused = 0;
    for (int k = 0; k < kThreads; ++k) {
        if (status[k] == 0) {
            // insert reports false for a number already in the set, which would mean that two
            // threads were given the same slot.
            EXPECT_TRUE(taken.insert(ids[k]).second) << "slot " << ids[k] << " given twice";
        } else {
            ++refused;
            EXPECT_EQ(ierr[k][0] & 1L, 1L); // code 0: no more satellites
        }
    }
    EXPECT_EQ(taken.size(), 10u);
    EXPECT_EQ(refused, 2);
}

// The setters change catalogue rows for every later caller: each case puts the
// row back as it found it.
TEST_F(DefaultSats, SettersRefuseDefaultSlotsAndRefusedIds) {
    char sp3[4];
    // An unused slot is refused here; once slot 0 has been taken, the same setter accepts it.
    EXPECT_EQ(KL_Set_sat_sp3_code(3, "X01"), -1); // slot 3 not in use
    long id, ierr[1];
    ASSERT_EQ(KL_Default_sat_init(&id, "", ierr), 0);
    ASSERT_EQ(id, 0);
    KL_Get_sat_sp3_code(0, sp3);
    // Kept so that the row can be put back at the end of these checks, since a close does not
    // reset the SP3 code.
    const std::string before(sp3);
    EXPECT_EQ(KL_Set_sat_sp3_code(0, "B12345"), 0); // at most 3 characters kept
    KL_Get_sat_sp3_code(0, sp3);
    EXPECT_STREQ(sp3, "B12");
    // Because the refused id falls back on row 0, it returns the code just stored there. A caller
    // cannot tell from the text alone that the id was wrong.
    KL_Get_sat_sp3_code(9999, sp3); // a refused id reads index 0
    EXPECT_STREQ(sp3, "B12");
    ASSERT_EQ(KL_Set_sat_sp3_code(0, before.c_str()), 0);

    long number = 12345;
    long zero = 0, refused = 9999, mission = 140;
    // Slot 0 is in use at this point and is refused all the same: this setter turns down default
    // satellites, while the SP3 setter accepts them.
    EXPECT_EQ(KL_Set_sat_norad_data(&zero, &number, "X", "Y"), -1);
    EXPECT_EQ(KL_Set_sat_norad_data(&refused, &number, "X", "Y"), -1);
    long old_number;
    char old_name[25], old_designator[9];
    // The old values are read before the overwrite, as the mission row is shared with every later
    // test.
    KL_Get_sat_norad_data(&mission, &old_number, old_name, old_designator);
    // Both texts are longer than their columns: 26 letters are cut to 24 and 10 characters to 8.
    // The reading buffers of 25 and 9 bytes leave room for the terminator.
    ASSERT_EQ(KL_Set_sat_norad_data(&mission, &number, "ABCDEFGHIJKLMNOPQRSTUVWXYZ", "2020-001AB"),
              0);
    long got;
    char name[25], designator[9];
    KL_Get_sat_norad_data(&mission, &got, name, designator);
    EXPECT_EQ(got, 12345);
    EXPECT_STREQ(name, "ABCDEFGHIJKLMNOPQRSTUVWX"); // 24 characters
    EXPECT_STREQ(designator, "2020-001");           // 8 characters
    ASSERT_EQ(KL_Set_sat_norad_data(&mission, &old_number, old_name, old_designator), 0);

    long ten = 10;
    // Only ids 0 to 9 are default slots, so closing 10 is an error and not a silent success.
    EXPECT_EQ(KL_Default_sat_close(&ten), -1);
    EXPECT_EQ(KL_Default_sat_close(&zero), 0);
    kl_err_struct err;
    EXPECT_EQ(KL_Check_sat_id(&zero, &err), -1); // free again
}

// Closing and taking a slot again with no file empties its name and nominal
// orbit but keeps its SP3 column and both tolerance sets.
TEST_F(DefaultSats, EmptyConfigurationKeepsSp3ColumnAndTolerances) {
    long id, ierr[1];
    // The first pass fills the slot from the file, which gives every column a value that the
    // second pass can either empty or keep.
    ASSERT_EQ(KL_Default_sat_init(&id, kConfig.c_str(), ierr), 0);
    ASSERT_EQ(id, 0);
    ASSERT_EQ(KL_Default_sat_close(&id), 0);
    // The close freed the lowest slot, so this call gets slot 0 again and the checks below read
    // the same row.
    ASSERT_EQ(KL_Default_sat_init(&id, "", ierr), 0);
    ASSERT_EQ(id, 0);
    char name[30], sp3[4], norad[25], designator[9];
    EXPECT_STREQ(KL_Get_mission_name(&id, name), "");
    KL_Get_sat_sp3_code(id, sp3);
    EXPECT_STREQ(sp3, "L55");
    // Starting from -1 makes the 0 below a value that was really written.
    long number = -1;
    KL_Get_sat_norad_data(&id, &number, norad, designator);
    EXPECT_EQ(number, 0); // emptied by the close
    EXPECT_STREQ(norad, "");
    EXPECT_EQ(KL_Get_sat_nominal_orbit(0)->nom_semi_major_axis, 0.0);
    // Still the limits read from the file in the first pass. Whoever takes a slot this way finds
    // the tolerances of its previous holder, although the nominal orbit beside them is zero.
    EXPECT_EQ(KL_Get_sat_loose_tolerance(0)->max_eccentricity, 0.2);
    EXPECT_EQ(KL_Get_sat_tight_tolerance(0)->min_eccentricity, 0.0001);
}

} // namespace
