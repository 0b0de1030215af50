#ifndef ORVANE_TEST_FILESIZELIMIT_H
#define ORVANE_TEST_FILESIZELIMIT_H

// While it lives, this process may not grow a file past `bytes`: a write beyond fails with EFBIG
// ("File too large"), as on a full disk, with no root rights needed. SIGXFSZ is ignored meanwhile,
// as the program ignores it from its start (startKalder), which a test process does not run, so
// that the write fails instead of ending the process. Both are restored at the end.

#include <csignal>
#include <sys/resource.h>

class CLFileSizeLimit {
public:
    explicit CLFileSizeLimit(rlim_t bytes)
    {
        OldHandler = std::signal(SIGXFSZ, SIG_IGN);
        Active = ::getrlimit(RLIMIT_FSIZE, &Old) == 0 && (Old.rlim_max == RLIM_INFINITY || bytes <= Old.rlim_max);
        if (Active) {
            rlimit lower = Old;
            lower.rlim_cur = bytes;
            Active = ::setrlimit(RLIMIT_FSIZE, &lower) == 0;
        }
    }
    ~CLFileSizeLimit()
    {
        if (Active)
            ::setrlimit(RLIMIT_FSIZE, &Old);
        std::signal(SIGXFSZ, OldHandler);
    }
    CLFileSizeLimit(const CLFileSizeLimit&) = delete;
    CLFileSizeLimit& operator=(const CLFileSizeLimit&) = delete;
    // False when the limit could not be set; a test then has nothing to check.
    bool isActive() const { return Active; }

private:
    rlimit Old{};
    void (*OldHandler)(int) = SIG_DFL;
    bool Active = false;
};

#endif
