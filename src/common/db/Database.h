#pragma once
#include "Rows.h"
#include "common/AppError.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>

namespace wel {

enum class DbKind { SQLite, PostgreSQL, SqlServer };

// A failed statement. The message is the server's text, or the system's Thai
// message when the failure is one the clerk can act on (a lost or refused
// connection, another workstation holding the data); serverText() then keeps
// the server's own words for "Show Details". statement() names the statement.
// Every DbError is written to the error log (ErrorLog.h) where it is raised.
class DbError : public AppError {
public:
    DbError(const QString& message, const QString& statement, const QString& serverText = {})
        : AppError(message), m_statement(statement), m_serverText(serverText) {}
    const QString& statement() const { return m_statement; }
    const QString& serverText() const { return m_serverText; }

private:
    QString m_statement;
    QString m_serverText;
};

// How long one workstation waits on the database before it gives up, so that
// a frozen or switched-off machine cannot hold the others (the config file
// can change each; see DatabaseSetup.h). Seconds.
struct DbBounds {
    // A row (or on SQLite the file) that another workstation has locked.
    // Operations hold their locks for milliseconds; the largest, an import,
    // for a few seconds.
    int lockWait = 15;
    // One statement on the server: the report of every year's claims runs
    // for seconds on a large installation, so this stays well above it.
    int statement = 120;
    // A transaction left open with nothing sent: a workstation frozen or cut
    // off in the middle of an operation. The server then ends its session
    // and releases its locks. No operation waits for a clerk inside one.
    int idleInTransaction = 30;
    // Opening a connection, including a server that accepts and never answers.
    int connect = 10;
    // Silence on the line before it is probed; three probes 10 s apart that
    // go unanswered end the connection, on either side.
    int keepalive = 30;
};

// Where the database is, as given by --db or the config file:
//   sqlite:PATH
//   postgresql://USER:PASSWORD@HOST:PORT/DBNAME[?schema=NAME]
//   odbc:CONNECTION-STRING           (SQL Server through FreeTDS)
struct DbUrl {
    DbKind kind = DbKind::SQLite;
    QString path;       // SQLite file
    QString user, password, host, dbName;
    int port = 0;
    QString schema;     // PostgreSQL: ?schema=NAME sets the search path
    QString odbc;       // ODBC connection string
    // The installation's time zone: today and now on SQLite, and the
    // PostgreSQL session's zone (the "timezone" key of the config file).
    QString timeZone = QStringLiteral("Asia/Bangkok");
    DbBounds bounds;
    static DbUrl parse(const QString& url); // throws AppError on a malformed URL (its password masked)
    QString display() const;                // without the password
    // The server as a clerk's message names it: host:port, or the file.
    QString serverName() const;
};

// A URL as text with any password in it replaced by "***".
QString maskedUrl(const QString& url);

// The one connection of a program. Every value reaches SQL as a bound
// parameter (positional "?"); every result is read into memory at once, so
// no cursor stays open (SQL Server allows one active result per connection).
class Database {
public:
    static std::unique_ptr<Database> open(const DbUrl& url); // throws DbError
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    DbKind kind() const { return m_kind; }
    // Short name of the server for the status bar.
    QString serverLabel() const;

    Rows select(const QString& sql, const QVariantList& params = {});
    // SELECT whose rows are handed to row one at a time and not kept, for
    // reading a whole table (a copy or a backup) in flat memory. row must not
    // use this connection: SQL Server allows one active result per connection.
    void forEachRow(const QString& sql, const QVariantList& params,
                    const std::function<void(const QVector<QVariant>&)>& row);
    // INSERT, UPDATE, DELETE, DDL. Returns the number of rows affected.
    int exec(const QString& sql, const QVariantList& params = {});

    // INSERT the row unless a row with the same values in the first
    // keyColumns columns exists; safe when two workstations do it at once
    // (needs a unique key on those columns). Returns true when inserted.
    bool insertIfAbsent(const QString& table, const QStringList& columns,
                        const QVariantList& values, int keyColumns);

    // UPDATE table SET setClause WHERE whereClause, in one statement, and
    // return the value of column after the update (empty when no row matched).
    std::optional<QVariant> updateReturning(const QString& table, const QString& setClause,
                                            const QString& whereClause,
                                            const QVariantList& params, const QString& column);

    // SELECT columns FROM table WHERE where, and keep the rows found locked
    // against other writers until the transaction ends, so that a value read
    // here can be checked and written back without another workstation
    // changing it in between. Only inside a Transaction. On SQLite the
    // transaction itself already holds the database's write lock.
    Rows selectLocked(const QString& columns, const QString& table, const QString& where,
                      const QVariantList& params, const QString& orderBy = {});

    // Writing statements (INSERT, UPDATE) sent to the server in one round
    // trip where it allows: one statement of data-modifying CTEs on
    // PostgreSQL, one batch on SQL Server, one by one on SQLite (no network).
    // The statements must not depend on each other's effects. A batch with
    // more values than one exchange may carry goes in several, each of whole
    // statements.
    struct Statement {
        QString sql;
        QVariantList params;
    };
    void execBatch(const QVector<Statement>& statements);

