/* Orbit mode 7: the predicted state nearest the middle of the window,
 * improved by the DORIS orbit fit, checked, and made the one state vector of
 * a propagated orbit id. */
#include "doris/doris_ids.h"
#include "doris/doris_points.h"
#include "kelvo_orbit_cart_init.h"
#include "kl_time_conv.h"
#include "ko_doris.h"
#include "ko_time_corr.h"

#include <cstdlib>
#include <new>
#include <vector>

namespace {

using namespace kelvo::ko;
namespace di = doris_init;

/* The predicted list held by the handle on entry: released on every road. */
struct PredictedList {
    ko_orbit_id *handle;
    ko_orbit_id_rec *rec;
    explicit PredictedList(ko_orbit_id *h)
        : handle(h), rec(h ? static_cast<ko_orbit_id_rec *>(h->id) : nullptr) {}
    /* Once: afterwards the handle is free for the new orbit id. */
    void release() {
        if (rec) {
            KO_Free_orbit_data(rec);
            KO_Free_orbit_lists(rec);
            std::free(rec);
            rec = nullptr;
        }
        if (handle) handle->id = nullptr;
        handle = nullptr;
    }
    ~PredictedList() { release(); }
    PredictedList(const PredictedList &) = delete;
    PredictedList &operator=(const PredictedList &) = delete;
};

struct DorisData {
    kd_doris d{};
    ~DorisData() { kd_free_doris(&d); }
};

/* The state the orbit is built from: time pair, position, velocity. */
struct State {
    double time[2] = {0.0, 0.0};
    double pos[3] = {0.0, 0.0, 0.0};
    double vel[3] = {0.0, 0.0, 0.0};
};

class DorisInit {
public:
    DorisInit(kl_model_id *model, kl_time_id *time, ko_err_data *ctx)
        : model_(model), time_(time), ctx_(ctx) {}

    long status() const { return status_; }
    long store(long code, const void *param = nullptr) {
        const long s = KO_Store_function_error(ctx_, code, param);
        if (status_ >= 0 && (s < 0 || s > status_)) status_ = s;
        return s;
    }

    /* The window in UTC; false after error 0. */
    bool utc_window(long time_ref, double start, double stop, double *u0, double *u1) {
        *u0 = start;
        *u1 = stop;
        if (time_ref == 1) return true;
        if (KL_Time_change_ref(time_, time_ref, start, 1, u0) == KL_TIME_CHANGE_OK &&
            KL_Time_change_ref(time_, time_ref, stop, 1, u1) == KL_TIME_CHANGE_OK)
            return true;
        store(di::kTimeConversion);
        return false;
    }

    /* The DORIS file (file: the message's text parameter, borrowed), its times checked against the
     * time id's correlations (and recomputed from them when they differ); false after an error. */
    bool read(const char *file, long time_init_mode, double u0, double u1, kd_doris *data) {
        /* An orbit window cannot select DORIS data: the whole file is read. */
        long mode = time_init_mode == KO_SEL_TIME ? 1 : 0;
        long interp = 1;
        long ierr[1];
        if (kd_read_doris(file, &mode, &u0, &u1, &interp, data, ierr) < 0) {
            store(di::kReadFailed, &file);
            return false;
        }
        if (data->num_osv < 1 || KO_Osv_time_corr_match(time_, &data->num_osv, data->osv))
            return true;
        store(di::kTimeCorrMismatch);
        store(di::kTimeCorrOverride);
        const long master = data->osv[0].time_ref;
        if (KO_Osv_time_corr_override(time_, &data->num_osv, data->osv, &master) != 0 ||
            (data->osv_m2000 && KO_Osv_time_corr_override(time_, &data->num_osv_m2000,
                                                          data->osv_m2000, &master) != 0)) {
            store(di::kTimeCorrFailed);
            return false;
        }
        return true;
    }

    /* One point per Roraz-fixed state vector, its TAI time in UTC; false
     * after error 0. */
    bool points(const kd_doris &data, std::vector<ko_doris_point> &pts) {
        pts.reserve(static_cast<size_t>(data.num_osv));
        for (long i = 0; i < data.num_osv; ++i) {
            const kd_osv_rec &s = data.osv[i];
            ko_doris_point p{};
            if (KL_Time_change_ref(time_, 0, s.tai, 1, &p.time) != KL_TIME_CHANGE_OK) {
                store(di::kTimeConversion);
                return false;
            }
            for (int k = 0; k < 3; ++k) {
                p.pos[k] = s.pos[k];
                p.vel[k] = s.vel[k];
            }
            p.quality = s.quality;
            pts.push_back(p);
        }
        return true;
    }

