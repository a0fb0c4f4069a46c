/*
 * The model id: initialisation from a mode and nine choices, the slot access
 * through which every geometry function finds its models and constants, the
 * public copy of its contents and its closing.
 */
#include "kl_model.h"

#include "model/model_constants.h"
#include "model/model_ids.h"

#include <cstdlib>
#include <cstring>

namespace {

using namespace kelvo::kl;

// Treats a kl_model_id as a bare pointer to one heap record, which kl_model_init builds and
// kl_model_close frees. The choices are checked, copied into the record and turned by install into
// the blocks that KL_Model_get_data hands out by slot. A handle that is not initialised is served
// in two ways: KL_Model_get_data creates a default id in it, while KL_Model_record_or_default
// returns a shared read-only record and leaves the handle alone. kl_model_get_data builds on the
// first way and closes whatever id it caused to be made.
kl_model_rec *record_of(const kl_model_id *h) {
    return static_cast<kl_model_rec *>(h->id);
}

/* Index of the first choice that is not valid, or -1. Light propagation takes
 * 0, 1 or 2, the Sun 0 or 1, every other slot 0 only. */
long first_wrong_choice(const long choice[KL_MODEL_NUM_SLOTS]) {
    for (long s = 0; s < KL_MODEL_NUM_SLOTS; ++s) {
        const long c = choice[s];
        // The upper limit depends on the slot. A Sun choice of 2 exceeds its limit of 1, so the
        // Sun's slot is returned and kl_model_init can name the model through kModelNames.
        const long max = s == KL_MODEL_LIGHT_PROPAGATION ? 2 : s == KL_MODEL_SUN ? 1 : 0;
        if (c < 0 || c > max) return s;
    }
    return -1;
}

/* Fills every block from choices already checked. */
void install(kl_model_rec *r) {
    r->roraz.kind = 0;
    std::memcpy(r->roraz.c, kRorazConstants, sizeof r->roraz.c);
    r->roraz.n_coef = KL_MODEL_NUM_GRAVITY_COEF;
    // The record only points at the shared coefficient tables, so freeing the record itself is
    // enough when the id is closed.
    r->roraz.hc = HC_EGM96;
    r->roraz.hs = HS_EGM96;
    r->roraz.cc = CC_EGM96;
    r->roraz.cs = CS_EGM96;
    // Only the Sun block and light propagation take their value from the choices, because 0 is the
    // one value first_wrong_choice lets through for the other slots.
    r->sun = kl_model_sun{r->choice[KL_MODEL_SUN], KL_Sun_PosVel, KL_Roraz};
    r->moon = kl_model_moon{0, KL_Moon_PosVel};
    r->planet = kl_model_planet{0, KL_Planets};
    r->star = kl_model_star{0, KL_Star};
    r->nutation = kl_model_nutation{0, KL_Sim_Nut_Term};
    r->precession = kl_model_precession{0, KL_Precession};
    r->constants = kl_model_constants{0, kAstronomicalUnitKm};
    r->light_propagation = r->choice[KL_MODEL_LIGHT_PROPAGATION];
}

long wrong(kl_err_data *ctx, const char *what) {
    // The wrong-choice text has a single %s, and &what serves as the one-element list of strings
    // that fills it.
    return KL_Store_function_error(ctx, model_init::kWrongChoice, &what);
}

} // namespace

