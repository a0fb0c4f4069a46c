// Paths and navigation: the path language, the component stack of a
// slot, the walks, the searches in document order, path printing and the splitter.
#include <cstdlib>
#include <cstring>
#include <new>

#include "kf_private.h"

namespace {

// libxml2 keeps names as unsigned characters; the cast lets them be used with strcmp and
// std::string. The node must not be null, since nothing is tested here.
const char *name_of(const xmlNode *node) {
    return reinterpret_cast<const char *>(node->name);
}

// One step of a walk: "..", "." or a child element by name and occurrence index.
xmlNodePtr walk_step(kf_doc_slot *slot, xmlNodePtr node, long i, long *status) {
    const std::string &comp = slot->components[i];
    if (comp == "..") {
        // Reaching the root does not end the walk: kf_tree_go_to_parent then returns the root
        // itself, and its status is handed on while the next component is tried from there.
        long parent_status = 0;
        xmlNodePtr parent = kf_tree_go_to_parent(slot, node, &parent_status);
        if (parent_status != 0) kf_pass(status, parent_status, "kf_tree_go_to_stack_node");
        return parent;
    }
    // The node stays where it is, so "./A" leads to the same element as "A".
    if (comp == ".") return node;
    // The stored index counts from 0, so a plain "A" and "A[1]" both carry 0 and mean the first A.
    return kf_tree_find_nth_child_named(slot, node, comp.c_str(), slot->indices[i]);
}

// Walks components [first, last) from start; nullptr when a step finds nothing.
xmlNodePtr walk_range(kf_doc_slot *slot, xmlNodePtr start, long first, long last, long *status) {
    xmlNodePtr node = start;
    // An empty range returns start unchanged. That is how "/r" ends on the root (first and last
    // are both 1) and how "@a" alone stays on the current node.
    for (long i = first; i < last && node != nullptr; ++i)
        node = walk_step(slot, node, i, status);
    return node;
}

// Start of a walk: the root for an absolute path (whose first component must name
// it), else the current node. Sets *first to the first component to walk.
xmlNodePtr walk_start(kf_doc_slot *slot, long *first, long *status, const char *function) {
    *first = 0;
    if (slot->absolute_path) {
        // The count is tested before components[0] is read, because a refused path leaves a count
        // of 0 and the array may still hold names of an earlier path.
        if (slot->n_components < 1 || slot->root == nullptr ||
            !kf_name_is(slot->root, slot->components[0].c_str())) {
            KF_REPORT(status, KF_ERR_ARGUMENT, "\n\tFunction: %s. Bad root element: %s", function,
                      slot->n_components > 0 ? slot->components[0].c_str() : "");
            return nullptr;
        }
        *first = 1;
        // The root has already been matched with component 0, so for "/r/A" the walk begins at
        // component 1 and looks for A among the children of r.
        return slot->root;
    }
    // A relative path has no other starting point than the current node, so it cannot be walked
    // without one.
    if (slot->current == nullptr) {
        KF_REPORT(status, KF_ERR_CURRENT_NULL, "\n\tFunction: %s", function);
        return nullptr;
    }
    return slot->current;
}

// Number of element components of the stack (a final attribute left out).
long element_components(const kf_doc_slot *slot) {
    // For "/r/A/@b" the stack holds 3 components and this gives 2: attributes are not child nodes,
    // so a walk must end on the element that carries them.
    return kf_tree_path_ends_with_attribute(slot) ? slot->n_components - 1 : slot->n_components;
}

} // namespace

// ---------------------------------------------------------------- node helpers

bool kf_is_element(const xmlNode *node) {
    // Null is accepted and gives false, which lets callers test node->parent or a sibling pointer
    // directly.
    return node != nullptr && node->type == XML_ELEMENT_NODE;
}

// A null node, a node without a name or a null name counts as no match. The comparison is exact,
// including case.
bool kf_name_is(const xmlNode *node, const char *name) {
    return node != nullptr && node->name != nullptr && name != nullptr &&
           std::strcmp(name_of(node), name) == 0;
}

