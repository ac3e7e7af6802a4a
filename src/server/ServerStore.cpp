/*
 * Keeps an archive of cards, work logs, planners, attachments, photos, leave balances, closures
 * and settings in a PostgreSQL database reached through one Qt SQL connection. Each public method
 * hands a lambda to run(), which picks the connection by thread and reconnects once if a dropped
 * connection is found before anything was changed or handed out. run() wraps writes in BEGIN and
 * COMMIT and turns ServerError into ArchiveError. Saves of existing rows compare the version the
 * clerk saw with the one locked FOR UPDATE, and send back the stored bytes when they differ.
 * Appends take their turn through transaction-level advisory locks. Planner leases hold a
 * session-level advisory lock plus a planning_aperti row, are listed in m_leases, and are taken
 * again by reconnect().
 */
#include "server/ServerStore.h"

#include "server/BulkCopy.h"
#include "server/Query.h"
#include "server/Schema.h"
#include "server/ServerError.h"
#include "storage/DataFolder.h"
#include "storage/DayTable.h"
#include "storage/Text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QScopeGuard>
#include <QSet>
#include <QThread>

#include <cstring>

namespace solvanta::server {
namespace {

// Takes the next position of an archive in turn: (kAppendLockClass, 0) the cards,
// (kAppendLockClass, card) a card's work log.
constexpr int kAppendLockClass = 0x536F6C78;
// Closures are merged one save at a time.
constexpr int kClosuresLockClass = 0x536F6C79;

// The refusal text that refuseIfReadOnly throws whenever m_readOnly is set, before any write
// reaches the server.
QString readOnlyWarning()
{
    return QStringLiteral("Attenzione: l'utente può soltanto consultare l'archivio; nessuna modifica è stata "
                          "salvata.");
}

// A field's text as the database keeps it: decoded, trimmed, without NUL characters.
// A text bound as it is: an empty one too, never NULL.
QString bound(const QString& text)
{
    // A null QString would bind as SQL NULL, so it is swapped for a non-null empty string; a null
    // text and an empty one then store alike.
    return text.isNull() ? QStringLiteral("") : text;
}

// A field's text as the database keeps it: decoded, trimmed, without NUL characters.
QString storedText(const Record& record, int field)
{
    QString text = record.text(field);
    // Only a text that holds NUL characters is passed through trimText after they are removed; any
    // other text is kept exactly as record.text returned it.
    if (text.contains(QChar(0)))
        text = trimText(text.remove(QChar(0)));
    return bound(text);
}

// Compact UTF-8 JSON, bound as one text parameter and cast to jsonb by the queries below, so a
// whole list of keys travels in a single placeholder.
QString json(const QJsonArray& array)
{
    return QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact));
}

