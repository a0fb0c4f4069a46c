/* Files read by the text and binary readers (C++ only): one guard that closes
 * the FILE on every way out, and one line reader. */
#ifndef KD_TEXT_FILE_H
#define KD_TEXT_FILE_H

#ifdef __cplusplus
#include <cstddef>
#include <cstdio>
#include <string>

namespace kelvo::kd {

/* A FILE opened by a reader or a copy (any fopen mode); a null name leaves it
 * unopened. Closed by the destructor unless closed earlier. */
class FileGuard {
public:
    FileGuard(const char *name, const char *mode);
    FileGuard(const FileGuard &) = delete;
    FileGuard &operator=(const FileGuard &) = delete;
    ~FileGuard() { close(); }

    std::FILE *get() const { return f_; }
    explicit operator bool() const { return f_ != nullptr; }
    /* Closes now; fclose's result, 0 when nothing is open. */
    int close();

private:
    std::FILE *f_ = nullptr;
};

enum class LineRead { kLine, kEnd, kTooLong };

/* Reads the next line into line, without its end ("\n" or "\r\n"); a last line
 * with no end counts as a line. At most max_chars characters are kept: the rest
 * of a longer line is consumed and kTooLong returned, line holding its first
 * max_chars characters, so a caller either refuses the line or reads it cut.
 * kEnd at end of file (or a read error) with nothing read. */
LineRead read_line(std::FILE *f, std::string &line, std::size_t max_chars);

/* The same into a caller's buffer of size bytes (size >= 1): at most size - 1
 * characters, then a terminating zero. */
LineRead read_line(std::FILE *f, char *line, std::size_t size);

} // namespace kelvo::kd
#endif

#endif
