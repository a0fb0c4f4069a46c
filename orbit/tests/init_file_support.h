// Orbit files written by the tests into a temporary folder: lists of state
// vectors of a circular two-body orbit seen from the rotating Roraz, and
// element sets with their checksums, so that each case carries the data it
// needs and its expected values in closed form.
#ifndef KELVO_INIT_FILE_SUPPORT_H
#define KELVO_INIT_FILE_SUPPORT_H

#include "init_file/init_file_ids.h"
#include "kelvo_lib_time_init.h"
#include "kelvo_orbit_init_file.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

namespace ko_test {

struct TempDir {
    std::string path;
    std::vector<std::string> files;
    TempDir() {
        char name[] = "/tmp/kelvo_init_file_XXXXXX";
        const char *p = mkdtemp(name);
        path = p ? p : "/tmp";
    }
    ~TempDir() {
        for (const std::string &f : files)
            std::remove(f.c_str());
        rmdir(path.c_str());
    }
    std::string write(const std::string &name, const std::string &text) {
        const std::string f = path + "/" + name;
        if (FILE *fp = std::fopen(f.c_str(), "wb")) {
            std::fwrite(text.data(), 1, text.size(), fp);
            std::fclose(fp);
        }
        files.push_back(f);
        return f;
    }
    TempDir(const TempDir &) = delete;
    TempDir &operator=(const TempDir &) = delete;
};

/* "YYYY-MM-DDThh:mm:ss.uuuuuu" of a whole number of microseconds since
 * 2000-01-01 00:00 (proleptic Gregorian, days from the civil-date algorithm
 * of Hinnant). */
inline std::string calendar(long long us) {
    long long days = us / 86400000000LL;
    long long rest = us % 86400000000LL;
    if (rest < 0) {
        rest += 86400000000LL;
        --days;
    }
    long long z = days + 10957 + 719468; /* days since 0000-03-01 */
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const long long doe = z - era * 146097;
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long long mp = (5 * doy + 2) / 153;
    const long long d = doy - (153 * mp + 2) / 5 + 1;
    const long long m = mp < 10 ? mp + 3 : mp - 9;
    const long long y = yoe + era * 400 + (m <= 2 ? 1 : 0);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04lld-%02lld-%02lldT%02lld:%02lld:%02lld.%06lld", y, m, d,
                  rest / 3600000000LL, rest / 60000000LL % 60, rest / 1000000LL % 60,
                  rest % 1000000LL);
    return buf;
}

/* A circular orbit of radius a at inclination i, node at right ascension 0,
 * argument of latitude u0 at UT1 time t0, seen in a frame turning at the
 * Roraz's rate about z from t0 on (two-body; the frame's x axis at the node
 * at t0). */
struct CircularOrbit {
    double a = 7078137.0;
    double incl_deg = 98.2;
    double u0 = 0.3;                      /* rad */
    double t0 = 6219.0 + 0.592 / 86400.0; /* UT1 days */
    static constexpr double kMu = 3.986004415e14;
    static constexpr double kOmega = 7.292115146706979e-5;
    static constexpr double kPi = 3.14159265358979323846;
    double omega = kOmega; /* rad/s; 0 for the inertial frame */
    double n() const { return std::sqrt(kMu / (a * a * a)); }
    double period() const { return 2.0 * kPi / n(); }
    void state(double t, double pos[3], double vel[3]) const {
        const double dt = (t - t0) * 86400.0;
        const double u = u0 + n() * dt, th = omega * dt;
        const double ci = std::cos(incl_deg * kPi / 180.0), si = std::sin(incl_deg * kPi / 180.0);
        const double r[3] = {a * std::cos(u), a * std::sin(u) * ci, a * std::sin(u) * si};
        const double v[3] = {-a * n() * std::sin(u), a * n() * std::cos(u) * ci,
                             a * n() * std::cos(u) * si};
        const double c = std::cos(th), s = std::sin(th);
        pos[0] = c * r[0] + s * r[1];
        pos[1] = -s * r[0] + c * r[1];
        pos[2] = r[2];
        vel[0] = c * v[0] + s * v[1] + omega * pos[1];
        vel[1] = -s * v[0] + c * v[1] - omega * pos[0];
        vel[2] = v[2];
    }
    /* UT1 time of the k-th ascending node after t0 (k = 0 the first). */
    double node(long k) const {
        return t0 + ((2.0 * kPi - u0) / n() + static_cast<double>(k) * period()) / 86400.0;
    }
    /* Orbit number at t when the orbit of t0 is first_orbit. */
    long orbit(double t, long first_orbit) const {
        const double u = u0 + n() * (t - t0) * 86400.0;
        /* A state on a node (to rounding) opens its orbit. */
        return first_orbit + static_cast<long>(std::floor(u / (2.0 * kPi) + 1e-9));
    }
};

