/* Producing and post-processing XML data files: stylesheet instruction, schema,
 * elements, file copies and writable-directory probe. */
#include "kd_xml_file_utils.h"
#include "kd_text_file.h"
#include "kd_guards.h"

#include "kd_fhr.h"
#include "kelvo_data_handling.h"
#include "kelvo_file_handling.h"
#include "xml_utils_ids.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace xslt_add = kelvo::kd::xslt_add;
namespace copy_file = kelvo::kd::copy_file;
namespace set_schema = kelvo::kd::set_schema;

// Changes XML files by path or through a tree handle, and offers the file copy and directory test
// that go with this. The longest path is kd_xslt_add: the file's header gives its type, the type
// selects a stylesheet, and the edited document replaces the file through save_in_place.
// KD_Set_schema and KD_Copy_file store failures in the caller's error structure, while
// KD_Add_element and KD_Check_writable_dir report through their return value alone.
constexpr long kWords = 1;

struct Stylesheet {
    const char *file_type;
    const char *stylesheet;
};

// INT_ATTREF is not listed because its stylesheet depends on the data in the file, which
// xslt_add_unguarded reads separately.
constexpr Stylesheet kStylesheets[] = {
    {"MPL_ORBSCT", "OSF.xslt"},      {"MPL_ORBPRE", "OSV_list.xslt"},
    {"DOR_NAV_0_", "OSV_list.xslt"}, {"AUX_ORBRES", "OSV_list.xslt"},
    {"AUX_ORBDOP", "OSV_list.xslt"}, {"AUX_ORBDOR", "OSV_list.xslt"},
};

constexpr std::size_t kCopyChunk = 511;

/* A libxml2 document freed when the function leaves. */
struct XmlDoc {
    xmlDocPtr doc = nullptr;
    ~XmlDoc() {
        if (doc) xmlFreeDoc(doc);
    }
};

/* A temporary file removed unless it was renamed into place. */
struct TempPath {
    // Stays empty until the temporary file exists, so a failed mkstemp leaves the destructor
    // nothing to remove.
    std::string path;
    bool keep = false;
    ~TempPath() {
        if (!path.empty() && !keep) std::remove(path.c_str());
    }
};

/* Saves doc to file_name through a temporary file of the same directory renamed
 * over it, keeping the original's permissions. false when anything fails (the
 * original is then untouched). */
bool save_in_place(xmlDocPtr doc, const char *file_name) {
    TempPath tmp;
    std::string pattern = std::string(file_name) + ".XXXXXX";
    // mkstemp writes the chosen name over the six X characters, so the pattern must be a writable
    // string and is the real path afterwards.
    const int fd = mkstemp(&pattern[0]);
    if (fd < 0) return false;
    tmp.path = pattern;
    struct stat original;
    // mkstemp creates the file for its owner only, so without this step the rename would narrow
    // the access to the product file. The mask drops the file type bits of st_mode and keeps the
    // permission bits.
    if (stat(file_name, &original) == 0) fchmod(fd, original.st_mode & 07777);
    close(fd);
    if (xmlSaveFile(tmp.path.c_str(), doc) < 0) return false;
    if (std::rename(tmp.path.c_str(), file_name) != 0) return false;
    // From here the data lives under file_name and the temporary name is gone, so the destructor
    // must not try to remove it.
    tmp.keep = true;
    return true;
}

} // namespace

