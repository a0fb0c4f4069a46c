/*
 * Release of the data-handling library and its check against the file-handling
 * library.
 */
#ifndef KELVO_DATA_HANDLING_VERSION_H
#define KELVO_DATA_HANDLING_VERSION_H

#ifdef __cplusplus
extern "C" {
#endif

#define KD_VERSION_STRING_SIZE 13 /* "KD_VERS_4.23" and its terminator */

/* Copies "KD_VERS_4.23" into version (at least KD_VERSION_STRING_SIZE bytes); the
 * release number follows the eighth character. */
void kd_copy_version_string(char *version);

/* Writes the versions of the file-handling and data-handling libraries on the
 * standard output and checks that the file-handling release is one that this
 * library accepts. Returns 0 when compatible; -1, after writing the accepted
 * releases, when not. */
long kd_check_version_compatibility(void);

#ifdef __cplusplus
}
#endif

#endif
