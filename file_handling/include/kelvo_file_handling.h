/*
 * kelvo_file_handling (prefix KF): XML tree access over libxml2.
 *
 * A process-wide table of KF_MAX_OPEN_FILES (512) document slots holds parsed or
 * created XML documents; the caller keeps a small integer, the kf_file_descriptor,
 * instead of any libxml2 pointer. Every slot has a current node from which relative
 * paths, element searches and value reads start.
 *
 * Conventions of every function below:
 * - Arguments are passed by address unless "by value" is said.
 * - The status is always the last argument; it is set to 0 (KF_OK) on entry and to
 *   one code of kf_error_code when something is reported: negative codes are errors
 *   (the function stopped), positive codes warnings (the function finished).
 *   Nothing is kept between calls but the document table.
 * - A function that works on an open document validates, in this order, stopping at
 *   the first failure: descriptor below 0 or above 511 -> -21; empty slot -> -7;
 *   (for functions that need a tree) no root element -> -10; then its own pointer
 *   arguments -> -3.
 * - Text output ("char **value"): the function stores a new malloc'd string in
 *   *value, which the caller releases with free() (or kd_free_array). What *value
 *   held before is not freed, so it may be uninitialised or point to the caller's
 *   own storage (free an earlier KF string first), except for the two functions
 *   that say they free it: kf_tree_get_current_element_name and
 *   kf_tree_path_read_string_element_value (there *value must be NULL or a string
 *   KF returned). On failure *value is left as it was unless the function says
 *   otherwise.
 * - Array output ("char ***array", "long **array", "double **array"): *array must be
 *   NULL or a block that an earlier KF call returned; it is resized in place (malloc/
 *   realloc). The strings held in an earlier string array are NOT freed by KF: free
 *   them first. When nothing is returned (count 0) the block is released and *array
 *   set to NULL. If a reallocation fails the old block is kept (never leaked) and
 *   the status is -6. The caller releases the strings and the block with free().
 * - Thread safety: opening, creating and releasing documents lock the table mutex
 *   (parses run one at a time). A descriptor must not be used by two threads at once.
 * - In verbose mode (kf_verbose) every report, and every libxml2 message, is written
 *   to the standard error stream; by default nothing is written.
 *
 * Path syntax: components separated by "/" (empty components vanish);
 * a leading "/" makes the path absolute, its first component being the root
 * element's name; otherwise the path starts at the current node ("." followed by a
 * character other than "." or "/" is refused). "name" is the first child element of
 * that name, "name[n]" the n-th (from 1), "name[*]" the one array component of an
 * array read, "." no step, ".." the parent (warning 1 at the root, which stays
 * current), and a final "@attr" the attribute attr of the element before it. At most
 * KF_MAX_PATH_COMPONENTS (50) components. Names are compared byte for byte with the
 * local name (without namespace prefix).
 */
#ifndef KELVO_FILE_HANDLING_H
#define KELVO_FILE_HANDLING_H

