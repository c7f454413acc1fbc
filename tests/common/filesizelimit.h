#pragma once

#include <csignal>
#include <sys/resource.h>

/// Holds the process's file-size limit at `bytes` for its scope, with SIGXFSZ ignored: a write past the limit
/// is then refused with EFBIG, as a full disk refuses one with ENOSPC. The limit and the signal's handling
/// come back at the scope's end. Check results after the scope: the test's own log lies past the limit too.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        m_signal = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_saved);
        rlimit limit = m_saved;
        limit.rlim_cur = bytes;
        m_set = setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_signal);
    }
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

    /// False when the system refused the limit (the test cannot stand then).
    bool isSet() const { return m_set; }

private:
    rlimit m_saved{};
    void (*m_signal)(int) = SIG_DFL;
    bool m_set = false;
};
