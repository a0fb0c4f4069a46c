/* The file guard and the line reader shared by the data-file readers. */
#include "kd_text_file.h"

namespace kelvo::kd {

FileGuard::FileGuard(const char *name, const char *mode)
    : f_(name != nullptr ? std::fopen(name, mode) : nullptr) {}

int FileGuard::close() {
    if (f_ == nullptr) return 0;
    const int r = std::fclose(f_);
    f_ = nullptr;
    return r;
}

namespace {

/* Characters are taken one by one (getc reads from the stream's buffer), so no
 * buffer imposes a line length; "\r" counts as part of the line end only right
 * before "\n". keep(c) stores a character or returns false when the line is
 * full. */
template <class Keep> LineRead read_line_with(std::FILE *f, Keep keep) {
    bool any = false, cut = false;
    int c;
    while ((c = std::getc(f)) != EOF) {
        any = true;
        if (c == '\n') break;
        if (c == '\r') {
            const int next = std::getc(f);
            if (next == '\n') break;
            if (next != EOF) std::ungetc(next, f);
        }
        if (!keep(static_cast<char>(c))) cut = true;
    }
    if (!any) return LineRead::kEnd;
    return cut ? LineRead::kTooLong : LineRead::kLine;
}

} // namespace

/* The string may throw std::bad_alloc, which the calling reader reports as its
 * memory error. */
LineRead read_line(std::FILE *f, std::string &line, std::size_t max_chars) {
    line.clear();
    return read_line_with(f, [&](char c) {
        if (line.size() >= max_chars) return false;
        line.push_back(c);
        return true;
    });
}

LineRead read_line(std::FILE *f, char *line, std::size_t size) {
    std::size_t n = 0;
    const LineRead r = read_line_with(f, [&](char c) {
        if (n + 1 >= size) return false;
        line[n++] = c;
        return true;
    });
    line[n] = '\0';
    return r;
}

} // namespace kelvo::kd
