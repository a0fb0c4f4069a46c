/*
 * kelvo_pointing: refraction ray tracing of the kelvo suite. This header holds
 * the error vectors, message retrieval and verbosity of the pointing library.
 *
 * A public function of the pointing library fills its caller's error vector: one
 * word of long (two for kp_target_reflected). A reported code is a bit position
 * p, kept in word p / 32 at bit p mod 32 (bits 0 to 29 of a word carry codes);
 * bit 30 of a word flags a warning and the word's top bit (63 with a 64-bit
 * long) an error. The public index, 0 to 72, names the function to the
 * retrieval functions below.
 */
#ifndef KELVO_POINTING_H
#define KELVO_POINTING_H

#include "kelvo_lib.h"

#ifdef __cplusplus
extern "C" {
#endif

#define KP_MAX_COD 256 /* most codes or messages one call returns */
#define KP_MAX_STR 512 /* size of one message slot, NUL included */

/* kp_verbose, kp_silent: switch verbose mode on or off. In verbose mode every
 * message is also written to standard error when it is stored; silent is the
 * state at process start.
 *   Returns: 0. */
long kp_verbose(void);
long kp_silent(void);

/* kp_print_msg: writes messages to standard error, one line each.
 *   Given:   n    number of messages (nothing is written for 0 or less)
 *            msg  message slots of KP_MAX_STR bytes
 *   Returns: 0, or -1 when *n exceeds KP_MAX_COD (one error line written). */
long kp_print_msg(long *n, char msg[][KP_MAX_STR]);

/* kp_get_msg: rebuilds the messages of one public function from its vector.
 *   Given:   func_id  public index of the function (0 to 72)
 *            vector   the function's error vector
 *   Returned: n       number of messages
 *            msg      KP_MAX_COD slots of KP_MAX_STR bytes, all cleared, the
 *                     first n filled; parameters are lost (a real reads
 *                     0.000000, a text is empty)
 *   Returns: 0, or -1 when the index names no public function. */
long kp_get_msg(long *func_id, long *vector, long *n, char msg[][KP_MAX_STR]);

/* kp_get_code: lists the code bits set in a public function's vector.
 *   Given:   func_id  public index of the function (0 to 72)
 *            vector   the function's error vector
 *   Returned: n       number of codes
 *            codes    the bit positions 32 j + b (b 0 to 29) set, in order; the
 *                     warning and error flags are never listed
 *   Returns: 0, or -1 when the index names no public function. */
long kp_get_code(long *func_id, long *vector, long *n, long *codes);

#ifdef __cplusplus
}
#endif

#endif
