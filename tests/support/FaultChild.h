#pragma once
// Runs tests/fault/fault_child in a real process, with a kernel limit applied between fork
// and exec: a file size limit (a full disk) or an unprivileged user.
#include <QProcess>
#include <QString>
#include <QStringList>

#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

namespace solvanta::test {

enum class Limit { None, FileSize, Unprivileged };

struct ChildRun {
    int code = -1;      // the exit code; -1 when the child was killed or did not finish
    QByteArray output;  // what it wrote on its standard output
};

inline ChildRun runFaultChild(Limit limit, const QStringList& args, qint64 maxFileBytes = 0)
{
    QProcess child;
    child.setProgram(QStringLiteral(SOLVANTA_FAULT_CHILD));
    child.setArguments(args);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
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
    child.waitForFinished(60000);
    ChildRun run;
    run.output = child.readAllStandardOutput();
    run.code = child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -1;
    return run;
}

// The exit code alone.
inline int runChild(Limit limit, const QStringList& args, qint64 maxFileBytes = 0)
{
    return runFaultChild(limit, args, maxFileBytes).code;
}

} // namespace solvanta::test
