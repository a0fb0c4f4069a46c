// Time ids for the tests, filled from a mirror as the correlation-data
// initialisation fills them.
#ifndef KELVO_TIME_SUPPORT_H
#define KELVO_TIME_SUPPORT_H

#include "kl_time.h"

#include <cmath>
#include <vector>

namespace kt {

/* Daily rows at 00:00 UTC; TAI-UTC and UT1-UTC (s) given per row. */
struct Row {
    double utc;
    double tai_utc;
    double ut1_utc;
};

inline kl_time_correlation correlation(const Row &r) {
    kl_time_correlation c;
    c.utc = r.utc;
    c.tai_utc = r.tai_utc;
    c.tai = r.utc + r.tai_utc / 86400.0;
    c.ut1 = r.utc + r.ut1_utc / 86400.0;
    c.tai_ut1 = r.tai_utc - r.ut1_utc;
    c.tai_gps = 19.0;
    return c;
}

struct Mirror {
    std::vector<kl_time_correlation> corr;
    kl_time_id_data data{};
    explicit Mirror(const std::vector<Row> &rows, long leap_sign = 0, double leap_utc = 0.0) {
        for (const Row &r : rows)
            corr.push_back(correlation(r));
        data.iers_source = -1;
        data.hold = 1;
        data.num_rec = static_cast<long>(corr.size());
        data.time_corr = corr.data();
        data.pole = nullptr;
        data.leap_sign = leap_sign;
        data.leap_utc_time = leap_utc;
    }
};

/* A time id of the given model whose tables are set from a mirror. */
struct TimeId {
    kl_time_id id{nullptr};
    TimeId() = default;
    TimeId(long model, kl_time_id_data *data) { init(model, data); }
    long init(long model, kl_time_id_data *data) {
        kl_time_id_rec *rec = nullptr;
        if (KL_Time_id_alloc(&rec) != 0) return -1;
        const long sat = -1;
        KL_Id_init(&sat, KL_ID_TYPE_TIME, rec);
        rec->header.mode = static_cast<int32_t>(model);
        id.id = rec;
        if (kl_time_set_id_data(&id, data) != 0) {
            close();
            return -1;
        }
        return 0;
    }
    kl_time_id_rec *rec() const { return static_cast<kl_time_id_rec *>(id.id); }
    void close() {
        if (!id.id) return;
        long ierr[1];
        if (kl_time_ref_close(&id, ierr) != 0) {
            KL_Time_id_free(rec());
            id.id = nullptr;
        }
    }
    ~TimeId() { close(); }
    TimeId(const TimeId &) = delete;
    TimeId &operator=(const TimeId &) = delete;
};

/* 2016-12-25 to 2017-01-07 (days 6204 to 6217) around the leap second at the
 * end of 2016-12-31: TAI-UTC 36 s then 37 s from 2017-01-01 00:00:00 UTC
 * (day 6210); UT1-UTC drifts by -1 ms a day and jumps by +1 s with UTC. */
inline std::vector<Row> leap_2016_rows() {
    std::vector<Row> rows;
    for (long d = 6204; d <= 6217; ++d) {
        const bool after = d >= 6210;
        rows.push_back({static_cast<double>(d), after ? 37.0 : 36.0,
                        (after ? 0.600 : -0.400) - 0.001 * static_cast<double>(d - 6204)});
    }
    return rows;
}

constexpr double kLeap2016 = 6210.0; /* 2017-01-01 00:00:00 UTC */

} // namespace kt

#endif
