// Compares a module's error tables with the record lists kept as CSV fixtures
// (core/tests/data/tables): names, code counts and starred marks of the message
// records, internal IDs and vector words of the public records. Shared by the
// core, orbit and data-handling test binaries.
#ifndef KELVO_TESTS_ERR_CSV_CHECK_H
#define KELVO_TESTS_ERR_CSV_CHECK_H

#include "kelvo_err_engine.h"

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace kelvo_test {

// The fixtures next to this header, wherever the including test lives.
inline std::string tables_dir() {
    std::string here = __FILE__;
    const std::size_t slash = here.find_last_of('/');
    return (slash == std::string::npos ? std::string(".") : here.substr(0, slash)) + "/data/tables";
}

inline std::vector<std::vector<std::string>> read_csv(const std::string &path) {
    std::vector<std::vector<std::string>> rows;
    std::ifstream in(path);
    std::string line;
    bool header = true;
    while (std::getline(in, line)) {
        if (header) {
            header = false;
            continue;
        }
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        std::vector<std::string> fields;
        std::stringstream ss(line);
        std::string f;
        while (std::getline(ss, f, ','))
            fields.push_back(f);
        if (!line.empty() && line.back() == ',') fields.push_back("");
        rows.push_back(fields);
    }
    return rows;
}

// Differences between the module's tables and the CSV rows of that module; the
// given (ID, code count) pairs are deliberate changes of the count.
inline std::vector<std::string>
csv_differences(const kelvo::err::Module &m, const std::string &tables_dir,
                const std::set<std::pair<int, int>> &count_changes = {}) {
    std::vector<std::string> out;
    const auto records = read_csv(tables_dir + "/message_records.csv");
    const auto publics = read_csv(tables_dir + "/public_functions.csv");
    if (records.empty() || publics.empty()) return {"CSV fixtures missing in " + tables_dir};
    int n_records = 0, n_publics = 0;
    for (const auto &r : records) {
        if (r.size() != 5 || r[0] != m.upper) continue;
        ++n_records;
        const int id = std::stoi(r[1]);
        const std::string at = r[0] + " record " + r[1];
        if (id < 0 || id >= m.n_records) {
            out.push_back(at + ": missing");
            continue;
        }
        const kelvo::err::MsgRecord &rec = m.records[id];
        if (!r[2].empty() && r[2] != rec.name) out.push_back(at + ": name " + rec.name);
        const int count = std::stoi(r[3]);
        if (rec.count != count && !count_changes.count({id, rec.count}))
            out.push_back(at + ": code count " + std::to_string(rec.count));
        if (rec.starred != (r[4] == "1")) out.push_back(at + ": starred mark");
    }
    if (n_records != m.n_records) out.push_back("record count " + std::to_string(m.n_records));
    for (const auto &r : publics) {
        if (r.size() != 5 || r[0] != m.upper) continue;
        ++n_publics;
        const std::string at = r[0] + " public index " + r[1];
        const kelvo::err::PublicRecord *p = kelvo::err::public_by_index(m, std::stol(r[1]));
        if (!p) {
            out.push_back(at + ": missing");
            continue;
        }
        if (p->internal_id != std::stoi(r[3]))
            out.push_back(at + ": internal ID " + std::to_string(p->internal_id));
        if (p->words != std::stoi(r[4])) out.push_back(at + ": words " + std::to_string(p->words));
        if (p->internal_id >= 0 && p->internal_id < m.n_records &&
            m.records[p->internal_id].name != r[2])
            out.push_back(at + ": names " + m.records[p->internal_id].name);
    }
    /* The core table has one further record, the empty one, that the CSV leaves out. */
    const int extra = std::string(m.upper) == "KL" ? 1 : 0;
    if (n_publics + extra != m.n_publics)
        out.push_back("public record count " + std::to_string(m.n_publics));
    return out;
}

} // namespace kelvo_test

#endif