// The object form carries writePlanner's map from ISO date to day text.
QString json(const QJsonObject& object)
{
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

// A null QVariant that still carries the QString type, so the driver binds a typed NULL; used for
// unchanged balance parts and for absent tenths.
QVariant nullText()
{
    return QVariant(QMetaType::fromType<QString>());
}

// The integer versione column written as decimal bytes, e.g. 7 becomes "7"; a null version
// converts to 0, giving "0". Saves compare this with the Revision the clerk was shown.
Revision revisionOf(const QVariant& version)
{
    return {QByteArray::number(version.toLongLong())};
}

// Column names in cardColumns() order. readCard, cardValues and rewriteCard rely on this same
// order to line values up with columns.
QString cardColumnList()
{
    QStringList names;
    for (const CardColumn& column : cardColumns())
        names << QLatin1String(column.name);
    return names.join(QStringLiteral(", "));
}

// The card of a row whose first columns are `first` and the card columns after them.
void readCard(const QSqlQuery& query, int first, TSchedaDipendente& card)
{
    // Cleared first so that only the query sets fields. Column i is read from result column first
    // + i, e.g. card() passes 1 because versione comes first.
    card.clear();
    const QList<CardColumn>& columns = cardColumns();
    for (int i = 0; i < columns.size(); ++i)
        card.setText(columns.at(i).field, query.value(first + i).toString());
}

// A field from the server's UTF-8: plain ASCII (most of any archive) is the code page's
// bytes already and goes in as it is; anything else through setText.
void setFieldFromUtf8(Record& record, int field, const QByteArray& utf8)
{
    const qsizetype size = utf8.size();
    const int capacity = record.layout().capacity(field);
    // The raw path needs the bytes to fit the field's capacity, the first and last bytes to be
    // above space and every byte to be ASCII. E.g. "ROSSI" (5 bytes, capacity 30) is copied as it
    // is, while " ROSSI" or any accented name goes through setText.
    bool plain = size <= capacity && (size == 0 || (uchar(utf8.front()) > ' ' && uchar(utf8.back()) > ' '));
    for (qsizetype i = 0; plain && i < size; ++i)
        plain = uchar(utf8.at(i)) < 0x80;
    if (!plain) {
        record.setText(field, QString::fromUtf8(utf8));
        return;
    }
    // Raw layout: a length byte at the field's offset, then the bytes, then zeros up to capacity.
    // E.g. size 5 and capacity 30 write the byte 5, five characters and 25 zeros; an empty value
    // writes length 0 and all zeros.
    char* dst = record.bytes().data() + record.layout().offset(field);
    dst[0] = char(size);
    std::memcpy(dst + 1, utf8.constData(), size_t(size));
    std::memset(dst + 1 + size, 0, size_t(capacity - size));
}

// One value for each card column in cardColumnList order, each through storedText so that no field
// binds as NULL.
QVariantList cardValues(const TSchedaDipendente& card)
{
    QVariantList values;
    for (const CardColumn& column : cardColumns())
        values << storedText(card, column.field);
    return values;
}

// Five columns in the order of entry fields 0 to lav::FieldCount - 1. saveWorkEntry writes out
// five placeholders and five SET clauses for them, so this list, readEntry and entryValues must
// agree.
const char* const kEntryColumns = "data, attivita, luogo, orario, tot_ore";

// Field f comes from result column first + f, so callers put the entry columns last: scanWorkLog
// passes 2 and saveWorkEntry's conflict read passes 1.
void readEntry(const QSqlQuery& query, int first, TSchedaLavoro& entry)
{
    entry.clear();
    for (int field = 0; field < lav::FieldCount; ++field)
        entry.setText(field, query.value(first + field).toString());
}

QVariantList entryValues(const TSchedaLavoro& entry)
{
    QVariantList values;
    for (int field = 0; field < lav::FieldCount; ++field)
        values << storedText(entry, field);
    return values;
}

// count comma-separated question marks, e.g. 3 gives "?, ?, ?"; 0 gives an empty string.
QString placeholders(qsizetype count)
{
    QStringList marks(count, QStringLiteral("?"));
    return marks.join(QStringLiteral(", "));
}

// Balances are kept in tenths: 125 binds "12.5" and -5 binds "-0.5", text that storeTyped casts
// with ::numeric. An empty optional binds a typed NULL.
QVariant tenths(const std::optional<int>& value)
{
    return value ? QVariant(QString::number(*value / 10.0, 'f', 1)) : nullText();
}

// The reverse of tenths: the numeric is read as text, scaled and rounded, so "12.5" gives 125 and
// "3" gives 30. NULL gives nullopt, and text that does not parse gives 0.
std::optional<int> tenthsOf(const QVariant& numeric)
{
    if (numeric.isNull())
        return std::nullopt;
    return int(qRound(numeric.toString().toDouble() * 10));
}

// The ROLLBACK's own result is ignored because it runs while an error is already on its way. On a
// dropped connection it is skipped, since PostgreSQL discards an open transaction when its session
// ends.
void rollbackQuietly(QSqlDatabase& db)
{
    if (isConnected(db)) {
        QSqlQuery query(db);
        query.exec(QStringLiteral("ROLLBACK"));
    }
}

// Who holds a year's planner, as the warning names them (nobody: all empty).
LockHolder holderOf(QSqlDatabase& db, int planningId)
{
    // With no planning_in_uso row the holder stays default-constructed. The since time is turned
    // into local time for the warning.
    LockHolder holder;
    QSqlQuery query = execute(db, QStringLiteral("SELECT utente, computer, dal FROM planning_in_uso WHERE planning_id = ?"),
                              {planningId});
    if (query.next()) {
        holder.user = query.value(0).toString();
        holder.computer = query.value(1).toString();
        holder.since = query.value(2).toDateTime().toLocalTime();
    }
    return holder;
}

// The planning row of a year; 0 when it has none and create is false.
int planningId(QSqlDatabase& db, const QString& codFisc, int year, bool create)
{
    const QString select = QStringLiteral("SELECT id FROM planning WHERE cod_fisc = ? AND anno = ?");
    QVariant id = valueOf(db, select, {codFisc, year});
    // A missing row gives an invalid QVariant, which toInt turns into 0: the "none" answer when
    // create is false.
    if (id.isValid() || !create)
        return id.toInt();
    // ON CONFLICT DO NOTHING returns no row when another session inserted the same code and year
    // first; the id is then selected again below.
    id = valueOf(db,
                 QStringLiteral("INSERT INTO planning (cod_fisc, anno) VALUES (?, ?) "
                                "ON CONFLICT (cod_fisc, anno) DO NOTHING RETURNING id"),
                 {codFisc, year});
    return id.isValid() ? id.toInt() : valueOf(db, select, {codFisc, year}).toInt();
}

// Appends the card at the next position (appends take their turn); the query is on its row
// (position, version).
QSqlQuery appendCard(QSqlDatabase& db, const TSchedaDipendente& card)
{
    // The transaction-level advisory lock on (kAppendLockClass, 0) makes concurrent appends wait
    // in turn, so two sessions never compute the same max(posizione) + 1. It is released at COMMIT
    // or ROLLBACK. E.g. with positions 1 to 41 stored, the new card gets 42; an empty table gives
    // 1.
    execute(db, QStringLiteral("SELECT pg_advisory_xact_lock(%1, 0)").arg(kAppendLockClass));
    QSqlQuery query = execute(db,
                              QStringLiteral("INSERT INTO schede (posizione, %1) "
                                             "SELECT coalesce(max(posizione), 0) + 1, %2 FROM schede "
                                             "RETURNING posizione, versione")
                                  .arg(cardColumnList(), placeholders(cardColumns().size())),
                              cardValues(card));
    // next() places the query on the RETURNING row, so callers read the position from value(0) and
    // the version from value(1).
    query.next();
    return query;
}

// Rewrites the card at position; the query is on its new version.
QSqlQuery rewriteCard(QSqlDatabase& db, qint64 position, const TSchedaDipendente& card)
{
    // "column = ?" pairs in cardColumns order, then the position as the last value for the WHERE
    // mark.
    QStringList sets;
    for (const CardColumn& column : cardColumns())
        sets << QStringLiteral("%1 = ?").arg(QLatin1String(column.name));
    QVariantList values = cardValues(card);
    values << position;
    // Every save is a new version, the photo's included; the log ignores the version.
    QSqlQuery query = execute(db,
                              QStringLiteral("UPDATE schede SET %1, versione = versione + 1 "
                                             "WHERE posizione = ? RETURNING versione")
                                  .arg(sets.join(QStringLiteral(", "))),
                              values);
    // No row updated means no card at that position. A ServerError here is turned into an
    // ArchiveError by run(), which rolls the transaction back.
    if (!query.next())
        throw ServerError(QStringLiteral("la scheda %1 non esiste").arg(position));
    return query;
}

// Stores only the parts of a year's typed values that this clerk changed: a colleague's value
// of the other part stays.
void storeTyped(QSqlDatabase& db, const QString& codFisc, int year, const leave::Typed& shown,
                const leave::Typed& typed)
{
    // A part counts as changed only when the clerk's value differs from the one shown. An
    // unchanged part binds NULL, and its CASE keeps the stored column. E.g. the clerk moves
    // allowance from 200 to 220 while a colleague set the carried-over days: only spettanti is
    // overwritten. With no row yet, an unchanged part is inserted as NULL.
    const bool allowance = typed.allowance != shown.allowance;
    const bool carriedOver = typed.carriedOver != shown.carriedOver;
    execute(db,
            QStringLiteral("INSERT INTO saldi_ferie (cod_fisc, anno, spettanti, residuo_ap) "
                           "VALUES (?, ?, ?::numeric, ?::numeric) ON CONFLICT (cod_fisc, anno) DO UPDATE SET "
                           "spettanti = CASE WHEN ? THEN EXCLUDED.spettanti ELSE saldi_ferie.spettanti END, "
                           "residuo_ap = CASE WHEN ? THEN EXCLUDED.residuo_ap ELSE saldi_ferie.residuo_ap END"),
            {trimText(codFisc), year, allowance ? tenths(typed.allowance) : nullText(),
             carriedOver ? tenths(typed.carriedOver) : nullText(), allowance, carriedOver});
}

// The cards and typed values as stored inside the batch's transaction.
class ServerCardsNow final : public CardsNow {
public:
    // Reads through the connection of the batch's own transaction, so plan() sees the schede table
    // as writeCardBatch locked it; no run() is involved.
    explicit ServerCardsNow(QSqlDatabase& db)
        : m_db(db)
    {
    }
    qint64 count() const override
    {
        // The highest position, 0 for an empty table, as cardCount() reports it.
        return valueOf(m_db, QStringLiteral("SELECT coalesce(max(posizione), 0) FROM schede")).toLongLong();
    }
    TSchedaDipendente card(qint64 position) const override
    {
        QSqlQuery query
            = execute(m_db, QStringLiteral("SELECT %1 FROM schede WHERE posizione = ?").arg(cardColumnList()), {position});
        // A ServerError, because this runs inside run(), which converts it and rolls the whole
        // batch back.
        if (!query.next())
            throw ServerError(QStringLiteral("la scheda %1 non esiste").arg(position));
        TSchedaDipendente card;
        readCard(query, 0, card);
        return card;
    }
    leave::Typed typed(const QString& codFisc, int year) const override
    {
        QSqlQuery query = execute(m_db,
                                  QStringLiteral("SELECT spettanti::text, residuo_ap::text FROM saldi_ferie "
                                                 "WHERE cod_fisc = ? AND anno = ?"),
                                  {trimText(codFisc), year});
        // No saldi_ferie row: both parts empty.
        if (!query.next())
            return {};
        return leave::Typed{tenthsOf(query.value(0)), tenthsOf(query.value(1))};
    }

private:
    // A borrowed reference, valid only while the run() callback that built this object is running.
    QSqlDatabase& m_db;
};

} // namespace

// ---- the planner lock ------------------------------------------------------------------

class ServerLease final : public PlannerLease {
public:
    ServerLease(const ServerStore* store, State state, int planningId, PlannerKey key, QDateTime openedAt,
                LockHolder holder)
        : m_store(store)
        , m_state(state)
        , m_planningId(planningId)
        , m_key(std::move(key))
        , m_openedAt(std::move(openedAt))
        , m_holder(std::move(holder))
    {
        // Only a Held lease registers itself by planning id in the store's m_leases, where
        // retakeLocks, lockPlanner and writePlanner look for it.
        if (m_state == State::Held)
            m_store->m_leases.insert(m_planningId, this);
    }
    ~ServerLease() override
    {
        // Other states own nothing on the server. A Held lease always leaves m_leases; its row and
        // lock are given back only when the lock is not lost and the current connection is up.
        if (m_state != State::Held)
            return;
        m_store->m_leases.remove(m_planningId);
        if (m_lost || !m_store->m_connection || !isConnected(m_store->m_connection->db()))
            return;
        // Given back on this connection only: a lock lost with an old one is gone already.
        QSqlDatabase& db = m_store->m_connection->db();
        QSqlQuery query(db);
        // pid = pg_backend_pid() limits the delete to the row this session wrote, so a row that
        // another session has since taken over stays. Errors from both statements are ignored.
        query.prepare(QStringLiteral("DELETE FROM planning_aperti WHERE planning_id = ? AND pid = pg_backend_pid()"));
        query.addBindValue(m_planningId);
        query.exec();
        // The lock taken by tryLock is session-level and outlives every transaction, so it has to
        // be released explicitly.
        query.exec(QStringLiteral("SELECT pg_advisory_unlock(%1, %2)").arg(kPlannerLockClass).arg(m_planningId));
    }