/* An orbit file of n state vectors step seconds apart from UTC microsecond
 * start_us (TAI-UTC 37 s, UT1-UTC 0.592 s), Roraz-fixed, of an orbit with the
 * state(t, pos, vel) and orbit(t, first_orbit) of CircularOrbit (t UT1 days). */
template <class Orbit>
std::string orbit_file(const Orbit &o, long long start_us, long n, long step, long first_orbit) {
    std::string x = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Roraz_Kelvo_File>\n"
                    "  <Roraz_Kelvo_Header>\n    <Fixed_Header>\n"
                    "      <File_Name>TEST_AUX_ORB</File_Name>\n"
                    "      <File_Type>AUX_ORB</File_Type>\n    </Fixed_Header>\n"
                    "    <Variable_Header>\n      <Ref_Frame>RORAZ_FIXED</Ref_Frame>\n"
                    "      <Time_Reference>UTC</Time_Reference>\n    </Variable_Header>\n"
                    "  </Roraz_Kelvo_Header>\n  <Data_Block type=\"xml\">\n";
    x += "    <List_of_OSVs count=\"" + std::to_string(n) + "\">\n";
    char buf[512];
    for (long k = 0; k < n; ++k) {
        const long long utc = start_us + static_cast<long long>(k) * step * 1000000LL;
        const long long ut1 = utc + 592000, tai = utc + 37000000;
        const double t = static_cast<double>(ut1) / 86400e6;
        double p[3], v[3];
        o.state(t, p, v);
        std::snprintf(buf, sizeof buf,
                      "      <OSV>\n        <TAI>TAI=%s</TAI>\n        <UTC>UTC=%s</UTC>\n"
                      "        <UT1>UT1=%s</UT1>\n        <Absolute_Orbit>%+06ld</Absolute_Orbit>\n"
                      "        <X unit=\"m\">%+.3f</X>\n        <Y unit=\"m\">%+.3f</Y>\n"
                      "        <Z unit=\"m\">%+.3f</Z>\n",
                      calendar(tai).c_str(), calendar(utc).c_str(), calendar(ut1).c_str(),
                      o.orbit(t, first_orbit), p[0], p[1], p[2]);
        x += buf;
        std::snprintf(buf, sizeof buf,
                      "        <VX unit=\"m/s\">%+.6f</VX>\n        <VY unit=\"m/s\">%+.6f</VY>\n"
                      "        <VZ unit=\"m/s\">%+.6f</VZ>\n        <Quality>0</Quality>\n"
                      "      </OSV>\n",
                      v[0], v[1], v[2]);
        x += buf;
    }
    x += "    </List_of_OSVs>\n  </Data_Block>\n</Roraz_Kelvo_File>\n";
    return x;
}

/* An OEM in keyword form of n states step seconds apart from UTC microsecond
 * start_us, in km and km/s; utc_to_ut1 (s) places the orbit's UT1 time. */
inline std::string oem_file(const CircularOrbit &o, const char *frame, long long start_us, long n,
                            long step, double utc_to_ut1) {
    std::string x = "CCSDS_OEM_VERS = 2.0\nCREATION_DATE = 2016-06-01T00:00:00\n"
                    "ORIGINATOR = TEST\n\nMETA_START\nOBJECT_NAME = TEST\n"
                    "OBJECT_ID = 2016-001A\nCENTER_NAME = EARTH\n";
    x += std::string("REF_FRAME = ") + frame + "\nTIME_SYSTEM = UTC\n";
    x += "START_TIME = " + calendar(start_us) + "\n";
    x += "STOP_TIME = " + calendar(start_us + (n - 1) * step * 1000000LL) + "\nMETA_STOP\n\n";
    char buf[256];
    for (long k = 0; k < n; ++k) {
        const long long utc = start_us + static_cast<long long>(k) * step * 1000000LL;
        double p[3], v[3];
        o.state(static_cast<double>(utc) / 86400e6 + utc_to_ut1 / 86400.0, p, v);
        std::snprintf(buf, sizeof buf, "%s %.6f %.6f %.6f %.9f %.9f %.9f\n", calendar(utc).c_str(),
                      p[0] / 1e3, p[1] / 1e3, p[2] / 1e3, v[0] / 1e3, v[1] / 1e3, v[2] / 1e3);
        x += buf;
    }
    return x;
}

