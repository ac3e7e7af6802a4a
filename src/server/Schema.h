#pragma once
// The relational schema of the office's data in the database's public schema, its version,
// and the two group roles whose grants make the database itself enforce read-only access.
// Table and column names are described for the administrator in docs/SERVER.md.
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace solvanta::server {

// The schema this program reads and writes. Each version is one step over the one before.
inline constexpr int kSchemaVersion = 2;

inline const QString kClerksRole = QStringLiteral("solvanta_impiegati");      // read and write
inline const QString kReadersRole = QStringLiteral("solvanta_consultazione"); // read only

// First key of the session-level advisory lock a writable calendar holds
// (pg_try_advisory_lock(kPlannerLockClass, planning.id)), and of the preparation's own lock.
inline constexpr int kPlannerLockClass = 0x536F6C76;
inline constexpr int kPrepareLockClass = 0x536F6C77;

// One column of the cards table and the employee record field it holds.
struct CardColumn {
    const char* name;
    int field; // emp::Field
};
// The 31 columns after posizione, in the record's order.
const QList<CardColumn>& cardColumns();

struct Prepared {
    bool ok = false;
    QStringList done; // what was done, one line each, in Italian
    QString error;    // why nothing was done
};
// Creates the schema in an empty database, or upgrades an older one to `target`, and creates
// the group roles when missing, all in one transaction: on failure nothing is changed.
Prepared prepareServer(const QString& uri, int target = kSchemaVersion);
Prepared prepareServer(QSqlDatabase& db, int target = kSchemaVersion);

struct SchemaCheck {
    enum class State { Current, Missing, Older, Newer, Failed };
    State state = State::Failed;
    int version = 0;
    QString message; // the refusal shown at login; empty when Current
};
// Reads the schema version of the database: the program works only on its own version.
SchemaCheck checkSchemaVersion(QSqlDatabase& db);

// The data tables, parents first (the order a copy fills them in).
QStringList dataTables();

} // namespace solvanta::server