    State state() const override { return m_state; }
    LockHolder holder() const override { return m_holder; }

    bool stillOurs() const override
    {
        // An Unavailable lease never had a lock, so there is nothing to lose; any state other than
        // Held and Unavailable answers false.
        if (m_state == State::Unavailable)
            return true;
        if (m_state != State::Held || m_lost)
            return false;
        // Asked of the server: after a reconnect the lock was taken again, or lost.
        bool held = true;
        try {
            // A two-key advisory lock shows up in pg_locks with its keys in classid and objid and
            // with objsubid 2, which is what this query matches for this backend.
            m_store->run(ServerStore::Kind::Read, [&](QSqlDatabase& db) {
                held = valueOf(db,
                               QStringLiteral("SELECT EXISTS (SELECT 1 FROM pg_locks WHERE locktype = 'advisory' "
                                              "AND granted AND pid = pg_backend_pid() AND classid = %1::oid "
                                              "AND objid = ?::oid AND objsubid = 2)")
                                   .arg(kPlannerLockClass),
                               {m_planningId})
                           .toBool();
            });
        } catch (const ArchiveError&) {
            // No server to ask: the write that follows fails on its own, and takes the lock
            // again first if it connects anew.
            return !m_lost;
        }
        // Once set, m_lost sticks: later calls answer false without asking the server, and the
        // destructor leaves the unlock alone.
        if (!held)
            m_lost = true;
        return !m_lost;
    }

    const PlannerKey& key() const { return m_key; }
    int planningId() const { return m_planningId; }
    const QDateTime& openedAt() const { return m_openedAt; }
    bool isLost() const { return m_lost; }
    // Called by retakeLocks when a new connection cannot take the lock again.
    void setLost() { m_lost = true; }

private:
    const ServerStore* m_store;
    State m_state;
    int m_planningId;
    PlannerKey m_key;
    QDateTime m_openedAt;
    LockHolder m_holder;
    // mutable because stillOurs() is const yet records a loss it finds.
    mutable bool m_lost = false;
};

// ---- the month of many planners ----------------------------------------------------------

namespace {

// Hands out the prepared texts one per next() call, in the order plannerMonths built them; after
// the last one, a default PlannerTexts.
class ServerMonths final : public PlannerMonths {
public:
    ServerMonths(QList<PlannerTexts> texts)
        : m_texts(std::move(texts))
    {
    }
    PlannerTexts next() override { return m_next < m_texts.size() ? m_texts.at(m_next++) : PlannerTexts{}; }

private:
    QList<PlannerTexts> m_texts;
    qsizetype m_next = 0;
};

} // namespace

// ---- the store ------------------------------------------------------------------------

ServerStore::ServerStore(std::unique_ptr<Connection> connection, Reconnect reconnect)
    : m_connection(std::move(connection))
    , m_reconnect(std::move(reconnect))
    , m_thread(QThread::currentThread())
{
    // The description names the archive in work-log and planner names, e.g. a database name
    // followed by its host.
    m_description = QStringLiteral("%1 su %2").arg(m_connection->databaseName(), m_connection->hostName());
    QSqlDatabase& db = m_connection->db();
    try {
        // Read-only when the role lacks UPDATE on schede. Checked here and again after each
        // reconnect.
        m_readOnly = valueOf(db, QStringLiteral("SELECT NOT has_table_privilege('schede', 'UPDATE')")).toBool();
    } catch (const ServerError&) {
        m_readOnly = false; // the database refuses what it must
    }
}

ServerStore::~ServerStore() = default;

// The reconnect closure keeps uri, user and password by value, so reconnect() and runElsewhere()
// can open new connections later.
std::unique_ptr<ServerStore> ServerStore::open(std::unique_ptr<Connection> connection, const QString& uri,
                                               const QString& user, const QString& password)
{
    return std::make_unique<ServerStore>(std::move(connection),
                                         [uri, user, password] { return connect(uri, user, password); });
}

QSqlDatabase& ServerStore::db()
{
    return m_connection->db();
}

QString ServerStore::description() const
{
    return m_description;
}

bool ServerStore::isReadOnly() const
{
    return m_readOnly;
}

bool ServerStore::reconnect() const
{
    // Without a reconnect function, false lets run() report the broken connection; a failed
    // attempt throws ArchiveError with the reason instead.
    if (!m_reconnect)
        return false;
    Connected connected = m_reconnect();
    if (!connected.connection)
        throw ArchiveError(QStringLiteral("impossibile collegarsi al server: %1").arg(connected.reason));
    // The old connection is replaced. If the privilege query fails on the new one, m_readOnly
    // keeps its previous value.
    m_connection = std::move(connected.connection);
    try {
        m_readOnly = valueOf(m_connection->db(), QStringLiteral("SELECT NOT has_table_privilege('schede', 'UPDATE')"))
                         .toBool();
    } catch (const ServerError&) {
    }
    // Session-level locks went with the old session, so every lease still believed held must be
    // taken again on the new one.
    retakeLocks();
    return true;
}

void ServerStore::retakeLocks() const
{
    // Each lease not already lost retries with its original openedAt. A refusal or a server error
    // marks it lost, so writePlanner then refuses and stillOurs answers false.
    for (ServerLease* lease : std::as_const(m_leases)) {
        if (lease->isLost())
            continue;
        bool taken = false;
        try {
            taken = tryLock(m_connection->db(), lease->planningId(), lease->openedAt());
        } catch (const ServerError&) {
        }
        if (!taken)
            lease->setLost();
    }
}

bool ServerStore::tryLock(QSqlDatabase& db, int planningId, const QDateTime& openedAt) const
{
    // Non-blocking: when another session holds the lock, false comes back at once and no row is
    // written.
    const QString lock = QStringLiteral("SELECT pg_try_advisory_lock(%1, %2)").arg(kPlannerLockClass).arg(planningId);
    if (!valueOf(db, lock).toBool())
        return false;
    // An invalid openedAt binds a typed NULL QDateTime, so coalesce records now(). The DO UPDATE
    // branch also records this session's user, application name and backend pid.
    try {
        // A stale row (its lock gone) is simply replaced.
        execute(db,
                QStringLiteral("INSERT INTO planning_aperti (planning_id, dal) VALUES (?, coalesce(?, now())) "
                               "ON CONFLICT (planning_id) DO UPDATE SET utente = session_user, "
                               "computer = current_setting('application_name'), dal = EXCLUDED.dal, "
                               "pid = pg_backend_pid()"),
                {planningId, openedAt.isValid() ? QVariant(openedAt) : QVariant(QMetaType::fromType<QDateTime>())});
    } catch (const ServerError&) {
        // If recording the holder fails, the lock just taken is released before rethrowing, so no
        // lock is held without its planning_aperti row.
        QSqlQuery unlock(db);
        unlock.exec(QStringLiteral("SELECT pg_advisory_unlock(%1, %2)").arg(kPlannerLockClass).arg(planningId));
        throw;
    }
    return true;
}

