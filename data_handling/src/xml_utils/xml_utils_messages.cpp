/* Message texts of the XML file utilities of the KELVO_DATA_HANDLING module. */
#include "error/kd_err_tables.h"

namespace kelvo::kd {

using err::kNone;
using err::kText;
using err::MsgEntry;
using err::texts;

namespace {

constexpr MsgEntry xslt_add[] = {
    {-1, kNone, "KELVO_DATA_HANDLING >>> ERROR in kd_xslt_add: File type not supported."},
    {-1, kNone, "KELVO_DATA_HANDLING >>> ERROR in kd_xslt_add: Error during initialisation."},
    {-1, kNone,
     "KELVO_DATA_HANDLING >>> ERROR in kd_xslt_add: Unable to save the XML document into disk"},
    {-1, kNone, "KELVO_DATA_HANDLING >>> ERROR in kd_xslt_add: Error reading attitude file."},
    {-1, kNone,
     "KELVO_DATA_HANDLING >>> ERROR in kd_xslt_add: Wrong attitude file type. Only quaternions "
     "or angles attitudes are allowed."},
};

constexpr MsgEntry copy_file[] = {
    {-1, kText, "KELVO_DATA_HANDLING >>> ERROR in KD_Copy_file: Could not open file: %s"},
};

constexpr MsgEntry set_schema[] = {
    {-1, kNone, "KELVO_DATA_HANDLING >>> ERROR in KD_Set_schema: Could set schema"},
};

} // namespace

const err::FuncTexts kd_texts_xml_utils[] = {
    texts(127, xslt_add),
    texts(88, copy_file),
    texts(162, set_schema),
    {-1, nullptr, 0},
};

} // namespace kelvo::kd
