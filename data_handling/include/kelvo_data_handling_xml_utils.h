/*
 * Post-processing of XML data files: the stylesheet instruction chosen from the
 * file's Fixed Header.
 */
#ifndef KELVO_DATA_HANDLING_XML_UTILS_H
#define KELVO_DATA_HANDLING_XML_UTILS_H

#ifdef __cplusplus
extern "C" {
#endif

/* Puts the "xml-stylesheet" processing instruction (type="text/xsl" href="...")
 * before the root element of an XML data file, replacing one that is there. The
 * stylesheet follows the header's "File_Type" (blanks around it ignored):
 * "MPL_ORBSCT" "OSF.xslt"; "MPL_ORBPRE", "DOR_NAV_0_", "AUX_ORBRES", "AUX_ORBDOP",
 * "AUX_ORBDOR" "OSV_list.xslt"; "INT_ATTREF" "att_quaternions.xslt" or
 * "att_angles.xslt" by the attitude data of the file. The file is rewritten
 * through a temporary file in its directory that is renamed over it, so a failed
 * save leaves the original as it was.
 * Given:   file_name
 * Returns: ierr  error vector, one word (public index KD_XSLT_ADD_ID): 0 file type
 *                not supported, 1 header or document not read, 2 not saved,
 *                3 attitude data not read, 4 attitude data of another kind
 *          status 0 or -1 */
long kd_xslt_add(const char *file_name, long *ierr);

#ifdef __cplusplus
}
#endif

#endif
