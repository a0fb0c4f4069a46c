/*
 * Internal functions of kelvo_file_handling that the data-handling module may call
 * (value reading and Fixed Header building). Same conventions as kelvo_file_handling.h: arguments
 * by address unless "by value", status last (set to 0 on entry).
 */
#ifndef KF_INTERNAL_H
#define KF_INTERNAL_H

#include "kelvo_file_handling.h"

#ifdef __cplusplus
extern "C" {
#endif

/* The value of the current node (text output): -9 not an element, -31 no child
 * (value becomes the empty text), -16 more than one child node, -6 memory. */
void kf_tree_get_current_element_value(kf_file_descriptor *fd, char **value, long *status);

/* *copy (text output) receives a malloc'd copy of text (the empty text for NULL); -6. */
void kf_strncpy(char **copy, const char *text, long *status);

/* Decimal long of the leading part of text: -12 nothing converted, -14 LONG_MAX or
 * LONG_MIN. The converted value is returned in every case. */
long kf_string_to_integer(const char *text, long *status);

/* Double of the leading part of text: -13 nothing converted, -14 infinite. */
double kf_string_to_real(const char *text, long *status);

/* Resizes *array to n (by value) elements of elem_size (by value) bytes; on failure
 * the old block is kept and the status is -6 naming caller. */
void kf_realloc_array(long n, long elem_size, void **array, const char *caller, long *status);

/* The header skeleton builders of kf_tree_create_header: an EKF/ROF
 * header named header_name inside the root root_name, or an HDR root header_name.
 * version (by value) 3 adds ROFFS_Version. Statuses 0, 4, -32 (HDR), -24, -11. */
void KF_tree_create_header_ROF(kf_file_descriptor *fd, const char *root_name,
                               const char *header_name, long version, long *status);
void KF_tree_create_header_HDR(kf_file_descriptor *fd, const char *header_name, long version,
                               long *status);

#ifdef __cplusplus
}
#endif

#endif
