/* Named orbit qualities of the state-vector record. */
#include "kd_osv.h"

#include <array>
#include <cstdlib>
#include <cstring>

namespace {

/* Index = quality value. Both of the last two names begin with "8_". */
constexpr std::array<const char *, KD_NUM_QUALITY_NAMES> kQualityNames = {
    "0000000000000", "3_ADJUST_NOMI", "4_ADJUST_DMAN", "5_INTERP_DGAP",
    "6_EXTRAP_LT1D", "7_EXTRAP_1D2D", "8_EXTRAP_GT2D", "8_EXTRAP_AMAN",
};

} // namespace

extern "C" {

const char *KD_Quality_name(long k) {
    if (k < 0 || k >= KD_NUM_QUALITY_NAMES) return nullptr;
    return kQualityNames[static_cast<std::size_t>(k)];
}

double KD_Quality_from_text(const char *text) {
    if (text == nullptr) return 0.0;
    double quality = std::strtod(text, nullptr);
    for (std::size_t k = 0; k < kQualityNames.size(); ++k)
        if (std::strcmp(text, kQualityNames[k]) == 0) return static_cast<double>(k);
    return quality;
}

} // extern "C"
