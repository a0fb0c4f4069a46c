/*
 * DORIS navigator packet streams: 64-byte big-endian telemetry packets of two
 * families, each packet checked by its sequence flags, a CCITT CRC-16 and its
 * quality word. State vectors come in the mean frame of 2000 and the Roraz-fixed
 * frame; orbit packets carry the absolute orbit of the state vectors with the
 * same sequence count.
 */
#include "kd_bigendian.h"
#include "kd_doris.h"
#include "doris_ids.h"
#include "kd_text_file.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <unordered_map>
#include <vector>

namespace {

namespace read_doris = kelvo::kd::read_doris;
namespace copy_doris_osvs = kelvo::kd::copy_doris_osvs;

constexpr long kWarningCap = 10; /* CRC and bad-quality warnings reported per file */
constexpr std::size_t kGrowStep = 2000;

// A new state vector must be later than the last kept one by more than this step, otherwise it
// counts as a repeat.
constexpr double kOneMicrosecond = 1.1574074074074074e-11; /* days */
constexpr double kGapLimit = 0.0038194444444444443;        /* 330 s in days */
constexpr double kNominalLimit = 0.00017361111111111112;   /* 15 s in days */
constexpr double kLeapThreshold = 0.1 / 86400.0;           /* 0.1 s in days */
// All 32 bits set marks a packet whose content is discarded even when its checksum is right.
constexpr unsigned long kInvalidQuality = 0xFFFFFFFFUL;

enum Kind { kM2000 = 0, kEf = 1, kOrbit = 2 };

/* The reader's running state over one file. */
struct PacketReader {
    kd_err_data ctx;
    kd_doris_stream stream;
    unsigned char first = 0;
    unsigned char second[3][2] = {};
    // Indexed by Kind, so kOrbit must not be used here; orbit packets go to the list below.
    std::vector<kd_doris_work_osv> osvs[2]; /* kM2000, kEf */
    std::vector<kd_doris_orbit_pair> orbits;
    long crc_warnings = 0;
    long quality_warnings = 0;
    // Starts at 1 so that the first packet of a file, which has no predecessor, raises no sequence
    // warning.
    long consecutive = 1; /* one flag shared by the three kinds */
    bool have_previous[3] = {false, false, false};
    long previous_seq[3] = {0, 0, 0};
    bool seq_warned[3] = {false, false, false};
    long status = 0;
};

/* Stores a code of kd_read_doris; false when it was an error (the reader stops). */
bool store(PacketReader &r, long code, long param) {
    // The severity returned decides what follows: -1 ends the reading, 1 leaves a lasting warning
    // status, and other values change nothing.
    const long sev = KD_Store_function_error(&r.ctx, code, &param);
    if (sev == -1) {
        r.status = -1;
        return false;
    }
    if (sev == 1) r.status = 1;
    return true;
}

// Counts every event but stores only the first ten; the tenth is followed by the cap message, and
// from the eleventh on it returns true silently so that reading goes on. False still means stop.
bool store_capped(PacketReader &r, long &counter, long code, long cap_code, long seq) {
    ++counter;
    if (counter > kWarningCap) return true;
    if (!store(r, code, seq)) return false;
    if (counter == kWarningCap) return store(r, cap_code, 0);
    return true;
}

// Runs over all 64 bytes, the stored checksum included. A CRC appended high byte first brings the
// register to zero, so callers compare the result with 0, not with a stored field.
unsigned packet_crc(const unsigned char *p) {
    unsigned crc = 0xFFFF;
    for (int k = 0; k < KD_DORIS_PACKET_SIZE; ++k)
        crc = KD_Crc16_step(p[k], crc);
    return crc;
}

// The index is a local copy, so whatever the reader does to it through the pointer does not reach
// the caller. Callers mask the result where the field is unsigned.
long be(const unsigned char *p, long index, long size) {
    return KD_Get_be_int(p, &index, size);
}

/* Flags of one step of the packet loop. */
enum Step { kPacket, kNoPacket, kEnd, kFailed };

/* One step: hunt for an identifier, then check and decode the packet there. */
Step KD_Read_doris_packet(PacketReader &r) {
    kd_doris_stream &s = r.stream;
    int kind = -1;
    int previous = -1;
    // The search starts afresh at s.pos with no previous byte, so both identifier bytes must lie
    // at or after that position.
    while (s.pos < s.size && kind < 0) {
        const int current = s.data[s.pos++];
        if (previous == r.first) {
            for (int k = 0; k < 3 && kind < 0; ++k)
                if (current == r.second[k][0] || current == r.second[k][1]) kind = k;
        }
        previous = current;
    }
    if (kind < 0) return kEnd;

    const long noted = s.pos; /* just after the identifier */
    // The two identifier bytes are already consumed, so 62 more are needed; a packet cut off by
    // the end of the file ends the reading without a message.
    if (s.size - noted < KD_DORIS_PACKET_SIZE - 2) return kEnd;
    const unsigned char *p = s.data + noted - 2;
    // Both top bits of the sequence word must be set. With family 2 bytes 0D 0D 06, the first pair
    // looks like an M2000 identifier but 06 fails this test; stepping back one byte lets the next
    // step find 0D 06.
    if (((p[2] >> 6) & 0x3) != 0x3) {
        /* Not a packet: the second identifier byte may start a real one. */
        s.pos = noted - 1;
        return kNoPacket;
    }
    // Skips the whole packet for now. A checksum failure below moves the position back to just
    // after the identifier, since the match may have been chance and a real packet may start
    // inside these 62 bytes.
    s.pos = noted + KD_DORIS_PACKET_SIZE - 2;
    // The low 14 bits hold the count: bytes C1 05 give (1 << 8) | 5 = 261.
    const long seq = (static_cast<long>(p[2] & 0x3F) << 8) | p[3];
    bool crc_failed = false;
    bool gap = false;

    if (kind == kOrbit) {
        long orbit = 0;
        long packet_seq = 0;
        unsigned long quality = 0;
        KD_Decode_doris_geo_packet(p, &orbit, &packet_seq, &quality);
        // For orbit packets the quality word is tested before the checksum, so an all-ones word is
        // reported as bad quality and the packet is skipped whole, whatever its checksum.
        if (quality == kInvalidQuality) {
            if (!store_capped(r, r.quality_warnings, read_doris::kBadQuality,
                              read_doris::kQualityCap, seq))
                return kFailed;
        } else if (packet_crc(p) != 0) {
            crc_failed = true;
            s.pos = noted;
            if (!store_capped(r, r.crc_warnings, read_doris::kWrongCrc, read_doris::kCrcCap, seq))
                return kFailed;
        } else {
            r.orbits.push_back({orbit, seq});
        }
    } else {
        kd_doris_work_osv w;
        unsigned long quality = 0;
        long packet_seq = 0;
        // Frame 7 also makes the decoder add the fine nibbles to position and velocity; frame 3
        // does not.
        KD_Decode_doris_osv_packet(p, kind == kEf ? 7 : 3, &w.osv, &packet_seq, &quality);
        // Kept beside the vector because KD_copy_doris_osvs later matches orbit packets to it by
        // this count.
        w.seq = seq;
        std::vector<kd_doris_work_osv> &list = r.osvs[kind];
        // Here the checksum comes first; the fields decoded above are used only once it has
        // passed.
        if (packet_crc(p) != 0) {
            crc_failed = true;
            s.pos = noted;
            if (!store_capped(r, r.crc_warnings, read_doris::kWrongCrc, read_doris::kCrcCap, seq))
                return kFailed;
        } else if (quality == kInvalidQuality) {
            if (!store_capped(r, r.quality_warnings, read_doris::kBadQuality,
                              read_doris::kQualityCap, seq))
                return kFailed;
        } else {
            bool keep = true;
            if (!list.empty()) {
                const double last = list.back().osv.tai;
                // Compared with the last vector kept, not the last packet seen, so the list stays
                // strictly ascending in TAI, which the later time cut relies on.
                if (!(w.osv.tai > last + kOneMicrosecond)) {
                    /* Repeated or going back in time: discarded. */
                    keep = false;
                    if (!store(r, read_doris::kGoingBack, seq)) return kFailed;
                } else if (w.osv.tai - last > kGapLimit) {
                    // A gap is reported but the vector is kept. The flag also silences the
                    // sequence warning below, so one loss is not reported twice.
                    gap = true;
                    if (!store(r, read_doris::kGap, seq)) return kFailed;
                } else if (w.osv.tai - last > kNominalLimit) {
                    // A step of 20 s lands here, one of 10 s raises nothing and one of 400 s is a
                    // gap; the vector is kept in all three cases.
                    if (!store(r, read_doris::kNominalRate, seq)) return kFailed;
                }
            }
            if (keep) {
                if (list.size() == list.capacity()) list.reserve(list.size() + kGrowStep);
                list.push_back(w);
            }
        }
    }

    /* Sequence check per kind; the flag keeps its value on a kind's first packet. */
    if (r.have_previous[kind]) r.consecutive = KD_Seq_consecutive(1, r.previous_seq[kind], seq);
    // Recorded for rejected packets too, so a bad-quality packet between two good ones does not
    // look like a break in the count.
    r.have_previous[kind] = true;
    r.previous_seq[kind] = seq;
    // After a reported break the next packet of that kind only clears the mark, even if it breaks
    // the count again, so consecutive breaks are not all reported.
    if (!r.consecutive && !r.seq_warned[kind] && !gap && !crc_failed) {
        if (!store(r, read_doris::kNotConsecutive, seq)) return kFailed;
        r.seq_warned[kind] = true;
    } else {
        r.seq_warned[kind] = false;
    }
    return kPacket;
}

/* The whole file in memory; false when it cannot be read. */
bool load_file(const char *file, std::vector<unsigned char> &bytes) {
    kelvo::kd::FileGuard f(file, "rb");
    if (!f) return false;
    unsigned char chunk[65536];
    size_t n;
    while ((n = KD_Read_bytes(chunk, 1, sizeof chunk, f.get())) > 0)
        bytes.insert(bytes.end(), chunk, chunk + n);
    // A zero-length read means either end of file or an error, and only the error flag tells them
    // apart. An empty file loads successfully and fails later, when no packet family is found.
    return std::ferror(f.get()) == 0;
}

} // namespace

