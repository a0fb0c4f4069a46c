/*
 * The nine public time conversions and their run twins. Each checks its
 * arguments, moves the time through the standard record to TAI and on to the
 * output reference, keeps the validity warnings of the time id, and translates
 * every failure of a callee into a code of its own.
 */
#include "time_ids.h"
#include "time_public_ids.h"
#include "kl_time_conv.h"

#include "kl_run.h"
#include "kl_time.h"
#include "time/time_ascii_tables.h"

#include <cstdio>
#include <cstddef>

namespace get_time_in_ref = kelvo::kl::get_time_in_ref;
namespace a2t_to_std = kelvo::kl::a2t_to_std;
namespace ascii_inputs = kelvo::kl::ascii_inputs;
namespace ascii_outputs = kelvo::kl::ascii_outputs;
namespace bom_eom = kelvo::kl::bom_eom;
namespace processing_inputs = kelvo::kl::processing_inputs;
namespace processing_outputs = kelvo::kl::processing_outputs;
namespace ref_from_tai = kelvo::kl::ref_from_tai;
namespace ref_to_tai = kelvo::kl::ref_to_tai;
namespace t2a_from_std = kelvo::kl::t2a_from_std;
namespace transport_inputs = kelvo::kl::transport_inputs;
namespace transport_outputs = kelvo::kl::transport_outputs;

/* The changes to and from TAI report their failures at the same positions. */
static_assert(long{ref_to_tai::kTimeReferenceNotInitialised} ==
                  long{ref_from_tai::kTimeReferenceNotInitialised} &&
              long{ref_to_tai::kTimeOutInitializationRange} ==
                  long{ref_from_tai::kTimeOutInitializationRange});