void ServerStore::runElsewhere(Kind kind, const std::function<void(QSqlDatabase&)>& action) const
{
    // A connection belongs to the thread that opened it: another thread's action (the start
    // menu's week) gets one of its own for the call, and touches nothing of this store's state.
    if (!m_reconnect)
        throw ArchiveError(QStringLiteral("nessuna connessione al server per questa lettura"));
    // A new connection for this call alone, released when the call returns. There is no retry, and
    // reads run without BEGIN.
    const Connected connected = m_reconnect();
    if (!connected.connection)
        throw ArchiveError(QStringLiteral("impossibile collegarsi al server: %1").arg(connected.reason));
    QSqlDatabase& db = connected.connection->db();
    try {
        if (kind == Kind::Write)
            execute(db, QStringLiteral("BEGIN"));
        action(db);
        if (kind == Kind::Write)
            execute(db, QStringLiteral("COMMIT"));
    } catch (const ServerError& error) {
        // Only ServerError is rolled back and converted here; any other exception passes through
        // as it is.
        if (kind == Kind::Write)
            rollbackQuietly(db);
        throw ArchiveError(error.reason());
    }
}

void ServerStore::run(Kind kind, const std::function<void(QSqlDatabase&)>& action) const
{
    // m_thread is the thread that built the store; calls from any other thread never use
    // m_connection.
    if (QThread::currentThread() != m_thread) {
        runElsewhere(kind, action);
        return;
    }
    // While scanCards streams COPY output on this connection, no other statement can run on it; a
    // visitor that calls back into the store gets this error.
    if (m_streaming)
        throw ArchiveError(QStringLiteral("la connessione al server sta ancora leggendo le schede"));
    bool reconnected = false;
    // The loop runs at most twice: once on the current connection and once more after a single
    // reconnect, since again() is false once reconnected is set.
    for (;;) {
        if (!isConnected(m_connection->db())) {
            if (reconnected || !reconnect())
                throw ArchiveError(QStringLiteral("la connessione al server è stata interrotta"));
            reconnected = true;
        }
        QSqlDatabase& db = m_connection->db();
        // Lost before this action changed or handed out anything: once more on a new connection.
        const auto again = [&] { return !reconnected && m_reconnect && !isConnected(db); };
        if (kind == Kind::Read) {
            // One statement each: atomic without a transaction of its own.
            m_handedOut = false;
            // m_handedOut is reset before each read. scanCards sets it before rows reach the
            // visitor, after which a dropped connection is reported instead of retried.
            try {
                action(db);
                return;
            } catch (const ServerError& error) {
                // E.g. cardCount on a dropped connection: valueOf throws, isConnected is false,
                // the loop reconnects and asks again.
                if (again() && !m_handedOut)
                    continue;
                throw ArchiveError(error.reason());
            }
        }
        // A BEGIN that fails on a dropped connection is retried as well, since nothing has been
        // changed yet.
        try {
            execute(db, QStringLiteral("BEGIN"));
        } catch (const ServerError& error) {
            if (again())
                continue;
            throw ArchiveError(error.reason());
        }
        // After BEGIN a failure is never retried: the transaction is rolled back and the error
        // reported.
        try {
            action(db);
            execute(db, QStringLiteral("COMMIT"));
            return;
        } catch (const ServerError& error) {
            rollbackQuietly(db);
            throw ArchiveError(error.reason());
        } catch (...) {
            rollbackQuietly(db);
            throw;
        }
    }
}

// Writers call this first, so a read-only user gets ArchiveRefusal before any server work.
void ServerStore::refuseIfReadOnly() const
{
    if (m_readOnly)
        throw ArchiveRefusal(readOnlyWarning());
}

// ---- cards ---------------------------------------------------------------------------

qint64 ServerStore::cardCount() const
{
    // The highest position rather than a row count; 0 for an empty archive.
    qint64 count = 0;
    run(Kind::Read, [&](QSqlDatabase& db) {
        count = valueOf(db, QStringLiteral("SELECT coalesce(max(posizione), 0) FROM schede")).toLongLong();
    });
    return count;
}

StoredCard ServerStore::card(qint64 position) const
{
    // versione is selected first, so the card columns start at result column 1.
    StoredCard card;
    run(Kind::Read, [&](QSqlDatabase& db) {
        QSqlQuery query = execute(
            db, QStringLiteral("SELECT versione, %1 FROM schede WHERE posizione = ?").arg(cardColumnList()), {position});
        if (!query.next())
            throw ArchiveError(QStringLiteral("la scheda %1 non esiste").arg(position));
        readCard(query, 1, card.record);
        card.position = position;
        card.revision = revisionOf(query.value(0));
    });
    return card;
}

void ServerStore::scanCards(const CardVisitor& visit) const
{
    run(Kind::Read, [&](QSqlDatabase& db) {
        // Streamed: the selection list of a large archive never sits whole in memory twice.
        CopyOut rows(db, QStringLiteral("SELECT posizione, %1 FROM schede ORDER BY posizione").arg(cardColumnList()));
        const QList<CardColumn>& columns = cardColumns();
        // The same object is passed to visit for every row, so visit must copy whatever it keeps.
        TSchedaDipendente card;
        // The flags are the store's own thread's (another thread scans on a connection of its own).
        const bool home = QThread::currentThread() == m_thread;
        if (home) {
            // m_streaming makes nested run() calls fail during the COPY; m_handedOut tells run()
            // not to retry a failed scan, since visit may already have seen cards.
            m_streaming = true;
            m_handedOut = true;
        }
        // The guard clears m_streaming on every exit, including a throw from visit or from
        // rows.next(); m_handedOut stays set until the next read resets it.
        const auto done = qScopeGuard([this, home] {
            if (home)
                m_streaming = false;
        });
        while (rows.next()) {
            // Column 0 is posizione, passed to visit as the card's position, so field i comes from
            // column i + 1.
            for (int i = 0; i < columns.size(); ++i)
                setFieldFromUtf8(card, columns.at(i).field, rows.raw(i + 1));
            visit(card, rows.number(0));
        }
    });
}

SaveOutcome ServerStore::saveCard(qint64 position, const TSchedaDipendente& card, const Revision& shown,
                                  const QByteArray& photo)
{
    refuseIfReadOnly();
    SaveOutcome outcome;
    run(Kind::Write, [&](QSqlDatabase& db) {
        outcome = {};
        QVariant version;
        // Position 0 means a new card, appended at the next position with no version check.
        if (position == 0) {
            QSqlQuery query = appendCard(db, card);
            outcome.position = query.value(0).toLongLong();
            version = query.value(1);
        } else {
            // FOR UPDATE locks the row until commit, so a colleague's save of the same card waits
            // here and then finds the new version.
            QSqlQuery stored = execute(
                db, QStringLiteral("SELECT versione, %1 FROM schede WHERE posizione = ? FOR UPDATE").arg(cardColumnList()),
                {position});
            if (!stored.next())
                throw ArchiveError(QStringLiteral("la scheda %1 non esiste").arg(position));
            // A stale view: nothing is written, and the caller gets the stored card's bytes and
            // version. The empty transaction still commits.
            if (revisionOf(stored.value(0)) != shown) {
                TSchedaDipendente now;
                readCard(stored, 1, now);
                outcome.result = SaveOutcome::Result::Changed;
                outcome.revision = revisionOf(stored.value(0));
                outcome.stored = now.bytes();
                outcome.photoWritten = false;
                return;
            }
            QSqlQuery query = rewriteCard(db, position, card);
            outcome.position = position;
            version = query.value(0);
        }
        outcome.result = SaveOutcome::Result::Written;
        outcome.revision = revisionOf(version);
        outcome.photoWritten = false;
        // No photo given: the stored one, if any, stays as it is.
        if (photo.isEmpty())
            return;
        // A photo the server refuses leaves the card saved without it.
        execute(db, QStringLiteral("SAVEPOINT foto"));
        try {
            // The upsert rewrites the photo only when its bytes differ from those stored.
            execute(db,
                    QStringLiteral("INSERT INTO foto (posizione, contenuto) VALUES (?, ?) "
                                   "ON CONFLICT (posizione) DO UPDATE SET contenuto = EXCLUDED.contenuto "
                                   "WHERE foto.contenuto IS DISTINCT FROM EXCLUDED.contenuto"),
                    {outcome.position, photo});
            execute(db, QStringLiteral("RELEASE SAVEPOINT foto"));
            outcome.photoWritten = true;
        } catch (const ServerError&) {
            if (!isConnected(db))
                throw;
            // Rolling back to the savepoint keeps the card write in the still-open transaction. On
            // a dropped connection the error is rethrown instead, and the whole save fails.
            execute(db, QStringLiteral("ROLLBACK TO SAVEPOINT foto"));
        }
    });
    return outcome;
}

