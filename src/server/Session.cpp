#include "server/Session.h"

#include "server/Libpq.h"
#include "server/Query.h"
#include "server/Schema.h"
#include "server/ServerError.h"
#include "server/ServerStore.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace solvanta::server {
namespace {

// A string libpq allocated, freed with it.
struct PqText {
    char* text = nullptr;
    ~PqText()
    {
        if (text)
            libpq()->freemem(text);
    }
};

} // namespace

Session::Session(QString uri, std::unique_ptr<ServerStore> store)
    : m_uri(std::move(uri))
    , m_store(std::move(store))
    , m_user(connection().userName())
    , m_database(connection().databaseName())
    , m_host(connection().hostName())
{
}

Session::~Session() = default;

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
    login.session =
        std::make_unique<Session>(uri, ServerStore::open(std::move(connected.connection), uri, user, password));
    return login;
}

bool Session::isReadOnly() const
{
    return m_store->isReadOnly();
}

Connection& Session::connection() const
{
    return m_store->connection();
}

QString archiveText(const Session& session)
{
    return QStringLiteral("Archivio: ") + session.store().description();
}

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
        while (reason.endsWith(u'.'))
            reason.chop(1);
        return QStringLiteral("Attenzione: indirizzo del server non valido: %1.").arg(reason);
    }
    for (const auto& [keyword, value] : parameters.values) {
        if (keyword == u"password")
            return QStringLiteral("Attenzione: l'indirizzo contiene una password, che il programma non "
                                  "memorizza. Toglierla dall'indirizzo: la password si immette all'accesso.");
    }
    return {};
}

} // namespace solvanta::server
