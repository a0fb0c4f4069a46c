// Model id: initialisation from mode and choices, refused inputs, closing,
// the copy of its data, slot access and the default model of a call.
#include "kelvo_lib.h"
#include "kl_model.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace {

constexpr unsigned long kTop = 1UL << (sizeof(long) * 8 - 1);

// Constants of the default model as published (EGM96, WGS84, IAU 1982 GMST).
constexpr double kRoraz[15] = {6378136.0,         3.9860044e14, 0.001082626,      -2.536e-6,
                               -1.623e-6,         6378137.0,    6356752.3142,     0.0818191908426,
                               1 / 298.257223563, 99.96779469,  360.985647366286, 2.9079e-13,
                               99.96779469,       360.9856473,  2.9079e-13};

// A handle that closes what it holds.
struct Model {
    kl_model_id id{nullptr};
    ~Model() {
        long ierr[1];
        if (kl_model_init_status(&id)) kl_model_close(&id, ierr);
    }
};

// kl_model_init in verbose mode, with the message it wrote.
long init_verbose(long mode, long *models, kl_model_id *id, long ierr[1], std::string &text) {
    kl_verbose();
    testing::internal::CaptureStderr();
    const long st = kl_model_init(&mode, models, id, ierr);
    text = testing::internal::GetCapturedStderr();
    kl_silent();
    return st;
}

TEST(ModelInit, DefaultsReadBackThroughGetData) {
    Model m;
    long mode = 0, ierr[1] = {-1};
    ASSERT_EQ(kl_model_init(&mode, nullptr, &m.id, ierr), 0);
    EXPECT_EQ(ierr[0], 0);
    EXPECT_EQ(kl_model_init_status(&m.id), 1);
    kl_model_data d;
    ASSERT_EQ(kl_model_get_data(&m.id, &d), 0);
    const long kinds[9] = {d.roraz_kind,      d.sun_kind,       d.moon_kind,
                           d.planet_kind,     d.star_kind,      d.nutation_kind,
                           d.precession_kind, d.constants_kind, d.light_propagation};
    for (long k : kinds)
        EXPECT_EQ(k, 0);
    for (int i = 0; i < 15; ++i)
        EXPECT_EQ(d.roraz[i], kRoraz[i]) << i;
    EXPECT_EQ(d.au_km, 149597870.0);

    const auto *rec = static_cast<const kl_model_rec *>(m.id.id);
    EXPECT_EQ(rec->header.id_type, KL_ID_TYPE_MODEL);
    EXPECT_EQ(rec->header.sat_id, -1);
    EXPECT_EQ(rec->header.mode, 0);
}

TEST(ModelInit, ChoicesOfModeOneInstallTheirSlots) {
    Model m;
    long mode = 1, ierr[1];
    long models[9] = {0, 1, 0, 0, 0, 0, 0, 0, 2};
    ASSERT_EQ(kl_model_init(&mode, models, &m.id, ierr), 0);
    kl_model_data d;
    ASSERT_EQ(kl_model_get_data(&m.id, &d), 0);
    EXPECT_EQ(d.sun_kind, 1);
    EXPECT_EQ(d.light_propagation, 2);

    const auto *sun = static_cast<kl_model_sun *>(KL_Model_get_data(&m.id, KL_MODEL_SUN));
    ASSERT_NE(sun, nullptr);
    EXPECT_EQ(sun->sun, &KL_Sun_PosVel);
    EXPECT_EQ(sun->roraz, &KL_Roraz);
    EXPECT_EQ(static_cast<kl_model_moon *>(KL_Model_get_data(&m.id, 2))->fn, &KL_Moon_PosVel);
    EXPECT_EQ(static_cast<kl_model_planet *>(KL_Model_get_data(&m.id, 3))->fn, &KL_Planets);
    EXPECT_EQ(static_cast<kl_model_star *>(KL_Model_get_data(&m.id, 4))->fn, &KL_Star);
    EXPECT_EQ(static_cast<kl_model_nutation *>(KL_Model_get_data(&m.id, 5))->fn, &KL_Sim_Nut_Term);
    EXPECT_EQ(static_cast<kl_model_precession *>(KL_Model_get_data(&m.id, 6))->fn, &KL_Precession);
    EXPECT_EQ(*static_cast<long *>(KL_Model_get_data(&m.id, 8)), 2);
}