BatchOutcome ServerStore::writeCardBatch(const QDateTime&, const BatchPlanner& plan)
{
    refuseIfReadOnly();
    // No copy here: the transaction is the way back. Colleagues' card saves wait for it,
    // readers do not.
    BatchOutcome outcome;
    bool planned = false;
    try {
        run(Kind::Write, [&](QSqlDatabase& db) {
            outcome = {};
            // The same append lock as appendCard, then an EXCLUSIVE table lock: other writers of
            // schede wait until commit while plain SELECTs still run, so plan() sees a table that
            // nobody else changes.
            execute(db, QStringLiteral("SELECT pg_advisory_xact_lock(%1, 0)").arg(kAppendLockClass));
            execute(db, QStringLiteral("LOCK TABLE schede IN EXCLUSIVE MODE"));
            const ServerCardsNow cards(db);
            // plan returns nothing to decline; the empty transaction commits.
            const std::optional<CardBatch> batch = plan(cards);
            if (!batch) {
                outcome.result = BatchOutcome::Result::Declined;
                return;
            }
            // planned marks that a batch was decided: a failure before this point is rethrown, one
            // after it is reported as Failed.
            planned = true;
            for (const auto& [position, card] : batch->rewrites)
                rewriteCard(db, position, card);
            // appendCard takes the same advisory lock again; a session that already holds it gets
            // it at once.
            for (const TSchedaDipendente& card : batch->appends)
                appendCard(db, card);
            for (const leave::TypedChange& change : batch->balances) {
                // An invalid code aborts the whole batch, its rewrites and appends included,
                // through run()'s rollback.
                if (!leave::canStoreTyped(change.codFisc))
                    throw ServerError(QStringLiteral("codice fiscale non valido per i saldi ferie: %1").arg(change.codFisc));
                storeTyped(db, change.codFisc, change.year, change.before, change.after);
            }
            outcome.result = BatchOutcome::Result::Written;
        });
    } catch (const ArchiveRefusal&) {
        throw;
    } catch (const ArchiveError&) {
        // Rolled back: the data is as it was.
        if (!planned)
            throw;
        outcome.result = BatchOutcome::Result::Failed;
    }
    return outcome;
}

std::optional<QByteArray> ServerStore::attachment(const QString& name) const
{
    // An improper name, a missing row and any server error all give nullopt; errors are swallowed
    // here.
    if (!isPlainFileName(name))
        return std::nullopt;
    std::optional<QByteArray> bytes;
    try {
        run(Kind::Read, [&](QSqlDatabase& db) {
            const QVariant content
                = valueOf(db, QStringLiteral("SELECT contenuto FROM allegati WHERE nome = ?"), {trimText(name)});
            // Reset inside the action so that a retried read starts empty.
            bytes.reset();
            if (content.isValid())
                bytes = content.toByteArray();
        });
    } catch (const ArchiveError&) {
        return std::nullopt;
    }
    return bytes;
}

QList<int> ServerStore::keptPlannerYears(const QString& codFisc) const
{
    QList<int> years;
    const QString cf = trimText(codFisc);
    // An empty code asks nothing of the server.
    if (cf.isEmpty())
        return years;
    run(Kind::Read, [&](QSqlDatabase& db) {
        // Cleared because run() may call the action twice.
        years.clear();
        QSqlQuery query = execute(db, QStringLiteral("SELECT anno FROM planning WHERE cod_fisc = ? ORDER BY anno"), {cf});
        while (query.next())
            years.append(query.value(0).toInt());
    });
    return years;
}

QByteArray ServerStore::photo(qint64 cardPosition) const
{
    // Empty bytes both when no photo row exists and when the server cannot be reached.
    QByteArray bytes;
    try {
        run(Kind::Read, [&](QSqlDatabase& db) {
            bytes = valueOf(db, QStringLiteral("SELECT contenuto FROM foto WHERE posizione = ?"), {cardPosition})
                        .toByteArray();
        });
    } catch (const ArchiveError&) {
        return {};
    }
    return bytes;
}

// ---- attachments ---------------------------------------------------------------------

void ServerStore::checkAttachment(const QString& name)
{
    // Checks only the user's right and the name; nothing is read from the server.
    refuseIfReadOnly();
    if (!isPlainFileName(name))
        throw ArchiveError(QStringLiteral("allegato %1: nome non valido").arg(name));
}

bool ServerStore::hasAttachment(const QString& name) const
{
    // Unlike attachment(), a failure reaches the caller as ArchiveError.
    bool has = false;
    run(Kind::Read, [&](QSqlDatabase& db) {
        has = valueOf(db, QStringLiteral("SELECT EXISTS (SELECT 1 FROM allegati WHERE nome = ?)"), {trimText(name)})
                  .toBool();
    });
    return has;
}

bool ServerStore::isAttachment(const QString& path, const QString& name) const
{
    // Only the copy attachmentToOpen made is the attachment itself.
    if (!m_openedAttachments)
        return false;
    // canonicalFilePath is empty for a path that does not exist, and such a path never matches.
    const QString chosen = QFileInfo(path).canonicalFilePath();
    return !chosen.isEmpty()
        && chosen == QFileInfo(QDir(m_openedAttachments->path()).filePath(trimText(name))).canonicalFilePath();
}

void ServerStore::storeAttachment(const QString& path, const QString& name)
{
    refuseIfReadOnly();
    const auto fail = [&name](const QString& why) {
        throw ArchiveError(QStringLiteral("allegato %1: %2").arg(name, why));
    };
    if (!isPlainFileName(name))
        fail(QStringLiteral("nome non valido"));
    // The temporary copy that attachmentToOpen made for this same name is not stored again.
    if (isAttachment(path, name))
        return;
    QFile source(path);
    if (!QFileInfo(path).isFile() || !source.open(QIODevice::ReadOnly))
        fail(source.errorString());
    // The whole file is read into memory and bound as a single value.
    const QByteArray bytes = source.readAll();
    if (source.error() != QFileDevice::NoError)
        fail(source.errorString());
    run(Kind::Write, [&](QSqlDatabase& db) {
        // The upsert rewrites the content only when it differs from what is stored.
        execute(db,
                QStringLiteral("INSERT INTO allegati (nome, contenuto) VALUES (?, ?) "
                               "ON CONFLICT (nome) DO UPDATE SET contenuto = EXCLUDED.contenuto "
                               "WHERE allegati.contenuto IS DISTINCT FROM EXCLUDED.contenuto"),
                {name, bytes});
    });
}

QString ServerStore::attachmentToOpen(const QString& name) const
{
    // The copy goes into a temporary directory that the store keeps for its whole life, so
    // isAttachment can recognise it later.
    const QString bare = trimText(name);
    if (!isPlainFileName(bare))
        throw ArchiveError(QStringLiteral("allegato %1: nome non valido").arg(name));
    QByteArray bytes;
    bool found = false;
    run(Kind::Read, [&](QSqlDatabase& db) {
        const QVariant content = valueOf(db, QStringLiteral("SELECT contenuto FROM allegati WHERE nome = ?"), {bare});
        found = content.isValid();
        bytes = content.toByteArray();
    });
    if (!m_openedAttachments)
        m_openedAttachments = std::make_unique<QTemporaryDir>();
    const QString local = QDir(m_openedAttachments->path()).filePath(bare);
    // No stored attachment: any earlier copy is removed, and the path is returned anyway, pointing
    // to no file.
    if (!found) {
        QFile::remove(local);
        return local;
    }
    // QSaveFile writes to a temporary file and renames it on commit, so a half-written copy never
    // replaces the previous one.
    QSaveFile file(local);
    if (!m_openedAttachments->isValid() || !file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()
        || !file.commit())
        throw ArchiveError(QStringLiteral("allegato %1: %2").arg(bare, file.errorString()));
    return local;
}

