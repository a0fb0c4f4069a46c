/*
 * The Fixed Header of the XML data files, held as one record of texts.
 */
#ifndef KELVO_DATA_HANDLING_FHR_H
#define KELVO_DATA_HANDLING_FHR_H

#ifdef __cplusplus
extern "C" {
#endif

#define KD_FHR_TEXT_SIZE 512 /* bytes of a text item, terminator included */
#define KD_FHR_TIME_SIZE 32  /* bytes of a validity time text */
/* Value of the schema field that means "set no schema". */
#define KD_FHR_NO_SCHEMA "_NOSCHEMA_"

/* Format-standard versions; only version 3 writes its "ROFFS_Version" text ("3.0")
 * and uses the root and header names "Roraz_Observation_File" and
 * "Roraz_Observation_Header". */
typedef enum {
    KD_FORMAT_STANDARD_DEFAULT = 0, /* "DEFAULT" */
    KD_FORMAT_STANDARD_1_0 = 1,     /* "1.0" */
    KD_FORMAT_STANDARD_2_0 = 2,     /* "2.0" */
    KD_FORMAT_STANDARD_3_0 = 3,     /* "3.0" */
    KD_FORMAT_STANDARD_MAX = 4,     /* "MAX" */
    KD_FORMAT_STANDARD_ERROR = 5    /* "ERROR" */
} kd_format_standard_version;

/* Every text holds at most its size minus one characters; longer header values
 * are cut to that width. */
typedef struct {
    char file_name[KD_FHR_TEXT_SIZE];       /* "File_Name" */
    char schema[KD_FHR_TEXT_SIZE];          /* schema to set on a written file, or "_NOSCHEMA_" */
    char description[KD_FHR_TEXT_SIZE];     /* "File_Description" */
    char mission[KD_FHR_TEXT_SIZE];         /* "Mission" */
    char file_class[KD_FHR_TEXT_SIZE];      /* "File_Class" */
    char file_type[KD_FHR_TEXT_SIZE];       /* "File_Type" */
    long version;                           /* "File_Version" */
    char roffs_version[KD_FHR_TEXT_SIZE];   /* "ROFFS_Version", empty when absent */
    char validity_start[KD_FHR_TIME_SIZE];  /* "Validity_Start" */
    char validity_stop[KD_FHR_TIME_SIZE];   /* "Validity_Stop" */
    char system[KD_FHR_TEXT_SIZE];          /* "System" */
    char creator[KD_FHR_TEXT_SIZE];         /* "Creator" */
    char creator_version[KD_FHR_TEXT_SIZE]; /* "Creator_Version" */
    char creation_date[KD_FHR_TEXT_SIZE];   /* "Creation_Date" */
} kd_fhr;

/* Reads the Fixed Header of an XML data file ("Notes" is read and dropped).
 * Given:   file_name
 * Returns: fhr   every item; roffs_version empty when the header has none;
 *                schema "_NOSCHEMA_"
 *          ierr  error vector, one word (public index KD_READ_FHR_ID): 0 could not
 *                open, 1 header not read (fhr untouched), 3 document not released
 *          status 0 or -1 */
long kd_read_fhr(const char *file_name, kd_fhr *fhr, long *ierr);

#ifdef __cplusplus
}
#endif

#endif
