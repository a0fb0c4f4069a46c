/*
 * DORIS navigator products with a text header: main and specific product header
 * keywords, then binary data-set records of 82 bytes, each starting with the
 * big-endian word 0x0D2C, that hold one state vector in the Roraz-fixed frame and
 * in the mean frame of 2000. Also the dispatch between these products and packet
 * streams.
 */
#include "kd_bigendian.h"
#include "kd_common.h"
#include "kd_doris.h"
#include "kelvo_data_handling.h"
#include "doris_ids.h"
#include "kd_text_file.h"
#include "kd_guards.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

namespace {

namespace read_doris = kelvo::kd::read_doris;
namespace read_ascii_header = kelvo::kd::read_ascii_header;

// Number of records reserved at the start and added at each growth, for both output vectors.
constexpr std::size_t kGrowStep = 2000;
// Equals the largest margin that the reader sets, 4 for interp_flag 1. A larger margin needs a
// larger ring, since KD_Doris_store_record cuts the number of records taken to this size.
constexpr int kRingSize = 4;
// The field is one less than the bytes that follow it: the kind byte and the 75 bytes of the tail
// make 76. With 2 bytes each for sync word, sequence word and length in front, the record has 82.
constexpr long kRecordLength = 75; /* value of the length field */
constexpr int kRecordTail = 75;    /* bytes 7 to 81 of a data-set record */

constexpr double kSameTime = 1.1574074074074075e-15;       /* 1e-10 s in days */
// Stands for the step before the first accepted record. It lies between kSameTime and
// kNominalLimit, so the first record raises no repeat, rate or gap warning.
constexpr double kFirstStep = 1.1574074074074074e-06;      /* 0.1 s in days */
constexpr double kGapLimit = 0.0038194444444444443;        /* 330 s in days */
constexpr double kNominalLimit = 0.00017361111111111112;   /* 15 s in days */
constexpr double kOneSecond = 1.1574074074074073e-05;      /* days */
constexpr double kCoverTolerance = 1.1574074074074074e-11; /* 1 us in days */
constexpr unsigned long kInvalidQuality = 0xFFFFFFFFUL;

/* State vector of the leap-second line: only its date matters. */
constexpr const char *kLeapLineTail = " +.000000 +00000 -2731350.763 -1723524.210 -6447769.298 "
                                      "+3816.939748 +5658.036019 -3130.915854";

/* Window state of the record loop. */
struct Window {
    double a = 0.0; /* widened bounds, UTC processing time */
    double b = 0.0;
    double sensing_start = 0.0;
    double sensing_stop = 0.0;
    // Number of records kept on each side of the window, 1 or 4.
    long margin = 1;
    // Each slot holds the same instant twice: index 0 in the Roraz-fixed frame, index 1 in the
    // mean frame of 2000.
    kd_osv_rec ring[kRingSize][2] = {};
    // Slot written next, which is also the oldest one once the ring is full.
    int ring_pos = 0;
    // Counts every record put in the ring since it was last emptied, so it can exceed kRingSize.
    long waiting = 0;
    long after = 0;
    long orbit = 0;
    // Starts at zero, which is not below zero, so the first record inside the window cannot count
    // as an equator crossing.
    double previous_z = 0.0;
};

// The two vectors grow in step: index i is the same record in both, and the reader relies on this
// when it copies them with one count.
struct Output {
    std::vector<kd_osv_rec> ef;
    std::vector<kd_osv_rec> m2000;
    void append(const kd_osv_rec &e, const kd_osv_rec &m) {
        // Growth is by a fixed step: with 2000 records held, room for 4000 is reserved in both
        // vectors. A failed allocation leaves as std::bad_alloc, which KD_Read_doris_mph_file
        // turns into kMemory.
        if (ef.size() == ef.capacity()) {
            ef.reserve(ef.size() + kGrowStep);
            m2000.reserve(m2000.size() + kGrowStep);
        }
        ef.push_back(e);
        m2000.push_back(m);
    }
};

/* Fields of one data-set record. */
struct Record {
    long tai_utc;
    long day;
    unsigned long ms;
    long us;
    long units;
    long vel_ef[3], pos_ef[3], vel_m[3], pos_m[3];
    unsigned long quality;
};

void decode_record(const unsigned char *tail, Record &r) {
    /* tail[0] is byte 7 of the record. */
    auto at = [tail](long byte, long size) {
        // Offsets are given as bytes of the whole record. KD_Get_be_int takes the index by
        // address, so each call gets a fresh one and the order of the reads does not matter.
        long index = byte - 7;
        return KD_Get_be_int(tail, &index, size);
    };
    r.tai_utc = tail[17 - 7];
    // The masks keep the unsigned fields non-negative: microseconds stored as 0x9C40 must give
    // 40000, not -25536. Positions and velocities are left unmasked because they carry a sign.
    r.day = at(18, 2) & 0xFFFF;
    r.ms = static_cast<unsigned long>(at(20, 4)) & 0xFFFFFFFFUL;
    r.us = at(24, 2) & 0xFFFF;
    r.units = at(26, 2) & 0xFFFF;
    for (int k = 0; k < 3; ++k) {
        // In each frame the velocity comes before the position. The four vectors take 12 bytes
        // each, from bytes 28, 40, 52 and 64, and end at byte 75, just before the quality word.
        r.vel_ef[k] = at(28 + 4 * k, 4);
        r.pos_ef[k] = at(40 + 4 * k, 4);
        r.vel_m[k] = at(52 + 4 * k, 4);
        r.pos_m[k] = at(64 + 4 * k, 4);
    }
    r.quality = static_cast<unsigned long>(at(76, 4)) & 0xFFFFFFFFUL;
}

/* Places one decoded record of UTC time t: inside the window it is kept, with the
 * last margin records waiting in the ring before it; before the window (but not
 * before the sensing start) it waits in the ring; after the window (not after the
 * sensing stop) the first margin records are kept. The orbit counter grows at
 * each ascending crossing of the Roraz-fixed equator inside the window. */
void KD_Doris_store_record(const Record &r, double t, double dut1, Window &w, Output &out) {
    kd_osv_rec ef{};
    ef.utc = t;
    ef.tai = t + static_cast<double>(r.tai_utc) / 86400.0;
    ef.ut1 = t + dut1 / 86400.0;
    ef.time_ref = 0;
    ef.quality = static_cast<double>(r.quality);
    // Copied before frame, position and velocity are set, so that times and quality are the same
    // in both frames.
    kd_osv_rec m = ef;
    ef.frame = 7;
    m.frame = 3;
    for (int k = 0; k < 3; ++k) {
        // Positions are stored in hundredths and velocities in hundred-thousandths: 700000000
        // becomes 7000000.0 and 750000000 becomes 7500.0.
        ef.pos[k] = r.pos_ef[k] / 100.0;
        ef.vel[k] = r.vel_ef[k] / 100000.0;
        m.pos[k] = r.pos_m[k] / 100.0;
        m.vel[k] = r.vel_m[k] / 100000.0;
    }
    /* Records wait only before the first one kept (times only increase). The ring
     * is emptied by the first record inside the window or, for a window that falls
     * between two records, by the first one after it, so that the window is
     * framed on both sides. */
    auto flush_ring = [&]() {
        if (w.waiting > 0 && out.ef.empty()) {
            long take = w.waiting < w.margin ? w.waiting : w.margin;
            if (take > kRingSize) take = kRingSize;
            for (long j = 0; j < take; ++j) {
                // Walks from the oldest wanted slot to the newest. With ring_pos 1 and take 4 the
                // slots are 1, 2, 3, 0. Adding twice the ring size keeps the left side of %
                // positive, as a negative one would give a negative index.
                const int slot =
                    static_cast<int>((w.ring_pos - take + j + 2 * kRingSize) % kRingSize);
                out.append(w.ring[slot][0], w.ring[slot][1]);
            }
        }
        w.waiting = 0;
    };
    // Both bounds belong to the window, and the ring must be emptied before this record is
    // appended to keep the output in time order.
    if (t >= w.a && t <= w.b) {
        flush_ring();
        // Counted before the number is assigned, so the first record north of the equator already
        // has the new orbit: z going from -1200 to 800 turns orbit 5000 into 5001.
        if (ef.pos[2] > 0.0 && w.previous_z < 0.0) ++w.orbit;
        w.previous_z = ef.pos[2];
        ef.abs_orbit = m.abs_orbit = w.orbit;
        out.append(ef, m);
    } else if (t < w.a && t >= w.sensing_start) {
        // Records ahead of the window carry the header's ABS_ORBIT, as the counter has not moved
        // yet.
        ef.abs_orbit = m.abs_orbit = w.orbit;
        w.ring[w.ring_pos][0] = ef;
        w.ring[w.ring_pos][1] = m;
        w.ring_pos = (w.ring_pos + 1) % kRingSize;
        ++w.waiting;
    } else if (t > w.b && t <= w.sensing_stop && w.after < w.margin) {
        // Does nothing if records were kept inside the window. It matters when the window lies
        // between two records, where this one is the first to be stored.
        flush_ring();
        ef.abs_orbit = m.abs_orbit = w.orbit;
        out.append(ef, m);
        ++w.after;
    }
}

/* A header date text cut to its first 27 characters. */
void copy_date(char *out, const char *text) {
    // The target needs KD_DORIS_DATE_SIZE bytes. A shorter text is copied whole, and the
    // terminator is written in either case.
    std::size_t n = std::strlen(text);
    if (n > KD_DORIS_DATE_SIZE - 1) n = KD_DORIS_DATE_SIZE - 1;
    std::memcpy(out, text, n);
    out[n] = '\0';
}

/* Reads one value after a keyword; codes 6 (keyword missing) and 7 (no value). */
long read_keyword_long(FILE *file, const char *keyword, long *value, kd_err_data *ctx) {
    // This error structure is dropped on return. The caller sees only the code stored in ctx, with
    // the keyword as its text.
    kd_err_struct kw_err;
    if (KD_Find_kw(file, keyword, &kw_err) != 0)
        return KD_Store_function_error(ctx, read_doris::kNoKeyword, &keyword);
    if (std::fscanf(file, "%ld", value) != 1)
        return KD_Store_function_error(ctx, read_doris::kBadKeywordData, &keyword);
    return 0;
}

} // namespace