extern "C" {

/* Every choice is checked before the record exists, so a refused call never
 * leaves an id in the handle: an id is either complete or absent. */
long kl_model_init(long *mode, long *models, kl_model_id *model_id, long ierr[1]) {
    kl_err_struct err;
    kl_err_data ctx;
    KL_Init_err_data(model_init::kId, &err, ierr, 1, &ctx);
    if (!model_id) return wrong(&ctx, "model id handle");
    if (kl_model_init_status(model_id) == 1)
        return KL_Store_function_error(&ctx, model_init::kAlreadyInit, nullptr);
    if (!mode || (*mode != 0 && *mode != 1)) return wrong(&ctx, "initialisation mode");
    // All zeros is the default selection, so mode 0 does not read models and accepts a null array
    // there.
    long choice[KL_MODEL_NUM_SLOTS] = {};
    if (*mode == 1) {
        if (!models) return wrong(&ctx, "models array");
        std::memcpy(choice, models, sizeof choice);
    }
    const long bad = first_wrong_choice(choice);
    if (bad >= 0) return wrong(&ctx, kModelNames[bad]);

    auto *r = static_cast<kl_model_rec *>(std::calloc(1, sizeof(kl_model_rec)));
    if (!r) return KL_Store_function_error(&ctx, model_init::kMemory, nullptr);
    r->header.mode = 0;
    const long sat = -1;
    KL_Id_init(&sat, KL_ID_TYPE_MODEL, r);
    if (r->header.init_flag != 1) { /* no mutex could be created */
        std::free(r);
        return KL_Store_function_error(&ctx, model_init::kMemory, nullptr);
    }
    std::memcpy(r->choice, choice, sizeof choice);
    install(r);
    model_id->id = r;
    return 0;
}

long kl_model_close(kl_model_id *model_id, long ierr[1]) {
    kl_err_struct err;
    kl_err_data ctx;
    KL_Init_err_data(model_close::kId, &err, ierr, 1, &ctx);
    // The tests run left to right: KL_Id_close is reached only with an initialised id, and when it
    // refuses, the record stays allocated and the handle keeps its id.
    if (!model_id || kl_model_init_status(model_id) != 1 || KL_Id_close(model_id) != 0)
        return KL_Store_function_error(&ctx, model_close::kNotClosable, nullptr);
    std::free(record_of(model_id));
    model_id->id = nullptr;
    return 0;
}

long kl_model_init_status(kl_model_id *model_id) {
    return model_id ? KL_Id_init_status(model_id) : 0;
}

const kl_model_rec *KL_Model_record_or_default(const kl_model_id *model_id) {
    kl_model_id h{model_id ? model_id->id : nullptr};
    if (kl_model_init_status(&h) == 1) return record_of(&h);
    // The language runs this initialiser once, even when several threads arrive first together.
    // The header stays zero, so the record does not count as an initialised id, and callers must
    // neither change nor free it.
    static const kl_model_rec defaults = [] {
        kl_model_rec r{};
        install(&r);
        return r;
    }();
    return &defaults;
}

void *KL_Model_get_data(kl_model_id *model_id, long slot) {
    if (!model_id || slot < KL_MODEL_RORAZ_ALT || slot > KL_MODEL_LIGHT_PROPAGATION) return nullptr;
    if (kl_model_init_status(model_id) != 1) {
        long mode = 0;
        long ierr[1];
        model_id->id = nullptr;
        // The default id made here stays in the caller's handle, so it lives until the caller
        // passes that handle to kl_model_close.
        if (kl_model_init(&mode, nullptr, model_id, ierr) != 0) return nullptr;
    }
    kl_model_rec *r = record_of(model_id);
    switch (slot) {
    case KL_MODEL_SUN:
        return &r->sun;
    case KL_MODEL_MOON:
        return &r->moon;
    case KL_MODEL_PLANET:
        return &r->planet;
    case KL_MODEL_STAR:
        return &r->star;
    case KL_MODEL_NUTATION:
        return &r->nutation;
    case KL_MODEL_PRECESSION:
        return &r->precession;
    case KL_MODEL_CONSTANTS:
        return &r->constants;
    case KL_MODEL_LIGHT_PROPAGATION:
        return &r->light_propagation;
    // KL_MODEL_RORAZ and KL_MODEL_RORAZ_ALT both end here and share one block.
    default:
        return &r->roraz;
    }
}

long kl_model_get_data(kl_model_id *model_id, kl_model_data *data) {
    if (!data) return -1;
    kl_model_id local{nullptr};
    kl_model_id *h = model_id ? model_id : &local;
    // Noted before KL_Model_get_data runs, since that call initialises the handle and would hide
    // that the id is temporary. A caller's handle that arrives uninitialised is therefore closed
    // again below and ends with a null id.
    const bool made = kl_model_init_status(h) == 0;
    if (!KL_Model_get_data(h, KL_MODEL_RORAZ)) return -1;
    const kl_model_rec *r = record_of(h);
    data->roraz_kind = r->roraz.kind;
    data->sun_kind = r->sun.kind;
    data->moon_kind = r->moon.kind;
    data->planet_kind = r->planet.kind;
    data->star_kind = r->star.kind;
    data->nutation_kind = r->nutation.kind;
    data->precession_kind = r->precession.kind;
    data->constants_kind = r->constants.kind;
    data->light_propagation = r->light_propagation;
    std::memcpy(data->roraz, r->roraz.c, sizeof data->roraz);
    data->au_km = r->constants.au_km;
    if (made) {
        long ierr[1];
        if (kl_model_close(h, ierr) != 0) return -1;
    }
    return 0;
}

} // extern "C"
