// Accessors of the constant tables of kf_mission_tables.cpp.
#ifndef KF_MISSION_TABLES_H
#define KF_MISSION_TABLES_H

#include <cstddef>

namespace kf_tables {

struct MissionCode {
    long sat_id;
    const char *code; // 3 or 4 characters ending with "_"
};

struct SatelliteName {
    long sat_id;
    const char *name; // up to 55 characters
};

template <class T> struct Span {
    const T *data;
    size_t size;
    const T *begin() const { return data; }
    const T *end() const { return data + size; }
};

Span<MissionCode> writer_codes();
Span<MissionCode> reader_only_codes();
const char *unknown_code();
Span<SatelliteName> names();
Span<SatelliteName> upper_names();
Span<long> checked_ids();

} // namespace kf_tables

#endif
