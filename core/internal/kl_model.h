/*
 * The model id record: the user's nine choices, the Roraz block of constants
 * with the EGM96 coefficient tables, and one slot per celestial or orientation
 * model holding the function that computes it. Callers never name a model
 * function: they fetch its slot with KL_Model_get_data and call what it holds.
 *
 * Calling pattern of every user: copy the caller's handle into a local one;
 * when kl_model_init_status of it is 0, KL_Model_get_data makes a default model
 * in the local handle, which the user closes before every return
 * (kelvo::LocalModel does this).
 */
#ifndef KL_MODEL_H
#define KL_MODEL_H

#include "kelvo_lib_model.h"
#include "kelvo_lib_time.h"
#include "kl_err.h"
#include "kl_frames.h"
#include "kl_ids.h"
#include "kl_records.h"

#ifdef __cplusplus
extern "C" {
#endif

/* The catalogue data of one star: right ascension and declination (rad),
 * proper motions in both (rad per Julian century), radial-velocity term (per
 * Julian century, times the parallax gives rad per century), parallax (rad). */
typedef struct {
    double ra;
    double dec;
    double pm_ra;
    double pm_dec;
    double rv;
    double parallax;
} kl_star_record;

/* Contracts of the slot functions (a replacement keeps them). States come out
 * with derivative order 1 in m and m/s unless stated. */
/* Geocentric Sun, MEAN_DATE. */
typedef long (*kl_sun_fn)(kl_model_id *model_id, kl_time_id *time_id, const kl_cs_time *t,
                          kl_cs_state *sun, kl_err_struct *err);
/* Roraz about the barycentre (BAR_MEAN_2000) and about the Sun (HEL_MEAN_2000). */
typedef long (*kl_roraz_fn)(const kl_cs_time *t, kl_cs_state *bar, kl_cs_state *hel,
                            kl_err_struct *err);
/* Geocentric Moon, MEAN_DATE. */
typedef long (*kl_moon_fn)(const kl_cs_time *t, kl_cs_state *moon, kl_err_struct *err);
/* Heliocentric planet 1..8, HEL_MEAN_2000; status 0, +1 or -1. */
typedef long (*kl_planet_fn)(long planet, const kl_cs_time *t, kl_cs_state *planet_state,
                             kl_err_struct *err);
/* Apparent direction of a star (unit vector, TRUE_DATE). */
typedef long (*kl_star_fn)(kl_model_id *model_id, kl_time_id *time_id, const kl_cs_time *t,
                           const kl_star_record *star, kl_cs_state *direction, kl_err_struct *err);
/* Equation of the equinoxes, nutation in obliquity and nutation in longitude
 * times the sine of the obliquity, rad with rates per s and per s^2. */
typedef void (*kl_nutation_fn)(int order, const kl_cs_time *t, kl_angle *eqeq, kl_angle *deps,
                               kl_angle *dpsi_sin);
/* Precession GEO_MEAN_2000 -> MEAN_DATE; returns out. */
typedef kl_rotation *(*kl_precession_fn)(int order, const kl_cs_time *t, kl_rotation *out);

/* The default models of the slots. */
long KL_Sun_PosVel(kl_model_id *model_id, kl_time_id *time_id, const kl_cs_time *t,
                   kl_cs_state *sun, kl_err_struct *err);
long KL_Roraz(const kl_cs_time *t, kl_cs_state *bar, kl_cs_state *hel, kl_err_struct *err);
long KL_Moon_PosVel(const kl_cs_time *t, kl_cs_state *moon, kl_err_struct *err);
long KL_Planets(long planet, const kl_cs_time *t, kl_cs_state *planet_state, kl_err_struct *err);
long KL_Star(kl_model_id *model_id, kl_time_id *time_id, const kl_cs_time *t,
             const kl_star_record *star, kl_cs_state *direction, kl_err_struct *err);
void KL_Sim_Nut_Term(int order, const kl_cs_time *t, kl_angle *eqeq, kl_angle *deps,
                     kl_angle *dpsi_sin);
kl_rotation *KL_Precession(int order, const kl_cs_time *t, kl_rotation *out);

/* Indices of the fifteen Roraz constants. */
enum {
    KL_RORAZ_GRAV_RADIUS = 0, /* m, reference radius of the gravity field */
    KL_RORAZ_GM = 1,          /* m^3/s^2 */
    KL_RORAZ_J2 = 2,
    KL_RORAZ_J3 = 3,
    KL_RORAZ_J4 = 4,
    KL_RORAZ_A = 5,          /* m, WGS84 semi-major axis */
    KL_RORAZ_B = 6,          /* m, semi-minor axis */
    KL_RORAZ_E = 7,          /* first eccentricity */
    KL_RORAZ_F = 8,          /* flattening */
    KL_RORAZ_GMST0 = 9,      /* deg, mean sidereal angle at 2000-01-01 00:00 */
    KL_RORAZ_GMST1 = 10,     /* deg/day */
    KL_RORAZ_GMST2 = 11,     /* deg/day^2 */
    KL_RORAZ_SIM_GMST0 = 12, /* deg, simplified (linear) sidereal angle */
    KL_RORAZ_SIM_GMST1 = 13, /* deg/day */
    KL_RORAZ_SIM_GMST2 = 14, /* deg/day^2 */
    KL_RORAZ_NUM_CONSTANTS = 15
};

/* Read-only EGM96 tables carried by every model id (entry (n, m) at
 * n (n + 1) / 2 + m): normalised cosine coefficients less the WGS84 even
 * zonals, sine coefficients, and the geoid correction coefficients. */
extern const double HC_EGM96[KL_MODEL_NUM_GRAVITY_COEF];
extern const double HS_EGM96[KL_MODEL_NUM_GRAVITY_COEF];
extern const double CC_EGM96[KL_MODEL_NUM_GRAVITY_COEF];
extern const double CS_EGM96[KL_MODEL_NUM_GRAVITY_COEF];

/* The slot blocks, in record order. */
typedef struct {
    long kind;
    double c[KL_RORAZ_NUM_CONSTANTS];
    long n_coef;
    const double *hc;
    const double *hs;
    const double *cc;
    const double *cs;
} kl_model_roraz;

typedef struct {
    long kind;
    kl_sun_fn sun;
    kl_roraz_fn roraz;
} kl_model_sun;

typedef struct {
    long kind;
    kl_moon_fn fn;
} kl_model_moon;

typedef struct {
    long kind;
    kl_planet_fn fn;
} kl_model_planet;

typedef struct {
    long kind;
    kl_star_fn fn;
} kl_model_star;

typedef struct {
    long kind;
    kl_nutation_fn fn;
} kl_model_nutation;

typedef struct {
    long kind;
    kl_precession_fn fn;
} kl_model_precession;

typedef struct {
    long kind;
    double au_km; /* astronomical unit, km; users multiply by 1000 for m */
} kl_model_constants;

/* The record behind a kl_model_id handle. */
typedef struct {
    kl_id_header header; /* id type 3, satellite id -1, mode 0 */
    long choice[KL_MODEL_NUM_SLOTS];
    kl_model_roraz roraz;
    kl_model_sun sun;
    kl_model_moon moon;
    kl_model_planet planet;
    kl_model_star star;
    kl_model_nutation nutation;
    kl_model_precession precession;
    kl_model_constants constants;
    long light_propagation; /* 0, 1 or 2 */
} kl_model_rec;

/* The block of a slot (kl_model_slot_enum, -1 for Roraz) inside the model
 * record, or NULL for a slot outside -1..8. A handle that holds no initialised
 * model id first gets a default one (mode 0), left there for the caller to
 * close; NULL when that cannot be made. */
void *KL_Model_get_data(kl_model_id *model_id, long slot);

/* The record of an initialised model id, or a default model's (read-only,
 * made once for the process) when the handle holds none: for callers that
 * only read a model at every call, so that none is made and closed each time. */
const kl_model_rec *KL_Model_record_or_default(const kl_model_id *model_id);

#ifdef __cplusplus
}

namespace kelvo {

/* A user's local copy of the caller's model handle; when that held no
 * initialised model id, the default made in the copy is closed when the scope
 * ends. The caller's handle is never changed. */
class LocalModel {
public:
    explicit LocalModel(const kl_model_id *caller) : h_{caller ? caller->id : nullptr} {
        created_ = kl_model_init_status(&h_) == 0;
        if (created_) h_.id = nullptr;
    }
    ~LocalModel() {
        if (created_ && kl_model_init_status(&h_) == 1) {
            long ierr[1];
            kl_model_close(&h_, ierr);
        }
    }
    LocalModel(const LocalModel &) = delete;
    LocalModel &operator=(const LocalModel &) = delete;
    kl_model_id *handle() { return &h_; }
    template <class Block> Block *slot(long s) {
        return static_cast<Block *>(KL_Model_get_data(&h_, s));
    }

private:
    kl_model_id h_;
    bool created_ = false;
};

} // namespace kelvo
#endif

#endif
