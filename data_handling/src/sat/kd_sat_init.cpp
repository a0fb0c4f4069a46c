/* Reader of the satellite configuration file. */
#include "kd_sat.h"

#include "kd_common.h"
#include "kelvo_data_handling.h"
#include "kelvo_file_handling.h"
#include "sat_ids.h"

#include <cstdlib>
#include <cstring>

namespace {

namespace read_sat_init_file = kelvo::kd::read_sat_init_file;

// Reads a satellite configuration file into kd_sat_init_data: names, satellite number, and loose,
// tight and nominal orbit limits. One table of items describes all the values; numbers are
// directed to their fields, while texts come back as allocated strings that are checked for
// length, copied and then freed. The table order matters, because the texts are picked up by
// index. The count of 25 is made of 5 identity items, 6 loose, 6 tight and 8 nominal ones.
constexpr long kItems = 25;

// Builds one table row. Type 0 is used for an integer, 1 for a real and 2 for a text, whose value
// starts as null.
kd_read_file_item item(const char *name, long type, void *value, long mandatory = 1) {
    kd_read_file_item it{};
    // Copies at most one character less than the field holds; the zeroed struct supplies the
    // terminator that strncpy leaves out for a long name.
    std::strncpy(it.name, name, sizeof it.name - 1);
    it.type = type;
    it.value = value;
    it.mandatory = mandatory;
    return it;
}

/* Copies a text into a fixed field; false (nothing copied) when it does not fit. */
template <std::size_t N> bool copy_field(char (&dst)[N], const char *src) {
    // The >= keeps room for the terminator: a field of 4 takes up to three characters, such as
    // "A00".
    if (src == nullptr || std::strlen(src) >= N) return false;
    std::strcpy(dst, src);
    return true;
}

} // namespace

extern "C" long KD_Read_sat_init_file(const char *file_name, kd_sat_init_data *data,
                                      kd_err_struct *err) {
    kd_err_data ctx;
    KD_Init_err_data(read_sat_init_file::kId, err, nullptr, 0, &ctx);

    long st = 0;
    kf_file_descriptor fd = kf_tree_init_parser(file_name, &st);
    if (st < 0) return KD_Store_function_error(&ctx, read_sat_init_file::kDefaultSatId, nullptr);

    kd_sat_limits &lo = data->loose;
    kd_sat_limits &ti = data->tight;
    kd_sat_nominal &no = data->nominal;
    /* Texts come back in items 0, 1, 3 and 4. */
    kd_read_file_item items[kItems] = {
        item("Satellite_Name", 2, nullptr),
        item("SP3_Identifier", 2, nullptr, 0),
        item("Satellite_Number", 0, &data->sat_number),
        item("NORAD_Sat_Name", 2, nullptr),
        item("Int_Designator", 2, nullptr),
        item("Min_Semi_Major_Axis", 1, &lo.min_semi_major_axis),
        item("Max_Semi_Major_Axis", 1, &lo.max_semi_major_axis),
        item("Min_Inclination", 1, &lo.min_inclination),
        item("Max_Inclination", 1, &lo.max_inclination),
        item("Min_Eccentricity", 1, &lo.min_eccentricity),
        item("Max_Eccentricity", 1, &lo.max_eccentricity),
        item("Min_Semi_Major_Axis", 1, &ti.min_semi_major_axis),
        item("Max_Semi_Major_Axis", 1, &ti.max_semi_major_axis),
        item("Min_Inclination", 1, &ti.min_inclination),
        item("Max_Inclination", 1, &ti.max_inclination),
        item("Min_Eccentricity", 1, &ti.min_eccentricity),
        item("Max_Eccentricity", 1, &ti.max_eccentricity),
        item("Min_Semi_Major_Axis", 1, &no.min_semi_major_axis),
        item("Nom_Semi_Major_Axis", 1, &no.nom_semi_major_axis),
        item("Max_Semi_Major_Axis", 1, &no.max_semi_major_axis),
        item("Min_Inclination", 1, &no.min_inclination),
        item("Nom_Inclination", 1, &no.nom_inclination),
        item("Max_Inclination", 1, &no.max_inclination),
        item("Nom_Eccentricity", 1, &no.nom_eccentricity),
        item("Nom_Arg_Perigee", 1, &no.nom_arg_perigee),
    };

    kd_err_struct read_err;
    const long read_status = KD_Read_file(&fd, kItems, items, &read_err);
    long status = 0;
    if (read_status != 0) {
        status = KD_Store_function_error(&ctx, read_sat_init_file::kRead, nullptr);
    } else {
        // The SP3 identifier is the one optional item, so a null value is accepted here and
        // replaced by "A00".
        const char *sp3 = items[1].value ? static_cast<const char *>(items[1].value) : "A00";
        /* A text longer than its field is refused rather than cut. */
        if (!copy_field(data->sat_name, static_cast<const char *>(items[0].value)) ||
            !copy_field(data->sp3_id, sp3) ||
            !copy_field(data->norad_name, static_cast<const char *>(items[3].value)) ||
            !copy_field(data->int_designator, static_cast<const char *>(items[4].value)))
            status = KD_Store_function_error(&ctx, read_sat_init_file::kRead, nullptr);
    }
    // Runs after success and failure alike. Only text items own memory; the others point into data
    // and must not be freed.
    for (long k = 0; k < kItems; ++k)
        if (items[k].type == 2) kd_free_array(&items[k].value);
    long cst = 0;
    kf_tree_cleanup_parser(&fd, &cst);
    return status;
}