// Every refused call names what is wrong, sets bit 2 with the error bit, and
// leaves no id in the handle.
TEST(ModelInit, WrongChoicesAreRefusedByName) {
    struct Case {
        long mode;
        int slot; // -1: no choice changed
        long value;
        const char *name;
    } cases[] = {
        {1, 1, 2, "Sun"},
        {1, 8, 3, "Light propagation"},
        {1, 8, -1, "Light propagation"},
        {1, 0, 1, "Roraz"},
        {1, 6, 1, "Precession"},
        {1, 7, -5, "Constants"},
        {2, -1, 0, "initialisation mode"},
        {-1, -1, 0, "initialisation mode"},
    };
    for (const Case &c : cases) {
        Model m;
        long models[9] = {0, 0, 0, 0, 0, 0, 0, 0, 0};
        if (c.slot >= 0) models[c.slot] = c.value;
        long ierr[1];
        std::string text;
        EXPECT_EQ(init_verbose(c.mode, models, &m.id, ierr, text), -1) << c.name;
        EXPECT_EQ(static_cast<unsigned long>(ierr[0]), kTop | (1UL << 2)) << c.name;
        EXPECT_EQ(m.id.id, nullptr) << c.name;
        EXPECT_EQ(text, std::string("KELVO_LIB >>> ERROR in kl_model_init: Wrong enumeration value "
                                    "for ") +
                            c.name + " model\n");
    }
    // The first wrong choice in slot order is the one named.
    Model m;
    long models[9] = {0, 0, 0, 0, 0, 0, 0, 4, 9};
    long ierr[1];
    std::string text;
    EXPECT_EQ(init_verbose(1, models, &m.id, ierr, text), -1);
    EXPECT_NE(text.find("for Constants model"), std::string::npos);
    // Mode 1 without its array is refused, not read.
    EXPECT_EQ(init_verbose(1, nullptr, &m.id, ierr, text), -1);
    EXPECT_NE(text.find("for models array model"), std::string::npos);
    EXPECT_EQ(m.id.id, nullptr);
}

TEST(ModelInit, SecondInitOnTheSameHandleLeavesTheFirstUsable) {
    Model m;
    long mode = 1, ierr[1];
    long models[9] = {0, 1, 0, 0, 0, 0, 0, 0, 1};
    ASSERT_EQ(kl_model_init(&mode, models, &m.id, ierr), 0);
    void *first = m.id.id;
    mode = 0;
    EXPECT_EQ(kl_model_init(&mode, nullptr, &m.id, ierr), -1);
    EXPECT_EQ(static_cast<unsigned long>(ierr[0]), kTop | 1UL);
    EXPECT_EQ(m.id.id, first);
    kl_model_data d;
    ASSERT_EQ(kl_model_get_data(&m.id, &d), 0);
    EXPECT_EQ(d.sun_kind, 1);
    EXPECT_EQ(d.light_propagation, 1);
}

TEST(ModelClose, RefusesEmptyAndUsedIds) {
    long ierr[1];
    kl_model_id empty{nullptr};
    EXPECT_EQ(kl_model_close(&empty, ierr), -1);
    EXPECT_EQ(static_cast<unsigned long>(ierr[0]), kTop | 1UL);
    EXPECT_EQ(kl_model_close(nullptr, ierr), -1);

    kl_model_id id{nullptr};
    long mode = 0;
    ASSERT_EQ(kl_model_init(&mode, nullptr, &id, ierr), 0);
    kl_id_header user{};
    const long none = -1;
    KL_Id_init(&none, KL_ID_TYPE_ORBIT, &user);
    ASSERT_EQ(KL_Link_ids(id.id, &user), 0);
    void *rec = id.id;
    EXPECT_EQ(kl_model_close(&id, ierr), -1);
    EXPECT_EQ(id.id, rec);
    EXPECT_EQ(kl_model_init_status(&id), 1);

    ASSERT_EQ(KL_Unlink_ids(id.id, &user), 0);
    EXPECT_EQ(kl_model_close(&id, ierr), 0);
    EXPECT_EQ(ierr[0], 0);
    EXPECT_EQ(id.id, nullptr);
    EXPECT_EQ(kl_model_init_status(&id), 0);
    kl_id_handle uh{&user};
    KL_Id_close(&uh);
}

TEST(ModelGetData, EmptyHandleGivesDefaultsAndStaysEmpty) {
    kl_model_id id{nullptr};
    kl_model_data d;
    ASSERT_EQ(kl_model_get_data(&id, &d), 0);
    EXPECT_EQ(id.id, nullptr);
    EXPECT_EQ(d.roraz[KL_RORAZ_GMST1], 360.985647366286);
    EXPECT_EQ(d.roraz[KL_RORAZ_SIM_GMST1], 360.9856473);
    EXPECT_EQ(d.au_km, 149597870.0);
    ASSERT_EQ(kl_model_get_data(nullptr, &d), 0);
    EXPECT_EQ(kl_model_get_data(&id, nullptr), -1);
    EXPECT_EQ(kl_model_init_status(nullptr), 0);
}

