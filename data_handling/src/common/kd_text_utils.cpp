/* Keyword and quote scanning of text files, the DORIS fixed-column line, path
 * helpers and the check of the SP3/OEM selection settings. */
#include "kd_common.h"
#include "common_ids.h"
#include "kd_text_file.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

namespace find_kw = kelvo::kd::find_kw;
namespace decode_line = kelvo::kd::decode_line;
namespace read_quotes = kelvo::kd::read_quotes;
namespace get_relative_path = kelvo::kd::get_relative_path;
namespace kw_exists_in_file = kelvo::kd::kw_exists_in_file;
namespace check_osv_read_config = kelvo::kd::check_osv_read_config;

/* The keyword search of KD_Find_kw: 0 found, 1 end of file. */
int find_keyword(FILE *file, const char *keyword) {
    // An empty keyword has length 0, so the loop never runs and the search succeeds without
    // reading a character. Callers pass "" for a null keyword and get the same result.
    const std::size_t len = std::strlen(keyword);
    std::size_t matched = 0;
    while (matched < len) {
        const int c = std::fgetc(file);
        if (c == EOF) return 1;
        if (c == ';') {
            /* A comment: the rest of its line is skipped and the match restarts,
             * so ';' is never part of a found keyword. */
            matched = 0;
            // An int is needed to tell EOF from a byte. The newline is consumed too, so matching
            // resumes at the start of the next line.
            int d;
            while ((d = std::fgetc(file)) != EOF && d != '\n') {
            }
            if (d == EOF) return 1;
            continue;
        }
        // fgetc returns bytes as 0 to 255, while plain char may be negative; without the cast a
        // keyword byte above 127 could never match.
        if (c == static_cast<unsigned char>(keyword[matched]))
            ++matched;
        else
            matched = 0; /* the mismatching character is not compared again */
    }
    // The stream now stands right after the last keyword character, which KD_Read_quotes relies on
    // to read the text that follows.
    return 0;
}

} // namespace