// ---- work logs -----------------------------------------------------------------------

void ServerStore::scanWorkLog(qint64 cardPosition, const EntryVisitor& visit) const
{
    // All entries are read first and passed to visit only afterwards, so visit runs once the query
    // is over and may call the store again.
    QList<StoredEntry> entries;
    run(Kind::Read, [&](QSqlDatabase& db) {
        entries.clear();
        QSqlQuery query = execute(db,
                                  QStringLiteral("SELECT posizione, versione, %1 FROM lavori WHERE posizione_scheda = ? "
                                                 "ORDER BY posizione")
                                      .arg(QLatin1String(kEntryColumns)),
                                  {cardPosition});
        while (query.next()) {
            StoredEntry& entry = entries.emplace_back();
            entry.position = query.value(0).toLongLong();
            entry.revision = revisionOf(query.value(1));
            readEntry(query, 2, entry.record);
        }
    });
    for (const StoredEntry& entry : std::as_const(entries))
        visit(entry);
}

SaveOutcome ServerStore::saveWorkEntry(qint64 cardPosition, qint64 position, const TSchedaLavoro& entry,
                                       const Revision& shown)
{
    refuseIfReadOnly();
    SaveOutcome outcome;
    run(Kind::Write, [&](QSqlDatabase& db) {
        outcome = {};
        outcome.photoWritten = false;
        QVariantList values = entryValues(entry);
        if (position == 0) {
            // The lock's second key is the card position, so appends to different cards' logs
            // proceed in parallel while appends to one log take their turn.
            execute(db, QStringLiteral("SELECT pg_advisory_xact_lock(%1, ?)").arg(kAppendLockClass), {cardPosition});
            // The values become card, the five entry fields, card: the first mark is
            // posizione_scheda, the last one filters the max. E.g. entries 1 to 3 give position 4;
            // an empty log gives 1.
            values.prepend(cardPosition);
            values << cardPosition;
            QSqlQuery query = execute(db,
                                      QStringLiteral("INSERT INTO lavori (posizione_scheda, posizione, %1) "
                                                     "SELECT ?, coalesce(max(posizione), 0) + 1, ?, ?, ?, ?, ? "
                                                     "FROM lavori WHERE posizione_scheda = ? "
                                                     "RETURNING posizione, versione")
                                          .arg(QLatin1String(kEntryColumns)),
                                      values);
            query.next();
            outcome.position = query.value(0).toLongLong();
            outcome.revision = revisionOf(query.value(1));
            return;
        }
        QSqlQuery stored = execute(db,
                                   QStringLiteral("SELECT versione, %1 FROM lavori WHERE posizione_scheda = ? "
                                                  "AND posizione = ? FOR UPDATE")
                                       .arg(QLatin1String(kEntryColumns)),
                                   {cardPosition, position});
        if (!stored.next())
            throw ArchiveError(QStringLiteral("la voce %1 dei lavori della scheda %2 non esiste").arg(position).arg(cardPosition));
        // As for cards: a stale view writes nothing and sends back the stored entry and its
        // version.
        if (revisionOf(stored.value(0)) != shown) {
            TSchedaLavoro now;
            readEntry(stored, 1, now);
            outcome.result = SaveOutcome::Result::Changed;
            outcome.revision = revisionOf(stored.value(0));
            outcome.stored = now.bytes();
            return;
        }
        // The five fields, then the two keys for the WHERE.
        values << cardPosition << position;
        QSqlQuery query = execute(db,
                                  QStringLiteral("UPDATE lavori SET data = ?, attivita = ?, luogo = ?, orario = ?, "
                                                 "tot_ore = ?, versione = versione + 1 "
                                                 "WHERE posizione_scheda = ? AND posizione = ? RETURNING versione"),
                                  values);
        // The row was locked FOR UPDATE above, so the UPDATE finds it and returns the new version.
        query.next();
        outcome.position = position;
        outcome.revision = revisionOf(query.value(0));
    });
    return outcome;
}

QString ServerStore::workLogName(qint64 cardPosition) const
{
    // Names a card's work log by position and by the server description, for messages.
    return QStringLiteral("lavori della scheda %1 (%2)").arg(cardPosition).arg(m_description);
}

// ---- planners ------------------------------------------------------------------------

bool ServerStore::canKeepPlanner(const QString& codFisc) const
{
    // As in a folder, so that every planner can be copied back into one.
    const QString cf = trimText(codFisc);
    // An empty code is refused before the file-name test.
    return !cf.isEmpty() && isSafeFileNamePart(cf);
}

QString ServerStore::plannerName(const QString& codFisc, int year) const
{
    // The year is padded to four digits, e.g. 987 becomes "0987".
    return QStringLiteral("Ferie dipendente C.F. %1 anno %2 (%3)")
        .arg(trimText(codFisc))
        .arg(year, 4, 10, QLatin1Char('0'))
        .arg(m_description);
}

std::unique_ptr<PlannerLease> ServerStore::lockPlanner(const QString& codFisc, int year, const QDateTime& openedAt)
{
    const QString cf = trimText(codFisc);
    // A code that cannot name a planner, or a read-only user, gets an Unavailable lease: no row is
    // created, and stillOurs answers true.
    if (!canKeepPlanner(cf) || m_readOnly)
        return std::make_unique<ServerLease>(this, PlannerLease::State::Unavailable, 0, PlannerKey{cf, year},
                                             openedAt, LockHolder{});
    int id = 0;
    bool taken = false;
    try {
        // The planning row is created in a transaction of its own, so its id exists even when the
        // lock is then refused.
        run(Kind::Write, [&](QSqlDatabase& db) { id = planningId(db, cf, year, true); });
        // This session holds it already for another calendar: a second writer all the same.
        if (m_leases.contains(id)) {
            LockHolder holder;
            run(Kind::Read, [&](QSqlDatabase& db) { holder = holderOf(db, id); });
            return std::make_unique<ServerLease>(this, PlannerLease::State::Busy, id, PlannerKey{cf, year}, openedAt,
                                                 holder);
        }
        // The session-level lock outlives the transaction that records who holds it.
        LockHolder holder;
        run(Kind::Write, [&](QSqlDatabase& db) {
            taken = tryLock(db, id, openedAt);
            // Busy: the holder is read in the same transaction, for the warning.
            if (!taken)
                holder = holderOf(db, id);
        });
        // A Held lease registers itself in m_leases through its constructor.
        return std::make_unique<ServerLease>(this, taken ? PlannerLease::State::Held : PlannerLease::State::Busy, id,
                                             PlannerKey{cf, year}, openedAt, holder);
    } catch (const ArchiveError&) {
        // Taken but not recorded (the commit failed): not kept without its row.
        if (taken && isConnected(m_connection->db())) {
            QSqlQuery unlock(m_connection->db());
            unlock.exec(QStringLiteral("SELECT pg_advisory_unlock(%1, %2)").arg(kPlannerLockClass).arg(id));
        }
    }
    // No lock could be had, or colleagues could not be told: read-only.
    return std::make_unique<ServerLease>(this, PlannerLease::State::Failed, id, PlannerKey{cf, year}, openedAt,
                                         LockHolder{});
}

