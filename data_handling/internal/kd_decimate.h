/* Choice of the records kept when a time-ordered list is thinned to a fixed step. */
#ifndef KD_DECIMATE_H
#define KD_DECIMATE_H

#ifdef __cplusplus
extern "C" {
#endif

/* Chooses records of times t[0..n-1] (days): the first always, then for each
 * target t[0] + k x step / 86400 (step in s, k = 1, 2, ...) the record nearest to
 * it among those after the last chosen one (walking forward while the distance
 * decreases by more than 1 us, so a tie goes to the earlier record). Targets are
 * tried while the last time exceeds the previous target by more than
 * tolerance_days and records remain after the last chosen one; no record is
 * chosen twice.
 * Returns: index  the chosen indices in increasing order (room for n);
 *          the number chosen: 0 when n < 1, 1 (the first record) when step is
 *          not finite, n (every record) when step is zero or negative. */
long KD_Decimate_select(const double *t, long n, double step, double tolerance_days, long *index);

#ifdef __cplusplus
}
#endif

#endif