namespace {

/* GPS transport times start at 1980-01-06 00:00:00. */
constexpr double kGpsEpochDay = -7300.0;

enum class Kind { Transport, Processing, Ascii };

/* The codes of one public function, by what failed; -1 where it has no such code.
 * Each record below names its codes from the function's own list. */
struct Codes {
    long id;
    long words;
    Kind in, out;
    long in_format = -1, in_ref = -1, days = -1, seconds = -1, millis = -1, micros = -1, ticks = -1,
         gps_ref = -1, weeks = -1;
    long in_text = -1, in_inconsistent = -1; /* ASCII input: not in its format, prefix differs */
    long out_format = -1, out_ref = -1;
    long year = -1, month = -1, day = -1, hour = -1, minutes = -1, secs = -1, usecs = -1,
         mjd = -1;       /* ASCII input fields */
    long out_ascii = -1; /* first of the nine output codes, MJD to format, in that order */
    long transform = -1, gps_epoch = -1, not_init = -1;
    long w_range = -1, w_bulletin_a = -1, w_gap = -1, w_validity = -1, w_eom = -1;
};

constexpr Codes t2a_codes() {
    namespace n = kelvo::kl::transport_to_ascii;
    Codes c{n::kId, 1, Kind::Transport, Kind::Ascii};
    c.in_format = n::kInputTransportFormatId;
    c.in_ref = n::kInputTimeReferenceId;
    c.days = n::kDaysOutRange;
    c.seconds = n::kSecondsOutRange;
    c.millis = n::kMillisecondsOutRange;
    c.micros = n::kMicrosecondsOutRange;
    c.ticks = n::kTicksOutRange;
    c.gps_ref = n::kGpsReferenceRequired;
    c.weeks = n::kWeeksOutRange;
    c.out_format = n::kOutputAsciiFormatId;
    c.out_ref = n::kOutputTimeReferenceId;
    c.out_ascii = n::kInternalOutputAsciiMjd;
    c.transform = n::kTransformingTransportFormat;
    c.not_init = n::kTimeReferenceNotInitialised;
    c.w_range = n::kWarnOutOfRange;
    c.w_bulletin_a = n::kWarnBulletinAFormula;
    c.w_gap = n::kWarnBulletinGap;
    c.w_validity = n::kWarnOutsideValidity;
    return c;
}
constexpr Codes kT2A = t2a_codes();

constexpr Codes t2t_codes() {
    namespace n = kelvo::kl::transport_to_transport;
    Codes c{n::kId, 1, Kind::Transport, Kind::Transport};
    c.in_format = n::kInputTransportFormatId;
    c.in_ref = n::kInputTimeReferenceId;
    c.days = n::kDaysOutRange;
    c.seconds = n::kSecondsOutRange;
    c.millis = n::kMillisecondsOutRange;
    c.micros = n::kMicrosecondsOutRange;
    c.ticks = n::kTicksOutRange;
    c.gps_ref = n::kGpsReferenceRequired;
    c.weeks = n::kWeeksOutRange;
    c.out_format = n::kOutputTransportFormatId;
    c.out_ref = n::kOutputTimeReferenceId;
    c.transform = n::kTransformingStandardFormat;
    c.gps_epoch = n::kInputTimeBeforeGps;
    c.not_init = n::kTimeReferenceNotInitialised;
    c.w_range = n::kWarnOutOfRange;
    c.w_bulletin_a = n::kWarnBulletinAFormula;
    c.w_gap = n::kWarnBulletinGap;
    c.w_validity = n::kWarnOutsideValidity;
    return c;
}
constexpr Codes kT2T = t2t_codes();

constexpr Codes t2p_codes() {
    namespace n = kelvo::kl::transport_to_processing;
    Codes c{n::kId, 1, Kind::Transport, Kind::Processing};
    c.in_format = n::kInputTransportFormatId;
    c.in_ref = n::kInputTimeReferenceId;
    c.days = n::kDaysOutRange;
    c.seconds = n::kSecondsOutRange;
    c.millis = n::kMillisecondsOutRange;
    c.micros = n::kMicrosecondsOutRange;
    c.ticks = n::kTicksOutRange;
    c.gps_ref = n::kGpsReferenceRequired;
    c.weeks = n::kWeeksOutRange;
    c.out_format = n::kOutputProcessingFormatId;
    c.out_ref = n::kOutputTimeReferenceId;
    c.transform = n::kTransformingStandardFormat;
    c.not_init = n::kTimeReferenceNotInitialised;
    c.w_range = n::kWarnOutOfRange;
    c.w_bulletin_a = n::kWarnBulletinAFormula;
    c.w_gap = n::kWarnBulletinGap;
    c.w_validity = n::kWarnOutsideValidity;
    return c;
}
constexpr Codes kT2P = t2p_codes();

constexpr Codes p2a_codes() {
    namespace n = kelvo::kl::processing_to_ascii;
    Codes c{n::kId, 1, Kind::Processing, Kind::Ascii};
    c.in_format = n::kInputProcessingFormatId;
    c.in_ref = n::kInputTimeReferenceId;
    c.days = n::kInputDaysOutRange;
    c.out_format = n::kOutputAsciiFormatId;
    c.out_ref = n::kOutputTimeReferenceId;
    c.out_ascii = n::kInternalOutputAsciiMjd;
    c.not_init = n::kTimeReferenceNotInitialised;
    c.w_range = n::kWarnOutOfRange;
    c.w_bulletin_a = n::kWarnBulletinAFormula;
    c.w_gap = n::kWarnBulletinGap;
    c.w_validity = n::kWarnOutsideValidity;
    return c;
}
constexpr Codes kP2A = p2a_codes();

constexpr Codes p2t_codes() {
    namespace n = kelvo::kl::processing_to_transport;
    Codes c{n::kId, 1, Kind::Processing, Kind::Transport};
    c.in_format = n::kInputProcessingFormatId;
    c.in_ref = n::kInputTimeReferenceId;
    c.days = n::kDaysOutRange;
    c.gps_ref = n::kGpsReferenceRequired;
    c.out_format = n::kOutputTransportFormatId;
    c.out_ref = n::kOutputTimeReferenceId;
    c.transform = n::kTransformingStandardFormat;
    c.gps_epoch = n::kInputTimeBeforeGps;
    c.not_init = n::kTimeReferenceNotInitialised;
    c.w_range = n::kWarnOutOfRange;
    c.w_bulletin_a = n::kWarnBulletinAFormula;
    c.w_gap = n::kWarnBulletinGap;
    c.w_validity = n::kWarnOutsideValidity;
    return c;
}
constexpr Codes kP2T = p2t_codes();

constexpr Codes p2p_codes() {
    namespace n = kelvo::kl::processing_to_processing;
    Codes c{n::kId, 1, Kind::Processing, Kind::Processing};
    c.in_format = n::kInputProcessingFormatId;
    c.in_ref = n::kInputTimeReferenceId;
    c.days = n::kDaysOutRange;
    c.out_format = n::kOutputProcessingFormatId;
    c.out_ref = n::kOutputTimeReferenceId;
    c.transform = n::kTransformingStandardFormat;
    c.not_init = n::kTimeReferenceNotInitialised;
    c.w_range = n::kWarnOutOfRange;
    c.w_bulletin_a = n::kWarnBulletinAFormula;
    c.w_gap = n::kWarnBulletinGap;
    c.w_validity = n::kWarnOutsideValidity;
    return c;
}
constexpr Codes kP2P = p2p_codes();

constexpr Codes a2a_codes() {
    namespace n = kelvo::kl::ascii_to_ascii;
    Codes c{n::kId, 2, Kind::Ascii, Kind::Ascii};
    c.in_format = n::kInputAsciiFormatId;
    c.in_ref = n::kInputTimeReferenceId;
    c.in_text = n::kInputAsciiFormat;
    c.in_inconsistent = n::kInputTimeReferenceInconsistent;
    c.out_format = n::kOutputAsciiFormatId;
    c.out_ref = n::kOutputTimeReferenceId;
    c.year = n::kInputAsciiYearOut;
    c.month = n::kInputAsciiMonthOut;
    c.day = n::kInputAsciiDayOut;
    c.hour = n::kInputAsciiHourOut;
    c.minutes = n::kInputAsciiMinutesOut;
    c.secs = n::kInputAsciiSecondsOut;
    c.usecs = n::kInputAsciiMicrosecondsOut;
    c.mjd = n::kInternalInputGregorianDate;
    c.out_ascii = n::kInternalOutputAsciiMjd;
    c.not_init = n::kTimeReferenceNotInitialised;
    c.w_range = n::kWarnOutOfRange;
    c.w_bulletin_a = n::kWarnBulletinAFormula;
    c.w_gap = n::kWarnBulletinGap;
    c.w_validity = n::kWarnOutsideValidity;
    c.w_eom = n::kEomDetectedButNot;
    return c;
}
constexpr Codes kA2A = a2a_codes();

constexpr Codes a2t_codes() {
    namespace n = kelvo::kl::ascii_to_transport;
    Codes c{n::kId, 1, Kind::Ascii, Kind::Transport};
    c.in_format = n::kInputAsciiFormatId;
    c.in_ref = n::kInputTimeReferenceId;
    c.gps_ref = n::kGpsReferenceRequired;
    c.in_text = n::kInputFormat;
    c.in_inconsistent = n::kInputTimeReferenceInconsistent;
    c.out_format = n::kOutputTransportFormatId;
    c.out_ref = n::kOutputTimeReferenceId;
    c.year = n::kYearOutRange;
    c.month = n::kMonthOutRange;
    c.day = n::kDayOutRange;
    c.hour = n::kHourOutRange;
    c.minutes = n::kMinutesOutRange;
    c.secs = n::kSecondsOutRange;
    c.usecs = n::kMicrosecondsOutRange;
    c.mjd = n::kInternalInputGregorianDate;
    c.gps_epoch = n::kInputTimeBeforeGps;
    c.not_init = n::kTimeReferenceNotInitialised;
    c.w_range = n::kWarnOutOfRange;
    c.w_bulletin_a = n::kWarnBulletinAFormula;
    c.w_gap = n::kWarnBulletinGap;
    c.w_validity = n::kWarnOutsideValidity;
    return c;
}
constexpr Codes kA2T = a2t_codes();

constexpr Codes a2p_codes() {
    namespace n = kelvo::kl::ascii_to_processing;
    Codes c{n::kId, 1, Kind::Ascii, Kind::Processing};
    c.in_format = n::kInputAsciiFormatId;
    c.in_ref = n::kInputTimeReferenceId;
    c.in_text = n::kInputFormat;
    c.in_inconsistent = n::kInputTimeReferenceInconsistent;
    c.out_format = n::kOutputProcessingFormatId;
    c.out_ref = n::kOutputTimeReferenceId;
    c.year = n::kYearOutRange;
    c.month = n::kMonthOutRange;
    c.day = n::kDayOutRange;
    c.hour = n::kHourOutRange;
    c.minutes = n::kMinutesOutRange;
    c.secs = n::kSecondsOutRange;
    c.usecs = n::kMicrosecondsOutRange;
    c.mjd = n::kInternalInputGregorianDate;
    c.not_init = n::kTimeReferenceNotInitialised;
    c.w_range = n::kWarnOutOfRange;
    c.w_bulletin_a = n::kWarnBulletinAFormula;
    c.w_gap = n::kWarnBulletinGap;
    c.w_validity = n::kWarnOutsideValidity;
    return c;
}
constexpr Codes kA2P = a2p_codes();

/* A time in one of the three caller formats. */
struct TimeArg {
    long *transport;
    double *processing;
    char *ascii;
    /* Whether the time of the given kind is there. */
    bool given(Kind k) const {
        return k == Kind::Transport    ? transport != nullptr
               : k == Kind::Processing ? processing != nullptr
                                       : ascii != nullptr;
    }
};

class Conversion {
public:
    /* The caller's vector is cleared at once; the error context is set up on the
     * first code stored (most calls store none). */
    Conversion(const Codes &c, long *ierr) : c_(c), ierr_(ierr) {
        if (ierr)
            for (long i = 0; i < c.words; ++i)
                ierr[i] = 0;
    }

