// ko_propag_config: the propagation sub-id of an orbit id created again, and
// for the precise models its configuration, gravity field and index tables
// from the shipped files.
#include "kelvo_orbit_cart_init.h"
#include "kelvo_orbit_propag_config.h"
#include "ko_cowell.h"
#include "ko_precise_config.h"
#include "precise/precise_ids.h"
#include "ko_orbit_id.h"
#include "ko_propag.h"
#include "orbit_support.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

namespace {

using ko_test::Orbit;

/* An orbit id from one Roraz-fixed state at UT1 day 6210.5, a 7000 km orbit
 * inclined 98 deg, with its mean-Keplerian sub-id. */
struct CartOrbit {
    // Members are destroyed in reverse order of declaration, so the orbit goes before the time id
    // it was made with. Keep time above orbit.
    ko_test::Time time;
    kl_model_id model{nullptr};
    Orbit orbit;
    // The state has z = 0 and a northward velocity, so it lies on its ascending node. The speed is
    // sqrt(1.05^2 + 7.47^2) = 7.54 km/s, near circular at 7000 km, and atan2(7.47, -1.05) gives
    // the 98 deg. EXPECT is used because a constructor cannot hold gtest's ASSERT, so a failed
    // initialisation is recorded and the test body still runs.
    CartOrbit() {
        long sat = 200, ref = 2, abs_orbit = 1234, ierr[1];
        double t = 6210.5, v0, v1;
        double pos[3] = {7.0e6, 0.0, 0.0}, vel[3] = {0.0, -1.05e3, 7.47e3};
        EXPECT_EQ(ko_orbit_cart_init(&sat, &model, &time.time.id, &ref, &t, pos, vel, &abs_orbit,
                                     &v0, &v1, &orbit.id, ierr),
                  0);
    }
    // Looks the record up afresh on each call. ko_propag_config replaces the sub-id, so a pointer
    // or reference taken before a call of config must not be used after it.
    ko_propag_rec *propag() const {
        return static_cast<ko_propag_rec *>(KO_Orbit_id_record(&orbit.id)->propag.id);
    }
    /* ko_propag_config by time at the state, UT1; its standard output in *out. */
    long config(long model_code, ko_precise_config *c, std::string *out = nullptr) {
        // ierr starts at -1 so that the check for 0 below proves that the call wrote it.
        long selector = 1, ref = 2, abs_orbit = 1234, ierr[1] = {-1};
        // The same time and orbit number as in the constructor, so the propagation is set up at
        // the state itself.
        double t = 6210.5, v0 = 0.0, v1 = 0.0;
        // Failures are told by printed lines and the return value, not by ierr, so the output is
        // caught for the caller to search. gtest allows one capture of stdout at a time, so each
        // one must be ended before config is called again.
        testing::internal::CaptureStdout();
        const long s = ko_propag_config(&orbit.id, &model_code, &selector, &ref, &t, &abs_orbit, c,
                                        &v0, &v1, ierr);
        // The capture ends before the EXPECT below; gtest reports failures on stdout, and a report
        // made earlier would land in the text under test.
        const std::string printed = testing::internal::GetCapturedStdout();
        if (out) *out = printed;
        EXPECT_EQ(ierr[0], 0); // no code is stored, whatever the outcome
        return s;
    }
};

/* A configuration record as a C caller zeroes it; user flag 0, the shipped
 * files' folder and a spacecraft. */
std::unique_ptr<ko_precise_config> defaults_record() {
    // The braces zero the record, which sets user flag 0 and leaves the file names empty. Tests
    // that want their own model set the flag to 1 and fill in the rest.
    std::unique_ptr<ko_precise_config> c(new ko_precise_config{});
    std::strcpy(c->model_dir, KELVO_TEST_DATA);
    c->mass = 1200.0;
    c->drag_area = 5.0;
    c->drag_coef = 2.2;
    c->radiation_area = 6.0;
    c->radiation_coef = 1.3;
    return c;
}

// With user flag 0 the force flags, step, degree, order and file names come from the defaults,
// while the caller's folder and spacecraft values must come through unchanged. The expected table
// values are those of the shipped files and change with them.
TEST(PropagConfig, UserFlagZeroLoadsTheDefaults) {
    CartOrbit o;
    auto c = defaults_record();
    c->degree = 3; // replaced by the defaults
    std::string out;
    // ASSERT, since the checks that follow read through the record and mean nothing if the call
    // failed.
    ASSERT_EQ(o.config(3, c.get(), &out), 0) << out;
    EXPECT_EQ(out, "");
    const ko_propag_rec &p = *o.propag();
    EXPECT_EQ(KL_Id_get_mode(&KO_Orbit_id_record(&o.orbit.id)->propag), 3);
    const ko_precise_config &k = p.precise_config;
    EXPECT_EQ(k.gravity_flag, 1);
    EXPECT_EQ(k.third_body_flag, 1);
    EXPECT_EQ(k.drag_flag, 1);
    EXPECT_EQ(k.radiation_flag, 1);
    EXPECT_EQ(k.step, 10.0);
    EXPECT_EQ(k.degree, 10);
    EXPECT_EQ(k.order, 10);
    EXPECT_EQ(k.sga_flag, 1);
    EXPECT_STREQ(k.gravity_file, "egm96.grv");
    EXPECT_STREQ(k.ap_file, "ap_ozu_ecss_jan2000_mean.sga");
    EXPECT_STREQ(k.f107_file, "f107_ozu_ecss_jan2000_mean.sga");
    EXPECT_STREQ(k.model_dir, KELVO_TEST_DATA);
    EXPECT_EQ(k.mass, 1200.0);
    EXPECT_EQ(k.radiation_coef, 1.3);
    EXPECT_EQ(p.anx_cache.valid, 0);
    EXPECT_EQ(p.gravity.degree, 10);
    EXPECT_EQ(p.gravity.normalised, 1);
    EXPECT_EQ(KO_GRA_check_index(&p.gravity, 10, 10), 0);
    EXPECT_EQ(p.f107.count, 241);
    EXPECT_EQ(p.f107.values[0], 158.1);
    // The fallback value is held apart from the table: 108.2 here against a first entry of 158.1.
    EXPECT_EQ(p.f107.default_value, 108.2);
    EXPECT_EQ(p.ap.count, 241);
    EXPECT_EQ(p.ap.values[0], 13.0);
    EXPECT_EQ(p.ap.default_value, 10.0);

    // The getter gives the installed configuration back.
    auto got = std::make_unique<ko_precise_config>();
    ASSERT_EQ(ko_orbit_get_precise_config(&o.orbit.id, got.get()), 0);
    EXPECT_EQ(got->degree, 10);

    // A degree raised by the setter without reloading: the gravity force fails.
    got->user_flag = 1;
    // The setter changes the configuration but not the coefficients: the record now asks for
    // degree 12 while the gravity model still holds 10.
    got->degree = 12;
    ASSERT_EQ(ko_orbit_set_precise_config(&o.orbit.id, got.get()), 0);
    const ko_propag_rec &q = *o.propag();
    // The force routine works in kilometres (radius 6378.136, GM in km^3/s^2), unlike the metres
    // of the state in CartOrbit.
    double pos[3] = {7000.0, 0.0, 0.0}, acc[3];
    EXPECT_EQ(KO_cow_gravity(&o.model, &o.time.time.id, 2, 6210.5, q.precise_config.degree,
                             q.precise_config.order, const_cast<ko_gravity_model *>(&q.gravity),
                             pos, 6378.136, 398600.4480734459, acc),
              -1);
    // The same model at the degree it was loaded with succeeds, so the failure above comes from
    // the degree alone and the setter left the coefficients whole.
    EXPECT_EQ(KO_cow_gravity(&o.model, &o.time.time.id, 2, 6210.5, 10, 10,
                             const_cast<ko_gravity_model *>(&q.gravity), pos, 6378.136,
                             398600.4480734459, acc),
              0);
}

// With fixed activity no index file is opened (the names given are not
// files), and the tables stay empty; the names are emptied.
TEST(PropagConfig, FixedActivityOpensNoIndexFile) {
    CartOrbit o;
    auto c = defaults_record();
    // User flag 1 keeps the caller's values: the step of 20 and the 4 x 2 field must survive,
    // where flag 0 would give 10 and 10 x 10.
    c->user_flag = 1;
    c->gravity_flag = 1;
    c->step = 20.0;
    std::strcpy(c->gravity_file, "egm96.grv");
    // Degree and order differ on purpose, so that the index check below is asked for a field that
    // is not square.
    c->degree = 4;
    c->order = 2;
    c->sga_flag = 0;
    std::strcpy(c->ap_file, "no_such_ap.sga");
    std::strcpy(c->f107_file, "no_such_f107.sga");
    c->fixed_ap = 15.0;
    c->fixed_f107 = c->fixed_f107_mean = 150.0;
    std::string out;
    ASSERT_EQ(o.config(3, c.get(), &out), 0) << out;
    const ko_propag_rec &p = *o.propag();
    EXPECT_EQ(p.f107.count, 0);
    EXPECT_EQ(p.ap.count, 0);
    EXPECT_STREQ(p.precise_config.ap_file, "");
    EXPECT_EQ(p.precise_config.fixed_ap, 15.0);
    EXPECT_EQ(p.precise_config.step, 20.0);
    EXPECT_EQ(p.gravity.degree, 4);
    EXPECT_EQ(KO_GRA_check_index(&p.gravity, 4, 2), 0);
}

// Each case spoils one input and names the line that must be printed. The unterminated folder
// keeps user flag 0, so its gravity file name is the default one and it is the path that cannot be
// made. In each index file case the other index file is a good one, so the message tells which of
// the two failed.
TEST(PropagConfig, FilesThatCannotBeLoaded) {
    const struct {
        const char *what;
        void (*spoil)(ko_precise_config &);
        const char *line;
        bool tables;
    } cases[] = {
        {"gravity file missing",
         [](ko_precise_config &c) {
             c.user_flag = 1;
             std::strcpy(c.gravity_file, "none.grv");
             c.degree = c.order = 2;
             c.sga_flag = 0;
         },
         "Error while initialising gravity model", false},
        {"model directory that does not end in its slot",
         [](ko_precise_config &c) { std::memset(c.model_dir, 'd', sizeof c.model_dir); },
         "Error while initialising gravity model", false},
        {"solar flux file missing",
         [](ko_precise_config &c) {
             c.user_flag = 1;
             c.step = 10.0;
             std::strcpy(c.gravity_file, "egm96.grv");
             c.degree = c.order = 2;
             c.sga_flag = 1;
             std::strcpy(c.f107_file, "none.sga");
             std::strcpy(c.ap_file, "ap_ozu_ecss_jan2000_mean.sga");
         },
         "Error while initialising solar activity model", false},
        {"geomagnetic file missing",
         [](ko_precise_config &c) {
             c.user_flag = 1;
             std::strcpy(c.gravity_file, "egm96.grv");
             c.degree = c.order = 2;
             c.sga_flag = 1;
             std::strcpy(c.f107_file, "f107_ozu_ecss_jan2000_mean.sga");
             std::strcpy(c.ap_file, "none.sga");
         },
         "Error while initialising geomagnetic activity model", false},
    };
    for (const auto &k : cases) {
        // A fresh orbit for each case, so that empty tables cannot be owed to an earlier call.
        CartOrbit o;
        auto c = defaults_record();
        k.spoil(*c);
        std::string out;
        EXPECT_EQ(o.config(3, c.get(), &out), -1) << k.what;
        // The text is searched rather than compared whole, so other printed lines are allowed, but
        // the function name and the line end must match.
        EXPECT_NE(out.find(std::string("Function <ko_propag_config>: ") + k.line + "\n"),
                  std::string::npos)
            << k.what << ": " << out;
        // The new sub-id stays, its tables empty.
        ASSERT_TRUE(KO_Propag_init_status(&KO_Orbit_id_record(&o.orbit.id)->propag)) << k.what;
        // This matters most for the geomagnetic case: its solar flux file is good, yet no flux
        // entries may remain after the failure.
        EXPECT_EQ(o.propag()->f107.count, 0) << k.what;
    }
}

// Other models create the sub-id only, without a configuration; a precise
// model without one is refused. A second call replaces the sub-id.
TEST(PropagConfig, OtherModelsAndRepeatedCalls) {
    CartOrbit o;
    // Model 0 needs no configuration, so a null one is accepted; the same null with model 3 is
    // refused below.
    EXPECT_EQ(o.config(0, nullptr), 0);
    EXPECT_EQ(KL_Id_get_mode(&KO_Orbit_id_record(&o.orbit.id)->propag), 0);
    EXPECT_EQ(o.propag()->gravity.coef, nullptr);
    EXPECT_EQ(o.config(3, nullptr), -1);
    auto c = defaults_record();
    ASSERT_EQ(o.config(3, c.get()), 0);
    // The repeat must load the gravity field again into the new sub-id, and the return to model 0
    // afterwards must leave no coefficients behind.
    ASSERT_EQ(o.config(3, c.get()), 0);
    EXPECT_EQ(o.propag()->gravity.degree, 10);
    EXPECT_EQ(o.config(0, nullptr), 0);
    EXPECT_EQ(o.propag()->gravity.coef, nullptr);
    // An orbit id that was never initialised is refused, and ierr is still written as 0.
    Orbit none;
    long model = 3, selector = 1, ref = 2, abs_orbit = 1, ierr[1] = {-1};
    double t = 6210.5, v0, v1;
    EXPECT_EQ(ko_propag_config(&none.id, &model, &selector, &ref, &t, &abs_orbit, c.get(), &v0, &v1,
                               ierr),
              -1);
    EXPECT_EQ(ierr[0], 0);
    // Missing arguments are refused before the sub-id is touched.
    EXPECT_EQ(ko_propag_config(&o.orbit.id, &model, nullptr, &ref, &t, &abs_orbit, c.get(), &v0,
                               &v1, ierr),
              -1);
    EXPECT_EQ(ko_propag_config(&o.orbit.id, &model, &selector, &ref, &t, &abs_orbit, c.get(),
                               nullptr, &v1, ierr),
              -1);
    // The sub-id made by the last model 0 call is still there. Had either refusal come after the
    // old one was dropped, this would fail.
    EXPECT_TRUE(KO_Propag_init_status(&KO_Orbit_id_record(&o.orbit.id)->propag));
}

// The checks in their order: each case breaks one rule of a valid record and
// the ones after it, so the code shows that the order holds.
TEST(PropagConfig, CheckOfAConfiguration) {
    namespace ids = kelvo::ko::check_precise_inputs;
    auto valid = defaults_record();
    valid->user_flag = 1;
    valid->step = 10.0;
    std::strcpy(valid->gravity_file, "egm96.grv");
    valid->degree = valid->order = 10;
    valid->sga_flag = 1;
    // These names belong to no files: the check asks whether a name is given and opens nothing.
    std::strcpy(valid->ap_file, "a.sga");
    std::strcpy(valid->f107_file, "f.sga");
    ko_err_struct err;
    // The unspoiled record must pass, or the refusals below would prove nothing about the field
    // each case breaks.
    EXPECT_EQ(KO_Check_Precise_propag_inputs(valid.get(), &err), 0);
    // For example, the "step 0" case also empties the gravity file name and expects kStep, which
    // shows that the step is judged before the name. A new rule needs a case here and a later
    // fault added to the case before it.
    const struct {
        const char *what;
        void (*spoil)(ko_precise_config &);
        long code;
    } cases[] = {
        {"user flag 2",
         [](ko_precise_config &c) {
             c.user_flag = 2;
             c.model_dir[0] = 0;
         },
         ids::kUserFlag},
        {"empty directory",
         [](ko_precise_config &c) {
             c.model_dir[0] = 0;
             c.drag_flag = 3;
         },
         ids::kModelPath},
        {"force flag 3",
         [](ko_precise_config &c) {
             c.drag_flag = 3;
             c.step = 0;
         },
         ids::kForceFlag},
        {"step 0",
         [](ko_precise_config &c) {
             // The case after this one uses NaN, which compares false with any number, so a plain
             // test for step <= 0 would let it through.
             c.step = 0;
             c.gravity_file[0] = 0;
         },
         ids::kStep},
        {"step NaN", [](ko_precise_config &c) { c.step = std::nan(""); }, ids::kStep},
        {"no gravity file",
         [](ko_precise_config &c) {
             c.gravity_file[0] = 0;
             c.order = -1;
         },
         ids::kGravityFile},
        {"negative order",
         [](ko_precise_config &c) {
             c.order = -1;
             c.sga_flag = 2;
         },
         ids::kDegreeOrder},
        {"sga flag 2",
         [](ko_precise_config &c) {
             c.sga_flag = 2;
             c.mass = 0;
         },
         ids::kSgaFlag},
        {"no index file",
         [](ko_precise_config &c) {
             // File names are judged when sga_flag is 1 and the fixed values when it is 0. The two
             // rules exclude each other, so both cases use the mass as their later fault.
             c.ap_file[0] = 0;
             c.mass = 0;
         },
         ids::kSgaFiles},
        {"negative fixed value",
         [](ko_precise_config &c) {
             c.sga_flag = 0;
             c.fixed_f107 = -1;
             c.mass = 0;
         },
         ids::kSgaParams},
        {"zero mass",
         [](ko_precise_config &c) {
             c.mass = 0;
             c.drag_area = -1;
         },
         ids::kMass},
        {"negative area",
         [](ko_precise_config &c) {
             c.radiation_area = -1;
             c.drag_coef = -1;
         },
         ids::kAreas},
        {"negative coefficient", [](ko_precise_config &c) { c.radiation_coef = -0.5; },
         ids::kCoefficients},
    };
    for (const auto &k : cases) {
        // Each case spoils its own copy, so faults do not build up from one case to the next.
        auto c = std::make_unique<ko_precise_config>(*valid);
        k.spoil(*c);
        EXPECT_EQ(KO_Check_Precise_propag_inputs(c.get(), &err), -1) << k.what;
        EXPECT_EQ(KO_Err_stored(ids::kId, k.code, &err), 1) << k.what;
        // A count of 1 shows that the check stops at the first broken rule, and that it clears
        // what the previous case left in the shared err.
        EXPECT_EQ(err.count, 1) << k.what;
    }
    // User flag 0 checks only the directory and the spacecraft.
    auto d = defaults_record();
    // Both values would be refused under user flag 1; here the defaults replace them, so they are
    // not looked at.
    d->step = -5.0;
    d->sga_flag = 9;
    EXPECT_EQ(KO_Check_Precise_propag_inputs(d.get(), &err), 0);
    // A null record is reported with the user flag's code, as the message below shows, and it must
    // be the one message stored.
    EXPECT_EQ(KO_Check_Precise_propag_inputs(nullptr, &err), -1);
    char msg[KO_MAX_COD][KO_MAX_STR];
    long n = 0;
    ASSERT_EQ(KO_Err_Msg(&err, &n, msg), 0);
    ASSERT_EQ(n, 1);
    EXPECT_STREQ(msg[0],
                 "KELVO_ORBIT >>> ERROR in KO_Check_Precise_propag_inputs: Incorrect user flag.");
}

} // namespace
