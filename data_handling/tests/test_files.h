// Small helpers for tests that need files: fixtures and temporary copies.
#ifndef KD_TEST_FILES_H
#define KD_TEST_FILES_H

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace kdtest {

inline std::string data(const std::string &name) {
    return std::string(KELVO_TEST_DATA) + "/" + name;
}

inline std::string slurp(const std::string &path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A file with the given content that is removed when the object goes.
class TempFile {
public:
    explicit TempFile(const std::string &content) {
        char name[] = "/tmp/kd_test_XXXXXX";
        const int fd = mkstemp(name);
        path_ = name;
        if (fd >= 0) {
            const ssize_t n = write(fd, content.data(), content.size());
            (void)n;
            close(fd);
        }
    }
    ~TempFile() { std::remove(path_.c_str()); }
    TempFile(const TempFile &) = delete;
    TempFile &operator=(const TempFile &) = delete;
    const char *path() const { return path_.c_str(); }

private:
    std::string path_;
};

// The text with the first occurrence of from replaced by to.
inline std::string replaced(std::string text, const std::string &from, const std::string &to) {
    const auto at = text.find(from);
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

} // namespace kdtest

#endif
