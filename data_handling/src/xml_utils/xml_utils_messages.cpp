/* Message texts of the XML file utilities of the KELVO_DATA_HANDLING module. */
#include "xml_utils_ids.h"
#include "error/kd_err_tables.h"

#include <iterator>

namespace kelvo::kd {

using err::kNone;
using err::kText;
using err::MsgEntry;
using err::texts;

namespace {

// A row holds a text, its argument kind and the code that selects it. kNone goes with texts that
// have no conversion, so a text that gains a %s needs another kind, as in copy_file_texts.
constexpr MsgEntry xslt_add_texts[] = {
    {-1, kNone, "KELVO_DATA_HANDLING >>> ERROR in kd_xslt_add: File type not supported.",
     xslt_add::kType},
    {-1, kNone, "KELVO_DATA_HANDLING >>> ERROR in kd_xslt_add: Error during initialisation.",
     xslt_add::kInit},
    {-1, kNone,
     "KELVO_DATA_HANDLING >>> ERROR in kd_xslt_add: Unable to save the XML document into disk",
     xslt_add::kSave},
    {-1, kNone, "KELVO_DATA_HANDLING >>> ERROR in kd_xslt_add: Error reading attitude file.",
     xslt_add::kAttitude},
    {-1, kNone,
     "KELVO_DATA_HANDLING >>> ERROR in kd_xslt_add: Wrong attitude file type. Only quaternions "
     "or angles attitudes are allowed.",
     xslt_add::kAttitudeKind},
};
// Stops the build when the number of rows differs from kCount. Only the count is compared, so
// check by hand that a new row carries the right code.
static_assert(std::size(xslt_add_texts) == xslt_add::kCount);

// kText matches the single %s in the text; the two must change together.
constexpr MsgEntry copy_file_texts[] = {
    {-1, kText, "KELVO_DATA_HANDLING >>> ERROR in KD_Copy_file: Could not open file: %s",
     copy_file::kOpen},
};
static_assert(std::size(copy_file_texts) == copy_file::kCount);

constexpr MsgEntry set_schema_texts[] = {
    {-1, kNone, "KELVO_DATA_HANDLING >>> ERROR in KD_Set_schema: Could set schema",
     set_schema::kFailed},
};
static_assert(std::size(set_schema_texts) == set_schema::kCount);

} // namespace

// Joins each function id to its table. The closing row has a null table and no entries; rows for
// further functions go before it.
const err::FuncTexts kd_texts_xml_utils[] = {
    texts(xslt_add::kId, xslt_add_texts),
    texts(copy_file::kId, copy_file_texts),
    texts(set_schema::kId, set_schema_texts),
    {-1, nullptr, 0},
};

} // namespace kelvo::kd
