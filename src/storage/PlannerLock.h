#pragma once
// One writer per planner. Opening a year takes "<planner>.lock" (a QLockFile) and writes
// who holds it into "<planner>.lock.info" beside it; both names are skipped by the copies.
// The holder rewrites the lock every few minutes so that its age shows it is alive. A lock
// is stale when its process is gone on this computer or when it was not rewritten for 15
// minutes; QLockFile removes a stale lock on the next attempt without a word. Qt Core only.
#include <QDate>
#include <QDateTime>
#include <QLockFile>
#include <QString>
#include <QTimer>

namespace solvanta {

// Who holds a planner, as a colleague is told.
struct LockHolder {
    QString user;     // the operating-system user name; empty when the holder did not say
    QString computer; // the computer's name
    QDateTime since;  // when the planner was opened (the holder's local time)
};

// The operating-system user running this program.
QString currentUserName();

// "Attenzione: il planner di <employee> per l'anno <year> è già aperto da ... Verrà aperto
// in sola lettura."; the date goes before the time when the holder opened it on another day.
QString plannerInUseWarning(const QString& employee, const QString& year, const LockHolder& holder,
                            const QDate& today);

class PlannerLock {
public:
    enum class State {
        Held,        // ours until released
        Busy,        // a live holder has it: open read-only
        Unavailable, // no lock can be made there (a read-only or missing folder)
        Failed,      // taken, but who holds it could not be written down: given back at once
        Released,    // given back
    };
    static constexpr int kRefreshMs = 3 * 60 * 1000;
    static constexpr int kStaleMs = 15 * 60 * 1000;

    // Takes the lock when it is free or stale; openedAt is what colleagues are shown.
    PlannerLock(const QString& plannerPath, const QDateTime& openedAt, int refreshMs = kRefreshMs);
    ~PlannerLock();
    PlannerLock(const PlannerLock&) = delete;
    PlannerLock& operator=(const PlannerLock&) = delete;

    State state() const { return m_state; }
    // Busy: who has it.
    LockHolder holder() const { return m_holder; }
    // Held: the lock file on disk is still the one this object wrote. Unavailable: true,
    // there is nothing to compare and the write succeeds or fails as the file allows.
    bool stillOurs() const;
    // Rewrites our lock file so that its modification time is now; nothing when it is not ours.
    void refresh();
    // Gives the lock back. A lock taken over by someone else stays theirs.
    void release();

    static QString lockPath(const QString& plannerPath);
    static QString infoPath(const QString& plannerPath);

private:
    LockHolder readHolder() const;

    QString m_lockPath;
    QString m_infoPath;
    QString m_token;
    QLockFile m_lock;
    QTimer m_refresh;
    State m_state = State::Unavailable;
    LockHolder m_holder;
};

} // namespace solvanta
