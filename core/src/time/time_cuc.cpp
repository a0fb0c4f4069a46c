/*
 * CCSDS unsegmented time codes (CCSDS 301.0-B-4, section 3.2): a T-field of
 * coarse octets (whole seconds since an epoch, big-endian) and fine octets
 * (binary fraction of a second), optionally preceded by a one- or two-octet
 * P-field that describes the T-field.
 */
#include "time_init_ids.h"
#include "kl_time_conv.h"
#include "kl_time_init.h"

#include <cmath>
#include <cstring>

namespace cuc_check = kelvo::kl::cuc_check;
namespace cuc_epoch = kelvo::kl::cuc_epoch;
namespace cuc_p_decode = kelvo::kl::cuc_p_decode;
namespace cuc_p_encode = kelvo::kl::cuc_p_encode;
namespace cuc_to_processing = kelvo::kl::cuc_to_processing;
namespace processing_to_cuc = kelvo::kl::processing_to_cuc;

namespace {

/* Epochs: 1958-01-01 00:00:00 TAI and 1980-01-06 00:00:00 GPS in days since 2000. */
constexpr double kEpoch1958Tai = -15340.0;
// From 1980-01-01 to 2000-01-01 there are 20 * 365 + 5 leap days = 7305 days; the epoch lies 5
// days later, hence -7300.
constexpr double kEpoch1980Gps = -7300.0;

// Limits of what a two-octet P-field can describe: the first octet counts up to 4 coarse and 3
// fine octets, the second adds up to 3 and 7.
constexpr int kMaxCoarse = 7, kMaxFine = 10;

// At least one coarse octet is required, while zero fine octets is valid and gives a code in whole
// seconds.
bool valid_counts(int coarse, int fine) {
    return coarse >= 1 && coarse <= kMaxCoarse && fine >= 0 && fine <= kMaxFine;
}

} // namespace

