/* Helpers for producing XML data files: schema, elements, copies and probes. */
#ifndef KD_XML_FILE_UTILS_H
#define KD_XML_FILE_UTILS_H

#include "kd_err.h"
#include "kelvo_data_handling_fhr.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Sets fhr's schema on the written file (location and version mode); nothing when
 * the schema is "_NOSCHEMA_". Code 0: the schema could not be set. */
long KD_Set_schema(const char *file_name, const kd_fhr *fhr, kd_err_struct *err);

/* Adds one element named name to the document fd, as child (position 0), previous
 * sibling (1) or next sibling (2) of the element at path, with an optional value
 * (value_kind 0 none, 1 text, 2 integer, 3 real, written with format) and an
 * optional attribute (attr_kind 0 none, 1 without value, 2 text, 3 integer, 4 real,
 * written with attr_format). The new element becomes the current node.
 * Returns 0, or -1 for a kind or position out of range or a failed tree operation. */
long KD_Add_element(long *fd, int position, const char *path, int value_kind, const char *name,
                    const char *text_value, long int_value, double real_value, const char *format,
                    int attr_kind, const char *attr_name, const char *attr_text, long attr_int,
                    double attr_real, const char *attr_format);

/* Copies the text file source to destination: mode 1 appends, any other mode
 * overwrites. A file copied onto itself is left as it is (mode other than 1) or
 * gets one copy of its content appended (mode 1). Code 0: a file could not be
 * opened (the parameter names it). */
long KD_Copy_file(const char *source, const char *destination, long mode, kd_err_struct *err);

/* 0 when a file can be created and removed in directory, 1 when none can be
 * created, -1 when one was created but could not be removed or memory ran out. A
 * file of a new, unique name is used, so nothing already in the directory is
 * touched. */
long KD_Check_writable_dir(const char *directory);

/* Removes trailing white space of text in place and returns the address of its
 * first character that is not white space. */
char *KD_Trim_blanks(char *text);

#ifdef __cplusplus
}
#endif

#endif
