#pragma once
// The few libpq calls QtSql does not offer (COPY, parsing a connection URI), taken from the
// libpq that Qt's PostgreSQL driver loads. The program is not linked with libpq, so a computer
// without the driver still runs the program on a folder. Internal to src/server: only its
// sources include libpq's header.
#include <libpq-fe.h>

#include <QSqlDatabase>
#include <QString>

namespace solvanta::server {

struct Libpq {
    decltype(&::PQconninfoParse) conninfoParse = nullptr;
    decltype(&::PQconninfoFree) conninfoFree = nullptr;
    decltype(&::PQfreemem) freemem = nullptr;
    decltype(&::PQexec) exec = nullptr;
    decltype(&::PQresultStatus) resultStatus = nullptr;
    decltype(&::PQresultErrorMessage) resultErrorMessage = nullptr;
    decltype(&::PQcmdTuples) cmdTuples = nullptr;
    decltype(&::PQclear) clear = nullptr;
    decltype(&::PQgetResult) getResult = nullptr;
    decltype(&::PQputCopyData) putCopyData = nullptr;
    decltype(&::PQputCopyEnd) putCopyEnd = nullptr;
    decltype(&::PQgetCopyData) getCopyData = nullptr;
    decltype(&::PQerrorMessage) errorMessage = nullptr;
    decltype(&::PQstatus) status = nullptr;
    decltype(&::PQunescapeBytea) unescapeBytea = nullptr;
    decltype(&::PQbackendPID) backendPID = nullptr;
    decltype(&::PQencryptPasswordConn) encryptPasswordConn = nullptr;
    decltype(&::PQescapeIdentifier) escapeIdentifier = nullptr;
    decltype(&::PQescapeLiteral) escapeLiteral = nullptr;
};

// The functions, resolved once; nullptr when libpq cannot be loaded or lacks one of them.
const Libpq* libpq();

// The PGconn of an open QPSQL connection; nullptr for another driver or a closed connection.
PGconn* nativeHandle(const QSqlDatabase& db);

// libpq's last message on the connection, trimmed.
QString connectionMessage(PGconn* conn);

// A PGresult freed when it goes out of scope.
class Result {
public:
    explicit Result(PGresult* result = nullptr) : m_result(result) {}
    ~Result();
    Result(const Result&) = delete;
    Result& operator=(const Result&) = delete;
    Result(Result&& other) noexcept : m_result(other.m_result) { other.m_result = nullptr; }
    PGresult* get() const { return m_result; }
    ExecStatusType status() const;
    QString message() const;

private:
    PGresult* m_result;
};

} // namespace solvanta::server
