#pragma once
// Runs tests/fault/fault_child with a real limit applied between fork and exec: a full disk
// (file size limit) or an unprivileged user (read-only folders and files, even for root).
#include <QProcess>
#include <QStringList>

#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

namespace solvanta::test {

enum class Limit { None, FileSize, Unprivileged };

// The child's exit code; -1 when it did not end normally.
inline int runFaultChild(Limit limit, const QStringList& args, qint64 maxFileBytes = 0)
{
    QProcess child;
    child.setProgram(QStringLiteral(SOLVANTA_FAULT_CHILD));
    child.setArguments(args);
    child.setChildProcessModifier([limit, maxFileBytes] {
        if (limit == Limit::FileSize) {
            // Writing past the limit then fails with EFBIG instead of killing the child.
            std::signal(SIGXFSZ, SIG_IGN);
            const rlim_t bytes = static_cast<rlim_t>(maxFileBytes);
            const rlimit rl{bytes, bytes};
            setrlimit(RLIMIT_FSIZE, &rl);
        } else if (limit == Limit::Unprivileged && geteuid() == 0) {
            // Root writes anywhere: drop to nobody so permissions apply.
            if (setgid(65534) != 0 || setuid(65534) != 0)
                _exit(99);
        }
    });
    child.start();
    child.waitForFinished(30000);
    return child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -1;
}

} // namespace solvanta::test
