/*
 * Logs in to the office server and answers questions about the account that logged in. logIn
 * connects, checks the schema and only then wraps the connection in a Session, which reads its
 * user, database, host and read-only state from that connection once. The other functions each
 * stand alone: each returns an empty string when all is well and a reason to show otherwise.
 */
#include "server/Session.h"

#include "server/Libpq.h"
#include "server/Query.h"
#include "server/Schema.h"
#include "server/ServerError.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace solvanta::server {
namespace {

// A string libpq allocated, freed with it.
struct PqText {
    // Null when the libpq call failed, so the destructor frees only what libpq actually returned.
    char* text = nullptr;
    ~PqText()
    {
        if (text)
            libpq()->freemem(text);
    }
};

} // namespace

// The later initializers read m_connection, so it has to be declared before them in the class. The
// read-only state is fixed here for the life of the session.
Session::Session(QString uri, std::unique_ptr<Connection> connection)
    : m_uri(std::move(uri))
    , m_connection(std::move(connection))
    , m_user(m_connection->userName())
    , m_database(m_connection->databaseName())
    , m_host(m_connection->hostName())
    , m_readOnly(isReadOnlyUser(m_connection->db()))
{
}

Session::~Session() = default;

// An authentication failure means a wrong login and any other connect failure means the server is
// unreachable. A schema in any state but Current refuses the login, so a Session only exists over
// a checked schema.
Login logIn(const QString& uri, const QString& user, const QString& password)
{
    Login login;
    Connected connected = connect(uri, user, password);
    if (!connected.connection) {
        login.failure = connected.failure == ConnectFailure::Authentication ? Login::Failure::WrongLogin
                                                                            : Login::Failure::Unreachable;
        login.message = connectFailureText(connected.reason);
        return login;
    }
    const SchemaCheck schema = checkSchemaVersion(connected.connection->db());
    if (schema.state != SchemaCheck::State::Current) {
        login.failure = Login::Failure::Schema;
        login.message = schema.message;
        return login;
    }
    login.session = std::make_unique<Session>(uri, std::move(connected.connection));
    return login;
}

// A failed query also answers false, so the user is treated as able to write.
bool isReadOnlyUser(QSqlDatabase& db)
{
    // A superuser counts as a member of every role, so it is never read-only.
    QSqlQuery query(db);
    query.prepare(QStringLiteral("SELECT pg_has_role(session_user, ?, 'MEMBER') "
                                 "AND NOT pg_has_role(session_user, ?, 'MEMBER')"));
    query.addBindValue(kReadersRole);
    query.addBindValue(kClerksRole);
    return query.exec() && query.next() && query.value(0).toBool();
}

QString archiveText(const Session& session)
{
    return QStringLiteral("Archivio: %1 su %2").arg(session.database(), session.host());
}

// Returns an empty string on success, otherwise the reason from libpq or the server.
QString changeOwnPassword(QSqlDatabase& db, const QString& newPassword)
{
    const Libpq* pq = libpq();
    PGconn* conn = nativeHandle(db);
    if (!pq || !conn)
        return QStringLiteral("collegamento al server non disponibile");
    QSqlQuery who(db);
    if (!who.exec(QStringLiteral("SELECT session_user")) || !who.next())
        return who.lastError().databaseText().trimmed();
    const QByteArray user = who.value(0).toString().toUtf8();
    // The verifier is computed here: the password itself never reaches the server, its log or
    // pg_stat_activity.
    PqText verifier{pq->encryptPasswordConn(conn, newPassword.toUtf8().constData(), user.constData(),
                                            "scram-sha-256")};
    if (!verifier.text)
        return connectionMessage(conn);
    // ALTER ROLE is built as text, so the role name is escaped as an identifier and the verifier
    // as a literal.
    PqText role{pq->escapeIdentifier(conn, user.constData(), size_t(user.size()))};
    PqText literal{pq->escapeLiteral(conn, verifier.text, qstrlen(verifier.text))};
    if (!role.text || !literal.text)
        return connectionMessage(conn);
    try {
        execute(db, QStringLiteral("ALTER ROLE %1 PASSWORD %2")
                        .arg(QString::fromUtf8(role.text), QString::fromUtf8(literal.text)));
    } catch (const ServerError& error) {
        return error.reason();
    }
    return {};
}

// A user named in the address wins, then the first non-blank of USER, USERNAME and LOGNAME; empty
// when none is set.
QString loginUserFor(const QString& uri)
{
    const QString named = userOfAddress(uri);
    if (!named.isEmpty())
        return named;
    for (const char* variable : {"USER", "USERNAME", "LOGNAME"}) {
        const QString user = qEnvironmentVariable(variable).trimmed();
        if (!user.isEmpty())
            return user;
    }
    return {};
}

QString addressToRememberProblem(const QString& uri)
{
    const AddressParameters parameters = addressParameters(uri);
    if (!parameters.error.isEmpty()) {
        QString reason = parameters.error;
        // Trailing periods are dropped so the message ends with exactly one, e.g. "bad port.."
        // becomes "bad port.".
        while (reason.endsWith(u'.'))
            reason.chop(1);
        return QStringLiteral("Attenzione: indirizzo del server non valido: %1.").arg(reason);
    }
    // Only a password keyword raises a warning; every other parameter passes.
    for (const auto& [keyword, value] : parameters.values) {
        if (keyword == u"password")
            return QStringLiteral("Attenzione: l'indirizzo contiene una password, che il programma non "
                                  "memorizza. Toglierla dall'indirizzo: la password si immette all'accesso.");
    }
    return {};
}

} // namespace solvanta::server
