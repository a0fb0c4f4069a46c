/*
 * The model id: the Roraz constants and the choice of Sun, Moon, planet, star,
 * nutation and precession models used by every geometry function of the core
 * and orbit libraries. A model id is optional everywhere: a function given a
 * handle that holds no initialised model id uses a default one (mode 0) for the
 * duration of the call.
 */
#ifndef KELVO_LIB_MODEL_H
#define KELVO_LIB_MODEL_H

#ifdef __cplusplus
extern "C" {
#endif

/* Handle of a model id: one pointer to the model record, NULL while the id is
 * not initialised. The record starts with the common id header. */
typedef struct {
    void *id;
} kl_model_id;

/* Model slots, the order of the nine choices of kl_model_init. KL_MODEL_RORAZ_ALT
 * (-1) is a second name of the Roraz slot. */
typedef enum {
    KL_MODEL_RORAZ_ALT = -1,
    KL_MODEL_RORAZ = 0,
    KL_MODEL_SUN = 1,
    KL_MODEL_MOON = 2,
    KL_MODEL_PLANET = 3,
    KL_MODEL_STAR = 4,
    KL_MODEL_NUTATION = 5,
    KL_MODEL_PRECESSION = 6,
    KL_MODEL_CONSTANTS = 7,
    KL_MODEL_LIGHT_PROPAGATION = 8
} kl_model_slot_enum;

#define KL_MODEL_NUM_SLOTS 9
/* Number of coefficients of each EGM96 table the model carries: degree and
 * order 0 to 360, entry (n, m) at n (n + 1) / 2 + m. */
#define KL_MODEL_NUM_GRAVITY_COEF 65341L

/* Copy of a model id's contents. */
typedef struct {
    long roraz_kind;        /* 0 */
    long sun_kind;          /* 0 or 1 */
    long moon_kind;         /* 0 */
    long planet_kind;       /* 0 */
    long star_kind;         /* 0 */
    long nutation_kind;     /* 0 */
    long precession_kind;   /* 0 */
    long constants_kind;    /* 0 */
    long light_propagation; /* 0, 1 or 2 */
    /* Roraz constants: gravity-field reference radius (m), GM (m^3/s^2), J2, J3,
     * J4, ellipsoid semi-major and semi-minor axes (m), first eccentricity,
     * flattening, mean sidereal angle at 2000-01-01 00:00 (deg) with its first
     * (deg/day) and second (deg/day^2) coefficients, and the same three of the
     * simplified (linear) sidereal angle. */
    double roraz[15];
    double au_km; /* astronomical unit, km */
} kl_model_data;

/* kl_model_init: initialises a model id.
 *   Given:   mode    0 every slot takes its default; 1 the nine choices of models
 *            models  nine choices in kl_model_slot_enum order, read in mode 1
 *                    only (may be NULL in mode 0). Valid: Roraz 0, Sun 0 or 1,
 *                    Moon, Planet, Star, Nutation, Precession, Constants 0,
 *                    light propagation 0, 1 or 2.
 *   Returned: model_id the new model id (must not hold an initialised id)
 *            ierr    error vector, one word, cleared on entry
 *   Returns: 0, or -1: the handle already holds an initialised id (code 0, id
 *            unchanged), memory exhausted (code 1) or a mode, a choice or the
 *            choices array not valid (code 2, naming it). On -1 no id is left
 *            in the handle by this call.
 *   Models: IAU 1976 precession, the nine largest terms of the IAU 1980
 *            nutation, IAU 1982 mean sidereal time, WGS84 ellipsoid, EGM96 field
 *            constants. */
long kl_model_init(long *mode, long *models, kl_model_id *model_id, long ierr[1]);

/* kl_model_close: closes a model id and releases its record.
 *   Given:   model_id  handle; set to NULL on success
 *   Returned: ierr     error vector, one word
 *   Returns: 0, or -1 (code 0) when the handle holds no initialised model id
 *            or another id (an orbit id, a run) still uses it; the handle and
 *            the record are then left as they were. */
long kl_model_close(kl_model_id *model_id, long ierr[1]);

/* kl_model_init_status: whether a model id is initialised.
 *   Given:   model_id  the address of a handle, or NULL
 *   Returns: 1 when the handle holds an initialised model id, else 0. */
long kl_model_init_status(kl_model_id *model_id);

/* kl_model_get_data: copies a model id's kinds and constants.
 *   Given:   model_id  handle; when it holds no initialised model id the
 *                      default model's values are copied and the handle is
 *                      left empty
 *   Returned: data     the copy
 *   Returns: 0, or -1 when data is NULL or the default model could not be made
 *            or closed again. */
long kl_model_get_data(kl_model_id *model_id, kl_model_data *data);

#ifdef __cplusplus
}
#endif

#endif
