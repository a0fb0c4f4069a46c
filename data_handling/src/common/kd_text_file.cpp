/* The file guard and the line reader shared by the data-file readers. */
#include "kd_text_file.h"

namespace kelvo::kd {

InputFile::InputFile(const char *name, const char *mode)
    : f_(name != nullptr ? std::fopen(name, mode) : nullptr) {}

int InputFile::close() {
    if (f_ == nullptr) return 0;
    const int r = std::fclose(f_);
    f_ = nullptr;
    return r;
}

/* Characters are taken one by one (getc reads from the stream's buffer), so no
 * buffer imposes a line length; "\r" counts as part of the line end only right
 * before "\n". The string may throw std::bad_alloc, which the calling reader
 * reports as its memory error. */
LineRead read_line(std::FILE *f, std::string &line, std::size_t max_chars) {
    line.clear();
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
        if (line.size() < max_chars)
            line.push_back(static_cast<char>(c));
        else
            cut = true;
    }
    if (!any) return LineRead::kEnd;
    return cut ? LineRead::kTooLong : LineRead::kLine;
}

} // namespace kelvo::kd