extern "C" {

// On success the file stands just after 0x2C, at the sequence word. Since each byte read becomes
// the previous one, 0D 0D 2C is also found. A result of 0 means the file ended.
long KD_Find_doris_sync(FILE *file) {
    int previous = EOF;
    int c;
    while ((c = std::fgetc(file)) != EOF) {
        if (previous == 0x0D && c == 0x2C) return 1;
        previous = c;
    }
    return 0;
}

/* UTC processing time of a record from its TAI day, milliseconds, microseconds,
 * units of 1e-10 s and TAI-UTC; a time written as 86400 s of its day moves to
 * 00:00 of the next and sets the overflow flag. */
void KD_Doris_record_time(long day, unsigned long ms, long us, long units, long tai_utc,
                          long *day_overflow, double *previous, double *current) {
    // For example, 43200000 ms, 500 us and 20 units give 43200.000500002 s.
    double s = static_cast<double>(ms) * 0.001 + static_cast<double>(us) * 1e-6 +
               static_cast<double>(units) * 1e-10;
    // The flag is raised but not lowered here, so one such record marks the whole read;
    // KD_Doris_leap_correction uses it later.
    if (s == 86400.0) {
        day += 1;
        s = 0.0;
        *day_overflow = 1;
    }
    *previous = *current;
    *current = static_cast<double>(day) + s / 86400.0 - static_cast<double>(tai_utc) / 86400.0;
}

/* Shifts the times after a leap second inside the data by one second. */
void KD_Doris_leap_correction(const kd_doris *data, long count, long day_overflow, kd_osv_rec *ef,
                              kd_osv_rec *m2000) {
    if (count <= 0 || data->leap_sign == 0) return;
    const double leap = data->leap_time;
    // Acts only when the leap lies strictly between the first and last records, so the arrays must
    // be in time order. Data wholly on one side are left as they are.
    if (!(ef[0].ut1 < leap && ef[count - 1].ut1 > leap)) return;
    for (long i = 0; i < count; ++i) {
        double shift = 0.0;
        // A record exactly at the leap is shifted for a positive leap only if no record was
        // written as 86400 s of its day. For a negative leap only later records move.
        if (data->leap_sign == 1 && (ef[i].ut1 > leap || (ef[i].ut1 == leap && !day_overflow)))
            shift = kOneSecond;
        else if (data->leap_sign == -1 && ef[i].ut1 > leap)
            shift = -kOneSecond;
        if (shift == 0.0) continue;
        // Both frames get the same shift in all three time scales, which keeps their times equal
        // index by index.
        for (kd_osv_rec *r : {&ef[i], &m2000[i]}) {
            r->utc += shift;
            r->ut1 += shift;
            r->tai += shift;
        }
    }
}

// Fills the two date buffers, each of at least KD_DORIS_DATE_SIZE bytes, and the two orbit numbers
// in data. On failure err names the keyword; values read before it stay set.
long KD_Read_ascii_header(char *sensing_start, char *sensing_stop, FILE *file, kd_doris *data,
                          kd_err_struct *err) {
    kd_err_data ctx;
    KD_Init_err_data(read_ascii_header::kId, err, nullptr, 0, &ctx);
    kd_err_struct sub;
    char text[KD_TEXT_SIZE];
    const char *dates[2] = {"SENSING_START=", "SENSING_STOP="};
    char *outs[2] = {sensing_start, sensing_stop};
    for (int k = 0; k < 2; ++k) {
        if (KD_Find_kw(file, dates[k], &sub) != 0)
            return KD_Store_function_error(&ctx, read_ascii_header::kNoKeyword, &dates[k]);
        if (KD_Read_quotes(file, text, &sub) != 0)
            return KD_Store_function_error(&ctx, read_ascii_header::kBadKeywordData, &dates[k]);
        copy_date(outs[k], text);
    }
    const char *orbits[2] = {"REL_ORBIT=", "ABS_ORBIT="};
    long *values[2] = {&data->rel_orbit, &data->abs_orbit};
    for (int k = 0; k < 2; ++k) {
        if (KD_Find_kw(file, orbits[k], &sub) != 0)
            return KD_Store_function_error(&ctx, read_ascii_header::kNoKeyword, &orbits[k]);
        if (std::fscanf(file, "%ld", values[k]) != 1)
            return KD_Store_function_error(&ctx, read_ascii_header::kBadKeywordData, &orbits[k]);
    }
    return 0;
}

// Reads the header, derives the time window from it, then filters the records into vectors and
// copies these to data at the end. Returns 0, 1 if a record raised a warning, or -1 on error.
long KD_Read_doris_mph_file(const char *file, long time_mode, double start, double stop,
                            long interp_flag, kd_doris *data, long *ierr) {
    kd_err_struct err;
    kd_err_data ctx;
    KD_Init_err_data(read_doris::kId, &err, ierr, 1, &ctx);
    // Every return before the copy at the end therefore leaves both array pointers null and both
    // counts zero.
    std::memset(data, 0, sizeof *data);
    data->doris_type = 0;

    // The returns below do not close the file: it belongs to file_guard, so f must not be closed
    // by hand.
    kelvo::kd::FileGuard file_guard(file, "rb");
    FILE *f = file_guard.get();
    if (f == nullptr) return KD_Store_function_error(&ctx, read_doris::kCannotOpen, nullptr);

    char start_text[KD_DORIS_DATE_SIZE];
    char stop_text[KD_DORIS_DATE_SIZE];
    kd_err_struct sub;
    // A missing keyword and a missing value both come out as code 7 here, although the header
    // function tells them apart.
    if (KD_Read_ascii_header(start_text, stop_text, f, data, &sub) != 0) {
        /* The header function's message names the keyword; repeat it here. */
        const char *keyword = sub.count > 0 && sub.params[0].s ? sub.params[0].s : "";
        return KD_Store_function_error(&ctx, read_doris::kBadKeywordData, &keyword);
    }
    Window w;
    w.orbit = data->abs_orbit;

    const char *kw = "DELTA_UT1=";
    if (KD_Find_kw(f, kw, &sub) != 0)
        return KD_Store_function_error(&ctx, read_doris::kNoKeyword, &kw);
    // Eight characters are read raw; the ninth byte stays zero and ends the string for sscanf.
    char dut1_text[9] = {};
    if (KD_Read_bytes(dut1_text, 1, 8, f) != 8)
        return KD_Store_function_error(&ctx, read_doris::kBadKeywordData, &kw);
    long ref;
    if (KD_Get_proc_time(start_text, &ref, &w.sensing_start, &sub) != 0)
        return KD_Store_function_error(&ctx, read_doris::kBadTime, nullptr);
    char sign = '\0';
    long digits = 0;
    double dut1 = 0.0;
    // The first scan checks the form, a sign, a point and digits; the second gives the value. For
    // "+.123456" they yield '+' with 123456, then 0.123456. Without the first, %lf would accept
    // other forms.
    if (std::sscanf(dut1_text, "%c.%6ld", &sign, &digits) != 2 || (sign != '+' && sign != '-') ||
        std::sscanf(dut1_text, "%lf", &dut1) != 1)
        return KD_Store_function_error(&ctx, read_doris::kBadTime, nullptr);
    if (KD_Get_proc_time(stop_text, &ref, &w.sensing_stop, &sub) != 0)
        return KD_Store_function_error(&ctx, read_doris::kBadTime, nullptr);

    double a = w.sensing_start;
    double b = w.sensing_stop;
    if (time_mode == 1) {
        // A request that misses the sensing interval is a success with no records. Touching ends
        // still count as an overlap.
        if (start > w.sensing_stop || w.sensing_start > stop) return 0; /* nothing to read */
        // Cuts the request to the data: sensing 100.0 to 101.0 with a request of 100.5 to 102.0
        // gives 100.5 to 101.0.
        if (start > a) a = start;
        if (stop < b) b = stop;
    }
    w.a = a - kSameTime;
    w.b = b + kSameTime;
    w.margin = interp_flag == 1 ? 4 : 1;

    kw = "LEAP_UTC=";
    char text[KD_TEXT_SIZE];
    if (KD_Find_kw(f, kw, &sub) != 0)
        return KD_Store_function_error(&ctx, read_doris::kNoKeyword, &kw);
    if (KD_Read_quotes(f, text, &sub) != 0)
        return KD_Store_function_error(&ctx, read_doris::kBadKeywordData, &kw);
    char leap_text[KD_DORIS_DATE_SIZE];
    copy_date(leap_text, text);
    long st = read_keyword_long(f, "LEAP_SIGN=", &data->leap_sign, &ctx);
    if (st == -1) return -1;
    long leap_err = 0;
    if (read_keyword_long(f, "LEAP_ERR=", &leap_err, &ctx) == -1) return -1;
    char leap_line[128];
    if (leap_err == 1) {
        // The date is padded to 27 columns so that the tail keeps its place on the line. With 94
        // characters of tail and the terminator this takes 122 of the 128 bytes.
        std::snprintf(leap_line, sizeof leap_line, "%-27s%s", leap_text, kLeapLineTail);
        kd_osv_rec leap{};
        const char *line = leap_line;
        if (KD_Decode_line(leap_line, &leap, &sub) != 0)
            return KD_Store_function_error(&ctx, read_doris::kBadKeywordData, &line);
        // Taken as UT1 because the leap correction compares it with the ut1 of the records.
        data->leap_time = leap.ut1;
    } else {
        // A zero sign switches the leap correction off, whatever LEAP_SIGN said.
        data->leap_time = 0.0;
        data->leap_sign = 0;
    }
    // The values are not used, but a missing keyword or number still ends the read.
    long unused;
    for (const char *k : {"NUM_DSD=", "DS_OFFSET=", "NUM_DSR="})
        if (read_keyword_long(f, k, &unused, &ctx) == -1) return -1;

    long status = 0;
    Output out;
    try {
        out.ef.reserve(kGrowStep);
        out.m2000.reserve(kGrowStep);

        long consecutive = 1;
        bool have_word = false;
        long previous_word = 0;
        bool seq_warned = false;
        bool have_accepted = false;
        double last_accepted = 0.0;
        long day_overflow = 0;
        double decoded_before = -20000.0; /* time of the record decoded before */
        double current = -20000.0;

        while (KD_Find_doris_sync(f)) {
            std::uint16_t word16;
            if (KD_Read_be(&word16, 2, 1, f) != 1)
                return KD_Store_function_error(&ctx, read_doris::kBadBinary, nullptr);
            const long word = word16;
            // The word is remembered even if the record is discarded further down, so a discarded
            // record does not make the next one look out of sequence.
            if (have_word) consecutive = KD_Seq_consecutive(0, previous_word, word);
            have_word = true;
            previous_word = word;

            unsigned char length[2];
            if (KD_Read_bytes(length, 1, 2, f) != 2)
                return KD_Store_function_error(&ctx, read_doris::kBadBinary, nullptr);
            // A sync word can also turn up inside other data. The search then goes on from the
            // bytes just after this field, without skipping a record's length.
            if (((length[0] << 8) | length[1]) != kRecordLength) continue;
            unsigned char kind;
            if (KD_Read_bytes(&kind, 1, 1, f) != 1)
                return KD_Store_function_error(&ctx, read_doris::kBadBinary, nullptr);
            if (kind != 16) continue;
            unsigned char tail[kRecordTail];
            if (KD_Read_bytes(tail, 1, kRecordTail, f) != static_cast<size_t>(kRecordTail))
                return KD_Store_function_error(&ctx, read_doris::kBadBinary, nullptr);
            Record r;
            decode_record(tail, r);

            KD_Doris_record_time(r.day, r.ms, r.us, r.units, r.tai_utc, &day_overflow,
                                 &decoded_before, &current);
            const double t = current;
            /* Checks against the last record taken, so that a discarded record
             * (bad quality, repeated or going back) cannot disturb the next ones. */
            const double reference = have_accepted ? last_accepted : t - kFirstStep;
            bool gap = false;
            // Tested before the time, so a record marked invalid cannot become the reference for
            // later ones.
            if (r.quality == kInvalidQuality) {
                if (KD_Store_function_error(&ctx, read_doris::kBadQuality, &word) == 1) status = 1;
                continue;
            }
            if (t - reference <= kSameTime) {
                if (KD_Store_function_error(&ctx, read_doris::kGoingBack, &word) == 1) status = 1;
                continue;
            }
            // The larger limit comes first, so a step gives one warning at most: 400 s is a gap,
            // 20 s only a departure from the nominal rate.
            if (t - reference > kGapLimit) {
                gap = true;
                if (KD_Store_function_error(&ctx, read_doris::kGap, &word) == 1) status = 1;
            } else if (t - reference > kNominalLimit) {
                if (KD_Store_function_error(&ctx, read_doris::kNominalRate, &word) == 1) status = 1;
            }
            // A gap already explains a broken sequence and is not reported twice. A second break
            // right after a reported one is passed over as well, and clears the flag.
            if (!consecutive && !seq_warned && !gap) {
                if (KD_Store_function_error(&ctx, read_doris::kNotConsecutive, &word) == 1)
                    status = 1;
                seq_warned = true;
            } else {
                seq_warned = false;
            }
            have_accepted = true;
            // Set for records outside the window too, so the time checks run over the whole file.
            last_accepted = t;

            KD_Doris_store_record(r, t, dut1, w, out);
        }

        // Only the end is checked, against b before widening and with 1 us of tolerance. The
        // record kept after the window counts as cover.
        if (interp_flag == 0 && (out.ef.empty() || b > out.ef.back().utc + kCoverTolerance))
            return KD_Store_function_error(&ctx, read_doris::kNotCovered, nullptr);
        const long n = static_cast<long>(out.ef.size());
        if (interp_flag != 0)
            KD_Doris_leap_correction(data, n, day_overflow, out.ef.data(), out.m2000.data());

        if (n > 0) {
            // With no records the pointers stay null. The arrays come from malloc, not from the
            // vectors, because they outlive this function and are released through kd_free_doris.
            const size_t bytes = static_cast<size_t>(n) * sizeof(kd_osv_rec);
            data->osv = static_cast<kd_osv_rec *>(std::malloc(bytes));
            data->osv_m2000 = static_cast<kd_osv_rec *>(std::malloc(bytes));
            // One of the two may have succeeded, so both are released before the error is stored.
            if (data->osv == nullptr || data->osv_m2000 == nullptr) {
                kd_free_doris(data);
                return KD_Store_function_error(&ctx, read_doris::kMemory, nullptr);
            }
            std::memcpy(data->osv, out.ef.data(), bytes);
            std::memcpy(data->osv_m2000, out.m2000.data(), bytes);
        }
        data->num_osv = n;
        data->num_osv_m2000 = n;
    } catch (const std::bad_alloc &) {
        return KD_Store_function_error(&ctx, read_doris::kMemory, nullptr);
    }
    return status;
}

// Checks the arguments, picks the reader by whether the file has SENSING_START=, and adds the
// general warnings. Null pointers are refused first because everything after reads through them.
static long read_doris_unguarded(const char *file, long *time_mode, double *start, double *stop,
                                 long *interp_flag, kd_doris *data, long *ierr) {
    namespace rd = read_doris;
    if (kelvo::kd::any_null({time_mode, interp_flag}))
        return kelvo::kd::refuse_argument(rd::kId, rd::kWrongTimeMode, ierr, 1);
    // Needed for time_mode 0 as well: the values are not checked then, but they are still read
    // when passed on.
    if (kelvo::kd::any_null({start, stop}))
        return kelvo::kd::refuse_argument(rd::kId, rd::kOutOfLimits, ierr, 1);
    if (!data) return kelvo::kd::refuse_argument(rd::kId, rd::kMemory, ierr, 1);
    kd_err_struct err;
    kd_err_data ctx;
    KD_Init_err_data(read_doris::kId, &err, ierr, 1, &ctx);
    // Clears without freeing, so arrays from an earlier read must be released with kd_free_doris
    // before data is used again.
    std::memset(data, 0, sizeof *data);

    if (*time_mode != 0 && *time_mode != 1)
        return KD_Store_function_error(&ctx, read_doris::kWrongTimeMode, nullptr);
    if (*time_mode == 1) {
        if (*start > *stop)
            return KD_Store_function_error(&ctx, read_doris::kStartAfterStop, nullptr);
        // With start not after stop, one test at each end bounds both values.
        if (*start < -18262.0 || *stop > 36525.0)
            return KD_Store_function_error(&ctx, read_doris::kOutOfLimits, nullptr);
    }
    if (file == nullptr || file[0] == '\0')
        return KD_Store_function_error(&ctx, read_doris::kNoFileName, nullptr);

    long found = 0;
    kd_err_struct sub;
    if (KD_Kw_exists_in_file(file, "SENSING_START=", &found, &sub) != 0)
        return KD_Store_function_error(&ctx, read_doris::kKeywordCheck, nullptr);

    long orbit_flag = 0;
    if (found) {
        if (KD_Read_doris_mph_file(file, *time_mode, *start, *stop, *interp_flag, data, ierr) == -1)
            return -1;
    } else {
        // The packet reader writes its codes to a local word, copied to the caller only for a
        // nonzero status.
        long local[1] = {0};
        const long st = KD_Read_doris_packet_file(file, *time_mode, *start, *stop, *interp_flag,
                                                  data, &orbit_flag, local);
        if (st != 0) ierr[0] = local[0];
        if (st == -1) return -1;
    }
    // Reached after either reader unless it failed, so a read that succeeds still reports this
    // warning and returns its status.
    long status = KD_Store_function_error(&ctx, read_doris::kNoTimeRef, nullptr);
    if (orbit_flag) status = KD_Store_function_error(&ctx, read_doris::kNoOrbitNumber, nullptr);
    return status;
}

long kd_read_doris(const char *file, long *time_mode, double *start, double *stop,
                   long *interp_flag, kd_doris *data, long *ierr) {
    // No C++ exception may reach a C caller. The second function releases what was already stored
    // in data.
    return kelvo::kd::no_throw(
        read_doris::kId, read_doris::kMemory, ierr, 1,
        [&] { return read_doris_unguarded(file, time_mode, start, stop, interp_flag, data, ierr); },
        [&] { kd_free_doris(data); });
}

void kd_free_doris(kd_doris *data) {
    // Null is accepted. The record counts are not reset here, so they must not be used to index
    // the arrays afterwards.
    if (data == nullptr) return;
    kd_free_array(&data->osv);
    kd_free_array(&data->osv_m2000);
}

} // extern "C"