    /* The fit from the predicted state; the predicted state itself when the
     * fit gives none. Whether the check is to run. */
    bool fit(const double window[2], const std::vector<ko_doris_point> &pts, const State &pred,
             State &out) {
        const int count = static_cast<int>(pts.size());
        ko_err_struct err;
        const long r = KO_Orbit_Init_File(model_, time_, window, pts.data(), &count, pred.time,
                                          pred.pos, pred.vel, out.time, out.pos, out.vel, &err);
        const bool gave_none = r < 0 || fit_warned(err, doris_fit::kTooMuchFiltered);
        if (r > 0) {
            if (fit_warned(err, doris_fit::kFarFromNode)) store(di::kFitWindow);
            if (fit_warned(err, doris_fit::kTooMuchFiltered)) store(di::kFitFiltered);
            if (fit_warned(err, doris_fit::kTooMuchNoise)) store(di::kFitNoise);
        }
        if (!gave_none) return true;
        store(di::kNotImproved);
        out = pred;
        return false;
    }

private:
    static bool fit_warned(const ko_err_struct &err, long code) {
        return KO_Err_stored(doris_fit::kId, code, &err) == 1;
    }
    kl_model_id *model_;
    kl_time_id *time_;
    ko_err_data *ctx_;
    long status_ = 0;
};

} // namespace

extern "C" long KO_Doris_init(long sat_id, kl_model_id *model_id, kl_time_id *time_id,
                              const char *doris_file, long time_init_mode, long time_ref,
                              const double *start, const double *stop, double *val_start,
                              double *val_stop, ko_orbit_id *orbit_id, ko_err_struct *err) {
    ko_err_data ctx;
    KO_Init_err_data(di::kId, err, nullptr, 0, &ctx);
    PredictedList predicted(orbit_id);
    DorisInit run(model_id, time_id, &ctx);
    static const char *const no_name = "";
    if (!doris_file || !start || !stop || !val_start || !val_stop || !orbit_id)
        return run.store(di::kReadFailed, doris_file ? &doris_file : &no_name);
    /* Without a predicted state there is neither a start nor an orbit number. */
    if (!predicted.rec || !predicted.rec->osv || predicted.rec->num_rec < 1)
        return run.store(di::kOrbitInit);
    if (time_init_mode == KO_SEL_ORBIT) run.store(di::kWholeFile);

    double u0 = 0.0, u1 = 0.0;
    if (!run.utc_window(time_ref, *start, *stop, &u0, &u1)) return -1;
    DorisData doris;
    std::vector<ko_doris_point> pts;
    try {
        if (!run.read(doris_file, time_init_mode, u0, u1, &doris.d) || !run.points(doris.d, pts))
            return -1;
    } catch (const std::bad_alloc &) {
        return run.store(di::kReadFailed, &doris_file);
    }
    kd_free_doris(&doris.d);
    if (pts.empty() || pts.size() >= KO_DORIS_MAX_POINTS) run.store(di::kPointCount);
    doris::KO_Doris_keep_nearest(pts, (u0 + u1) / 2.0, KO_DORIS_MAX_POINTS);

    State pred, fitted;
    long abs_orbit = 0;
    KO_Nearest_osv(pred.pos, pred.vel, pred.time, (*start + *stop) / 2.0, &abs_orbit,
                   predicted.rec);
    /* The reader moves the records of a text-header product past a leap second
     * itself (reading flag 1): moving the points again would put them a second
     * late. Only packet streams come with the step still in their times. */
    const bool leap =
        doris.d.doris_type == 0
            ? doris::KO_Doris_leap_inside(pts, doris.d.leap_time, doris.d.leap_sign)
            : doris::KO_Doris_shift_over_leap(pts, doris.d.leap_time, doris.d.leap_sign);
    const double window[2] = {*start, *stop};
    if (run.fit(window, pts, pred, fitted)) {
        long n = 0, codes[2];
        const long r =
            KO_Check_doris_state(fitted.time, pred.time, fitted.pos, pred.pos, fitted.vel, pred.vel,
                                 pred.time[1], &doris.d, leap, model_id, time_id, &n, codes);
        for (long i = 0; i < n; ++i)
            run.store(codes[i]);
        if (r < 0) return -1;
    }
    predicted.release();

    long sat = sat_id, ref = 2, ierr[1];
    double t = fitted.time[0] + fitted.time[1] / 86400.0;
    if (ko_orbit_cart_init(&sat, model_id, time_id, &ref, &t, fitted.pos, fitted.vel, &abs_orbit,
                           val_start, val_stop, orbit_id, ierr) != 0)
        return run.store(di::kOrbitInit);
    KO_Orbit_id_record(orbit_id)->header.mode = KO_ORBIT_INIT_POF_DORIS_MODE;
    return run.status();
}
