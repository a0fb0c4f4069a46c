/*
 * Big-endian binary input and output. The DORIS navigator files store their
 * numbers most significant byte first; these helpers convert between that order
 * and the host's, whatever the host's own byte order is.
 */
#ifndef KD_BIGENDIAN_H
#define KD_BIGENDIAN_H

#include <stddef.h>
#include <stdio.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Reads count items of size bytes, each stored big-endian, into dest in host
 * order. Returns the number of items read; after a short read the bytes are left
 * as they were in the file. Items of size 1 are raw bytes. */
size_t KD_Read_be(void *dest, size_t size, size_t count, FILE *file);
/* Writes count host-order items of size bytes big-endian. Returns the number of
 * items written, 0 when the conversion buffer cannot be allocated. */
size_t KD_Write_be(const void *src, size_t size, size_t count, FILE *file);
/* Plain byte transfers; return the number of items transferred. */
size_t KD_Read_bytes(void *buffer, size_t size, size_t count, FILE *file);
size_t KD_Write_bytes(const void *buffer, size_t size, size_t count, FILE *file);

/* The integer stored big-endian in size bytes of buf from *index: size 1 a signed
 * 8-bit value, 2 a signed 16-bit value, 4 a signed 32-bit value, any other size 0.
 * *index advances by size in every case. The caller guarantees the bytes exist. */
long KD_Get_be_int(const unsigned char *buf, long *index, long size);

#ifdef __cplusplus
}
#endif

#endif
