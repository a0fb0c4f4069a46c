/*
 * Text files of spherical-harmonic gravity-field coefficients: comment lines
 * ("#"), attribute lines ("normalized yes", "tidefree no") and data rows
 * "n m C S". These functions report through their status only; they store no
 * message and print nothing.
 */
#ifndef KD_GRAVITY_H
#define KD_GRAVITY_H

#ifdef __cplusplus
extern "C" {
#endif

/* Size of one attribute value slot of KD_Read_gravity_coefficient_rows. */
#define KD_GRAVITY_ATTR_SIZE 64
/* Columns of a row of the coefficient matrix: n, m, C, S. */
#define KD_GRAVITY_COLUMNS 4

/* The coefficient matrix: one malloc'd row of KD_GRAVITY_COLUMNS doubles per data
 * row, in file order, under a malloc'd array of row pointers. The caller frees
 * each row and then the array. */
typedef double **kd_gravity_coefficients;

/* Number of data rows of a text file: lines that are not comments ("#"), not
 * attribute lines (first character a letter) and not empty or blank.
 * Returns the count with *status 0, or 0 with *status -1 when the file cannot be
 * opened. */
int KD_Count_gravity_coefficient_rows(const char *file_name, int *status);

/* Reads attribute lines and data rows.
 * Given:   file_name; names  the recognised attribute names (NULL: attribute
 *          lines are skipped) and n_names their number; n_rows rows to read at
 *          most; n_cols numbers kept per row (the first n_cols words).
 * Returns: values  one KD_GRAVITY_ATTR_SIZE text slot per name, in table order,
 *                  receiving the value of the last line of that name (slots of
 *                  names that no line gives are left as they were);
 *          rows    the data rows, each with room for n_cols doubles; reading
 *                  stops once n_rows rows are stored (n_rows 0: the whole file
 *                  is read for its attributes and no row is stored);
 *          status (also the result) 0, or -1 when the file cannot be opened, a
 *          row holds fewer than n_cols words or one of them does not begin with
 *          a number. */
int KD_Read_gravity_coefficient_rows(const char *file_name, const char *const *names, int n_names,
                                     int n_rows, int n_cols, char (*values)[KD_GRAVITY_ATTR_SIZE],
                                     double **rows, int *status);

/* Loads a whole coefficient file and applies the tide-system correction.
 * Given:   file_name; max_degree, max_order  the field the caller will use (the
 *          whole file is loaded whatever they are).
 * Returns: the matrix (see kd_gravity_coefficients) and in n_rows its number of
 *          rows; normalised  1 when "normalized" is "yes", 0 when "no". When
 *          "tidefree" is "yes", the permanent tide is put back into C20 (the
 *          first row of degree 2, order 0; none without one): 9.3324e-9 is subtracted (divided by
 * sqrt(5) for normalised coefficients), converting a tide-free field to the zero-tide system (IERS
 * Conventions, permanent tide). status 0; 1 when max_degree < 2 or max_order > max_degree (matrix
 * still returned); -1 and NULL when the file cannot be read, a row is bad, an attribute is missing
 * or not "yes"/"no", or memory runs out. */
kd_gravity_coefficients KD_Load_gravity_coefficients(const char *file_name, int max_degree,
                                                     int max_order, short *normalised, int *n_rows,
                                                     int *status);

#ifdef __cplusplus
}
#endif

#endif
