// Everything the operating system provides goes through src/platform: no other source
// file may reach message boxes, file and print dialogs, desktop services, the clipboard,
// the clock or the screens directly, nor run a modal loop itself.
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <QTextStream>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The part of a line that is code: line comments and comment-block lines are left out.
QString codeOf(const QString& line)
{
    const QString trimmed = line.trimmed();
    if (trimmed.startsWith(u'*') || trimmed.startsWith(QStringLiteral("/*")))
        return {};
    const qsizetype comment = line.indexOf(QStringLiteral("//"));
    return comment < 0 ? line : line.left(comment);
}

// Lines of code outside src/platform (and the other folders given) that match the pattern,
// as "file:line: match".
QStringList offendersOutsideThePlatformLayer(const QRegularExpression& forbidden, const QStringList& alsoAllowed = {})
{
    const QString src = QStringLiteral(SOLVANTA_SOURCE_DIR "/src");
    const QString platform = src + QStringLiteral("/platform/");

    QStringList offenders;
    int files = 0;
    QDirIterator it(src, {QStringLiteral("*.h"), QStringLiteral("*.cpp"), QStringLiteral("*.ui")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (path.startsWith(platform)
            || std::any_of(alsoAllowed.begin(), alsoAllowed.end(),
                           [&](const QString& folder) { return path.startsWith(src + u'/' + folder + u'/'); }))
            continue;
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text)) << path.toStdString();
        ++files;
        QTextStream in(&file);
        for (int number = 1; !in.atEnd(); ++number) {
            const QString code = codeOf(in.readLine());
            for (auto matches = forbidden.globalMatch(code); matches.hasNext();) {
                const QRegularExpressionMatch m = matches.next();
                offenders << QStringLiteral("%1:%2: %3").arg(path.mid(src.size() + 1)).arg(number).arg(m.captured());
            }
        }
    }
    EXPECT_GT(files, 10) << "the source folder was not found: " << src.toStdString();
    return offenders;
}

TEST(PlatformSeam, NoSourceOutsideThePlatformLayerTalksToTheSystemDirectly)
{
    const QRegularExpression forbidden(QStringLiteral(
        R"(\bQMessageBox\b|\bQFileDialog\b|\bQPrintDialog\b|\bQDesktopServices\b|\bQClipboard\b|)"
        R"(Application::clipboard\b|QDate::currentDate\b|QDateTime::currentDateTime|QTime::currentTime\b|)"
        R"(\bQScreen\b|\bprimaryScreen\b)"));
    const QStringList offenders = offendersOutsideThePlatformLayer(forbidden);
    EXPECT_TRUE(offenders.isEmpty()) << "use the platform layer instead:\n"
                                     << offenders.join(u'\n').toStdString();
    // A modal loop of its own; src/server runs SQL statements, whose call has the same name.
    const QStringList loops = offendersOutsideThePlatformLayer(QRegularExpression(QStringLiteral(R"((\.|->)exec\s*\()")),
                                                               {QStringLiteral("server")});
    EXPECT_TRUE(loops.isEmpty()) << "run modal loops through the platform layer:\n" << loops.join(u'\n').toStdString();
}

// The program must also build on Windows: POSIX-only headers and calls stay in src/platform.
TEST(PlatformSeam, NoPosixOnlyCallOutsideThePlatformLayer)
{
    const QRegularExpression forbidden(QStringLiteral(
        R"(#\s*include\s*<(unistd|fcntl|dirent|pwd|grp|termios|dlfcn|signal|syslog|poll|pthread|spawn)\.h>|)"
        R"(#\s*include\s*<(sys|arpa|netinet)/|)"
        R"((?<!\.|->)\b(fork|vfork|execv|execvp|execl|execlp|getuid|geteuid|getgid|setuid|setgid|getpid|getppid|kill|)"
        R"(fcntl|flock|lockf|ioctl|mmap|munmap|pipe|dup2|setrlimit|getrlimit|chown|symlink|readlink|)"
        R"(usleep|sysconf|realpath|mkstemp|sigaction|waitpid|ftruncate|fsync)\s*\()"));
    const QStringList offenders = offendersOutsideThePlatformLayer(forbidden);
    EXPECT_TRUE(offenders.isEmpty()) << "POSIX only: put it behind src/platform (or use Qt):\n"
                                     << offenders.join(u'\n').toStdString();
}

} // namespace