extern "C" {

// Cuts trailing white space in place and returns a pointer past the leading white space. The
// result points into text, so it is valid only as long as text is and must not be freed by itself.
// Text of white space alone gives an empty string.
char *KD_Trim_blanks(char *text) {
    std::size_t n = std::strlen(text);
    // isspace is undefined for negative values other than EOF, which a plain char above 127 can
    // be, hence the cast.
    while (n > 0 && std::isspace(static_cast<unsigned char>(text[n - 1])))
        text[--n] = '\0';
    char *p = text;
    while (*p != '\0' && std::isspace(static_cast<unsigned char>(*p)))
        ++p;
    return p;
}

static long xslt_add_unguarded(const char *file_name, long *ierr) {
    kd_err_struct err;
    kd_err_data ctx;
    KD_Init_err_data(xslt_add::kId, &err, ierr, kWords, &ctx);
    if (file_name == nullptr) return KD_Store_function_error(&ctx, xslt_add::kInit, nullptr);

    kd_fhr fhr;
    // The nested readers get their own status words, so that the caller's ierr carries only the
    // errors of this function.
    long own[2] = {0, 0};
    if (kd_read_fhr(file_name, &fhr, own) != 0) {
        return KD_Store_function_error(&ctx, xslt_add::kInit, nullptr);
    }
    const std::string type = KD_Trim_blanks(fhr.file_type);

    const char *stylesheet = nullptr;
    for (const Stylesheet &s : kStylesheets) {
        if (type == s.file_type) stylesheet = s.stylesheet;
    }
    if (type == "INT_ATTREF") {
        kd_att att{};
        // Only a negative result is a failure here; a positive one still leaves data to use,
        // unlike the header read above, where any nonzero result ends the work.
        if (kd_read_att(file_name, &att, own) < 0) {
            return KD_Store_function_error(&ctx, xslt_add::kAttitude, nullptr);
        }
        // Only this value is needed, so it is taken out before the attitude data is freed.
        const int data_type = att.data_type;
        kd_free_att(&att);
        if (data_type == 0) {
            stylesheet = "att_quaternions.xslt";
        } else if (data_type == 1) {
            stylesheet = "att_angles.xslt";
        } else {
            return KD_Store_function_error(&ctx, xslt_add::kAttitudeKind, nullptr);
        }
    }
    if (stylesheet == nullptr) return KD_Store_function_error(&ctx, xslt_add::kType, nullptr);

    XmlDoc doc;
    // The parser stays silent, as failures are reported through the error codes, and
    // XML_PARSE_NONET keeps it from fetching anything over the network.
    doc.doc =
        xmlReadFile(file_name, nullptr, XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_NONET);
    xmlNodePtr root = doc.doc ? xmlDocGetRootElement(doc.doc) : nullptr;
    if (root == nullptr) return KD_Store_function_error(&ctx, xslt_add::kInit, nullptr);

    const std::string content = std::string("type=\"text/xsl\" href=\"") + stylesheet + "\"";
    // The new node belongs to no document until it is linked, so the failure path below has to
    // free it.
    xmlNodePtr pi = xmlNewPI(BAD_CAST "xml-stylesheet", BAD_CAST content.c_str());
    if (pi == nullptr) return KD_Store_function_error(&ctx, xslt_add::kInit, nullptr);
    xmlNodePtr old = nullptr;
    // The instruction stands beside the root element, not inside it, so only the direct children
    // of the document are searched.
    for (xmlNodePtr n = doc.doc->children; n != nullptr; n = n->next) {
        if (n->type == XML_PI_NODE && n->name != nullptr &&
            xmlStrcmp(n->name, BAD_CAST "xml-stylesheet") == 0) {
            old = n;
            break;
        }
    }
    // Replacing an existing instruction keeps a repeated call from adding a second one.
    // xmlReplaceNode only unlinks the old node, which must then be freed. With none present, the
    // new one goes just before the root element.
    if (old != nullptr) {
        xmlReplaceNode(old, pi);
        xmlFreeNode(old);
    } else if (xmlAddPrevSibling(root, pi) == nullptr) {
        xmlFreeNode(pi);
        return KD_Store_function_error(&ctx, xslt_add::kInit, nullptr);
    }

    if (!save_in_place(doc.doc, file_name))
        return KD_Store_function_error(&ctx, xslt_add::kSave, nullptr);
    return 0;
}

long kd_xslt_add(const char *file_name, long *ierr) {
    // The strings built inside can throw, and an exception must not cross the C interface. The
    // cleanup is empty because XmlDoc and TempPath release what they hold during unwinding.
    return kelvo::kd::no_throw(
        xslt_add::kId, xslt_add::kInit, ierr, kWords,
        [&] { return xslt_add_unguarded(file_name, ierr); }, [&] {});
}

long KD_Set_schema(const char *file_name, const kd_fhr *fhr, kd_err_struct *err) {
    kd_err_data ctx;
    KD_Init_err_data(set_schema::kId, err, nullptr, 0, &ctx);
    // A header without a schema is no error: the file is left as it is.
    if (std::strcmp(fhr->schema, KD_FHR_NO_SCHEMA) == 0) return 0;
    long mode = KF_SCHEMA_LOCATION_AND_VERSION;
    long st = 0;
    kf_set_schema(file_name, fhr->schema, &mode, &st);
    if (st < 0) return KD_Store_function_error(&ctx, set_schema::kFailed, nullptr);
    return 0;
}

// Adds an element relative to path, then its value, then one attribute. Position is 0 for a child,
// 1 for the previous sibling and 2 for the next. A value_kind of 0 sets no value; 1, 2 and 3 take
// text_value, int_value or real_value. Returns 0 or -1, and a failure at a later step does not
// take back the element already added.
long KD_Add_element(long *fd, int position, const char *path, int value_kind, const char *name,
                    const char *text_value, long int_value, double real_value, const char *format,
                    int attr_kind, const char *attr_name, const char *attr_text, long attr_int,
                    double attr_real, const char *attr_format) {
    // The kinds are checked before the tree is touched, so a bad argument adds nothing.
    if (position < 0 || position > 2 || value_kind < 0 || value_kind > 3 || attr_kind < 0 ||
        attr_kind > 4) {
        return -1;
    }
    long st = 0;
    switch (position) {
    case 0:
        kf_tree_add_child(fd, path, name, &st);
        break;
    case 1:
        kf_tree_add_previous_sibling(fd, path, name, &st);
        break;
    default:
        kf_tree_add_next_sibling(fd, path, name, &st);
        break;
    }
    if (st < 0) return -1;

    // The path "." means that these calls rely on the element just added being the current node.
    switch (value_kind) {
    case 1:
        kf_tree_set_string_node_value(fd, ".", text_value, format, &st);
        break;
    case 2:
        kf_tree_set_integer_node_value(fd, ".", &int_value, format, &st);
        break;
    case 3:
        kf_tree_set_real_node_value(fd, ".", &real_value, format, &st);
        break;
    default:
        break;
    }
    if (st < 0) return -1;
    if (attr_kind == 0) return 0;

    if (attr_name == nullptr) return -1;
    kf_tree_add_attribute(fd, ".", attr_name, &st);
    if (st < 0) return -1;
    std::string attr_path;
    try {
        attr_path = std::string("@") + attr_name;
    } catch (const std::bad_alloc &) {
        return -1;
    }
    // Kind 1 falls to the default: the attribute has been added and gets no value. Kinds 2, 3 and
    // 4 are text, integer and real, one higher than the matching value_kind.
    switch (attr_kind) {
    case 2:
        kf_tree_set_string_node_value(fd, attr_path.c_str(), attr_text, attr_format, &st);
        break;
    case 3:
        kf_tree_set_integer_node_value(fd, attr_path.c_str(), &attr_int, attr_format, &st);
        break;
    case 4:
        kf_tree_set_real_node_value(fd, attr_path.c_str(), &attr_real, attr_format, &st);
        break;
    default:
        break;
    }
    return st < 0 ? -1 : 0;
}

// Mode 1 appends to the destination and any other mode overwrites it.
long KD_Copy_file(const char *source, const char *destination, long mode, kd_err_struct *err) {
    kd_err_data ctx;
    KD_Init_err_data(copy_file::kId, err, nullptr, 0, &ctx);
    const char *dst_param = destination ? destination : "";
    const char *src_param = source ? source : "";
    if (destination == nullptr) return KD_Store_function_error(&ctx, copy_file::kOpen, &dst_param);
    if (source == nullptr) return KD_Store_function_error(&ctx, copy_file::kOpen, &src_param);

    /* Opening the destination for writing would empty a source that is the same
     * file, and appending a file to itself would never reach its end: copy at most
     * the bytes it holds now, and nothing at all when overwriting it. */
    struct stat s_src, s_dst;
    // Device and inode identify the file itself, so links and different spellings of one path are
    // recognised. A destination that does not exist yet fails its stat and counts as different.
    const bool same = stat(source, &s_src) == 0 && stat(destination, &s_dst) == 0 &&
                      s_src.st_dev == s_dst.st_dev && s_src.st_ino == s_dst.st_ino;
    if (same && mode != 1) return 0;
    // -1 means no limit, so the copy runs until fread returns nothing.
    long long limit = same ? static_cast<long long>(s_src.st_size) : -1;

    kelvo::kd::FileGuard out(destination, mode == 1 ? "a" : "w");
    if (!out) return KD_Store_function_error(&ctx, copy_file::kOpen, &dst_param);
    kelvo::kd::FileGuard in(source, "r");
    if (!in) return KD_Store_function_error(&ctx, copy_file::kOpen, &src_param);
    char chunk[kCopyChunk];
    std::size_t n;
    while ((limit < 0 || limit > 0) && (n = std::fread(chunk, 1, sizeof chunk, in.get())) > 0) {
        // For a file of 1200 bytes appended to itself, the limit goes 1200, 689, 178, 0: the third
        // read may also return bytes just appended, and is cut to 178.
        if (limit >= 0 && static_cast<long long>(n) > limit) n = static_cast<std::size_t>(limit);
        std::fwrite(chunk, 1, n, out.get());
        if (limit >= 0) limit -= static_cast<long long>(n);
    }
    return 0;
}

// Tests by really creating a file, and a null directory means the current one. Returns 0 when the
// file could be created and removed, 1 when it could not be created, and -1 when building its name
// or removing it failed.
long KD_Check_writable_dir(const char *directory) {
    std::string path;
    try {
        path = std::string(directory ? directory : ".") + "/trash_XXXXXX";
    } catch (...) {
        return -1;
    }
    const int fd = mkstemp(&path[0]);
    if (fd < 0) return 1;
    close(fd);
    return std::remove(path.c_str()) == 0 ? 0 : -1;
}

} // extern "C"