#ifdef __cplusplus
extern "C" {
#endif

/* Handle of an open document: the index of its slot, 0 to 511. */
typedef long kf_file_descriptor;

#define KF_MAX_OPEN_FILES 512        /* slots of the document table */
#define KF_MAX_PATH_COMPONENTS 50    /* components of one path */
#define KF_MAX_VALUE_LENGTH 511      /* characters of a formatted value */
#define KF_MAX_INDENT_DEPTH 511      /* deepest element that gets an indentation text */
#define KF_PATH_BUFFER_SIZE 1024     /* a convenient size for kf_tree_get_path buffers */
#define KF_MAX_FILENAME_LENGTH 64    /* characters of a composed file name */
#define KF_FILENAME_BUFFER_SIZE 67   /* buffer of kf_create_filename, NUL included */
#define KF_FILE_CLASS_SIZE 5         /* file class (4) + NUL */
#define KF_FILE_TYPE_SIZE 11         /* file type (10) + NUL */
#define KF_INSTANCE_ID_SIZE 43       /* instance id (42) + NUL */
#define KF_VERSION_STRING_SIZE 13    /* "KF_VERS_4.23" + NUL */
#define KF_MAX_SCHEMA_LENGTH 255     /* schema text holding a blank (kf_set_schema) */
#define KF_FILE_VERSION_TEXT_SIZE 21 /* File_Version of kf_tree_get_fixed_header_item */

/* Status codes; their texts are written in verbose mode. */
typedef enum {
    KF_OK = 0,                        /* "KF: Everything is OK" */
    KF_ERR_UNKNOWN_CODE = -1,         /* "KF: Unknown error code" */
    KF_ERR_GENERIC = -2,              /* "KF: Generic error" */
    KF_ERR_ARGUMENT = -3,             /* "KF: Argument passed is NULL or out of range" */
    KF_ERR_PARSE = -4,                /* "KF: Error while parsing a file" */
    KF_ERR_GET_ROOT = -5,             /* "KF: Error when trying to get the root element" */
    KF_ERR_MEMORY = -6,               /* "KF: Error when asking for memory" */
    KF_ERR_NO_DOCUMENT = -7,          /* "KF: No XML document has been parsed or created" */
    KF_ERR_NO_ELEMENT_REQUESTED = -8, /* "KF: No element requested" */
    KF_ERR_NOT_ELEMENT = -9,          /* "KF: Current node is not an element" */
    KF_ERR_ROOT_NULL = -10,           /* "KF: The root node is NULL" */
    KF_ERR_NOT_FOUND = -11,           /* "KF: No element found" */
    KF_ERR_TO_LONG = -12,             /* "KF: Unable to convert to long type" */
    KF_ERR_TO_DOUBLE = -13,           /* "KF: Unable to convert to double type" */
    KF_ERR_OUT_OF_RANGE = -14,        /* "KF: The value returned is out of range" */
    KF_ERR_NO_ATTRIBUTES = -15,       /* "KF: The element requested does not have attributes" */
    KF_ERR_NOT_TERMINAL = -16,        /* "KF: The element requested is not a terminal node" */
    KF_ERR_PATH_TOO_LONG = -17,       /* "KF: Path length exceeds the maximum allowed" */
    KF_ERR_NAME_TOO_LONG = -18,       /* "KF: Path node name exceeds the maximum allowed" */
    KF_ERR_TOO_MANY_FILES = -19,      /* "KF: The maximum number of files has been reached. It is
                                         not possible to open more files" */
    KF_ERR_CURRENT_NULL = -20,        /* "KF: The current node is NULL" */
    KF_ERR_DESCRIPTOR = -21,          /* "KF: File descriptor out of range" */
    KF_ERR_CREATE_DOCUMENT = -22,     /* "KF: Error when creating a new XML document" */
    KF_ERR_ROOT_EXISTS = -23,         /* "KF: Root element already exists" */
    KF_ERR_CREATE_ELEMENT = -24,      /* "KF: Unable to create an element node" */
    KF_ERR_ADD_SIBLING = -25,         /* "KF: Unable to add a sibling node" */
    KF_ERR_REMOVE_NODE = -26,         /* "KF: Unable to remove an element node" */
    KF_ERR_FORMAT = -27,              /* "KF: Printing format provided is not valid" */
    KF_ERR_READ_ITEM = -28,           /* "KF: Unable to read an item. Invalid file format" */
    KF_ERR_SAVE = -29,                /* "KF: Unable to save XML document into disk" */
    KF_ERR_NOT_ARRAY_PATH = -30,      /* "KF: The given path is not for an array" */
    KF_ERR_NO_VALUE = -31,            /* "KF: The element has no value" */
    KF_ERR_UNWANTED_TAGS = -32,       /* "KF: The header file contains unwanted tags" */
    KF_ERR_NO_HEADER_KIND = -33,      /* "KF: The file is not EKF or HDR type and must not contain
                                         any Header" */
    KF_ERR_NOT_HEADER_ITEM = -34,     /* "KF: The element is not a Header element and cannot be
                                         added" */
    KF_ERR_FILENAME_TOO_LONG = -35,   /* "KF: The filename is too long" */
    KF_ERR_VALUE_NOT_FOUND = -36,     /* "KF: The requested value has not been found" */
    KF_ERR_LOCK = -37,                /* "KF: Could not lock other running threads" */
    KF_ERR_UNLOCK = -38,              /* "KF: Could not unlock other blocked threads" */
    KF_WARN_ROOT_REACHED = 1,         /* "KF: The path goes up too much. Root already reached" */
    KF_WARN_LENGTH_EXCEEDED = 2,      /* "KF: Element or value length exceeds the maximum
                                         allowed" */
    KF_WARN_GENERIC = 3,              /* "KF: Generic warning" */
    KF_WARN_HEADER_EXISTS = 4         /* "KF: Header already exists" */
} kf_error_code;

/* File types (kf_file_extension_type). A header kind is
 * file type + 10 x format-standard version (version 3: "Roraz_Observation_*"). */
enum {
    KF_EKF_FILE = 0, /* ".EKF", header inside the data file */
    KF_HDR_FILE = 1, /* ".HDR", a separate header file */
    KF_DBL_FILE = 2, /* ".DBL", no header */
    KF_ROF_FILE = 4  /* ".ROF", header inside the data file */
};

/* Schema modes of kf_set_schema. */
enum {
    KF_SCHEMA_LOCATION_AND_VERSION = 0,
    KF_SCHEMA_LOCATION = 1,
    KF_SCHEMA_REMOVE_ALL = 2,
    KF_SCHEMA_REMOVE_LOCATION = 3
};

/* ===================== document table ===================== */

/* Parses an XML file into the lowest free slot; its root becomes the current node.
 * Given:   file_name  name of a local file. Nothing is read over the network: an
 *          http:// or ftp:// name gives -4, and so does "-" (never the standard
 *          input); external DTDs and entities are not fetched from the network.
 * Returns: the descriptor (0 to 511), or -1 whenever the status is negative;
 *          status 0, -37 lock failed, -19 table full, -3 null name, -6 memory,
 *          -4 not well-formed XML (or unreadable), -5 no root element.
 *          A failed open leaves no slot in use. */
kf_file_descriptor kf_tree_init_parser(const char *file_name, long *status);

/* Takes the lowest free slot with a new empty document (XML version "1.0", no root;
 * see kf_tree_create_root).
 * Returns: the descriptor, or -1 whenever the status is negative;
 *          status 0, -37, -19 table full, -6 memory, -22 document not created. */
kf_file_descriptor kf_tree_create(long *status);

/* Frees the document of a slot and everything the slot owns; the slot becomes free.
 * Given:   fd  descriptor (left unchanged; do not use it again).
 * Returns: status 0 (also for a slot not in use), -37, -21 out of range. */
void kf_tree_cleanup_parser(kf_file_descriptor *fd, long *status);

/* Releases every slot, 0 to 511, ignoring their statuses. */
void kf_tree_cleanup_all_parsers(void);

/* Given:   fd  descriptor, by value.
 * Returns: the slot's copy of the parsed file's name (owned by the slot, valid until
 *          the slot is released); NULL for a created document, an out-of-range
 *          descriptor or an empty slot. */
const char *kf_tree_get_file_name(kf_file_descriptor fd);

/* Verbose switch: kf_verbose writes every report and libxml2 message to stderr,
 * kf_silent (the default) writes nothing. */
void kf_verbose(void);
void kf_silent(void);

/* The printf-style routine installed as libxml2's generic error handler by
 * kf_tree_init_parser: in verbose mode formats (bounded, at most 1023 characters)
 * and writes the message to stderr, otherwise does nothing. ctx is not used. */
void kf_generic_error_printer(void *ctx, const char *format, ...);

/* ===================== paths and navigation ===================== */

/* Makes the root element the current node. Returns: status 0, -21, -7, -10. */
void kf_tree_rewind(kf_file_descriptor *fd, long *status);

/* Makes the element addressed by a path the current node (for a path ending with
 * "@attr", the element holding it, the attribute not checked).
 * Returns: status 0; 1 when ".." met the root (move done); -21, -7, -10; -3 null path,
 *          bad "." start, second array component, wrong root name or a path with no
 *          element component; -17 more than 50 components; -6 memory; -11 nothing
 *          at the path. A failed walk may leave the current node at the last element
 *          that a sibling step found, never cleared. */
void kf_tree_go_to_path_node(kf_file_descriptor *fd, const char *path, long *status);

/* Moves to the next element named element_name after the current node in document
 * order (descendants first, then on to the end of the document). A NULL name reuses
 * the slot's search name (the last name given or the last path element).
 * Returns: status 0, -21, -7, -10, -8 no name at all, -11 none found. */
void kf_tree_go_to_element_node(kf_file_descriptor *fd, const char *element_name, long *status);

/* Moves to the next element of any name after the current node in document order.
 * Returns: status 0, -21, -7, -10, -11 none. */
void kf_tree_go_to_next_element_node(kf_file_descriptor *fd, long *status);

/* Writes the absolute path of the current node, e.g. "/Root/List/Item[2]/Value"
 * (an element is given "[position]" when two or more siblings share its name).
 * Given:   path_size  capacity of the caller's buffer, terminating zero included.
 * Returns: path       the path; status 0, -21, -7, -10, -3 null buffer or size < 1,
 *          -20 no current node, -9 current node not an element, -6 memory,
 *          -17 the path does not fit (the buffer then holds the empty text). */
void kf_tree_get_path(kf_file_descriptor *fd, char *path, long path_size, long *status);

/* Splits a text into tokens: copies it into the caller's buffer, writes a zero over
 * every character of the delimiter set and stores the start of every maximal run of
 * other characters in tokens[], in order (so "a//b " with "/ " gives "a", "b").
 * Given:   text, delimiters; buffer_size capacity of buffer (text + zero);
 *          max_tokens  room of tokens[].
 * Returns: count (number of tokens); status 0, -3 a null argument, a text that does
 *          not fit the buffer or more tokens than max_tokens (count is then 0 and
 *          tokens[] must not be used). */
void kf_string_split(const char *text, const char *delimiters, char *buffer, long buffer_size,
                     char **tokens, long max_tokens, long *count, long *status);

/* ===================== reading values ===================== */
/* Value of an element: the content of its only child node; no child -> no value
 * (-31); two or more child nodes (elements, text, comments alike) -> not terminal
 * (-16). Value of an attribute: its text (possibly empty). */

/* Returns: name  a copy of the current element's name (text output; a string held
 *                from an earlier call is freed first: *name NULL or KF's string);
 *          status 0, -21, -7, -10, -3 null output, -20 no current node, -9 not an
 *          element, -6. */
void kf_tree_get_current_element_name(kf_file_descriptor *fd, char **name, long *status);

/* Moves to the next element named element_name (NULL: the search name) after the
 * current node in document order and returns its value (text output).
 * Returns: status 0, -21, -7, -10, -3, -8 no name, -11 none found, -31 no value
 *          (value is then the empty text), -16 not terminal, -6. */
void kf_tree_read_string_element_value(kf_file_descriptor *fd, const char *element_name,
                                       char **value, long *status);
/* As above, converted: decimal long (leading blanks skipped, trailing characters
 * ignored) or double. value is written only when the text was read.
 * Returns: status as above and -12 / -13 nothing converted, -14 out of range (a long
 *          equal to LONG_MAX or LONG_MIN, a double overflowing to infinity); with
 *          -12, -13, -14 value holds the converted number. */
void kf_tree_read_integer_element_value(kf_file_descriptor *fd, const char *element_name,
                                        long *value, long *status);
void kf_tree_read_real_element_value(kf_file_descriptor *fd, const char *element_name,
                                     double *value, long *status);

/* The values of all elements named element_name in the whole document, in document
 * order (the root itself never counts); the last element read stays current.
 * Returns: array (array output) and count; status 0, -21, -7, -10, -3, -8 NULL name,
 *          -11 none found (count 0, *array NULL), -31/-16 at an element without a
 *          single value (reading stops; count holds the values read before), -6.
 * Numeric versions: -12/-13/-14 at the first text that does not convert; count then
 * holds the entries converted so far, the failing one included (stored as
 * converted), so no counted entry is uninitialised. */
void kf_tree_read_string_element_array(kf_file_descriptor *fd, const char *element_name,
                                       char ***array, long *count, long *status);
void kf_tree_read_integer_element_array(kf_file_descriptor *fd, const char *element_name,
                                        long **array, long *count, long *status);
void kf_tree_read_real_element_array(kf_file_descriptor *fd, const char *element_name,
                                     double **array, long *count, long *status);

/* Reads an attribute of the current node when its name is the search name, else of
 * the next element with the search name in document order (which becomes current).
 * A non-NULL element_name replaces the search name.
 * Returns: value (text output; converted for the integer and real versions);
 *          status 0, -21, -7, -10, -3 null output or attribute name, -20 no current
 *          node, -8 no search name, -11 no such element, -15 no such attribute, -6;
 *          numeric versions also -12/-13/-14 as above. */
void kf_tree_read_string_attribute(kf_file_descriptor *fd, const char *element_name,
                                   const char *attribute_name, char **value, long *status);
void kf_tree_read_integer_attribute(kf_file_descriptor *fd, const char *element_name,
                                    const char *attribute_name, long *value, long *status);
void kf_tree_read_real_attribute(kf_file_descriptor *fd, const char *element_name,
                                 const char *attribute_name, double *value, long *status);

/* Reads the value at a path (no array component); a final "@attr" reads the
 * attribute. The element reached becomes current. The string version frees the
 * text *value holds first (NULL or a string KF returned) and sets it to NULL.
 * Returns: value (text output); status 0, -21, -7, -10, -3 null output or an array
 *          component, -8 null path, -17, -6, -11 nothing at the path (or no such
 *          attribute), -31 no value (value is the empty text), -16 not terminal;
 *          numeric versions also -12/-13/-14 as above (value written as converted). */
void kf_tree_path_read_string_element_value(kf_file_descriptor *fd, const char *path, char **value,
                                            long *status);
void kf_tree_path_read_integer_node_value(kf_file_descriptor *fd, const char *path, long *value,
                                          long *status);
void kf_tree_path_read_real_node_value(kf_file_descriptor *fd, const char *path, double *value,
                                       long *status);

/* Reads the values at the rest of the path under every element of its one array
 * component "name[*]", in sibling order; e.g. "/R/List/Item[*]/Value" or
 * "/R/List/Item[*]/@id".
 * Returns: array (array output) and count; status 0, -21, -7, -10, -3 null argument or
 *          no array component, -17, -6, -11 no array element or the rest of the path
 *          missing under one (reading stops), -31/-16 (reading stops); count holds
 *          the values read before a failure. Numeric versions as the element arrays. */
void kf_tree_path_read_string_node_array(kf_file_descriptor *fd, const char *path, char ***array,
                                         long *count, long *status);
void kf_tree_path_read_integer_node_array(kf_file_descriptor *fd, const char *path, long **array,
                                          long *count, long *status);
void kf_tree_path_read_real_node_array(kf_file_descriptor *fd, const char *path, double **array,
                                       long *count, long *status);

/* The namespaces in scope of an element: the current node for an empty element text,
 * else the element at that path or, failing that, the next element of that name.
 * Returns: count; prefixes (the empty text for a default namespace) and uris (array
 *          outputs, count strings each); status 0, -3 null argument, -36 element or
 *          namespaces not found (a bad descriptor included), -6 (both arrays
 *          released). Release with kf_free_namespace_arrays. */
void kf_tree_get_namespace(kf_file_descriptor *fd, const char *element, long *count,
                           char ***prefixes, char ***uris, long *status);
/* Frees the first count strings of both arrays and the arrays; sets both to NULL. */
void kf_free_namespace_arrays(long count, char ***prefixes, char ***uris);

/* ===================== building and writing ===================== */
/* Every building function makes the node it reached or created current. Paths are
 * resolved with kf_tree_go_to_path_node (its statuses are passed on). Indentation:
 * an element at depth d is preceded by "\n" and 2d spaces; kf_tree_write adds the
 * closing indentation of elements with element children. Elements deeper than
 * KF_MAX_INDENT_DEPTH get -24 and are not added. Element and attribute names must be
 * XML names (e.g. "Data_Block", "xsi:type"; not "a b", "1x"): others get -24 and
 * nothing is added. */

/* Creates the root element of a created document.
 * Returns: status 0, -21, -7, -3 null name, -23 a root exists, -24. */
void kf_tree_create_root(kf_file_descriptor *fd, const char *root_name, long *status);

/* Appends an element named name as last child of the element at path (a value
 * text held there is removed).
 * Returns: status 0, -3 null name, path statuses, -24 not created (or too deep),
 *          -25 indentation not inserted. */
void kf_tree_add_child(kf_file_descriptor *fd, const char *path, const char *name, long *status);

/* Inserts an element named name right after / right before the element at path,
 * with an indentation text between them.
 * Returns: status 0, -3, path statuses, -24, -25. */
void kf_tree_add_next_sibling(kf_file_descriptor *fd, const char *path, const char *name,
                              long *status);
void kf_tree_add_previous_sibling(kf_file_descriptor *fd, const char *path, const char *name,
                                  long *status);

/* Adds an attribute without value to the element at path (set its value later with
 * a path ending in "@name"). Returns: status 0, -3, path statuses, -24. */
void kf_tree_add_attribute(kf_file_descriptor *fd, const char *path, const char *name,
                           long *status);

/* Removes the element at path (and the text before it; its parent becomes current)
 * or, for a path ending in "@attr", that attribute. Removing the root element leaves
 * the slot without root (reads then give -10; kf_tree_create_root may add a new one).
 * Returns: status 0, path statuses, -11 no such attribute, -26 not removed. */
void kf_tree_remove_node(kf_file_descriptor *fd, const char *path, long *status);

/* Sets the text of the element at path (replacing its whole content) or, for a path
 * ending in "@attr", creates or replaces that attribute, from a printf format.
 * The format is checked against the value's type: at most one conversion (plus
 * literal text and "%%"), flags, a decimal width and precision only (no "*", no
 * "%n"); integer: d i o u x X with the length modifier l (e.g. "%ld", "%04ld");
 * real: f F e E g G a A without length modifier or with l (e.g. "%.6lf", "%12.3E");
 * string: s without length modifier (e.g. "%s", "%10s"). Any other format: -27.
 * Given:   value (read through its pointer), format.
 * Returns: status 0, -3 null value or format, path statuses, -27 bad format,
 *          2 the text was cut to its first 511 bytes (still set; a UTF-8 sequence
 *          split by the cut is dropped whole). A formatted text that an XML document
 *          cannot hold (not UTF-8, or a control character other than tab, newline and
 *          carriage return) gives -27 and nothing is set; a bad attribute name -24. */
void kf_tree_set_integer_node_value(kf_file_descriptor *fd, const char *path, long *value,
                                    const char *format, long *status);
void kf_tree_set_real_node_value(kf_file_descriptor *fd, const char *path, double *value,
                                 const char *format, long *status);
void kf_tree_set_string_node_value(kf_file_descriptor *fd, const char *path, const char *value,
                                   const char *format, long *status);

/* Adds the closing indentation texts and saves the document to file_name, a local
 * file name taken as given (never read as a URI: "a%41.xml" is that name).
 * Returns: status 0, -21, -7, -10, -3 null name, -24/-25 an indentation text failed
 *          (the save goes on), -29 not saved. */
void kf_tree_write(kf_file_descriptor *fd, const char *file_name, long *status);

/* Copies the node at source_path of the file source_file, with its subtree, as last
 * child of the node at path (both paths taken from the roots when relative; no
 * indentation added). The source document is opened and released by the call.
 * Returns: status 0, -11 target or source path not found, -4 source not opened. */
void kf_copy_node(kf_file_descriptor *fd, const char *path, const char *source_file,
                  const char *source_path, long *status);

/* Rewrites the schema attributes of the root element of an existing XML file.
 * schema: a location text "URI location" (holding a blank, at most 255 characters),
 * or a schema file name, then located under "http://www.kelvo.example/lumeo" when it
 * holds "TRACEVIS_SCHEMAS", else under "http://www.kelvo.example/KLS".
 * mode: 0 location and version ("...0204.XSD" gives schemaVersion="2.4"),
 * 1 location only, 2 remove every namespace declaration and attribute of the root,
 * 3 remove the location (or everything, as 2, when the root had no "xsi" prefix).
 * The file is rewritten through a temporary file in its directory renamed over it,
 * so a failed save leaves the original untouched.
 * Returns: status 0, -4 not opened, -3 null argument, mode not 0 to 3 or schema text
 *          too long (file unchanged), -29 not saved (file unchanged). */
void kf_set_schema(const char *file_name, const char *schema, long *mode, long *status);

/* ===================== Fixed Header ===================== */
/* Layout: root "Roraz_Kelvo_File" (version 3: "Roraz_Observation_File") holding the
 * header "Roraz_Kelvo_Header" ("Roraz_Observation_Header") before any data block; an
 * HDR file has the header element as root. The header holds Fixed_Header (File_Name,
 * File_Description, Notes, Mission, File_Class, File_Type, Validity_Period
 * {Validity_Start, Validity_Stop}, File_Version, ROFFS_Version (version 3 only),
 * Source {System, Creator, Creator_Version, Creation_Date}) and an empty
 * Variable_Header. */

/* Builds the empty header skeleton of a kind (file type + 10 x version).
 * Returns: kind  the file type alone (kind modulo 10);
 *          status 0, -21, -7, -3, -33 a type other than EKF 0, HDR 1, ROF 4,
 *          4 the header already exists (nothing added), -32 an HDR root already
 *          holding other elements, -24 / -11 building failed. */
void kf_tree_create_header(kf_file_descriptor *fd, long *kind, long *status);

/* Sets one Fixed Header item from its text, with the item's format: File_Type
 * "%10s", Validity_Start, Validity_Stop and Creation_Date "%23s", File_Version read
 * as a decimal integer and written "%04ld", the others "%s".
 * Returns: status 0, -21, -7, -10, -3, -34 not a header item, -11 element missing,
 *          -27 not set, 2 value cut to 511 characters. */
void kf_tree_set_fixed_header_item(kf_file_descriptor *fd, const char *item_name, const char *value,
                                   long *status);

/* Sets the 13 items (all but ROFFS_Version) in this order; stops at the first
 * failure, which gives -27. Returns: status 0, -21, -7, -10, -3, -27, 2. */
void kf_tree_set_fixed_header_items(
    kf_file_descriptor *fd, const char *file_name, const char *file_description, const char *notes,
    const char *mission, const char *file_class, const char *file_type, const char *validity_start,
    const char *validity_stop, long *file_version, const char *system, const char *creator,
    const char *creator_version, const char *creation_date, long *status);

/* Reads one item, the first element of that name in document order.
 * Given:   item_name  one of the 14 items of the Fixed Header.
 * Returns: value  the item's text (text output); for "File_Version" instead its
 *                 number as decimal text (e.g. "3") written into the buffer *value
 *                 points to, which the caller provides with at least
 *                 KF_FILE_VERSION_TEXT_SIZE (21) bytes;
 *          status 0, -21, -7, -10, -3 (also for File_Version with *value NULL),
 *          -34 not a header item, -31 no value, -28 any other failure. */
void kf_tree_get_fixed_header_item(kf_file_descriptor *fd, const char *item_name, char **value,
                                   long *status);

/* Reads the 13 items (text outputs) in the order of kf_tree_set_fixed_header_items;
 * a missing or unreadable item becomes the empty text (file_version then unchanged);
 * item failures do not reach the status. Returns: status 0, -21, -7, -10, -3. */
void kf_tree_get_fixed_header_items(kf_file_descriptor *fd, char **file_name,
                                    char **file_description, char **notes, char **mission,
                                    char **file_class, char **file_type, char **validity_start,
                                    char **validity_stop, long *file_version, char **system,
                                    char **creator, char **creator_version, char **creation_date,
                                    long *status);

/* ===================== file names ===================== */

/* Composes mission code + class ("XXXX" when empty) + "_" + type + "_" + instance +
 * extension (0 ".EKF", 4 ".ROF", 1 ".HDR", 2 ".DBL", other: none), e.g.
 * "XXX_XXXX_AUX_ORBRES_20100101T000000_20200101T000000_0001.ROF".
 * Given:   sat_id, file_class (<= 4 chars), file_type (<= 10), instance_id (<= 42),
 *          file_extension_type.
 * Returns: file_name  caller's buffer of at least KF_FILENAME_BUFFER_SIZE (67);
 *          status 0, -3 a null argument, 2 an argument too long (buffer untouched),
 *          -35 the name has 65 characters or more (the buffer holds it). */
void kf_create_filename(long *sat_id, const char *file_class, const char *file_type,
                        const char *instance_id, long *file_extension_type, char *file_name,
                        long *status);

/* Splits a file name (at most 64 characters) at "_": the mission code gives sat_id
 * (0 when unknown), the second part is the class, the third the type (joined with the
 * fourth when the third is shorter than 10 characters and the two joined make exactly
 * 10, as in "AUX_ORBRES"), and the rest, joined with "_" and keeping the extension,
 * the instance id. Parts that are missing leave their outputs unwritten.
 * Given:   *_size  capacities of the caller's buffers (zero included), e.g.
 *          KF_FILE_CLASS_SIZE, KF_FILE_TYPE_SIZE, KF_INSTANCE_ID_SIZE.
 * Returns: sat_id, file_class, file_type, instance_id; status 0, -3 a null argument
 *          or a part that does not fit its buffer (that and later outputs unwritten),
 *          -35 name longer than 64 characters. */
void kf_read_filename_items(const char *file_name, long *sat_id, char *file_class,
                            long file_class_size, char *file_type, long file_type_size,
                            char *instance_id, long instance_id_size, long *status);

/* Returns 0 for the satellite ids 11, 12, 21, 31 to 33, 41, 51, 61, 71, 81, 101 to
 * 103 and 120; 4 for any other id. */
long kf_check_satellite_id(long sat_id);

/* Return the satellite id of a mission name, compared exactly with the mixed-case
 * or the upper-case table; 0 ("UNDEFINED") when the name is in no row or NULL. */
long kf_satellite_id_from_name(const char *name);
long kf_satellite_id_from_upper_name(const char *name);

/* ===================== version ===================== */

/* Copies "KF_VERS_4.23" into version (at least KF_VERSION_STRING_SIZE characters). */
void kf_copy_version_string(char *version);

/* Writes "\nCurrent Roraz Kelvo KLS libraries:\n", "------------------------------------ \n"
 * and "kelvo_file_handling version = 4.23\n" on the standard output. */
void kf_print_version(void);

/* Returns 1 when the two texts are equal, else 0 (also when either is NULL). */
long kf_version_strings_equal(const char *a, const char *b);

/* Returns the module's compatibility row "KF_KF_COMPAT_4.23" (static storage). */
const char *kf_find_compat_string(void);

#ifdef __cplusplus
}
#endif

#endif