// Pre-order successor. Only elements (and the document) are descended into: the
// children of an entity reference belong to its declaration, not to the tree.
xmlNodePtr kf_node_next_in_document_order(xmlNodePtr node) {
    if (node == nullptr) return nullptr;
    if (node->children != nullptr &&
        (node->type == XML_ELEMENT_NODE || node->type == XML_DOCUMENT_NODE))
        return node->children;
    // A leaf, or a node whose children are not entered, continues with whatever follows it.
    return kf_node_next_or_ancestor_next(node);
}

// Successor that skips the subtree of node: the nearest following sibling of the node or of one of
// its ancestors. In r(A(x), B), starting at x, x has no next sibling, so the climb reaches A and
// returns B.
xmlNodePtr kf_node_next_or_ancestor_next(xmlNodePtr node) {
    for (xmlNodePtr n = node; n != nullptr; n = n->parent) {
        if (n->next != nullptr) return n->next;
        // The climb ends at the document node, which has no ancestor in the tree; the result is
        // then nullptr, the end of the document.
        if (n->type == XML_DOCUMENT_NODE) break;
    }
    return nullptr;
}

// Takes both "@a", as it stands in the component stack, and the bare name "a". Attributes hang on
// their own list, so the children of the element are not searched.
xmlAttrPtr kf_node_find_attribute(xmlNodePtr element, const char *component) {
    if (element == nullptr || component == nullptr) return nullptr;
    const char *name = component[0] == '@' ? component + 1 : component;
    for (xmlAttrPtr a = element->properties; a != nullptr; a = a->next)
        if (a->name != nullptr && std::strcmp(reinterpret_cast<const char *>(a->name), name) == 0)
            return a;
    return nullptr;
}

std::string kf_attribute_value(xmlAttrPtr attr) {
    std::string value;
    // The value may be spread over several child nodes, so their contents are joined in order. A
    // null attribute or one without children gives an empty string.
    for (xmlNodePtr c = attr != nullptr ? attr->children : nullptr; c != nullptr; c = c->next)
        if (c->content != nullptr) value += reinterpret_cast<const char *>(c->content);
    return value;
}

// Counts the element siblings that share the name of node and finds its place among them, starting
// from 1 as in a path. For siblings A, B, A, A and the second A, count is 3 and position is 2. A
// node that is not an element keeps position 0.
void kf_node_same_name_position(xmlNodePtr node, long *count, long *position) {
    *count = 0;
    *position = 0;
    if (node == nullptr) return;
    xmlNodePtr first = node;
    // Counting has to begin at the first sibling, because both the position and the total depend
    // on those before node.
    while (first->prev != nullptr)
        first = first->prev;
    for (xmlNodePtr s = first; s != nullptr; s = s->next) {
        if (!kf_is_element(s) || !kf_name_is(s, name_of(node))) continue;
        ++*count;
        if (s == node) *position = *count;
    }
}

// The root has depth 0, its children 1, and so on. The parent test also ends the count at the top
// of a subtree that does not hang under the root, and a null node gives 0.
long kf_tree_node_depth(const kf_doc_slot *slot, xmlNodePtr node) {
    long depth = 0;
    for (xmlNodePtr n = node; n != nullptr && n != slot->root && kf_is_element(n->parent);
         n = n->parent)
        ++depth;
    return depth;
}

// ---------------------------------------------------------------- splitting