extern "C" {

// Halves go towards plus infinity, not away from zero: 2.5 gives 3 and -2.5 gives -2.
double KL_Round_half_up(double x) {
    return std::floor(x + 0.5);
}

// Shared precondition check of both conversions. It reads c without a null test, so callers must
// reject a null config first. A nonzero decode means that a code is being read.
long KL_Cuc_check_inputs(kl_time_id *time_id, const kl_cuc_config *c, long ref, long decode,
                         kl_err_struct *err) {
    kl_err_data ctx;
    KL_Init_err_data(cuc_check::kId, err, nullptr, 0, &ctx);
    if (!time_id || KL_Id_init_status(time_id) != 1)
        return KL_Store_function_error(&ctx, cuc_check::kTimeIdNotInitialized, nullptr);
    if (c->cuc_type != 0 && c->cuc_type != 1)
        return KL_Store_function_error(&ctx, cuc_check::kCucType, nullptr);
    // When a code with a P-field is decoded, the counts in the config are not used, so they may
    // hold anything. In the other cases they size the T-field and must be in range.
    if ((!decode || c->cuc_type == 0) && !valid_counts(c->coarse_octets, c->fine_octets))
        return KL_Store_function_error(&ctx, cuc_check::kOctets, nullptr);
    if (c->epoch_type < 0 || c->epoch_type > 2)
        return KL_Store_function_error(&ctx, cuc_check::kCucEpochType, nullptr);
    if (ref < 0 || ref > 3)
        return KL_Store_function_error(&ctx, cuc_check::kTimeReference, nullptr);
    return 0;
}

// Gives the epoch in days in the caller's reference, so that it can be added to or subtracted from
// a time in that reference directly. The 1958 TAI epoch is the default that the other two types
// override.
long KL_Get_CUC_processing_epoch(kl_time_id *time_id, const kl_cuc_config *c, long ref,
                                 double *epoch, kl_err_struct *err) {
    kl_err_data ctx;
    KL_Init_err_data(cuc_epoch::kId, err, nullptr, 0, &ctx);
    double t = kEpoch1958Tai;
    long t_ref = KL_REF_TAI;
    if (c->epoch_type == KL_CUC_EPOCH_1980_GPS) {
        t = kEpoch1980Gps;
        t_ref = KL_REF_GPS;
    } else if (c->epoch_type == KL_CUC_EPOCH_USER) {
        t = c->user_epoch;
        t_ref = c->user_epoch_ref;
    }
    // The conversion through the time id is needed only when the epoch is defined in another
    // reference. Format 0 is passed for both input and output, so just the reference changes.
    if (t_ref != ref) {
        long fmt = 0, ierr[1];
        double out = 0.0;
        if (kl_time_processing_to_processing(time_id, &fmt, &t_ref, &t, &fmt, &ref, &out, ierr) < 0)
            return KL_Store_function_error(&ctx, cuc_epoch::kConvertingDifferentTimeReference,
                                           nullptr);
        t = out;
    }
    *epoch = t;
    return 0;
}

// Inverse of KL_Cuc_compute_P_field. On failure d may be partly filled, so its content counts only
// when 0 is returned.
long KL_Cuc_get_data_from_P_field(const unsigned char *code, long length, kl_cuc_p_field_data *d,
                                  kl_err_struct *err) {
    kl_err_data ctx;
    KL_Init_err_data(cuc_p_decode::kId, err, nullptr, 0, &ctx);
    if (length < 1) return KL_Store_function_error(&ctx, cuc_p_decode::kEpochCodePField, nullptr);
    const unsigned p1 = code[0];
    // Bit 7 of the first octet announces a second one.
    d->p_field_length = (p1 & 0x80U) ? 2 : 1;
    const unsigned id = (p1 >> 4) & 0x7U;
    if (id == 1)
        d->epoch_type = KL_CUC_EPOCH_1958_TAI;
    else if (id == 2)
        d->epoch_type = KL_CUC_EPOCH_USER;
    else
        return KL_Store_function_error(&ctx, cuc_p_decode::kEpochCodePField, nullptr);
    // The coarse count is stored minus one because zero is not valid, the fine count as it is. For
    // example 0x1E has identifier 1, coarse bits 3 and fine bits 2: 1958 epoch, 4 coarse and 2
    // fine octets.
    d->coarse_octets = static_cast<int>((p1 >> 2) & 0x3U) + 1;
    d->fine_octets = static_cast<int>(p1 & 0x3U);
    if (d->p_field_length == 2) {
        /* The extension octet announced by the first one must be there. */
        if (length < 2)
            return KL_Store_function_error(&ctx, cuc_p_decode::kEpochCodePField, nullptr);
        // The second octet holds additions to the first counts, not replacements. 0x9F 0x28 gives
        // 4 + 1 = 5 coarse and 3 + 2 = 5 fine octets.
        const unsigned p2 = code[1];
        d->coarse_octets += static_cast<int>((p2 >> 5) & 0x3U);
        d->fine_octets += static_cast<int>((p2 >> 2) & 0x7U);
    }
    return 0;
}

// Expects counts already checked by KL_Cuc_check_inputs, since they are shifted into their bit
// fields unmasked. The 1980 GPS epoch has no identifier of its own here and is an error, so the
// caller maps it to the user epoch beforehand.
long KL_Cuc_compute_P_field(const kl_cuc_config *c, int *length, unsigned char p[2],
                            kl_err_struct *err) {
    kl_err_data ctx;
    KL_Init_err_data(cuc_p_encode::kId, err, nullptr, 0, &ctx);
    unsigned p1 = 0, p2 = 0;
    *length = 1;
    // One count too large for the first octet is enough to need the second; the other count then
    // adds 0 there.
    if (c->coarse_octets > 4 || c->fine_octets > 3) {
        p1 |= 0x80U;
        *length = 2;
    }
    if (c->epoch_type == KL_CUC_EPOCH_1958_TAI)
        p1 |= 0x1U << 4;
    else if (c->epoch_type == KL_CUC_EPOCH_USER)
        p1 |= 0x2U << 4;
    else
        return KL_Store_function_error(&ctx, cuc_p_encode::kInputEpochValid, nullptr);
    if (c->coarse_octets <= 4) {
        p1 |= static_cast<unsigned>(c->coarse_octets - 1) << 2;
    } else {
        // The first octet is filled to its maximum and the excess goes to the second, as the
        // decoder adds the two. With 5 coarse and 5 fine octets and the 1958 epoch the result is
        // 0x9F 0x28.
        p1 |= 0x3U << 2;
        p2 |= static_cast<unsigned>(c->coarse_octets - 4) << 5;
    }
    if (c->fine_octets <= 3) {
        p1 |= static_cast<unsigned>(c->fine_octets);
    } else {
        p1 |= 0x3U;
        p2 |= static_cast<unsigned>(c->fine_octets - 3) << 2;
    }
    p[0] = static_cast<unsigned char>(p1);
    p[1] = static_cast<unsigned char>(p2);
    return 0;
}

// Checks the inputs, finds the T-field layout, sums its octets to seconds and adds them as days to
// the epoch. The output is zeroed first, so it reads 0.0 after a failure.
long kl_time_cuc_to_processing(kl_time_id *time_id, kl_cuc_config *config, unsigned char *code,
                               long code_length, int time_ref, double *time, long *ierr) {
    kl_err_struct err, sub;
    kl_err_data ctx;
    if (time) *time = 0.0;
    KL_Init_err_data(cuc_to_processing::kId, &err, ierr, 1, &ctx);
    if (!config || !code || !time)
        return KL_Store_function_error(&ctx, cuc_to_processing::kCucConfiguration, nullptr);
    const kl_cuc_config c = *config;
    if (KL_Cuc_check_inputs(time_id, &c, time_ref, 1, &sub) < 0)
        return KL_Store_function_error(&ctx, cuc_to_processing::kCucConfiguration, nullptr);

    long start = 0;
    int coarse = c.coarse_octets, fine = c.fine_octets;
    if (c.cuc_type == 1) {
        kl_cuc_p_field_data p;
        if (KL_Cuc_get_data_from_P_field(code, code_length, &p, &sub) < 0)
            return KL_Store_function_error(&ctx, cuc_to_processing::kGettingCucPField, nullptr);
        // The P-field moves the start of the T-field and replaces the counts of the config; the
        // epoch is still taken from the config.
        start = p.p_field_length;
        coarse = p.coarse_octets;
        fine = p.fine_octets;
        /* A code shorter than its P-field announces cannot be read. */
        if (code_length < start + coarse + fine)
            return KL_Store_function_error(&ctx, cuc_to_processing::kGettingCucPField, nullptr);
    } else if (code_length < coarse + fine) {
        return KL_Store_function_error(&ctx, cuc_to_processing::kCucConfiguration, nullptr);
    }

    /* Big-endian octets; every partial sum is an integer below 2^56 for the
     * coarse part, so the double is exact. */
    double s = 0.0;
    for (int k = 0; k < coarse; ++k)
        s = s * 256.0 + code[start + k];
    // Each fine octet weighs 1/256 of the one before: octets 0x80 0x40 give 128/256 + 64/65536 =
    // 0.5009765625 s.
    double f = 0.0, scale = 1.0;
    for (int k = 0; k < fine; ++k) {
        scale /= 256.0;
        f += code[start + coarse + k] * scale;
    }
    double epoch = 0.0;
    if (KL_Get_CUC_processing_epoch(time_id, &c, time_ref, &epoch, &sub) < 0)
        return KL_Store_function_error(&ctx, cuc_to_processing::kGettingCucEpoch, nullptr);
    *time = epoch + (s + f) / 86400.0;
    return 0;
}

// The buffer has no length argument: the caller must provide room for the P-field, coarse and fine
// octets, at most 2 + 7 + 10 = 19.
long kl_time_processing_to_cuc(kl_time_id *time_id, kl_cuc_config *config, int time_ref,
                               double time, unsigned char *code, long *ierr) {
    kl_err_struct err, sub;
    kl_err_data ctx;
    KL_Init_err_data(processing_to_cuc::kId, &err, ierr, 1, &ctx);
    if (!config || !code)
        return KL_Store_function_error(&ctx, processing_to_cuc::kCucConfiguration, nullptr);
    // A working copy, because the epoch type may be changed below and the caller's config must
    // stay as it was.
    kl_cuc_config c = *config;
    if (KL_Cuc_check_inputs(time_id, &c, time_ref, 0, &sub) < 0)
        return KL_Store_function_error(&ctx, processing_to_cuc::kCucConfiguration, nullptr);
    double epoch = 0.0;
    // This must come before the GPS epoch type is rewritten as a user epoch for the P-field;
    // afterwards the lookup would return user_epoch instead.
    if (KL_Get_CUC_processing_epoch(time_id, &c, time_ref, &epoch, &sub) < 0)
        return KL_Store_function_error(&ctx, processing_to_cuc::kGettingCucEpoch, nullptr);

    int p_len = 0;
    unsigned char p[2] = {0, 0};
    if (c.cuc_type == 1) {
        /* A GPS epoch is agency-defined in the P-field. */
        if (c.epoch_type == KL_CUC_EPOCH_1980_GPS) c.epoch_type = KL_CUC_EPOCH_USER;
        if (KL_Cuc_compute_P_field(&c, &p_len, p, &sub) < 0)
            return KL_Store_function_error(&ctx, processing_to_cuc::kComputingPField, nullptr);
    }
    // Errors found from here on leave an all-zero code, while those found earlier leave the buffer
    // untouched.
    std::memset(code, 0, static_cast<std::size_t>(p_len + c.coarse_octets + c.fine_octets));

    const double d = time - epoch;
    // Written as a negated comparison so that a NaN time is rejected too.
    if (!(d >= 0.0))
        return KL_Store_function_error(&ctx, processing_to_cuc::kCucEpochPreviousProcessing,
                                       nullptr);
    const double seconds = d * 86400.0;
    const double whole = std::floor(seconds);
    /* The coarse octets hold 256^n - 1 s at most; a later time has no code. */
    if (whole > std::ldexp(1.0, 8 * c.coarse_octets) - 1.0)
        return KL_Store_function_error(&ctx, processing_to_cuc::kCucConfiguration, nullptr);

    unsigned char *t = code + p_len;
    double rest = whole;
    // Most significant octet first: 258 s in two octets gives 258 / 256 = 1, rest 2, so 0x01 0x02.
    for (int i = c.coarse_octets - 1; i >= 0; --i) {
        const double unit = std::ldexp(1.0, 8 * i);
        const double h = std::floor(rest / unit);
        t[c.coarse_octets - 1 - i] = static_cast<unsigned char>(h);
        rest -= h * unit;
    }
    /* Fraction truncated to the last fine octet; multiplying by 256 is exact. */
    double frac = seconds - whole;
    for (int k = 0; k < c.fine_octets; ++k) {
        // The integer part of each product is the next octet and the remainder carries on: 0.1 s
        // gives 25.6, then 0.6 * 256 = 153.6, so the octets are 25 and 153.
        frac *= 256.0;
        const double h = std::floor(frac);
        t[c.coarse_octets + k] = static_cast<unsigned char>(h);
        frac -= h;
    }
    // The P-field is written last, once no error can occur any more, so a failed call never leaves
    // a P-field before an empty T-field.
    if (p_len > 0) {
        code[0] = p[0];
        if (p_len == 2) code[1] = p[1];
    }
    return 0;
}

} // extern "C"