    long run(kl_time_id *tid, long in_fmt, long in_ref, const TimeArg &in, long out_fmt,
             long out_ref, const TimeArg &out);
    long warned(int warning);
    long refused(long code) { return fail(code); }

private:
    /* Stores a public code; -1 codes are not stored. Returns the severity. */
    long store(long code) {
        if (code < 0) return 0;
        if (!ctx_ready_) {
            KL_Init_err_data(c_.id, &err_, ierr_, c_.words, &ctx_);
            ctx_ready_ = true;
        }
        const long sev = KL_Store_function_error(&ctx_, code, nullptr);
        if (sev > 0) status_ = 1;
        return sev;
    }
    /* Stores the public code of every callee code found in the callee's
     * structure: one public code per callee code, in callee-code order. */
    template <long Count, std::size_t N> void map(long callee, const long (&public_codes)[N]) {
        static_assert(N == Count, "one public code per code of the callee");
        for (std::size_t code = 0; code < N; ++code)
            if (KL_Err_stored(callee, static_cast<long>(code), &callee_)) store(public_codes[code]);
    }
    long fail(long code) {
        store(code);
        return -1;
    }
    /* A failure of the change to or from TAI: not initialised, or a time the
     * delta functions refuse (its day has left the accepted range). */
    long reference_failed(long callee) {
        if (KL_Err_stored(callee, ref_to_tai::kTimeReferenceNotInitialised, &callee_))
            return fail(c_.not_init);
        return fail(c_.days >= 0 ? c_.days : c_.year);
    }
    void reference_warning(long callee) {
        if (KL_Err_stored(callee, ref_to_tai::kTimeOutInitializationRange, &callee_))
            store(c_.w_range);
    }
    void validity_warnings(kl_time_id *tid, const kl_time_std &tai);
    void validity_warnings_at(kl_time_id *tid, double tai);
    long check_inputs(kl_time_id *tid, long fmt, long ref, const TimeArg &in);
    long check_outputs(long fmt, long ref);
    long to_std(kl_time_id *tid, long fmt, long ref, long work_ref, const TimeArg &in,
                kl_time_std *s);

