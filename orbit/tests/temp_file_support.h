// A text file written for one test in the temporary folder, removed at the
// end of its scope; each has a name of its own within the process.
#ifndef KELVO_TEMP_FILE_SUPPORT_H
#define KELVO_TEMP_FILE_SUPPORT_H

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace ko_test {

class TempFile {
public:
    TempFile(const std::string &text, const char *suffix) {
        static int serial = 0;
        path_ = std::filesystem::temp_directory_path() /
                ("kelvo_" + std::to_string(getpid()) + "_" + std::to_string(serial++) + suffix);
        std::ofstream(path_) << text;
    }
    ~TempFile() { std::filesystem::remove(path_); }
    TempFile(const TempFile &) = delete;
    TempFile &operator=(const TempFile &) = delete;
    std::string str() const { return path_.string(); }

private:
    std::filesystem::path path_;
};

} // namespace ko_test

#endif
