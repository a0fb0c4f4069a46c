// The status codes of the module and their fixed texts.
#include "kf_private.h"

namespace {

// Rows -38 to 0, indexed by -code.
constexpr const char *kErrorTexts[] = {
    "KF: Everything is OK",
    "KF: Unknown error code",
    "KF: Generic error",
    "KF: Argument passed is NULL or out of range",
    "KF: Error while parsing a file",
    "KF: Error when trying to get the root element",
    "KF: Error when asking for memory",
    "KF: No XML document has been parsed or created",
    "KF: No element requested",
    "KF: Current node is not an element",
    "KF: The root node is NULL",
    "KF: No element found",
    "KF: Unable to convert to long type",
    "KF: Unable to convert to double type",
    "KF: The value returned is out of range",
    "KF: The element requested does not have attributes",
    "KF: The element requested is not a terminal node",
    "KF: Path length exceeds the maximum allowed",
    "KF: Path node name exceeds the maximum allowed",
    "KF: The maximum number of files has been reached. It is not possible to open more files",
    "KF: The current node is NULL",
    "KF: File descriptor out of range",
    "KF: Error when creating a new XML document",
    "KF: Root element already exists",
    "KF: Unable to create an element node",
    "KF: Unable to add a sibling node",
    "KF: Unable to remove an element node",
    "KF: Printing format provided is not valid",
    "KF: Unable to read an item. Invalid file format",
    "KF: Unable to save XML document into disk",
    "KF: The given path is not for an array",
    "KF: The element has no value",
    "KF: The header file contains unwanted tags",
    "KF: The file is not EKF or HDR type and must not contain any Header",
    "KF: The element is not a Header element and cannot be added",
    "KF: The filename is too long",
    "KF: The requested value has not been found",
    "KF: Could not lock other running threads",
    "KF: Could not unlock other blocked threads",
};
// The table runs from 0 down to this code, so a new error needs the next lower value, its text as
// the last row, and this constant moved to it.
constexpr long kLowestError = KF_ERR_UNLOCK;
// The 39 rows must equal 1 - (-38), the extra one being the row for 0. Only the count is compared,
// so the order of the texts has to be kept by hand.
static_assert(sizeof(kErrorTexts) / sizeof(kErrorTexts[0]) == 1 - kLowestError,
              "one row per code from KF_ERR_UNLOCK to KF_OK");

// Warning rows 1 to 4, indexed by code - 1.
constexpr const char *kWarningTexts[] = {
    "KF: The path goes up too much. Root already reached",
    "KF: Element or value length exceeds the maximum allowed",
    "KF: Generic warning",
    "KF: Header already exists",
};
// Warnings start at 1 and have no row for 0, so the highest code, 4, is also the number of rows.
constexpr long kHighestWarning = KF_WARN_HEADER_EXISTS;
static_assert(sizeof(kWarningTexts) / sizeof(kWarningTexts[0]) == kHighestWarning,
              "one row per code from KF_WARN_ROOT_REACHED up");

} // namespace

bool kf_status_known(long code) {
    return code >= kLowestError && code <= kHighestWarning;
}

// Returns a string constant for any code, so the result is not null and must not be freed.
const char *kf_status_text(long code) {
    // Negating turns -3 into row 3, the text about a NULL argument. The range test has to come
    // first: it also keeps the negation away from LONG_MIN, which has no positive counterpart.
    if (code >= kLowestError && code <= KF_OK) return kErrorTexts[-code];
    if (code >= KF_WARN_ROOT_REACHED && code <= kHighestWarning)
        return kWarningTexts[code - KF_WARN_ROOT_REACHED];
    // A code outside both ranges, such as 5 or -39, ends here instead of indexing past a table.
    return kErrorTexts[-KF_ERR_UNKNOWN_CODE];
}
