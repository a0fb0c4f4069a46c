// Shared helpers of the file-handling tests: fixture paths, temporary folders, whole
// files as text, and a fixture that leaves the process-wide document table empty.
#ifndef KF_TEST_SUPPORT_H
#define KF_TEST_SUPPORT_H

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include "kelvo_file_handling.h"

inline std::string data_path(const std::string &name) {
    return std::string(KELVO_TEST_DATA) + "/" + name;
}

inline std::string read_file(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void write_file(const std::string &path, const std::string &text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

// A fresh folder under the system's temporary directory, removed with its content.
struct TempDir {
    std::string path;
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "kf_test_XXXXXX").string();
        path = mkdtemp(pattern.data());
    }
    ~TempDir() { std::filesystem::remove_all(path); }
    std::string file(const std::string &name) const { return path + "/" + name; }
};

// Runs body in a child process which, when the tests run as root (as CI does), first
// drops to the unprivileged user and group 65534, so that file permissions bind it.
// Returns what body returned (0 to 254), or -1 when the child could not run or could
// not drop its privileges.
inline int run_unprivileged(const std::function<int()> &body) {
    const pid_t pid = fork();
    if (pid < 0) return -1;
    if (pid == 0) {
        if (geteuid() == 0 &&
            (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0))
            _exit(255);
        _exit(body());
    }
    int wstatus = 0;
    if (waitpid(pid, &wstatus, 0) != pid || !WIFEXITED(wstatus) || WEXITSTATUS(wstatus) == 255)
        return -1;
    return WEXITSTATUS(wstatus);
}

// Every test starts and ends with an empty table and the module silent. (Done in the
// constructor, before the members of a derived fixture open their documents.)
class KfTest : public ::testing::Test {
protected:
    KfTest() {
        kf_tree_cleanup_all_parsers();
        kf_silent();
    }
    ~KfTest() override {
        kf_tree_cleanup_all_parsers();
        kf_silent();
    }
};

// An open document released at the end of the scope.
struct Doc {
    kf_file_descriptor fd = -1;
    long status = 0;
    explicit Doc(const std::string &path) { fd = kf_tree_init_parser(path.c_str(), &status); }
    Doc() { fd = kf_tree_create(&status); }
    ~Doc() {
        long st = 0;
        if (fd >= 0) kf_tree_cleanup_parser(&fd, &st);
    }
    Doc(const Doc &) = delete;
    Doc &operator=(const Doc &) = delete;
};

// A text output of KF, freed at the end of the scope.
struct Text {
    char *p = nullptr;
    ~Text() { std::free(p); }
    std::string str() const { return p != nullptr ? std::string(p) : std::string("<null>"); }
};

#endif