extern "C" {

// Searches from the current position without rewinding, so successive calls find successive
// keywords in file order. After kEof the stream is at its end, and a caller that wants to look
// again must reposition it.
long KD_Find_kw(FILE *file, const char *keyword, kd_err_struct *err) {
    kd_err_data ctx;
    KD_Init_err_data(find_kw::kId, err, nullptr, 0, &ctx);
    if (file == nullptr) return KD_Store_function_error(&ctx, find_kw::kNotOpen, nullptr);
    if (find_keyword(file, keyword ? keyword : "") != 0)
        return KD_Store_function_error(&ctx, find_kw::kEof, nullptr);
    return 0;
}

long KD_Kw_exists_in_file(const char *file_name, const char *keyword, long *found,
                          kd_err_struct *err) {
    kd_err_data ctx;
    KD_Init_err_data(kw_exists_in_file::kId, err, nullptr, 0, &ctx);
    *found = 0;
    // The file is opened afresh, so the search covers it from the beginning. A null name gives the
    // guard no stream and ends in kNotOpen, like a failed open.
    kelvo::kd::FileGuard file(file_name, "r");
    if (!file) return KD_Store_function_error(&ctx, kw_exists_in_file::kNotOpen, nullptr);
    if (find_keyword(file.get(), keyword ? keyword : "") == 0) *found = 1;
    return 0;
}

// Copies the text between the next two double quotes; the buffer must hold KD_TEXT_SIZE
// characters. A quote inside a ';' comment does not open a text, because KD_Find_kw skips
// comments, but after the opening quote ';' and newlines are ordinary characters.
long KD_Read_quotes(FILE *file, char *text, kd_err_struct *err) {
    kd_err_data ctx;
    KD_Init_err_data(read_quotes::kId, err, nullptr, 0, &ctx);
    text[0] = '\0';
    kd_err_struct kw_err;
    if (KD_Find_kw(file, "\"", &kw_err) != 0)
        return KD_Store_function_error(&ctx, read_quotes::kNoOpeningQuote, nullptr);
    std::size_t n = 0;
    for (;;) {
        const int c = std::fgetc(file);
        // A zero byte would end the C string early, so it is handled as if the file had ended.
        if (c == EOF || c == '\0') {
            text[n] = '\0';
            return KD_Store_function_error(&ctx, read_quotes::kNoClosingQuote, nullptr);
        }
        if (c == '"') break;
        // The closing quote is tested first, so exactly 511 characters followed by a quote
        // succeed, and only a 512th character fails.
        if (n == KD_TEXT_SIZE - 1) {
            /* The first 511 characters are kept. */
            text[n] = '\0';
            return KD_Store_function_error(&ctx, read_quotes::kTooLong, nullptr);
        }
        text[n++] = static_cast<char>(c);
    }
    text[n] = '\0';
    return 0;
}

// Works in place: out never gets ahead of in, so no unread character is overwritten. The first
// newline and everything after it are dropped, so "AB" C with its quotes becomes AB C.
void KD_Strip_quotes(char *line) {
    char *out = line;
    for (const char *in = line; *in != '\0' && *in != '\n'; ++in)
        if (*in != '"') *out++ = *in;
    *out = '\0';
}

// Fields are filled in stages: on kCannotDecode ut1 is already set while pos and vel are zero, and
// abs_orbit is written only on success.
long KD_Decode_line(const char *line, kd_osv_rec *osv, kd_err_struct *err) {
    kd_err_data ctx;
    KD_Init_err_data(decode_line::kId, err, nullptr, 0, &ctx);
    osv->ut1 = 0.0;
    for (int k = 0; k < 3; ++k)
        osv->pos[k] = osv->vel[k] = 0.0;

    /* Columns 0-26 the date, 28-35 UT1-UTC, 37 on the state vector. */
    const std::size_t len = std::strlen(line);
    // One byte more than the 27 copied, so the date stays terminated. The longest untagged layout,
    // such as 01-JAN-2000 12:00:00.000000, fills all 27.
    char date[28] = {};
    std::memcpy(date, line, len < 27 ? len : 27);
    long ref;
    double t;
    kd_err_struct time_err;
    // The length test guards the copy below, which reads columns 28 to 35 and so needs at least 36
    // characters.
    if (KD_Get_proc_time(date, &ref, &t, &time_err) != 0 || len < 36)
        return KD_Store_function_error(&ctx, decode_line::kTimeConversion, nullptr);

    char dut1[9];
    std::memcpy(dut1, line + 28, 8);
    dut1[8] = '\0';
    char sign = '\0';
    char point = '\0';
    char digits[8] = "";
    // %c does not skip blanks, so the sign must stand exactly in column 28. The eight columns
    // leave room for six digits after sign and point.
    if (std::sscanf(dut1, "%c%c%7[0-9]", &sign, &point, digits) != 3 ||
        (sign != '+' && sign != '-') || point != '.')
        return KD_Store_function_error(&ctx, decode_line::kTimeConversion, nullptr);
    /* Only the digit string counts: whatever follows it in the field (an exponent,
     * say) must not scale the offset. */
    char fraction[9] = ".";
    // With "-.123456" the digits make ".123456", read as 0.123456 s and then negated; divided by
    // 86400 this shifts the time by about -1.43e-6 days.
    std::strcat(fraction, digits);
    double dut1_s = std::strtod(fraction, nullptr);
    if (sign == '-') dut1_s = -dut1_s;
    osv->ut1 = t + dut1_s / 86400.0;

    long orbit;
    double p[3], v[3];
    // At length 37 line + 37 is the terminator and the scan fails cleanly; a shorter line must not
    // get that far. Scanning into locals keeps a partial vector out of osv.
    if (len < 37 || std::sscanf(line + 37, "%6ld %lf %lf %lf %lf %lf %lf", &orbit, &p[0], &p[1],
                                &p[2], &v[0], &v[1], &v[2]) != 7)
        return KD_Store_function_error(&ctx, decode_line::kCannotDecode, nullptr);
    osv->abs_orbit = orbit;
    for (int k = 0; k < 3; ++k) {
        osv->pos[k] = p[k];
        osv->vel[k] = v[k];
    }
    return 0;
}

// Puts the directory of reference before a relative file_name: "b.dat" with "/a/ref.xml" keeps 3
// characters and gives "/a/b.dat". An absolute name or a null reference yields a plain copy. The
// result is malloc'd and the caller must release it.
long KD_Get_relative_path(const char *file_name, const char *reference, char **result,
                          kd_err_struct *err) {
    kd_err_data ctx;
    KD_Init_err_data(get_relative_path::kId, err, nullptr, 0, &ctx);
    *result = nullptr;
    std::size_t dir_len = 0; /* characters of the reference kept, its last '/' included */
    if (file_name[0] != '/' && reference != nullptr) {
        const char *slash = std::strrchr(reference, '/');
        if (slash != nullptr && slash > reference)
            dir_len = static_cast<std::size_t>(slash - reference) + 1;
    }
    const std::size_t name_len = std::strlen(file_name);
    char *out = static_cast<char *>(std::malloc(dir_len + name_len + 1));
    if (out == nullptr) return KD_Store_function_error(&ctx, get_relative_path::kMemory, nullptr);
    if (dir_len > 0) std::memcpy(out, reference, dir_len);
    std::memcpy(out + dir_len, file_name, name_len + 1);
    *result = out;
    return 0;
}

// Cuts the path at its last '/', which is not kept: "/a/b.txt" gives "/a". The caller's buffer
// must fit that part, or "." when there is no slash. The third argument has no effect.
void KD_Get_directory(const char *path, char *dir, long /*slash_flag*/) {
    const char *slash = std::strrchr(path, '/');
    if (slash == nullptr) {
        std::strcpy(dir, ".");
        return;
    }
    const std::size_t n = static_cast<std::size_t>(slash - path);
    std::memcpy(dir, path, n);
    dir[n] = '\0';
}

// Stops at the first bad setting, so one call reports one error. Outside mode 1 the reference and
// extension fields are not looked at and may hold anything.
long KD_Check_OSV_read_config(const kd_osv_read_config *config, long input_file_type,
                              kd_err_struct *err) {
    kd_err_data ctx;
    KD_Init_err_data(check_osv_read_config::kId, err, nullptr, 0, &ctx);
    const long mode = config->time_mode;
    if (mode != 0 && mode != 1 && mode != 2 && mode != 4)
        return KD_Store_function_error(&ctx, check_osv_read_config::kTimeMode, nullptr);
    if (mode == 2 && (input_file_type == 28 || input_file_type == 32))
        return KD_Store_function_error(&ctx, check_osv_read_config::kTimeMode, nullptr);
    if (mode == 1) {
        if (config->time_ref < 0 || config->time_ref > 3)
            return KD_Store_function_error(&ctx, check_osv_read_config::kTimeRef, nullptr);
        if (config->extension_type != 0 && config->extension_type != 1)
            return KD_Store_function_error(&ctx, check_osv_read_config::kExtensionType, nullptr);
        // Only the amount that belongs to the chosen extension type is checked, and zero is
        // accepted.
        if (config->extension_type == 0 && config->num_osv_extend < 0)
            return KD_Store_function_error(&ctx, check_osv_read_config::kExtensionCount, nullptr);
        if (config->extension_type == 1 && config->seconds_extend < 0.0)
            return KD_Store_function_error(&ctx, check_osv_read_config::kExtensionSeconds, nullptr);
    }
    return 0;
}

} // extern "C"
