/*
 * Loads libpq at run time and fills a Libpq table of function pointers, which src/server reaches
 * through libpq(). load() resolves every needed symbol and gives nothing when one is missing, so
 * callers test libpq() alone for null. The table is built on the first call and kept.
 * nativeHandle() takes the PGconn the QPSQL driver already opened, and Result owns one PGresult,
 * clearing it when destroyed.
 */
#include "server/Libpq.h"

#include <QLibrary>
#include <QSqlDriver>
#include <QVariant>

#include <memory>

namespace solvanta::server {
namespace {

template <typename F>
bool resolve(QLibrary& library, const char* name, F& target)
{
    // The untyped symbol is cast to the field's exact pointer type, taken by decltype from libpq's
    // own declaration.
    target = reinterpret_cast<F>(library.resolve(name));
    return target != nullptr;
}

std::unique_ptr<Libpq> load()
{
#ifdef Q_OS_WIN
    QLibrary library(QStringLiteral("libpq"));
#else
    // With a version, QLibrary looks for the name with that suffix on Unix, such as libpq.so.5.
    QLibrary library(QStringLiteral("pq"), 5);
#endif
    if (!library.load())
        return nullptr;
    // Never unloaded: the driver keeps using it, and the pointers stay valid.
    auto api = std::make_unique<Libpq>();
    // The && chain stops at the first missing symbol, and a partly filled table is then discarded.
    const bool all = resolve(library, "PQconninfoParse", api->conninfoParse)
        && resolve(library, "PQconninfoFree", api->conninfoFree) && resolve(library, "PQfreemem", api->freemem)
        && resolve(library, "PQexec", api->exec) && resolve(library, "PQresultStatus", api->resultStatus)
        && resolve(library, "PQresultErrorMessage", api->resultErrorMessage)
        && resolve(library, "PQcmdTuples", api->cmdTuples) && resolve(library, "PQclear", api->clear)
        && resolve(library, "PQgetResult", api->getResult) && resolve(library, "PQputCopyData", api->putCopyData)
        && resolve(library, "PQputCopyEnd", api->putCopyEnd) && resolve(library, "PQgetCopyData", api->getCopyData)
        && resolve(library, "PQerrorMessage", api->errorMessage) && resolve(library, "PQstatus", api->status)
        && resolve(library, "PQunescapeBytea", api->unescapeBytea)
        && resolve(library, "PQbackendPID", api->backendPID)
        && resolve(library, "PQencryptPasswordConn", api->encryptPasswordConn)
        && resolve(library, "PQescapeIdentifier", api->escapeIdentifier)
        && resolve(library, "PQescapeLiteral", api->escapeLiteral);
    return all ? std::move(api) : nullptr;
}

} // namespace

const Libpq* libpq()
{
    // A function-local static is initialized once, even on concurrent first calls; a failed load
    // stays null for the program's life.
    static const std::unique_ptr<Libpq> api = load();
    return api.get();
}

PGconn* nativeHandle(const QSqlDatabase& db)
{
    if (!db.isOpen() || !db.driver())
        return nullptr;
    const QVariant handle = db.driver()->handle();
    // Qt names the type after the typedef or after the struct, depending on its version.
    if (!handle.isValid()
        || (qstrcmp(handle.typeName(), "PGconn*") != 0 && qstrcmp(handle.typeName(), "pg_conn*") != 0))
        return nullptr;
    // The variant holds the PGconn pointer itself; constData points at that pointer, hence the
    // double indirection.
    return *static_cast<PGconn* const*>(handle.constData());
}

QString connectionMessage(PGconn* conn)
{
    const Libpq* pq = libpq();
    if (!pq || !conn)
        return {};
    return QString::fromUtf8(pq->errorMessage(conn)).trimmed();
}

Result::~Result()
{
    if (m_result)
        libpq()->clear(m_result);
}

ExecStatusType Result::status() const
{
    // A missing result counts as PGRES_FATAL_ERROR, so a status check fails, and message() is
    // empty.
    return m_result ? libpq()->resultStatus(m_result) : PGRES_FATAL_ERROR;
}

QString Result::message() const
{
    return m_result ? QString::fromUtf8(libpq()->resultErrorMessage(m_result)).trimmed() : QString();
}

} // namespace solvanta::server