std::vector<std::string> kf_split_tokens(const char *text, const char *delimiters) {
    // Tokens are never empty: runs of delimiters act as one, and those at either end vanish, so
    // "//a//b/" split at "/" gives "a" and "b". Without delimiters the whole text is one token.
    std::vector<std::string> tokens;
    if (text == nullptr) return tokens;
    const char *delims = delimiters != nullptr ? delimiters : "";
    const char *p = text;
    while (*p != '\0') {
        // The end of the text must be tested first, since strchr also finds the terminating zero
        // and would let the pointer run past the end.
        while (*p != '\0' && std::strchr(delims, *p) != nullptr)
            ++p;
        if (*p == '\0') break;
        const char *start = p;
        while (*p != '\0' && std::strchr(delims, *p) == nullptr)
            ++p;
        tokens.emplace_back(start, static_cast<size_t>(p - start));
    }
    return tokens;
}

// The flag tells a missing name from an empty one. It is raised only after the assignment, so an
// allocation failure there cannot announce a name that was not stored.
void kf_tree_set_search_name(kf_doc_slot *slot, const char *name) {
    if (name == nullptr) {
        slot->has_search_name = false;
        slot->search_name.clear();
        return;
    }
    slot->search_name = name;
    slot->has_search_name = true;
}

bool kf_tree_path_ends_with_attribute(const kf_doc_slot *slot) {
    return slot->n_components > 0 && !slot->components[slot->n_components - 1].empty() &&
           slot->components[slot->n_components - 1][0] == '@';
}

// Splits a path into the slot's stack. Also refused: a path with no
// element component (empty, "/", "/@a") and an occurrence number below 1 or not a
// number ("A[0]", "A[]", "A[x]") are refused with -3; a relative "@a" alone is the
// attribute a of the current node.
void kf_tree_chop_path(kf_doc_slot *slot, const char *path, long *status) {
    static const char *const fn = "kf_tree_chop_path";
    *status = 0;
    // Emptied before any check, so that after a refusal the slot does not offer the components of
    // the previous path as if they were the new ones.
    slot->n_components = 0;
    if (path == nullptr) {
        KF_REPORT(status, KF_ERR_ARGUMENT, "\n\tFunction: %s. Input argument is NULL", fn);
        return;
    }
    const std::string copy(path);
    const bool absolute = !copy.empty() && copy[0] == '/';
    // Refuses a name that begins with a single dot, such as ".a", while ".", "..", "./a" and
    // "../a" pass.
    if (!absolute && copy.size() >= 2 && copy[0] == '.' && copy[1] != '.' && copy[1] != '/') {
        KF_REPORT(status, KF_ERR_ARGUMENT, "\n\tFunction: %s. Bad path: %s", fn, path);
        return;
    }
    // The split drops the leading "/" and any repeated ones, which is why absolute was recorded
    // beforehand.
    const std::vector<std::string> pieces = kf_split_tokens(copy.c_str(), "/");
    // The limit has to be checked before the loop below, which writes into arrays of exactly this
    // many entries.
    if (pieces.size() > static_cast<size_t>(KF_MAX_PATH_COMPONENTS)) {
        KF_REPORT(status, KF_ERR_PATH_TOO_LONG, "\n\tFunction: %s. Path: %s", fn, path);
        return;
    }
    // Reading pieces[0][0] is allowed because a token has at least one character. The next test
    // then lets just one case without an element through: a single piece in a relative path, "@a".
    const bool has_element = !pieces.empty() && (pieces.size() > 1 || pieces[0][0] != '@');
    if (!has_element && !(pieces.size() == 1 && !absolute)) {
        KF_REPORT(status, KF_ERR_ARGUMENT, "\n\tFunction: %s. Bad path: %s", fn, path);
        return;
    }
    // Results are gathered in locals and moved to the slot after the last piece has been accepted,
    // so a path refused midway does not leave a mixture of two paths.
    long array_position = -1;
    std::array<long, KF_MAX_PATH_COMPONENTS> indices{};
    std::array<std::string, KF_MAX_PATH_COMPONENTS> names;
    for (size_t i = 0; i < pieces.size(); ++i) {
        const std::string &piece = pieces[i];
        const size_t bracket = piece.find('[');
        long index = 0;
        if (bracket != std::string::npos) {
            if (bracket + 1 < piece.size() && piece[bracket + 1] == '*') {
                // Only one component may carry "[*]", because the slot has a single
                // array_position. In "/r/A[*]/B" it becomes 1, and the index stays 0 until
                // kf_tree_go_to_stack_array_node sets it.
                if (array_position >= 0) {
                    KF_REPORT(status, KF_ERR_ARGUMENT, "\n\tFunction: %s. Bad path: %s", fn, path);
                    return;
                }
                array_position = static_cast<long>(i);
            } else {
                const char *digits = piece.c_str() + bracket + 1;
                char *end = nullptr;
                const long n = std::strtol(digits, &end, 10);
                // An unmoved end pointer means that strtol found no number, as in "A[]" or "A[x]".
                if (end == digits || n < 1) {
                    KF_REPORT(status, KF_ERR_ARGUMENT, "\n\tFunction: %s. Bad path: %s", fn, path);
                    return;
                }
                // Path numbers start at 1 and stored indices at 0: "A[3]" is kept as name "A" with
                // index 2.
                index = n - 1;
            }
        }
        // Without a bracket the position is npos and substr returns the whole piece.
        names[i] = piece.substr(0, bracket);
        indices[i] = index;
        if (names[i].empty() || (names[i][0] == '@' && i + 1 != pieces.size())) {
            // "[2]" alone, or an attribute that is not the last component.
            KF_REPORT(status, KF_ERR_ARGUMENT, "\n\tFunction: %s. Bad path: %s", fn, path);
            return;
        }
    }
    for (size_t i = 0; i < pieces.size(); ++i)
        slot->components[i].swap(names[i]);
    slot->indices = indices;
    // Entries past this count may still hold older names, so readers of the stack must stay below
    // n_components.
    slot->n_components = static_cast<long>(pieces.size());
    slot->absolute_path = absolute ? 1 : 0;
    slot->array_position = array_position;
    // The search name: the last named element component ("." and ".." are no names).
    for (long i = element_components(slot) - 1; i >= 0; --i) {
        // Searched from the end: both "/r/A/@b" and "/r/A/.." give A. If there are only dots, or
        // only an attribute, the earlier search name remains in force.
        const std::string &c = slot->components[i];
        if (c != "." && c != "..") {
            kf_tree_set_search_name(slot, c.c_str());
            break;
        }
    }
}