    const Codes &c_;
    long *ierr_;
    bool ctx_ready_ = false;
    kl_err_struct err_;
    kl_err_data ctx_;
    kl_err_struct callee_;
    long status_ = 0;
};

long Conversion::check_inputs(kl_time_id *tid, long fmt, long ref, const TimeArg &in) {
    switch (c_.in) {
    case Kind::Transport:
        if (KL_Time_check_transport_inputs(tid, fmt, ref, in.transport, &callee_) >= 0) return 0;
        map<transport_inputs::kCount>(transport_inputs::kId,
                                      {c_.in_format, c_.in_ref, c_.days, c_.seconds, c_.millis,
                                       c_.micros, c_.ticks, c_.gps_ref, c_.weeks});
        return -1;
    case Kind::Processing:
        if (KL_Time_check_processing_inputs(fmt, ref, in.processing, &callee_) >= 0) return 0;
        map<processing_inputs::kCount>(processing_inputs::kId, {c_.in_format, c_.in_ref, c_.days});
        return -1;
    case Kind::Ascii:
        if (KL_Time_check_ascii_inputs(fmt, ref, in.ascii, &callee_) >= 0) return 0;
        map<ascii_inputs::kCount>(ascii_inputs::kId,
                                  {c_.in_format, c_.in_ref, c_.in_text, c_.in_inconsistent});
        return -1;
    }
    return -1;
}

long Conversion::check_outputs(long fmt, long ref) {
    switch (c_.out) {
    case Kind::Transport:
        if (KL_Time_check_transport_outputs(fmt, ref, &callee_) >= 0) return 0;
        map<transport_outputs::kCount>(transport_outputs::kId,
                                       {c_.out_format, c_.out_ref, c_.gps_ref});
        return -1;
    case Kind::Processing:
        if (KL_Time_check_processing_outputs(fmt, ref, &callee_) >= 0) return 0;
        map<processing_outputs::kCount>(processing_outputs::kId, {c_.out_format, c_.out_ref});
        return -1;
    case Kind::Ascii:
        if (KL_Time_check_ascii_outputs(fmt, ref, &callee_) >= 0) return 0;
        map<ascii_outputs::kCount>(ascii_outputs::kId, {c_.out_format, c_.out_ref});
        return -1;
    }
    return -1;
}

long Conversion::to_std(kl_time_id *tid, long fmt, long ref, long work_ref, const TimeArg &in,
                        kl_time_std *s) {
    switch (c_.in) {
    case Kind::Transport:
        if (KL_Time_t2t_format_to_std(tid, fmt, work_ref, in.transport, s, &callee_) >= 0) return 0;
        return fail(c_.transform);
    case Kind::Processing:
        if (KL_Time_p2t_format_to_std(tid, ref, in.processing, s, &callee_) >= 0) return 0;
        return fail(c_.transform);
    case Kind::Ascii:
        if (KL_Time_a2t_format_to_std(tid, fmt, ref, in.ascii, s, &callee_) >= 0) return 0;
        map<a2t_to_std::kCount>(a2t_to_std::kId, {c_.in_text, c_.year, c_.month, c_.day, c_.hour,
                                                  c_.minutes, c_.secs, c_.usecs, c_.mjd});
        return -1;
    }
    return -1;
}

double days_of(const kl_time_std &s) {
    return static_cast<double>(s.day) + static_cast<double>(s.sec) / 86400.0 +
           static_cast<double>(s.usec) / 86400000000.0;
}

/* The reference named by the prefix of an ASCII time ("UTC=..."), or -1. Read
 * with the layout's own pattern, exactly as the input check read it (blanks
 * before the prefix are skipped there too). */
long prefix_reference(long format, const char *text) {
    if (!text) return -1;
    kelvo::kl::time::AsciiFields fields;
    kelvo::kl::time::scan_ascii(format, text, &fields);
    return KL_Time_ref_from_prefix(fields.prefix);
}

/* The validity warnings of the time id at a TAI time, stored as this function's. */
void Conversion::validity_warnings(kl_time_id *tid, const kl_time_std &tai) {
    double t = 0.0;
    KL_Time_t2p_format_from_std(&tai, &t);
    validity_warnings_at(tid, t);
}

/* The same at the TAI time as a day count. */
void Conversion::validity_warnings_at(kl_time_id *tid, double tai) {
    int warning = 0;
    const int selector = 0;
    KL_Time_validity_warning_at(tid, tai, &selector, &warning);
    warned(warning);
}

/* Stores the code of a validity warning (1 to 3; 0 is none); returns the status. */
long Conversion::warned(int warning) {
    if (warning == 1) store(c_.w_bulletin_a);
    if (warning == 2) store(c_.w_gap);
    if (warning == 3) store(c_.w_validity);
    return status_;
}

long Conversion::run(kl_time_id *tid, long in_fmt, long in_ref, const TimeArg &in, long out_fmt,
                     long out_ref, const TimeArg &out) {
    if (check_inputs(tid, in_fmt, in_ref, in) < 0) return -1;
    if (check_outputs(out_fmt, out_ref) < 0) return -1;
    if (c_.in == Kind::Ascii && in_ref == -1) in_ref = prefix_reference(in_fmt, in.ascii);

    /* Equal references: no change of reference, and no correlation needed. */
    const bool same = in_ref == out_ref;
    const long work_in = same ? 0 : in_ref;
    const long work_out = same ? 0 : out_ref;

    if (c_.id == kA2A.id) {
        int flag = 0;
        const long st = KL_Time_check_ascii_bom_eom(in_fmt, in.ascii, out_fmt, out_ref, out.ascii,
                                                    &flag, &callee_);
        if (st > 0) map<bom_eom::kCount>(bom_eom::kId, {c_.w_eom});
        if (flag) return status_;
    }

    const bool gps_out = c_.out == Kind::Transport && (out_fmt == 41 || out_fmt == 42);
    if (gps_out && c_.in == Kind::Processing && *in.processing < kGpsEpochDay)
        return fail(c_.gps_epoch);

    kl_time_std s{};
    if (to_std(tid, in_fmt, in_ref, work_in, in, &s) < 0) return -1;
    if (gps_out && c_.in != Kind::Processing && days_of(s) < kGpsEpochDay)
        return fail(c_.gps_epoch);

    kl_time_std tai = s;
    if (work_in != 0) {
        const long st = KL_Time_t2t_ref_to_tai(tid, work_in, &s, &tai, &callee_);
        if (st < 0) return reference_failed(ref_to_tai::kId);
        if (st > 0) reference_warning(ref_to_tai::kId);
    }

    validity_warnings(tid, tai);

    kl_time_std res = tai;
    if (work_out != 0) {
        const long st = KL_Time_t2t_ref_from_tai(tid, work_out, &tai, &res, &callee_);
        if (st < 0) return reference_failed(ref_from_tai::kId);
        if (st > 0) reference_warning(ref_from_tai::kId);
    }

    switch (c_.out) {
    case Kind::Processing:
        /* Inside an inserted second the UTC day count repeats the day's last
         * second. The record is in the output reference also when no change of
         * reference took place (UTC to UTC keeps 23:59:60 as second 86400). */
        if (out_ref == 1 && res.sec > 86399) res.sec -= 1;
        KL_Time_t2p_format_from_std(&res, out.processing);
        break;
    case Kind::Transport:
        KL_Time_t2t_format_from_std(out_fmt, &res, out.transport);
        break;
    case Kind::Ascii:
        if (KL_Time_t2a_format_from_std(tid, out_fmt, out_ref, &res, out.ascii, &callee_) < 0) {
            const int o = c_.out_ascii;
            map<t2a_from_std::kCount>(t2a_from_std::kId,
                                      {o, o + 1, o + 2, o + 3, o + 4, o + 5, o + 6, o + 7});
            return -1;
        }
        if (KL_Time_check_ascii_format(out_fmt, out.ascii, &callee_) < 0)
            return fail(c_.out_ascii + 8);
        break;
    }
    return status_;
}

/* UTC to TAI in processing format in the common case, without the callees' error
 * contexts: every check passes, the time is inside the table and away from the
 * leap second. The same arithmetic as the chain, so the same result to the bit;
 * anything else (a refused argument, the leap second, a time outside the table)
 * is left to the chain, which reports it. *warning gets the validity warning. */
bool quick_utc_to_tai(const Codes &c, kl_time_id *tid, long in_fmt, long in_ref, const TimeArg &in,
                      long out_fmt, long out_ref, const TimeArg &out, int *warning) {
    if (c.in != Kind::Processing || c.out != Kind::Processing || in_fmt != 0 || out_fmt != 0 ||
        in_ref != KL_REF_UTC || out_ref != KL_REF_TAI)
        return false;
    const double x = *in.processing;
    /* The processing input check, written so that a value that is not a number fails. */
    if (!(x >= static_cast<double>(KL_TIME_MIN_DAY) && x <= static_cast<double>(KL_TIME_MAX_DAY)))
        return false;
    if (!KL_Time_utc_to_tai_plain(tid, x, out.processing)) return false;
    const int selector = 0;
    KL_Time_validity_warning_at(tid, *out.processing, &selector, warning);
    return true;
}

/* The full chain, and the warning of the common case; out of line, so that the
 * common case does not set up the frame of their error structures. */
[[gnu::noinline]] long convert_full(const Codes &c, kl_time_id *tid, long in_fmt, long in_ref,
                                    TimeArg in, long out_fmt, long out_ref, TimeArg out,
                                    long *ierr) {
    Conversion conv(c, ierr);
    return conv.run(tid, in_fmt, in_ref, in, out_fmt, out_ref, out);
}

[[gnu::noinline]] long report_warning(const Codes &c, long *ierr, int warning) {
    Conversion conv(c, ierr);
    return conv.warned(warning);
}

/* The code of the first argument that is missing, or -1: a format or
 * reference under its own code, the input time under its format's, the output
 * under the output format's. */
long missing_argument(const Codes &c, const long *in_fmt, const long *in_ref, const TimeArg &in,
                      const long *out_fmt, const long *out_ref, const TimeArg &out) {
    if (!in_fmt || !in.given(c.in)) return c.in_format;
    if (!in_ref) return c.in_ref;
    if (!out_fmt || !out.given(c.out)) return c.out_format;
    if (!out_ref) return c.out_ref;
    return -1;
}

long convert(const Codes &c, kl_time_id *tid, long *in_fmt, long *in_ref, TimeArg in, long *out_fmt,
             long *out_ref, TimeArg out, long *ierr) {
    const long missing = missing_argument(c, in_fmt, in_ref, in, out_fmt, out_ref, out);
    if (missing >= 0) {
        Conversion conv(c, ierr);
        return conv.refused(missing);
    }
    int warning = 0;
    if (quick_utc_to_tai(c, tid, *in_fmt, *in_ref, in, *out_fmt, *out_ref, out, &warning)) {
        if (warning != 0) return report_warning(c, ierr, warning);
        if (ierr)
            for (long i = 0; i < c.words; ++i)
                ierr[i] = 0;
        return 0;
    }
    return convert_full(c, tid, *in_fmt, *in_ref, in, *out_fmt, *out_ref, out, ierr);
}

/* The time id of an initialised run, or false when the run id names none. */
bool run_time_id(const long *run_id, kl_time_id *tid) {
    long id = run_id ? *run_id : -1;
    if (kl_run_init_status(&id) != 1) return false;
    tid->id = kl_run_id_array[id]->time_id;
    return true;
}

TimeArg T(long *t) {
    return TimeArg{t, nullptr, nullptr};
}
TimeArg P(double *p) {
    return TimeArg{nullptr, p, nullptr};
}
TimeArg A(char *a) {
    return TimeArg{nullptr, nullptr, a};
}

} // namespace