extern "C" {

// Feeds one byte, high bit first, with polynomial 0x1021. Bits shifted past bit 15 are harmless
// because only 0x8000 is tested, and the final mask drops them. Byte 01 on a zero register gives
// 0x1021.
unsigned KD_Crc16_step(unsigned char byte, unsigned crc) {
    crc ^= static_cast<unsigned>(byte) << 8;
    for (int k = 0; k < 8; ++k)
        crc = (crc & 0x8000U) ? (crc << 1) ^ 0x1021U : crc << 1;
    return crc & 0xFFFFU;
}

// A nonzero mode means 14-bit counts, zero means 16-bit. The masked subtraction already handles
// the 16-bit wrap, but 16383 to 0 needs the second test. A repeated count is not consecutive.
long KD_Seq_consecutive(long mode, long previous, long current) {
    const unsigned long prev = static_cast<unsigned long>(previous) & 0xFFFFUL;
    const unsigned long cur = static_cast<unsigned long>(current) & 0xFFFFUL;
    const unsigned long top = mode != 0 ? 0x3FFFUL : 0xFFFFUL;
    if (((cur - prev) & 0xFFFFUL) == 1UL) return 1;
    return (prev == top && cur == 0) ? 1 : 0;
}

// The shared second bytes are the same in both families, so there only the first byte tells them
// apart. An unknown family returns -1 and leaves the outputs untouched.
long KD_Doris_packet_ids(long family, unsigned char *first, unsigned char *m2000, unsigned char *ef,
                         unsigned char *orbit, unsigned char *m2000_shared,
                         unsigned char *ef_shared, unsigned char *orbit_shared) {
    if (family == 1) {
        *first = 0x0E;
        *m2000 = 0x9D;
        *ef = 0x96;
        *orbit = 0x9E;
    } else if (family == 2) {
        *first = 0x0D;
        *m2000 = 0x0D;
        *ef = 0x06;
        *orbit = 0x0E;
    } else {
        return -1;
    }
    *m2000_shared = 0xAD;
    *ef_shared = 0xA6;
    *orbit_shared = 0xAE;
    return 0;
}

// The first matching byte pair decides, and the stream position is not moved. Orbit identifiers
// are not looked for, so the family has to be recognised from a state vector identifier.
long KD_Guess_doris_type(const kd_doris_stream *stream, long *family) {
    for (long k = stream->pos; k + 1 < stream->size; ++k) {
        const unsigned char a = stream->data[k];
        const unsigned char b = stream->data[k + 1];
        const bool shared = b == 0xAD || b == 0xA6;
        if (a == 0x0E && (b == 0x9D || b == 0x96 || shared)) {
            *family = 1;
            return 0;
        }
        if (a == 0x0D && (b == 0x0D || b == 0x06 || shared)) {
            *family = 2;
            return 0;
        }
    }
    return -1;
}

// When the flags are wrong, only the sequence count and a zeroed record are delivered; the quality
// word is not written, so the caller must initialise it.
long KD_Decode_doris_osv_packet(const unsigned char *p, long frame, kd_osv_rec *osv, long *seq,
                                unsigned long *quality_word) {
    const long word = be(p, 2, 2) & 0xFFFF;
    *seq = word & 0x3FFF;
    std::memset(osv, 0, sizeof *osv);
    if ((word >> 14) != 0x3) return -1;

    const long tai_utc = p[17];
    long day = be(p, 18, 2) & 0xFFFF;
    const double ms = static_cast<double>(static_cast<unsigned long>(be(p, 20, 4)) & 0xFFFFFFFFUL);
    const long us = be(p, 24, 2) & 0xFFFF;
    const long units = be(p, 26, 2) & 0xFFFF;
    // Milliseconds of day, microseconds and units of 0.1 ns are added: 43200000, 500 and 20 give
    // 43200.000500002 s.
    double s = ms * 0.001 + us * 1e-6 + units * 1e-10;
    // A time of exactly 86400 s is moved to second 0 of the next day, so that the fraction of the
    // day stays below one.
    if (s == 86400.0) {
        day += 1;
        s = 0.0;
    }
    osv->tai = day + s / 86400.0;
    // Byte 17 holds TAI minus UTC in whole seconds; a value of 33 puts UTC 33 s before TAI. UT1 is
    // then built on this UTC with a signed offset in steps of 0.1 ms.
    osv->utc = osv->tai - tai_utc / 86400.0;
    osv->ut1 = osv->utc + be(p, 56, 2) * 1e-4 / 86400.0;
    osv->abs_orbit = 0;
    osv->frame = frame;
    osv->time_ref = 0;
    for (int k = 0; k < 3; ++k) {
        // Raw velocities count 0.00001 m/s and raw positions count centimetres: 712345678 becomes
        // 7123456.78 m.
        osv->vel[k] = be(p, 28 + 4 * k, 4) / 100000.0;
        osv->pos[k] = be(p, 40 + 4 * k, 4) / 100.0;
    }
    if (frame == 7) {
        /* Six signed nibbles, high first: x, y, z in mm, then vx, vy, vz in um/s. */
        for (int k = 0; k < 6; ++k) {
            // Even k takes the high half of a byte and odd k the low half, so k = 4 reads the high
            // nibble of byte 60.
            int nibble = (p[58 + k / 2] >> ((k % 2) ? 0 : 4)) & 0xF;
            // Turns 8 to 15 into -8 to -1: nibble C is 12 - 16 = -4, which takes 4 mm off a
            // position.
            if (nibble > 7) nibble -= 16;
            if (k < 3)
                osv->pos[k] += nibble / 1000.0;
            else
                osv->vel[k - 3] += nibble / 1000000.0;
        }
    }
    *quality_word = static_cast<unsigned long>(be(p, 52, 4)) & 0xFFFFFFFFUL;
    osv->quality = static_cast<double>(*quality_word);
    return 0;
}

long KD_Decode_doris_geo_packet(const unsigned char *p, long *abs_orbit, long *seq,
                                unsigned long *quality_word) {
    const long word = be(p, 2, 2) & 0xFFFF;
    *seq = word & 0x3FFF;
    *abs_orbit = 0;
    *quality_word = 0;
    // Orbit and quality are zeroed before this test, so a packet with wrong flags yields 0 for
    // both.
    if ((word >> 14) != 0x3) return -1;
    *abs_orbit = be(p, 44, 4);
    *quality_word = static_cast<unsigned long>(be(p, 52, 4)) & 0xFFFFFFFFUL;
    return 0;
}

// On success the caller owns both output arrays and must release them with free. They stay null on
// failure, and an empty input also gives a null array.
long KD_copy_doris_osvs(const kd_doris_work_osv *ef, const kd_doris_work_osv *m2000,
                        const kd_doris_orbit_pair *orbits, long n_ef, long n_m2000, long n_orbits,
                        kd_osv_rec **out_ef, kd_osv_rec **out_m2000, long *orbit_flag,
                        kd_err_struct *err) {
    kd_err_data ctx;
    KD_Init_err_data(copy_doris_osvs::kId, err, nullptr, 0, &ctx);
    *out_ef = nullptr;
    *out_m2000 = nullptr;
    *orbit_flag = 0;
    const long n[2] = {n_ef, n_m2000};
    const kd_doris_work_osv *in[2] = {ef, m2000};
    kd_osv_rec *out[2] = {nullptr, nullptr};
    for (int a = 0; a < 2; ++a) {
        if (n[a] <= 0) continue;
        out[a] =
            static_cast<kd_osv_rec *>(std::calloc(static_cast<size_t>(n[a]), sizeof(kd_osv_rec)));
        if (out[a] == nullptr) {
            // Releases the first array if the second allocation fails; when the first one fails
            // this is a harmless free of null.
            std::free(out[0]);
            return KD_Store_function_error(&ctx, copy_doris_osvs::kMemory, nullptr);
        }
        for (long i = 0; i < n[a]; ++i)
            out[a][i] = in[a][i].osv;
    }

    /* Each orbit packet numbers the first state vector of each array with its
     * sequence count. */
    long numbered_ef = 0;
    try {
        std::unordered_map<long, long> first_index[2];
        // Walking backwards lets the lowest index win: if count 5 occurs at indices 0 and 40, the
        // map ends with 0.
        for (int a = 0; a < 2; ++a)
            for (long i = n[a] - 1; i >= 0; --i)
                first_index[a][in[a][i].seq & 0xFFFF] = i;
        // One mark per vector rather than a running count, so a vector numbered by two orbit
        // packets counts once.
        std::vector<char> from_packet(static_cast<size_t>(n_ef > 0 ? n_ef : 0), 0);
        for (long k = 0; k < n_orbits; ++k) {
            // One orbit packet can number a vector in both arrays. If several packets share a
            // count, the last one sets the number.
            for (int a = 0; a < 2; ++a) {
                const auto it = first_index[a].find(orbits[k].seq & 0xFFFF);
                if (it == first_index[a].end()) continue;
                out[a][it->second].abs_orbit = orbits[k].abs_orbit;
                if (a == 0) from_packet[static_cast<size_t>(it->second)] = 1;
            }
        }
        for (char c : from_packet)
            numbered_ef += c;
    } catch (const std::bad_alloc &) {
        std::free(out[0]);
        std::free(out[1]);
        return KD_Store_function_error(&ctx, copy_doris_osvs::kMemory, nullptr);
    }

    /* The others: counted at ascending crossings of the equator. */
    long status = 0;
    long unnumbered = 0;
    const long n_max = n_ef > n_m2000 ? n_ef : n_m2000;
    for (long i = 0; i < n_max; ++i) {
        // Taken once per index so that both arrays face the same warning limit there, even though
        // the first may raise the counter.
        const long seen = unnumbered; /* counted at the start of index i */
        for (int a = 0; a < 2; ++a) {
            // Zero stands for "no number yet", which is how calloc and the decoder leave the
            // field.
            if (i >= n[a] || out[a][i].abs_orbit != 0) continue;
            if (seen <= kWarningCap) {
                const long seq = in[a][i].seq;
                if (KD_Store_function_error(&ctx, copy_doris_osvs::kNoOrbitNumber, &seq) == 1)
                    status = 1;
                if (seen == kWarningCap &&
                    KD_Store_function_error(&ctx, copy_doris_osvs::kOrbitWarningCap, nullptr) == 1)
                    status = 1;
            }
            ++unnumbered;
            // With nothing to count from, the first vector starts at orbit 1. Later ones build on
            // their predecessor, which already has a number because indices rise: after orbit
            // 1200, z going from -5000 to 3000 gives 1201.
            if (i == 0) {
                out[a][i].abs_orbit = 1;
            } else {
                const kd_osv_rec &prev = out[a][i - 1];
                out[a][i].abs_orbit =
                    prev.abs_orbit + ((prev.pos[2] < 0.0 && out[a][i].pos[2] > 0.0) ? 1 : 0);
            }
        }
    }
    // Tells the caller that no Roraz-fixed vector got its orbit from a packet, so those numbers,
    // if there are any, were only counted from 1.
    if (numbered_ef == 0) *orbit_flag = 1;
    *out_ef = out[0];
    *out_m2000 = out[1];
    return status;
}

// Expects ascending UTC. On failure the caller's array is unchanged and still owned by the caller;
// on success it may have been replaced, so older pointers into it must not be used.
long KD_Cut_doris_osvs(long interp_flag, long *count, kd_osv_rec **array, long time_mode,
                       double start, double stop, long *error_code) {
    *error_code = 0;
    if (time_mode == 0) return 0;
    const long n = *count;
    if (n <= 0) return 0;
    const kd_osv_rec *a = *array;
    // Vectors kept beyond each end of the window, so that interpolation near its edges has
    // neighbours on both sides.
    const long margin = interp_flag == 1 ? 4 : 1;

    long first = 0;
    while (first < n && a[first].utc < start)
        ++first;
    if (first == n) {
        *error_code = read_doris::kNotCovered;
        return -1;
    }
    // With margin 4 and a window lying between vectors 9 and 10, first becomes 6 and last becomes
    // 9 + 4 = 13, which keeps eight vectors.
    first = first - margin < 0 ? 0 : first - margin;

    long last = n - 1;
    while (last >= first && stop < a[last].utc)
        --last;
    // The index test must come first: last is -1 when every vector from index 0 on is later than
    // the stop time.
    if (last < 0 || stop < a[last].utc) {
        *error_code = read_doris::kNotCovered;
        return -1;
    }
    last = last + margin > n - 1 ? n - 1 : last + margin;
    if (last < first) last = first;

    // Nothing would be dropped, so the original block stays in place.
    if (first == 0 && last == n - 1) return 0;
    const long kept = last - first + 1;
    kd_osv_rec *cut =
        static_cast<kd_osv_rec *>(std::malloc(static_cast<size_t>(kept) * sizeof(kd_osv_rec)));
    if (cut == nullptr) {
        *error_code = read_doris::kMemory;
        return -1;
    }
    // The copy must be made before the old block is freed, since the source pointer refers to that
    // block.
    std::memcpy(cut, a + first, static_cast<size_t>(kept) * sizeof(kd_osv_rec));
    std::free(*array);
    *array = cut;
    *count = kept;
    return 0;
}

void KD_Find_doris_leap(long count, const kd_osv_rec *ef, kd_doris *data) {
    if (count < 2) return;
    // The first vector sets the reference. A leap second shifts the offset by a full second, far
    // above the 0.1 s threshold, while rounding of times held in days stays far below it. An
    // offset going from 32 to 33 s gives sign 1.
    const double reference = ef[0].tai - ef[0].utc;
    for (long i = 1; i < count; ++i) {
        const double offset = ef[i].tai - ef[i].utc;
        if (std::fabs(offset - reference) > kLeapThreshold) {
            data->leap_sign = offset > reference ? 1 : -1;
            data->leap_time = std::floor(ef[i].utc); /* start of that UTC day */
            return;
        }
    }
}

long KD_Read_doris_packet_file(const char *file, long time_mode, double start, double stop,
                               long interp_flag, kd_doris *data, long *orbit_flag, long *ierr) {
    // Cleared before anything can fail, so an early return leaves empty lists and no leap for the
    // caller.
    data->num_osv = 0;
    data->osv = nullptr;
    data->num_osv_m2000 = 0;
    data->osv_m2000 = nullptr;
    data->leap_time = 0.0;
    data->leap_sign = 0;
    data->abs_orbit = 0;
    data->rel_orbit = 0;
    *orbit_flag = 0;

    kd_err_struct err;
    PacketReader r;
    KD_Init_err_data(read_doris::kId, &err, ierr, 1, &r.ctx);

    std::vector<unsigned char> bytes;
    try {
        if (!load_file(file, bytes))
            return KD_Store_function_error(&r.ctx, read_doris::kCannotOpen, nullptr);
        for (auto &v : r.osvs)
            v.reserve(kGrowStep);
        r.orbits.reserve(kGrowStep);
    } catch (const std::bad_alloc &) {
        return KD_Store_function_error(&r.ctx, read_doris::kMemory, nullptr);
    }
    // The stream only points into bytes, which must neither be resized nor go out of scope while
    // packets are read.
    r.stream = {bytes.data(), static_cast<long>(bytes.size()), 0};

    long family = -1;
    unsigned char ids[7];
    if (KD_Guess_doris_type(&r.stream, &family) != 0 ||
        KD_Doris_packet_ids(family, &ids[0], &ids[1], &ids[2], &ids[3], &ids[4], &ids[5],
                            &ids[6]) != 0)
        return KD_Store_function_error(&r.ctx, read_doris::kCannotGuess, nullptr);
    data->doris_type = family;
    r.first = ids[0];
    // Puts the identifiers in Kind order: slots 1 to 3 are the family's own second bytes and slots
    // 4 to 6 the shared ones.
    for (int k = 0; k < 3; ++k) {
        r.second[k][0] = ids[1 + k];
        r.second[k][1] = ids[4 + k];
    }

    try {
        // A kNoPacket step simply continues the search, because the position has already moved
        // past the false start.
        for (;;) {
            const Step step = KD_Read_doris_packet(r);
            if (step == kFailed) return -1;
            if (step == kEnd) break;
        }
    } catch (const std::bad_alloc &) {
        return KD_Store_function_error(&r.ctx, read_doris::kMemory, nullptr);
    }

    kd_err_struct copy_err;
    kd_osv_rec *ef = nullptr;
    kd_osv_rec *m2000 = nullptr;
    long n_ef = static_cast<long>(r.osvs[kEf].size());
    long n_m2000 = static_cast<long>(r.osvs[kM2000].size());
    // Orbits are numbered before the time cut, because counting equator crossings needs the
    // vectors ahead of the window too.
    if (KD_copy_doris_osvs(r.osvs[kEf].data(), r.osvs[kM2000].data(), r.orbits.data(), n_ef,
                           n_m2000, static_cast<long>(r.orbits.size()), &ef, &m2000, orbit_flag,
                           &copy_err) == -1)
        return KD_Store_function_error(&r.ctx, read_doris::kMemory, nullptr);

    long code = 0;
    // Both lists must cover the window. If either cut fails, both arrays are released, as neither
    // has been handed to the caller yet.
    if (KD_Cut_doris_osvs(interp_flag, &n_m2000, &m2000, time_mode, start, stop, &code) != 0 ||
        KD_Cut_doris_osvs(interp_flag, &n_ef, &ef, time_mode, start, stop, &code) != 0) {
        std::free(ef);
        std::free(m2000);
        return KD_Store_function_error(&r.ctx, code, nullptr);
    }
    // Runs on the cut list, so a leap outside the kept vectors is not reported.
    if (n_ef > 0) KD_Find_doris_leap(n_ef, ef, data);

    // Taken after the cut, so this is the orbit of the first M2000 vector kept, or 0 when there is
    // none.
    data->abs_orbit = n_m2000 > 0 ? m2000[0].abs_orbit : 0;
    data->num_osv = n_ef;
    // From here the caller owns both arrays through data.
    data->osv = ef;
    data->num_osv_m2000 = n_m2000;
    data->osv_m2000 = m2000;
    return r.status;
}

} // extern "C"