// ---------------------------------------------------------------- walks

xmlNodePtr kf_tree_go_to_parent(kf_doc_slot *slot, xmlNodePtr node, long *status) {
    // The parent of the root is the document, which is not an element, so a climb can never leave
    // the element tree. The root is returned instead of nullptr, and the status alone tells that
    // the climb was cut short.
    if (node == nullptr || node == slot->root || !kf_is_element(node->parent)) {
        KF_REPORT(status, KF_WARN_ROOT_REACHED, "\n\tFunction: %s", "kf_tree_go_to_parent");
        return slot->root;
    }
    return node->parent;
}

// Looks strictly after node, never at node itself, and makes the match current as a side effect.
// Without a match the current node is left alone.
xmlNodePtr kf_tree_find_next_sibling_named(kf_doc_slot *slot, xmlNodePtr node, const char *name) {
    for (xmlNodePtr s = node != nullptr ? node->next : nullptr; s != nullptr; s = s->next) {
        if (kf_is_element(s) && kf_name_is(s, name)) {
            slot->current = s;
            return s;
        }
    }
    return nullptr;
}

xmlNodePtr kf_tree_find_nth_child_named(kf_doc_slot *slot, xmlNodePtr parent, const char *name,
                                        long n) {
    if (parent == nullptr || parent->type != XML_ELEMENT_NODE) return nullptr;
    xmlNodePtr node = parent->children;
    if (node == nullptr) return nullptr;
    // A matching first child is already occurrence 0 and needs n steps. Otherwise one more is
    // needed, since the sibling search looks only behind its start. For children text, A, B, A and
    // n = 1, two steps lead to the second A.
    long steps = n;
    if (!(kf_is_element(node) && kf_name_is(node, name))) ++steps;
    for (long i = 0; i < steps && node != nullptr; ++i)
        node = kf_tree_find_next_sibling_named(slot, node, name);
    return node;
}

