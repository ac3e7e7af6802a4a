# The connection to a PostgreSQL database, its schema and the bulk copies (Qt Core and Qt Sql).
list(APPEND SOLVANTA_SERVER_SOURCES
    src/server/BulkCopy.cpp
    src/server/Connection.cpp
    src/server/Libpq.cpp
    src/server/Query.cpp
    src/server/Schema.cpp
    src/server/ServerError.cpp
    src/server/ServerStore.cpp
    src/server/Session.cpp
)
