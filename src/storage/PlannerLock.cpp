#include "storage/PlannerLock.h"

#include "storage/DataFolder.h"
#include "storage/SharedArchive.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>
#include <QSysInfo>
#include <QUuid>

namespace solvanta {
namespace {

// The info file: one "key=value" line each for the user, the computer, the opening time,
// the process and the holder's own mark.
using InfoLines = QHash<QString, QString>;

InfoLines readInfo(const QString& path)
{
    InfoLines lines;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return lines;
    for (const QByteArray& line : file.readAll().split('\n')) {
        const QString text = QString::fromUtf8(line);
        const qsizetype eq = text.indexOf(u'=');
        if (eq > 0)
            lines.insert(text.left(eq), text.mid(eq + 1));
    }
    return lines;
}

bool writeInfo(const QString& path, const InfoLines& lines)
{
    QByteArray bytes;
    for (const QString& key : {QStringLiteral("utente"), QStringLiteral("computer"), QStringLiteral("dalle"),
                               QStringLiteral("pid"), QStringLiteral("id")})
        bytes += (key + u'=' + lines.value(key) + u'\n').toUtf8();
    QSaveFile file(path);
    // commit() does not notice a failed flush: the buffer is flushed and checked first.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush() && file.commit();
}

} // namespace

QString currentUserName()
{
    for (const char* name : {"USER", "LOGNAME", "USERNAME"}) {
        const QString value = qEnvironmentVariable(name).trimmed();
        if (!value.isEmpty())
            return value;
    }
    return QDir::home().dirName();
}

QString plannerInUseWarning(const QString& employee, const QString& year, const LockHolder& holder,
                            const QDate& today)
{
    const QString when = holder.since.date() == today
        ? holder.since.toString(QStringLiteral("hh:mm"))
        : holder.since.toString(QStringLiteral("dd/MM/yyyy hh:mm"));
    return QStringLiteral("Attenzione: il planner di %1 per l'anno %2 è già aperto da %3 sul computer %4 dalle %5. "
                          "Verrà aperto in sola lettura.")
        .arg(employee, year, holder.user.isEmpty() ? QStringLiteral("un altro utente") : holder.user,
             holder.computer.isEmpty() ? QStringLiteral("sconosciuto") : holder.computer, when);
}

QString PlannerLock::lockPath(const QString& plannerPath) { return lockPathOf(plannerPath); }
QString PlannerLock::infoPath(const QString& plannerPath) { return lockPathOf(plannerPath) + QStringLiteral(".info"); }

PlannerLock::PlannerLock(const QString& plannerPath, const QDateTime& openedAt, int refreshMs)
    : m_lockPath(lockPath(plannerPath))
    , m_infoPath(infoPath(plannerPath))
    , m_token(QUuid::createUuid().toString(QUuid::WithoutBraces))
    , m_lock(m_lockPath)
{
    // QLockFile judges staleness itself: the process gone on this computer, or a lock file
    // older than this; a stale one is removed and taken.
    m_lock.setStaleLockTime(kStaleMs);
    if (!m_lock.tryLock(0)) {
        if (m_lock.error() == QLockFile::LockFailedError) {
            m_state = State::Busy;
            m_holder = readHolder();
        }
        return;
    }
    // The info file holds the mark that makes the lock ours: without it no save could ever
    // be told ours, so the lock is given back and the year opened read-only.
    if (!writeInfo(m_infoPath, {{QStringLiteral("utente"), currentUserName()},
                                {QStringLiteral("computer"), QSysInfo::machineHostName()},
                                {QStringLiteral("dalle"), openedAt.toString(Qt::ISODate)},
                                {QStringLiteral("pid"), QString::number(QCoreApplication::applicationPid())},
                                {QStringLiteral("id"), m_token}})) {
        m_lock.unlock();
        m_state = State::Failed;
        return;
    }
    m_state = State::Held;
    m_refresh.setInterval(refreshMs);
    QObject::connect(&m_refresh, &QTimer::timeout, &m_refresh, [this] { refresh(); });
    m_refresh.start();
}

PlannerLock::~PlannerLock() { release(); }

LockHolder PlannerLock::readHolder() const
{
    LockHolder holder;
    qint64 pid = 0;
    QString computer;
    QString application;
    const bool locked = m_lock.getLockInfo(&pid, &computer, &application);
    const InfoLines info = readInfo(m_infoPath);
    // An info file left by an earlier holder says nothing about this one.
    if (!locked || info.value(QStringLiteral("pid")) == QString::number(pid)) {
        holder.user = info.value(QStringLiteral("utente"));
        holder.computer = info.value(QStringLiteral("computer"));
        holder.since = QDateTime::fromString(info.value(QStringLiteral("dalle")), Qt::ISODate);
    }
    if (holder.computer.isEmpty())
        holder.computer = computer;
    if (!holder.since.isValid())
        holder.since = QFileInfo(m_lockPath).lastModified();
    return holder;
}

bool PlannerLock::stillOurs() const
{
    if (m_state == State::Unavailable)
        return true;
    if (m_state != State::Held)
        return false;
    qint64 pid = 0;
    QString computer;
    QString application;
    if (!m_lock.getLockInfo(&pid, &computer, &application) || pid != QCoreApplication::applicationPid())
        return false;
    return readInfo(m_infoPath).value(QStringLiteral("id")) == m_token;
}

void PlannerLock::refresh()
{
    if (m_state != State::Held || !stillOurs())
        return;
    touchLockFile(m_lockPath);
}

void PlannerLock::release()
{
    if (m_state != State::Held)
        return;
    m_refresh.stop();
    if (stillOurs()) {
        // The info first: once the lock is gone a colleague may write a new one.
        QFile::remove(m_infoPath);
        m_lock.unlock();
    } else {
        // Taken over after it went stale. QLockFile deletes its file by name, which is now
        // the new holder's: that one is kept out of the way while ours is let go.
        // An empty stand-in is what it deletes.
        const QString aside = m_lockPath + u'.' + m_token;
        const bool moved = QFile::rename(m_lockPath, aside);
        QFile(m_lockPath).open(QIODevice::WriteOnly | QIODevice::NewOnly);
        m_lock.unlock();
        if (moved)
            QFile::rename(aside, m_lockPath);
    }
    m_state = State::Released;
}

} // namespace solvanta