// Needs a stack filled by kf_tree_chop_path. For a path that ends with an attribute, the element
// that owns it becomes current.
xmlNodePtr kf_tree_go_to_stack_node(kf_doc_slot *slot, long *status) {
    *status = 0;
    long first = 0;
    xmlNodePtr node = walk_start(slot, &first, status, "kf_tree_go_to_stack_node");
    if (node == nullptr) return nullptr;
    node = walk_range(slot, node, first, element_components(slot), status);
    // This assignment is needed even though the sibling search sets the current node: a match on a
    // first child, a "." or a ".." moves the walk without it.
    if (node != nullptr) slot->current = node;
    return node;
}

xmlNodePtr kf_tree_go_to_stack_array_node(kf_doc_slot *slot, long index, long *status) {
    *status = 0;
    // A path without "[*]" gives nullptr with status 0, so the caller can tell it from a failed
    // start.
    if (slot->array_position < 0) return nullptr;
    long first = 0;
    xmlNodePtr node = walk_start(slot, &first, status, "kf_tree_go_to_stack_array_node");
    if (node == nullptr) return nullptr;
    // The index counts from 0 and replaces the stored one. The walk below ends just after the
    // array component, so the components behind it are left to
    // kf_tree_go_to_stack_from_array_node.
    slot->indices[slot->array_position] = index;
    node = walk_range(slot, node, first, slot->array_position + 1, status);
    if (node != nullptr) slot->current = node;
    return node;
}

xmlNodePtr kf_tree_go_to_stack_from_array_node(kf_doc_slot *slot, long *status) {
    *status = 0;
    if (slot->current == nullptr) {
        KF_REPORT(status, KF_ERR_CURRENT_NULL, "\n\tFunction: %s",
                  "kf_tree_go_to_stack_from_array_node");
        return nullptr;
    }
    // Continues from the current node, which should be the array element reached before. In
    // "/r/A[*]/B/@c" the array position is 1 and there are 3 element components, so only B is
    // walked.
    xmlNodePtr node =
        walk_range(slot, slot->current, slot->array_position + 1, element_components(slot), status);
    if (node != nullptr) slot->current = node;
    return node;
}

// With any equal to 1 the next element of any name is taken, otherwise the next one with the
// search name. The search starts behind the current node, so repeated calls move forward through
// the document, and at its end the current node stays put.
xmlNodePtr kf_tree_find_next_element(kf_doc_slot *slot, int any) {
    if (slot->current == nullptr) return nullptr;
    if (any != 1 && !slot->has_search_name) return nullptr;
    for (xmlNodePtr n = kf_node_next_in_document_order(slot->current); n != nullptr;
         n = kf_node_next_in_document_order(n)) {
        if (!kf_is_element(n)) continue;
        if (any != 1 && !kf_name_is(n, slot->search_name.c_str())) continue;
        slot->current = n;
        return n;
    }
    return nullptr;
}

// ---------------------------------------------------------------- public