/* A two-line element line completed with its checksum (digits summed, '-'
 * counting 1, modulo 10). */
inline std::string with_checksum(std::string line) {
    line.resize(68, ' ');
    int sum = 0;
    for (char c : line) {
        if (c >= '0' && c <= '9') sum += c - '0';
        if (c == '-') sum += 1;
    }
    return line + static_cast<char>('0' + sum % 10);
}

/* One element set under a name line: line 1 as given (checksum replaced),
 * line 2 with its mean motion field (columns 53 to 63) replaced. */
inline std::string tle_set(const std::string &name, const std::string &line1,
                           const std::string &line2, double mean_motion) {
    char mm[16];
    std::snprintf(mm, sizeof mm, "%11.8f", mean_motion);
    std::string l2 = line2.substr(0, 52) + mm + line2.substr(63, 5);
    return name + "\n" + with_checksum(line1.substr(0, 68)) + "\n" + with_checksum(l2) + "\n";
}

/* Bit of a code of ko_orbit_init_file in its two-word vector, and whether it is set. */
inline long bit_of(long code) {
    switch (code) {
    case kelvo::ko::orbit_init_file::kTlePeriod:
        return 12;
    default:
        break;
    }
    if (code >= 12 && code <= 24) return code + 1;
    if (code >= 28) return code + 4;
    return code;
}
inline bool has(const long ierr[2], long code) {
    const long b = bit_of(code);
    return ((static_cast<unsigned long>(ierr[b / 32]) >> (b % 32)) & 1UL) != 0;
}

/* The arguments of one call, by value. */
struct Call {
    long sat = 200;
    long mode = 0;
    std::vector<std::string> files;
    long tim = KO_SEL_FILE;
    long ref = 2;
    double t0 = 0.0, t1 = 0.0;
    long o0 = 0, o1 = 0;
    double v0 = 0.0, v1 = 0.0;
    long ierr[2] = {0, 0};
    long run(kl_time_id *time_id, ko_orbit_id *orbit_id, kl_model_id *model = nullptr) {
        std::vector<char *> names;
        for (std::string &f : files)
            names.push_back(&f[0]);
        long n = static_cast<long>(names.size());
        kl_model_id none{nullptr};
        return ko_orbit_init_file(&sat, model ? model : &none, time_id, &mode, &n, names.data(),
                                  &tim, &ref, &t0, &t1, &o0, &o1, &v0, &v1, orbit_id, ierr);
    }
};

/* A time id from orbit files, as a caller makes one first. */
struct FileTime {
    kl_time_id id{nullptr};
    FileTime(long model, std::vector<std::string> files) {
        std::vector<char *> names;
        for (std::string &f : files)
            names.push_back(&f[0]);
        long n = static_cast<long>(names.size()), mode = 0, ref = 2, ierr[1];
        double t0 = 0, t1 = 0, v0, v1;
        long o0 = 0, o1 = 0;
        kl_time_ref_init_file(&model, &n, names.data(), &mode, &ref, &t0, &t1, &o0, &o1, &v0, &v1,
                              &id, ierr);
    }
    /* Closing succeeds only when no orbit id is left on it. */
    long close() {
        long ierr[1];
        return id.id ? kl_time_ref_close(&id, ierr) : 0;
    }
    ~FileTime() { close(); }
};

/* A time id of fixed offsets (TAI-UTC s, UT1-UTC s) at every time. */
struct FixedTime {
    kl_time_id id{nullptr};
    FixedTime(double tai_utc, double ut1_utc) {
        const double utc = 6219.0;
        double t[4] = {utc + tai_utc / 86400.0, utc, utc + ut1_utc / 86400.0,
                       utc + (tai_utc - 19) / 86400.0};
        long orbit = 0, ierr[1];
        double s = 0, d = 0;
        kl_time_ref_init(t, &orbit, &s, &d, &id, ierr);
    }
    ~FixedTime() {
        long ierr[1];
        if (id.id) kl_time_ref_close(&id, ierr);
    }
};

} // namespace ko_test

#endif