TEST(ModelSlots, RorazSlotHasTwoNamesAndOutOfRangeSlotsGiveNone) {
    Model m;
    EXPECT_EQ(KL_Model_get_data(&m.id, 9), nullptr);
    EXPECT_EQ(KL_Model_get_data(&m.id, -2), nullptr);
    EXPECT_EQ(m.id.id, nullptr); // a refused slot makes no default

    // An empty handle gets a default model, left for the caller to close.
    void *a = KL_Model_get_data(&m.id, KL_MODEL_RORAZ_ALT);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(kl_model_init_status(&m.id), 1);
    EXPECT_EQ(KL_Model_get_data(&m.id, KL_MODEL_RORAZ), a);
    const auto *r = static_cast<kl_model_roraz *>(a);
    EXPECT_EQ(r->kind, 0);
    EXPECT_EQ(r->c[KL_RORAZ_A], 6378137.0);
    EXPECT_EQ(r->n_coef, 65341);
    EXPECT_EQ(r->hc, HC_EGM96);
    EXPECT_EQ(r->hs, HS_EGM96);
    EXPECT_EQ(r->cc, CC_EGM96);
    EXPECT_EQ(r->cs, CS_EGM96);
    EXPECT_EQ(static_cast<kl_model_constants *>(KL_Model_get_data(&m.id, 7))->au_km, 149597870.0);
}

// The tables hold the published anchor entries at n (n + 1) / 2 + m.
TEST(ModelSlots, GravityTablesKeepTheirAnchors) {
    auto at = [](int n, int mm) { return n * (n + 1) / 2 + mm; };
    EXPECT_EQ(at(360, 360), KL_MODEL_NUM_GRAVITY_COEF - 1);
    EXPECT_EQ(HC_EGM96[at(0, 0)], 0.0);
    EXPECT_EQ(HC_EGM96[at(1, 0)], 0.0);
    EXPECT_EQ(HC_EGM96[at(1, 1)], 0.0);
    EXPECT_EQ(HC_EGM96[at(2, 0)], 1.40324752203e-9);
    EXPECT_EQ(HC_EGM96[at(2, 2)], 2.43914352398e-6);
    EXPECT_EQ(HS_EGM96[at(2, 2)], -1.40016683654e-6);
    EXPECT_EQ(CC_EGM96[at(0, 0)], -5.027452699773);
    // The last entries of the published degree-360 file.
    EXPECT_EQ(HC_EGM96[at(360, 360)], -4.47516389678e-25);
    EXPECT_EQ(HS_EGM96[at(360, 360)], -8.30224945525e-11);
    EXPECT_EQ(HS_EGM96[at(360, 359)], -3.10123632209e-11);
}

// Degrees 2 to 21 against the gravity-field file of the same model: every
// entry as published, and C(n, 0) of even n less the WGS84 normal field, whose
// fully normalised even zonals are those of NIMA TR8350.2 (3rd ed.), Table 3.x
// (12 digits; degrees 12 and above have normal zonals below 5e-17).
TEST(ModelSlots, GravityTablesAreEgm96LessTheNormalField) {
    const std::map<int, double> normal = {{2, -0.484166774985e-3},
                                          {4, 0.790303733511e-6},
                                          {6, -0.168724961151e-8},
                                          {8, 0.346052468394e-11},
                                          {10, -0.265002225747e-14}};
    std::ifstream in(std::string(KELVO_TEST_DATA) + "/egm96.grv");
    ASSERT_TRUE(in.good());
    std::string line;
    int rows = 0;
    while (std::getline(in, line)) {
        std::istringstream row(line);
        int n = 0, m = 0;
        double c = 0.0, s = 0.0;
        if (!(row >> n >> m >> c >> s)) continue; // comment and attribute lines
        const int k = n * (n + 1) / 2 + m;
        ++rows;
        EXPECT_EQ(HS_EGM96[k], s) << n << " " << m;
        if (m != 0 || n % 2 != 0) {
            EXPECT_EQ(HC_EGM96[k], c) << n << " " << m;
        } else if (n == 2) { // the model's J2 of 12 digits: 1.5e-15 from the table's C20
            EXPECT_NEAR(HC_EGM96[k], c - normal.at(2), 2e-15);
        } else if (normal.count(n)) {
            EXPECT_NEAR(HC_EGM96[k], c - normal.at(n), 1e-17) << n;
        } else {
            EXPECT_NEAR(HC_EGM96[k], c, 5e-17) << n; // the normal field is below 5e-17
        }
    }
    EXPECT_EQ(rows, 22 * 23 / 2 - 3); // degrees 2 to 21
}

// A call's default model lives in its local handle only and is gone after it.
TEST(LocalModel, DefaultIsMadeInTheCopyOnly) {
    kl_model_id caller{nullptr};
    {
        kelvo::LocalModel local(&caller);
        ASSERT_NE(local.slot<kl_model_roraz>(KL_MODEL_RORAZ), nullptr);
        EXPECT_EQ(kl_model_init_status(local.handle()), 1);
        EXPECT_EQ(caller.id, nullptr);
    }
    Model m;
    long mode = 0, ierr[1];
    ASSERT_EQ(kl_model_init(&mode, nullptr, &m.id, ierr), 0);
    {
        kelvo::LocalModel local(&m.id);
        EXPECT_EQ(local.handle()->id, m.id.id);
    }
    EXPECT_EQ(kl_model_init_status(&m.id), 1); // the caller's id is not closed
}

} // namespace