extern "C" {

void kf_tree_rewind(kf_file_descriptor *fd, long *status) {
    long dummy;
    // A caller may pass no status; the local stands in so that the code below can write and read
    // it without further tests.
    if (status == nullptr) status = &dummy;
    *status = 0;
    kf_doc_slot *slot = kf_slot_check(fd, status, true, "kf_tree_rewind");
    if (slot == nullptr) return;
    // Searches by kf_tree_find_next_element start over from here. The root itself is then not
    // found by them, because they begin with its successor.
    slot->current = slot->root;
}

// Splits the path into the slot's stack and walks it. The stack and the search name outlast the
// call, so a later kf_tree_go_to_element_node with a null name continues with the last named
// element of this path.
void kf_tree_go_to_path_node(kf_file_descriptor *fd, const char *path, long *status) {
    static const char *const fn = "kf_tree_go_to_path_node";
    long dummy;
    if (status == nullptr) status = &dummy;
    *status = 0;
    kf_doc_slot *slot = kf_slot_check(fd, status, true, fn);
    if (slot == nullptr) return;
    if (path == nullptr) {
        KF_REPORT(status, KF_ERR_ARGUMENT, "\n\tFunction: %s. Input argument is NULL", fn);
        return;
    }
    // Strings may throw when memory runs out, and an exception must not cross the C interface, so
    // it becomes a status.
    try {
        long st = 0;
        kf_tree_chop_path(slot, path, &st);
        if (st < 0) {
            kf_pass(status, st, fn);
            return;
        }
        xmlNodePtr node = kf_tree_go_to_stack_node(slot, &st);
        if (st < 0) {
            kf_pass(status, st, fn);
            return;
        }
        // The path was well formed and the start was found, but some step met no matching child.
        if (node == nullptr) {
            KF_REPORT(status, KF_ERR_NOT_FOUND, "\n\tFunction: %s. Path: %s", fn, path);
            return;
        }
        // A positive status is a warning: the walk succeeded and the current node has moved, yet
        // the caller still learns of it.
        if (st > 0) kf_pass(status, st, fn);
    } catch (const std::bad_alloc &) {
        KF_REPORT(status, KF_ERR_MEMORY, "\n\tFunction: %s", fn);
    }
}

void kf_tree_go_to_element_node(kf_file_descriptor *fd, const char *element_name, long *status) {
    static const char *const fn = "kf_tree_go_to_element_node";
    long dummy;
    if (status == nullptr) status = &dummy;
    *status = 0;
    kf_doc_slot *slot = kf_slot_check(fd, status, true, fn);
    if (slot == nullptr) return;
    try {
        // A null name keeps the stored one, so a first call with "A" and further calls with null
        // visit one A after another.
        if (element_name != nullptr) kf_tree_set_search_name(slot, element_name);
    } catch (const std::bad_alloc &) {
        KF_REPORT(status, KF_ERR_MEMORY, "\n\tFunction: %s", fn);
        return;
    }
    if (!slot->has_search_name) {
        KF_REPORT(status, KF_ERR_NO_ELEMENT_REQUESTED, "\n\tFunction: %s", fn);
        return;
    }
    if (kf_tree_find_next_element(slot, 0) == nullptr)
        KF_REPORT(status, KF_ERR_NOT_FOUND, "\n\tFunction: %s. Element: %s", fn,
                  slot->search_name.c_str());
}

// Steps to the next element whatever its name; the stored search name is neither used nor changed.
void kf_tree_go_to_next_element_node(kf_file_descriptor *fd, long *status) {
    static const char *const fn = "kf_tree_go_to_next_element_node";
    long dummy;
    if (status == nullptr) status = &dummy;
    *status = 0;
    kf_doc_slot *slot = kf_slot_check(fd, status, true, fn);
    if (slot == nullptr) return;
    if (kf_tree_find_next_element(slot, 1) == nullptr)
        KF_REPORT(status, KF_ERR_NOT_FOUND, "\n\tFunction: %s", fn);
}

void kf_tree_get_path(kf_file_descriptor *fd, char *path, long path_size, long *status) {
    static const char *const fn = "kf_tree_get_path";
    long dummy;
    if (status == nullptr) status = &dummy;
    *status = 0;
    kf_doc_slot *slot = kf_slot_check(fd, status, true, fn);
    if (slot == nullptr) return;
    if (path == nullptr || path_size < 1) {
        KF_REPORT(status, KF_ERR_ARGUMENT, "\n\tFunction: %s. Input argument is NULL", fn);
        return;
    }
    // Emptied early, so that each failure below leaves a valid empty string in the buffer.
    path[0] = '\0';
    if (slot->current == nullptr) {
        KF_REPORT(status, KF_ERR_CURRENT_NULL, "\n\tFunction: %s", fn);
        return;
    }
    if (!kf_is_element(slot->current)) {
        KF_REPORT(status, KF_ERR_NOT_ELEMENT, "\n\tFunction: %s", fn);
        return;
    }
    try {
        std::string built;
        // Climbs from the current node and puts each segment in front of those already built. The
        // root is left out of the loop and added afterwards without a number.
        for (xmlNodePtr n = slot->current; n != nullptr && n != slot->root && kf_is_element(n);
             n = n->parent) {
            long count = 0, position = 0;
            kf_node_same_name_position(n, &count, &position);
            std::string segment = "/" + std::string(name_of(n));
            // A number is written only where siblings share the name, for example "/r/A[2]/B". It
            // counts from 1, so kf_tree_go_to_path_node can read the result back.
            if (count >= 2) segment += "[" + std::to_string(position) + "]";
            built.insert(0, segment);
        }
        const std::string result = "/" + std::string(name_of(slot->root)) + built;
        // Equality is refused too, because the terminating zero needs a place: the 9 characters of
        // "/r/A[2]/B" need a buffer of 10.
        if (static_cast<long>(result.size()) >= path_size) {
            KF_REPORT(status, KF_ERR_PATH_TOO_LONG,
                      "\n\tFunction: %s. The path needs %zu characters, the buffer holds %ld", fn,
                      result.size() + 1, path_size);
            return;
        }
        std::memcpy(path, result.c_str(), result.size() + 1);
    } catch (const std::bad_alloc &) {
        KF_REPORT(status, KF_ERR_MEMORY, "\n\tFunction: %s", fn);
    }
}

// The tokens are pointers into buffer, not copies, so they are valid only while the caller keeps
// the buffer unchanged. The input text itself is not altered.
void kf_string_split(const char *text, const char *delimiters, char *buffer, long buffer_size,
                     char **tokens, long max_tokens, long *count, long *status) {
    static const char *const fn = "kf_string_split";
    long dummy;
    if (status == nullptr) status = &dummy;
    *status = 0;
    // Set first, so that every failure reports 0 tokens, even when some entries of tokens were
    // already filled.
    if (count != nullptr) *count = 0;
    if (text == nullptr || delimiters == nullptr || buffer == nullptr || tokens == nullptr ||
        count == nullptr) {
        KF_REPORT(status, KF_ERR_ARGUMENT, "\n\tFunction: %s. Input argument is NULL", fn);
        return;
    }
    const size_t length = std::strlen(text);
    if (buffer_size < 1 || length >= static_cast<size_t>(buffer_size)) {
        KF_REPORT(status, KF_ERR_ARGUMENT,
                  "\n\tFunction: %s. The text of %zu characters does not fit a buffer of %ld", fn,
                  length, buffer_size);
        return;
    }
    std::memcpy(buffer, text, length + 1);
    long n = 0;
    char *p = buffer;
    while (*p != '\0') {
        // Overwriting the delimiters with zeros is what ends the token before them. With "a,,b"
        // and "," the tokens start at offsets 0 and 3 and the count is 2.
        while (*p != '\0' && std::strchr(delimiters, *p) != nullptr)
            *p++ = '\0';
        if (*p == '\0') break;
        // Checked only once a further token has begun, so trailing delimiters do no harm: "a,b,"
        // still fits a limit of 2.
        if (n >= max_tokens) {
            KF_REPORT(status, KF_ERR_ARGUMENT, "\n\tFunction: %s. More than %ld tokens", fn,
                      max_tokens);
            return;
        }
        tokens[n++] = p;
        while (*p != '\0' && std::strchr(delimiters, *p) == nullptr)
            ++p;
    }
    *count = n;
}

} // extern "C"
