// The public-interface sweeps: every public function called as a C caller
// would, once with valid arguments, then with each pointer argument NULL in
// turn, and the geometry functions with NaN and infinities in each numeric
// input element. Each call runs in a child process, so that a crash (or a
// sanitizer report) fails that case alone and the table goes on.
//
// A module's test defines `struct SweepIds` (the initialised ids that the calls
// use), then includes this header and its generated public_sweep_calls.inc.
#ifndef KELVO_PUBLIC_SWEEP_H
#define KELVO_PUBLIC_SWEEP_H

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace sweep {

struct SweepIds;

/* Which argument is NULL (-1 none) and which double element is non-finite. */
struct SweepPoke {
    int null_arg;
    int poke_arg;
    int poke_elem;
    double poke_value;
};

struct SweepPtr {
    int arg;
    const char *name;
    bool optional; /* a documented NULL: skipped, not refused */
};

struct SweepNumber {
    int arg;
    const char *name;
    int elems;
};

struct SweepCall {
    const char *name;
    long (*call)(SweepIds &, const SweepPoke &);
    bool status;            /* returns a status or error word */
    bool baseline_may_fail; /* the valid call may still be refused here */
    std::vector<SweepPtr> ptrs;
    std::vector<SweepNumber> numbers;
};

template <class T> T *sweep_arg(int k, const SweepPoke &p, T *v) {
    return k == p.null_arg ? nullptr : v;
}

inline void sweep_poke(int k, double *v, int n, const SweepPoke &p) {
    if (k == p.poke_arg && p.poke_elem < n) v[p.poke_elem] = p.poke_value;
}

inline void sweep_text(char *dst, const std::string &s) {
    std::snprintf(dst, 4096, "%s", s.c_str());
}

inline std::string sweep_data(const char *name) {
    return std::string(KELVO_TEST_DATA) + "/" + name;
}

/* A copy of a fixture for functions that rewrite their file, named after the
 * child process so that the parent can remove it. */
inline std::string sweep_temp_name(pid_t pid) {
    return "/tmp/kelvo_sweep_" + std::to_string(static_cast<long>(pid)) + ".xml";
}

inline std::string sweep_temp_copy(const char *name) {
    const std::string path = sweep_temp_name(getpid());
    std::ifstream in(sweep_data(name), std::ios::binary);
    std::ofstream out(path, std::ios::binary);
    out << in.rdbuf();
    return path;
}

/* Outcome of one call: the sign of its status, or a crash. */
enum class Outcome { kZero, kNegative, kPositive, kNoStatus, kCrash };

inline const char *outcome_name(Outcome o) {
    switch (o) {
    case Outcome::kZero:
        return "status 0";
    case Outcome::kNegative:
        return "status < 0";
    case Outcome::kPositive:
        return "status > 0";
    case Outcome::kNoStatus:
        return "returned";
    default:
        return "crash";
    }
}

inline Outcome sweep_run(const SweepCall &c, SweepIds &ids, const SweepPoke &p) {
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        /* Messages of verbose modes and of the error machinery are not checked. */
        if (!std::freopen("/dev/null", "w", stdout) || !std::freopen("/dev/null", "w", stderr))
            _exit(20);
        const long s = c.call(ids, p);
        std::fflush(nullptr);
        _exit(!c.status ? 13 : s == 0 ? 10 : s < 0 ? 11 : 12);
    }
    int w = 0;
    if (pid < 0 || waitpid(pid, &w, 0) != pid) return Outcome::kCrash;
    std::remove(sweep_temp_name(pid).c_str());
    if (!WIFEXITED(w)) return Outcome::kCrash;
    switch (WEXITSTATUS(w)) {
    case 10:
        return Outcome::kZero;
    case 11:
        return Outcome::kNegative;
    case 12:
        return Outcome::kPositive;
    case 13:
        return Outcome::kNoStatus;
    default:
        return Outcome::kCrash;
    }
}

/* Each pointer argument NULL in turn: no crash, and a status function refuses
 * it unless the argument is an optional one. Returns the number of calls. */
template <size_t N> int sweep_null(const SweepCall (&calls)[N], SweepIds &ids) {
    int count = 0;
    for (const SweepCall &c : calls) {
        const Outcome base = sweep_run(c, ids, {-1, -1, 0, 0.0});
        EXPECT_NE(base, Outcome::kCrash) << c.name << " with valid arguments";
        if (c.status && !c.baseline_may_fail) {
            EXPECT_NE(base, Outcome::kNegative) << c.name << " refuses its valid arguments";
        }
        for (const SweepPtr &a : c.ptrs) {
            const Outcome o = sweep_run(c, ids, {a.arg, -1, 0, 0.0});
            ++count;
            EXPECT_NE(o, Outcome::kCrash) << c.name << " with " << a.name << " NULL";
            if (c.status && !a.optional) {
                EXPECT_EQ(o, Outcome::kNegative)
                    << c.name << " with " << a.name << " NULL: " << outcome_name(o);
            }
        }
    }
    return count;
}

/* NaN and both infinities in each numeric input element: refused. */
template <size_t N> int sweep_nonfinite(const SweepCall (&calls)[N], SweepIds &ids) {
    const double bad[] = {std::numeric_limits<double>::quiet_NaN(),
                          std::numeric_limits<double>::infinity(),
                          -std::numeric_limits<double>::infinity()};
    int count = 0;
    for (const SweepCall &c : calls) {
        for (const SweepNumber &a : c.numbers) {
            for (int e = 0; e < a.elems; ++e) {
                for (double v : bad) {
                    const Outcome o = sweep_run(c, ids, {-1, a.arg, e, v});
                    ++count;
                    EXPECT_EQ(o, Outcome::kNegative) << c.name << " with " << a.name << "[" << e
                                                     << "] = " << v << ": " << outcome_name(o);
                }
            }
        }
    }
    return count;
}

} // namespace sweep

#endif