bool ServerStore::readPlanner(const QString& codFisc, int year, TSchedaPlanning& record) const
{
    const QString cf = trimText(codFisc);
    if (!canKeepPlanner(cf))
        throw ArchiveError(QStringLiteral("codice fiscale non valido per un planning: %1").arg(codFisc));
    bool saved = false;
    TSchedaPlanning read;
    run(Kind::Read, [&](QSqlDatabase& db) {
        // The LEFT JOIN yields one row per stored day, or a single row with a null day when none
        // is stored. A row whose salvato is false reads as not saved, and record is left
        // untouched.
        saved = false;
        QSqlQuery query = execute(db,
                                  QStringLiteral("SELECT p.salvato, p.dipendente, p.qualifica, p.cel, g.giorno, g.testo "
                                                 "FROM planning p LEFT JOIN giorni_ferie g "
                                                 "ON g.cod_fisc = p.cod_fisc AND g.anno = p.anno "
                                                 "WHERE p.cod_fisc = ? AND p.anno = ?"),
                                  {cf, year});
        read.clear();
        while (query.next()) {
            // Returning from the action ends the read with saved still false.
            if (!query.value(0).toBool())
                return;
            if (!saved) {
                saved = true;
                read.setText(plan::Dipendente, query.value(1).toString());
                read.setText(plan::CodFisc, cf);
                read.setText(plan::Qualifica, query.value(2).toString());
                read.setText(plan::Cel, query.value(3).toString());
            }
            if (query.isNull(4))
                continue;
            const QDate day = query.value(4).toDate();
            // dayPosition maps month and day to a planner slot; a negative answer is skipped.
            const int at = dayPosition(day.month(), day.day());
            if (at >= 0)
                read.setText(TSchedaPlanning::dayField(at), query.value(5).toString());
        }
    });
    // record is replaced only when a saved planner was found.
    if (saved)
        record = read;
    return saved;
}

void ServerStore::writePlanner(const QString& codFisc, int year, const TSchedaPlanning& record)
{
    refuseIfReadOnly();
    const QString cf = trimText(codFisc);
    if (!canKeepPlanner(cf))
        throw ArchiveError(QStringLiteral("codice fiscale non valido per un planning: %1").arg(codFisc));
    // Builds a map from ISO date to text. A slot whose date does not exist in this year, e.g. a 29
    // February in a non-leap year, or whose text is empty, is left out.
    QJsonObject days;
    for (int i = 0; i < kDaysInPlanner; ++i) {
        const DayInfo& info = dayTable().at(std::size_t(i));
        const QDate date(year, info.month, info.day);
        const QString text = storedText(record, TSchedaPlanning::dayField(i));
        if (date.isValid() && !text.isEmpty())
            days.insert(date.toString(Qt::ISODate), text);
    }
    const QString daysJson = json(days);
    run(Kind::Write, [&](QSqlDatabase& db) {
        // The upsert marks the planner saved and sets its header fields; RETURNING id works on
        // both the insert and the update path.
        const QVariant id = valueOf(db,
                                    QStringLiteral("INSERT INTO planning (cod_fisc, anno, salvato, dipendente, qualifica, cel) "
                                                   "VALUES (?, ?, true, ?, ?, ?) ON CONFLICT (cod_fisc, anno) DO UPDATE "
                                                   "SET salvato = true, dipendente = EXCLUDED.dipendente, "
                                                   "qualifica = EXCLUDED.qualifica, cel = EXCLUDED.cel RETURNING id"),
                                    {cf, year, storedText(record, plan::Dipendente),
                                     storedText(record, plan::Qualifica), storedText(record, plan::Cel)});
        // A calendar whose lock went with a lost connection writes nothing.
        if (const ServerLease* lease = m_leases.value(id.toInt()); lease && lease->isLost()) {
            // today comes from the server's clock for the warning; the refusal also rolls back the
            // header upsert above.
            const QDate today = valueOf(db, QStringLiteral("SELECT now()")).toDateTime().toLocalTime().date();
            throw ArchiveRefusal(plannerInUseWarning(storedText(record, plan::Dipendente), QString::number(year),
                                                     holderOf(db, id.toInt()), today));
        }
        // Only the days whose text changed are touched.
        execute(db,
                QStringLiteral("DELETE FROM giorni_ferie WHERE cod_fisc = ? AND anno = ? "
                               "AND giorno NOT IN (SELECT key::date FROM jsonb_each_text(?::jsonb))"),
                {cf, year, daysJson});
        // The conflict key is (cod_fisc, giorno), since the date already carries the year; the
        // WHERE skips equal texts, so a day is rewritten only when its text differs.
        execute(db,
                QStringLiteral("INSERT INTO giorni_ferie (cod_fisc, anno, giorno, testo) "
                               "SELECT ?, ?, key::date, value FROM jsonb_each_text(?::jsonb) "
                               "ON CONFLICT (cod_fisc, giorno) DO UPDATE SET testo = EXCLUDED.testo "
                               "WHERE giorni_ferie.testo <> EXCLUDED.testo"),
                {cf, year, daysJson});
    });
}

QHash<PlannerKey, PlannerTexts> ServerStore::plannerYears(const QList<PlannerKey>& which) const
{
    QHash<PlannerKey, PlannerTexts> years;
    QJsonArray keys;
    QHash<PlannerKey, QList<PlannerKey>> asked; // trimmed key -> the keys as named
    for (const PlannerKey& key : which) {
        // Every key asked gets an entry, left as default for a code that cannot keep a planner or
        // has no saved one.
        years.insert(key, PlannerTexts{});
        const PlannerKey trimmed{trimText(key.codFisc), key.year};
        if (!canKeepPlanner(trimmed.codFisc))
            continue;
        // Keys that differ only in padding collapse to one trimmed key sent once, and the result
        // fans back out to each key as named. E.g. " ABC" and "ABC" for 2024 send one object, and
        // both get the same days.
        if (!asked.contains(trimmed))
            keys.append(QJsonObject{{QStringLiteral("c"), trimmed.codFisc}, {QStringLiteral("a"), trimmed.year}});
        asked[trimmed].append(key);
    }
    if (keys.isEmpty())
        return years;
    QHash<PlannerKey, QStringList> found;
    try {
        run(Kind::Read, [&](QSqlDatabase& db) {
            found.clear();
            // The keys travel as one jsonb parameter unpacked by jsonb_to_recordset; DISTINCT
            // drops repeats.
            QSqlQuery query = execute(db,
                                      QStringLiteral("SELECT p.cod_fisc, p.anno, g.giorno, g.testo FROM planning p "
                                                     "JOIN (SELECT DISTINCT c, a FROM jsonb_to_recordset(?::jsonb) "
                                                     "AS k(c text, a integer)) k ON p.cod_fisc = k.c AND p.anno = k.a "
                                                     "LEFT JOIN giorni_ferie g ON g.cod_fisc = p.cod_fisc "
                                                     "AND g.anno = p.anno WHERE p.salvato"),
                                      {json(keys)});
            while (query.next()) {
                QStringList& days = found[PlannerKey{query.value(0).toString(), query.value(1).toInt()}];
                // A saved planner with no day rows still gets a full list of empty texts.
                if (days.isEmpty())
                    days = QStringList(kDaysInPlanner, QString());
                if (query.isNull(2))
                    continue;
                const QDate day = query.value(2).toDate();
                const int at = dayPosition(day.month(), day.day());
                if (at >= 0)
                    days[at] = query.value(3).toString();
            }
        });
    } catch (const ArchiveError& error) {
        // A failure marks every key sent to the server with the error; keys never sent keep their
        // default.
        for (const QList<PlannerKey>& named : std::as_const(asked)) {
            for (const PlannerKey& key : named)
                years[key] = PlannerTexts{false, error.cause(), {}};
        }
        return years;
    }
    for (auto it = found.cbegin(); it != found.cend(); ++it) {
        for (const PlannerKey& key : asked.value(it.key()))
            years[key].days = it.value();
    }
    return years;
}

