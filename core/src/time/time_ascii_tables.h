/*
 * The twenty ASCII time layouts (writing and scanning patterns) and the
 * beginning/end-of-mission texts of each layout, shared by the checks and the
 * conversion chain. Data only.
 */
#ifndef KL_TIME_ASCII_TABLES_H
#define KL_TIME_ASCII_TABLES_H

#include <cstdio>

namespace kelvo::kl::time {

struct AsciiLayout {
    int code;
    const char *write;
    const char *scan;
    int fields;
};

inline constexpr AsciiLayout kAsciiLayouts[] = {
    {11, "%4.4ld-%2.2ld-%2.2ld_%2.2ld:%2.2ld:%2.2ld", "%4ld-%2ld-%2ld_%2ld:%2ld:%2ld", 6},
    {12, "%3s=%4.4ld-%2.2ld-%2.2ld_%2.2ld:%2.2ld:%2.2ld", "%3s=%4ld-%2ld-%2ld_%2ld:%2ld:%2ld", 7},
    {13, "%4.4ld-%2.2ld-%2.2ld_%2.2ld:%2.2ld:%2.2ld.%6.6ld", "%4ld-%2ld-%2ld_%2ld:%2ld:%2ld.%6ld",
     7},
    {14, "%3s=%4.4ld-%2.2ld-%2.2ld_%2.2ld:%2.2ld:%2.2ld.%6.6ld",
     "%3s=%4ld-%2ld-%2ld_%2ld:%2ld:%2ld.%6ld", 8},
    {21, "%4.4ld%2.2ld%2.2ld_%2.2ld%2.2ld%2.2ld", "%4ld%2ld%2ld_%2ld%2ld%2ld", 6},
    {22, "%3s=%4.4ld%2.2ld%2.2ld_%2.2ld%2.2ld%2.2ld", "%3s=%4ld%2ld%2ld_%2ld%2ld%2ld", 7},
    {23, "%4.4ld%2.2ld%2.2ld_%2.2ld%2.2ld%2.2ld%6.6ld", "%4ld%2ld%2ld_%2ld%2ld%2ld%6ld", 7},
    {24, "%3s=%4.4ld%2.2ld%2.2ld_%2.2ld%2.2ld%2.2ld%6.6ld", "%3s=%4ld%2ld%2ld_%2ld%2ld%2ld%6ld", 8},
    {31, "%2.2ld-%3s-%4.4ld %2.2ld:%2.2ld:%2.2ld", "%2ld-%3s-%4ld %2ld:%2ld:%2ld", 6},
    {32, "%3s=%2.2ld-%3s-%4.4ld %2.2ld:%2.2ld:%2.2ld", "%3s=%2ld-%3s-%4ld %2ld:%2ld:%2ld", 7},
    {33, "%2.2ld-%3s-%4.4ld %2.2ld:%2.2ld:%2.2ld.%6.6ld", "%2ld-%3s-%4ld %2ld:%2ld:%2ld.%6ld", 7},
    {34, "%3s=%2.2ld-%3s-%4.4ld %2.2ld:%2.2ld:%2.2ld.%6.6ld",
     "%3s=%2ld-%3s-%4ld %2ld:%2ld:%2ld.%6ld", 8},
    {41, "%4.4ld-%2.2ld-%2.2ldT%2.2ld:%2.2ld:%2.2ld", "%4ld-%2ld-%2ldT%2ld:%2ld:%2ld", 6},
    {42, "%3s=%4.4ld-%2.2ld-%2.2ldT%2.2ld:%2.2ld:%2.2ld", "%3s=%4ld-%2ld-%2ldT%2ld:%2ld:%2ld", 7},
    {43, "%4.4ld-%2.2ld-%2.2ldT%2.2ld:%2.2ld:%2.2ld.%6.6ld", "%4ld-%2ld-%2ldT%2ld:%2ld:%2ld.%6ld",
     7},
    {44, "%3s=%4.4ld-%2.2ld-%2.2ldT%2.2ld:%2.2ld:%2.2ld.%6.6ld",
     "%3s=%4ld-%2ld-%2ldT%2ld:%2ld:%2ld.%6ld", 8},
    {51, "%4.4ld%2.2ld%2.2ldT%2.2ld%2.2ld%2.2ld", "%4ld%2ld%2ldT%2ld%2ld%2ld", 6},
    {52, "%3s=%4.4ld%2.2ld%2.2ldT%2.2ld%2.2ld%2.2ld", "%3s=%4ld%2ld%2ldT%2ld%2ld%2ld", 7},
    {53, "%4.4ld%2.2ld%2.2ldT%2.2ld%2.2ld%2.2ld%6.6ld", "%4ld%2ld%2ldT%2ld%2ld%2ld%6ld", 7},
    {54, "%3s=%4.4ld%2.2ld%2.2ldT%2.2ld%2.2ld%2.2ld%6.6ld", "%3s=%4ld%2ld%2ldT%2ld%2ld%2ld%6ld", 8},
};

/* Beginning of mission, end of mission (standard form), end of mission
 * (mission form), without prefix; one row per layout and microsecond choice. */
struct BomEomRow {
    int layout; /* tens digit of the code */
    bool usec;  /* units digit 3 or 4 */
    const char *bom;
    const char *eom;
    const char *eom_mission;
};

inline constexpr BomEomRow kBomEomRows[] = {
    {1, false, "0000-00-00_00:00:00", "9999-99-99_99:99:99", "9999-12-31_23:59:59"},
    {1, true, "0000-00-00_00:00:00.000000", "9999-99-99_99:99:99.999999",
     "9999-12-31_23:59:59.999999"},
    {2, false, "00000000_000000", "99999999_999999", "99991231_235959"},
    {2, true, "00000000_000000000000", "99999999_999999999999", "99991231_235959999999"},
    {3, false, "00-000-0000 00:00:00", "31-DEC-2078 23:59:59", "31-DEC-9999 23:59:59"},
    {3, true, "00-000-0000 00:00:00.000000", "31-DEC-2078 23:59:59.999999",
     "31-DEC-9999 23:59:59.999999"},
    {4, false, "0000-00-00T00:00:00", "9999-99-99T99:99:99", "9999-12-31T23:59:59"},
    {4, true, "0000-00-00T00:00:00.000000", "9999-99-99T99:99:99.999999",
     "9999-12-31T23:59:59.999999"},
    {5, false, "00000000T000000", "99999999T999999", "99991231T235959"},
    {5, true, "00000000T000000000000", "99999999T999999999999", "99991231T235959999999"},
};

inline constexpr const char *kMonthNames[12] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                                "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

/* The layout of a code, or nullptr for an unknown code. */
inline const AsciiLayout *ascii_layout(long code) {
    for (const AsciiLayout &l : kAsciiLayouts)
        if (l.code == code) return &l;
    return nullptr;
}

/* Layout of a code, falling back on that of code 11 for an unknown one. */
inline const AsciiLayout &ascii_layout_or_default(long code) {
    const AsciiLayout *l = ascii_layout(code);
    return l ? *l : kAsciiLayouts[0];
}

inline bool has_prefix(long code) {
    return code % 10 == 2 || code % 10 == 4;
}
inline bool has_usec(long code) {
    return code % 10 == 3 || code % 10 == 4;
}

/* The fields of an ASCII time as scanned. */
struct AsciiFields {
    char prefix[4] = {0, 0, 0, 0};
    char month_name[4] = {0, 0, 0, 0};
    long year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, usec = 0;
};

/* Scans text with the code's pattern (code 11's for an unknown code); returns
 * what sscanf returns: the number of fields read, or EOF. */
inline int scan_ascii(long code, const char *text, AsciiFields *f) {
    const AsciiLayout &l = ascii_layout_or_default(code);
    const long layout = l.code / 10;
    if (layout == 3) {
        if (has_prefix(l.code))
            return std::sscanf(text, l.scan, f->prefix, &f->day, f->month_name, &f->year, &f->hour,
                               &f->minute, &f->second, &f->usec);
        return std::sscanf(text, l.scan, &f->day, f->month_name, &f->year, &f->hour, &f->minute,
                           &f->second, &f->usec);
    }
    if (has_prefix(l.code))
        return std::sscanf(text, l.scan, f->prefix, &f->year, &f->month, &f->day, &f->hour,
                           &f->minute, &f->second, &f->usec);
    return std::sscanf(text, l.scan, &f->year, &f->month, &f->day, &f->hour, &f->minute, &f->second,
                       &f->usec);
}

} // namespace kelvo::kl::time

#endif
