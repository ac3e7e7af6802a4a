#pragma once
// A full disk for this process: while it lives, files cannot grow beyond the given size
// (none at all by default), and a write past it fails with EFBIG instead of raising
// SIGXFSZ. It holds for root too. Only the soft limit is lowered, so the destructor can
// lift it again.
#include <QtGlobal>

#include <csignal>
#include <sys/resource.h>

namespace solvanta::test {

class FileSizeLimit {
public:
    explicit FileSizeLimit(qint64 bytes = 0)
    {
        getrlimit(RLIMIT_FSIZE, &m_saved);
        m_handler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit lowered = m_saved;
        lowered.rlim_cur = static_cast<rlim_t>(bytes);
        m_active = setrlimit(RLIMIT_FSIZE, &lowered) == 0;
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_handler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    bool active() const { return m_active; }

private:
    rlimit m_saved{};
    void (*m_handler)(int) = SIG_DFL;
    bool m_active = false;
};

} // namespace solvanta::test
