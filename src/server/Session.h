#pragma once
// A user's work on the office's database, from a successful login to the program's end: the
// address, who logged in, where the data is, whether the user may only consult it, and the open
// connection. Start-up holds one after a login on a server and none on a data folder; the
// screens ask it (Screens::serverSession) and the server's data store is opened on its connection.
#include "server/Connection.h"

#include <QString>

#include <memory>

namespace solvanta::server {

class Session {
public:
    Session(QString uri, std::unique_ptr<Connection> connection);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    const QString& uri() const { return m_uri; }
    // The database role logged in (session_user).
    const QString& user() const { return m_user; }
    const QString& database() const { return m_database; }
    // The server's name, or the socket folder of a local one.
    const QString& host() const { return m_host; }
    // A member of solvanta_consultazione (and not of solvanta_impiegati): the screens offer no
    // change, and the database's grants refuse one anyway.
    bool isReadOnly() const { return m_readOnly; }
    Connection& connection() const { return *m_connection; }

private:
    QString m_uri;
    std::unique_ptr<Connection> m_connection;
    QString m_user;
    QString m_database;
    QString m_host;
    bool m_readOnly = false;
};

struct Login {
    enum class Failure {
        None,
        WrongLogin,  // the server refused the user or the password
        Unreachable, // no answer, no driver, a bad address...: `message` says why
        Schema,      // the database is not prepared, or is too old or too new: `message`
    };
    std::unique_ptr<Session> session; // null on failure
    Failure failure = Failure::None;
    QString message; // the Italian message for Unreachable and Schema
};

// Logs in on the database at uri as user with password (connect()'s rules: libpq's
// conventions, connect_timeout, application_name) and checks the schema version.
Login logIn(const QString& uri, const QString& user, const QString& password);

// Whether the connection's user may only consult the data.
bool isReadOnlyUser(QSqlDatabase& db);

// "Archivio: <database> su <host>", what the start menu shows.
QString archiveText(const Session& session);

// Changes the password of the connection's own user. The new password leaves this computer only
// as a SCRAM-SHA-256 verifier made by libpq (PQencryptPasswordConn), never in clear. Returns
// the server's reason on failure, empty on success.
QString changeOwnPassword(QSqlDatabase& db, const QString& newPassword);

// The user the login proposes for an address: the address's own, else the operating system's
// (libpq's default too).
QString loginUserFor(const QString& uri);

// Why an address cannot be used (libpq's words), or why it may not be remembered (it holds a
// password); empty when it can. The program never stores a password.
QString addressToRememberProblem(const QString& uri);

} // namespace solvanta::server