/* Each public function and its twin, for one pair of caller formats. */
#define KL_TIME_CONVERSION(name, codes, InT, in_wrap, OutT, out_wrap)                              \
    long name(kl_time_id *time_id, long *in_fmt, long *in_ref, InT in, long *out_fmt,              \
              long *out_ref, OutT out, long *ierr) {                                               \
        return convert(codes, time_id, in_fmt, in_ref, in_wrap(in), out_fmt, out_ref,              \
                       out_wrap(out), ierr);                                                       \
    }                                                                                              \
    long name##_run(long *run_id, long *in_fmt, long *in_ref, InT in, long *out_fmt,               \
                    long *out_ref, OutT out, long *ierr) {                                         \
        kl_time_id tid;                                                                            \
        if (!run_time_id(run_id, &tid)) return -1;                                                 \
        return name(&tid, in_fmt, in_ref, in, out_fmt, out_ref, out, ierr);                        \
    }

extern "C" {

KL_TIME_CONVERSION(kl_time_transport_to_ascii, kT2A, long *, T, char *, A)
KL_TIME_CONVERSION(kl_time_transport_to_transport, kT2T, long *, T, long *, T)
KL_TIME_CONVERSION(kl_time_transport_to_processing, kT2P, long *, T, double *, P)
KL_TIME_CONVERSION(kl_time_processing_to_ascii, kP2A, double *, P, char *, A)
KL_TIME_CONVERSION(kl_time_processing_to_transport, kP2T, double *, P, long *, T)
KL_TIME_CONVERSION(kl_time_processing_to_processing, kP2P, double *, P, double *, P)
KL_TIME_CONVERSION(kl_time_ascii_to_ascii, kA2A, char *, A, char *, A)
KL_TIME_CONVERSION(kl_time_ascii_to_transport, kA2T, char *, A, long *, T)
KL_TIME_CONVERSION(kl_time_ascii_to_processing, kA2P, char *, A, double *, P)

long KL_Get_time_in_ref(kl_time_id *time_id, int in_ref, int out_ref, double time, double *out,
                        kl_err_struct *err) {
    kl_err_data ctx;
    KL_Init_err_data(get_time_in_ref::kId, err, nullptr, 0, &ctx);
    if (in_ref == out_ref) {
        *out = time;
        return 0;
    }
    long fmt = 0, ir = in_ref, orf = out_ref, ierr[1];
    double result = 0.0;
    if (kl_time_processing_to_processing(time_id, &fmt, &ir, &time, &fmt, &orf, &result, ierr) <
        0) {
        KL_Store_function_error(&ctx, get_time_in_ref::kConvertingTime, nullptr);
        return -1;
    }
    *out = result;
    return 0;
}

} // extern "C"
