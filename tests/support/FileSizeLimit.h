#pragma once

#include <csignal>

#include <sys/resource.h>

namespace testsupport {

/// While it lives, no file of the process can grow past `bytes`, as on a full disk: a write that would is
/// refused (its signal, which would end the process, is ignored). The limit and the signal are put back
/// when it goes, so the rest of the test program is unaffected.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &saved_);
        signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &saved_);
        signal(SIGXFSZ, SIG_DFL);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit saved_{};
};

} // namespace testsupport