std::unique_ptr<PlannerMonths> ServerStore::plannerMonths(const QStringList& codFiscs, int year, int month) const
{
    // The month's length sizes each list, e.g. 29 for February 2024.
    const QDate first(year, month, 1);
    const int length = first.daysInMonth();
    QJsonArray wanted;
    for (const QString& codFisc : codFiscs)
        wanted.append(trimText(codFisc));
    QHash<QString, QStringList> found;
    QString error;
    try {
        run(Kind::Read, [&](QSqlDatabase& db) {
            found.clear();
            // COPY takes no parameters: the dates are ours, the codes go in as one quoted literal.
            QString codes = json(wanted);
            // Single quotes are doubled inside the literal, so a quote in a code stays inside the
            // string.
            codes.replace(u'\'', QStringLiteral("''"));
            CopyOut rows(db, QStringLiteral("SELECT cod_fisc, extract(day FROM giorno)::integer, testo FROM giorni_ferie "
                                            "WHERE giorno BETWEEN '%1' AND '%2' "
                                            "AND cod_fisc IN (SELECT jsonb_array_elements_text('%3'::jsonb))")
                                 .arg(first.toString(Qt::ISODate), first.addDays(length - 1).toString(Qt::ISODate),
                                      codes));
            while (rows.next()) {
                QStringList& days = found[rows.text(0)];
                if (days.isEmpty())
                    days = QStringList(length, QString());
                const qint64 day = rows.number(1);
                // Day numbers outside 1 to length are skipped.
                if (day >= 1 && day <= length)
                    days[day - 1] = rows.text(2);
            }
        });
    } catch (const ArchiveError& failure) {
        error = failure.cause();
    }
    QList<PlannerTexts> texts;
    texts.reserve(codFiscs.size());
    // One entry per code as given, duplicates included: a code with no rows gets a month of empty
    // texts, and after a failure every entry carries the error.
    for (const QString& codFisc : codFiscs) {
        if (!error.isEmpty())
            texts.append({false, error, {}});
        else
            texts.append({true, {}, found.value(trimText(codFisc), QStringList(length, QString()))});
    }
    return std::make_unique<ServerMonths>(std::move(texts));
}

// ---- balances and the office's calendar ------------------------------------------------

QHash<QString, QMap<int, leave::Typed>> ServerStore::typedBalances(const QStringList& codFiscs) const
{
    // Codes that leave::canStoreTyped rejects are left out; when none is left, nothing is asked
    // and the result is empty.
    QJsonArray wanted;
    for (const QString& codFisc : codFiscs) {
        if (leave::canStoreTyped(codFisc))
            wanted.append(trimText(codFisc));
    }
    QHash<QString, QMap<int, leave::Typed>> typed;
    if (wanted.isEmpty())
        return typed;
    run(Kind::Read, [&](QSqlDatabase& db) {
        typed.clear();
        QSqlQuery query = execute(db,
                                  QStringLiteral("SELECT cod_fisc, anno, spettanti::text, residuo_ap::text FROM saldi_ferie "
                                                 "WHERE cod_fisc IN (SELECT jsonb_array_elements_text(?::jsonb))"),
                                  {json(wanted)});
        // Grouped by code and then by year, the values in tenths.
        while (query.next())
            typed[query.value(0).toString()].insert(query.value(1).toInt(),
                                                    leave::Typed{tenthsOf(query.value(2)), tenthsOf(query.value(3))});
    });
    return typed;
}

void ServerStore::saveTypedBalance(const QString& codFisc, int year, const leave::Typed& shown,
                                   const leave::Typed& typed)
{
    refuseIfReadOnly();
    if (!leave::canStoreTyped(codFisc))
        throw ArchiveError(QStringLiteral("codice fiscale non valido per i saldi ferie: %1").arg(codFisc));
    // The code was checked above; storeTyped trims it before binding.
    run(Kind::Write, [&](QSqlDatabase& db) { storeTyped(db, codFisc, year, shown, typed); });
}

QList<Closure> ServerStore::closures() const
{
    QList<Closure> list;
    run(Kind::Read, [&](QSqlDatabase& db) {
        list.clear();
        QSqlQuery query
            = execute(db, QStringLiteral("SELECT giorno, mese, coalesce(anno, 0), nome FROM chiusure ORDER BY id"));
        while (query.next())
            list.append({query.value(0).toInt(), query.value(1).toInt(), query.value(2).toInt(),
                         query.value(3).toString()});
    });
    return list;
}

void ServerStore::saveClosures(const ClosureChanges& changes)
{
    refuseIfReadOnly();
    // This clerk's own edits, applied to the closures as stored now: a closure changed in its
    // place keeps its place, one a colleague removed or changed meanwhile is not touched (a
    // change of it is added), and one already stored is not added twice.
    const QList<std::pair<Closure, Closure>>& changed = changes.changed;
    const QList<Closure>& removed = changes.removed;
    const QList<Closure>& added = changes.added;
    // Year 0 binds a typed NULL and the name is trimmed and never null; match compares anno with
    // IS NOT DISTINCT FROM, so NULL equals NULL.
    const auto values = [](const Closure& c) {
        return QVariantList{c.day, c.month, c.year == 0 ? QVariant(QMetaType::fromType<int>()) : QVariant(c.year),
                            bound(c.name.trimmed())};
    };
    const QString match
        = QStringLiteral("giorno = ? AND mese = ? AND anno IS NOT DISTINCT FROM ?::smallint AND nome = ?");
    run(Kind::Write, [&](QSqlDatabase& db) {
        // Held until COMMIT, so two sessions' lookups and edits of the closures never interleave.
        execute(db, QStringLiteral("SELECT pg_advisory_xact_lock(%1, 0)").arg(kClosuresLockClass));
        // The lowest id of an equal closure, or NULL, since min over no rows is NULL.
        const auto find = [&](const Closure& c) {
            return valueOf(db, QStringLiteral("SELECT min(id) FROM chiusure WHERE ") + match, values(c));
        };
        for (const Closure& c : removed) {
            if (const QVariant id = find(c); !id.isNull())
                execute(db, QStringLiteral("DELETE FROM chiusure WHERE id = ?"), {id});
        }
        QList<Closure> toAdd;
        // E.g. with A changed to B: if A is stored and B is not, A's row becomes B in place; if B
        // is already stored, A's row is deleted rather than duplicated; if A is gone, B is queued
        // as an addition.
        for (const auto& [was, now] : changed) {
            const QVariant id = find(was);
            if (id.isNull()) {
                toAdd.append(now);
            } else if (!find(now).isNull()) {
                execute(db, QStringLiteral("DELETE FROM chiusure WHERE id = ?"), {id});
            } else {
                QVariantList set = values(now);
                set << id;
                execute(db, QStringLiteral("UPDATE chiusure SET giorno = ?, mese = ?, anno = ?::smallint, nome = ? "
                                           "WHERE id = ?"),
                        set);
            }
        }
        toAdd += added;
        // Each addition is looked up again inside the transaction, so a closure repeated in toAdd
        // is inserted once.
        for (const Closure& c : std::as_const(toAdd)) {
            if (!find(c).isNull())
                continue;
            execute(db, QStringLiteral("INSERT INTO chiusure (giorno, mese, anno, nome) VALUES (?, ?, ?::smallint, ?)"),
                    values(c));
        }
    });
}

QStringList ServerStore::countedLeaveKinds() const
{
    QString value;
    run(Kind::Read, [&](QSqlDatabase& db) {
        // Section and key match without regard to case; ORDER BY with LIMIT 1 picks one row when
        // several differ only in case.
        value = valueOf(db, QStringLiteral("SELECT valore FROM impostazioni WHERE lower(sezione) = 'ferie' "
                                           "AND lower(chiave) = 'tipologie' ORDER BY sezione, chiave LIMIT 1"))
                    .toString();
    });
    QStringList kinds;
    // Semicolon-separated parts, each trimmed, with empty ones dropped; no setting row gives an
    // empty list.
    for (const QString& part : value.split(u';')) {
        const QString kind = trimText(part);
        if (!kind.isEmpty())
            kinds.append(kind);
    }
    return kinds;
}

QString ServerStore::annualLeaveMinimum() const
{
    QString value;
    run(Kind::Read, [&](QSqlDatabase& db) {
        value = valueOf(db, QStringLiteral("SELECT valore FROM impostazioni WHERE lower(sezione) = 'ferie' "
                                           "AND lower(chiave) = 'minimoannuale' ORDER BY sezione, chiave LIMIT 1"))
                    .toString();
    });
    // Returned as stored, empty when no setting row exists.
    return value;
}

} // namespace solvanta::server