    // SQL expression of characters start..start+length-1 (1-based) of expr.
    QString substr(const QString& expr, int start, int length) const;
    // SQL condition "column equals ?" that ignores letter case.
    QString ciEquals(const QString& column) const;
    // SQL condition "column LIKE ?" that ignores letter case, with escape as
    // the pattern's escape character. SQLite's LIKE already ignores the case
    // of Latin letters, the only ones its UPPER folds, and there only a bare
    // column lets a prefix pattern seek on an index.
    QString ciLike(const QString& column, QChar escape) const;
    // An ORDER BY term that sorts Thai text as a Thai dictionary does
    // (leading vowels such as เ, แ, โ do not decide the order).
    QString thaiOrder(const QString& column) const;

    // Today and now: the server's clock on PostgreSQL and SQL Server; on
    // SQLite, which has no server, the workstation's clock read in the
    // installation's time zone. Tests and the screenshot command set a fixed clock.
    QDateTime serverNow();
    void setClock(std::function<QDateTime()> clock) { m_clock = std::move(clock); }
    bool hasFixedClock() const { return bool(m_clock); }
    // The time of day "hh:mm:ss" of serverNow() as an SQL expression that a
    // writing statement evaluates itself, saving the exchange of reading the
    // clock first; empty where the clock is the workstation's (SQLite, or a
    // clock set by a test): then bind nowTimeText(serverNow()).
    QString serverTimeOfDaySql() const;

    bool inTransaction() const { return m_txDepth > 0; }

    // SQLite: how long a statement waits for another workstation's write
    // lock before it fails (the lock-wait bound unless set).
    void setBusyTimeout(int milliseconds);
    // Leaves the file exactly as found when the connection closes (no
    // planner statistics gathered): for commands that promise to change nothing.
    void keepFileUnchanged() { m_keepUnchanged = true; }
    // The clerk named in the error log once he has logged in.
    void setUserName(const QString& name) { m_userName = name; }

    // Statements with parameters are prepared once per connection and reused
    // (one round trip per execution instead of three on a server). On by
    // default; the benchmark turns it off to measure the difference.
    void setStatementCache(bool on);

    // Exchanges with the server so far: each prepare, execution, begin,
    // commit and rollback. The benchmark counts the round trips of an
    // operation with it.
    quint64 roundTrips() const { return m_roundTrips; }
    // Sees every statement and its values just before it is sent; the
    // benchmark shows the query plans of what an operation sends with it.
    void setStatementObserver(std::function<void(const QString&, const QVariantList&)> observer)
    {
        m_observer = std::move(observer);
    }

private:
    friend class Transaction;
    Database() = default;
    void begin();
    void commit();
    void rollback();
    // The executed statement; valid until the next one runs.
    QSqlQuery& run(const QString& sql, const QVariantList& params);
    QSqlQuery& runOnce(const QString& sql, const QVariantList& params);
    // Writes the failure to the error log and throws it.
    [[noreturn]] void fail(const QString& message, const QString& sql, const QVariantList& params = {});
    void openSession(); // opens the connection and sets the session up
    bool alive();
    bool serverRefused() const; // the last statement failed with the server's answer
    // The Thai message for a failure the clerk can act on, or empty.
    QString clerkMessage(const QString& serverText);
    void reconnect();
    // Before a statement is sent: a server connection known or found to be
    // dead is dialled again, so nothing of the operation has reached the
    // server yet.
    void ensureConnected();

    DbKind m_kind = DbKind::SQLite;
    QString m_connectionName;
    QSqlDatabase m_db;
    DbUrl m_url;
    int m_txDepth = 0;
    bool m_rollbackOnly = false;
    bool m_broken = false;     // the server connection was found dead
    bool m_keepUnchanged = false;
    qint64 m_lastUsed = 0;     // monotonic milliseconds of the last statement
    QString m_userName;
    std::function<QDateTime()> m_clock;
    bool m_cacheStatements = true;
    std::unordered_map<QString, std::unique_ptr<QSqlQuery>> m_prepared;
    std::unique_ptr<QSqlQuery> m_direct; // statements that are not kept
    quint64 m_roundTrips = 0;
    std::function<void(const QString&, const QVariantList&)> m_observer;
    QString m_lastErrorCode; // SQLSTATE of the last failed statement, when the server sent one
};

// Gives a Qt SQLite connection that Database did not open what this
// program's statements rely on (the THAI collation), so that a benchmark can
// run the same SQL without this class.
void prepareSqliteConnection(QSqlDatabase& connection);

// Scope guard: commits in commit(), rolls back when left without it (an
// exception). Guards nest; only the outermost one talks to the server, and an
// inner one left without commit() makes the whole transaction roll back.
class Transaction {
public:
    explicit Transaction(Database& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit();

private:
    Database& m_db;
    bool m_done = false;
};

} // namespace wel
