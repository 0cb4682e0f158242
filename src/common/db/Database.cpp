#include "Database.h"
#include "DbFaults.h"
#include "ErrorLog.h"

#include <sqlite3.h>

#include <QAtomicInt>
#include <QCollator>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QTimeZone>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QRegularExpression>
#include <QUrl>
#include <QUrlQuery>

namespace wel {

namespace {
QAtomicInt g_connectionCounter;

// SQLite knows no Thai order of its own: give each connection a collation
// "THAI" backed by the platform's Thai collator.
int compareThai(void* collator, int lenA, const void* a, int lenB, const void* b)
{
    return static_cast<QCollator*>(collator)->compare(
        QStringView(static_cast<const QChar*>(a), lenA / 2), QStringView(static_cast<const QChar*>(b), lenB / 2));
}

void dropCollator(void* collator) { delete static_cast<QCollator*>(collator); }

} // namespace

void prepareSqliteConnection(QSqlDatabase& db)
{
    const QVariant handle = db.driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return;
    sqlite3* connection = *static_cast<sqlite3* const*>(handle.data());
    if (connection)
        sqlite3_create_collation_v2(connection, "THAI", SQLITE_UTF16_ALIGNED,
                                    new QCollator(QLocale(QLocale::Thai, QLocale::Thailand)), compareThai,
                                    dropCollator);
}

namespace {

// A statement whose reply never came may or may not have been carried out.
const QString kConnectionLost = QStringLiteral(
    "การเชื่อมต่อกับฐานข้อมูลขาดหายระหว่างทำงาน ไม่ทราบว่าคำสั่งสุดท้ายถูกบันทึกแล้วหรือไม่ "
    "กรุณาตรวจสอบข้อมูลก่อนทำรายการนี้อีกครั้ง");
// Inside a transaction the server has rolled everything back.
const QString kConnectionLostInTransaction = QStringLiteral(
    "การเชื่อมต่อกับฐานข้อมูลขาดหายระหว่างทำงาน ข้อมูลของรายการนี้ไม่ถูกบันทึก กรุณาทำรายการใหม่");
const QString kConflict = QStringLiteral(
    "เครื่องอื่นกำลังบันทึกข้อมูลชุดเดียวกันในขณะเดียวกัน ระบบไม่ได้บันทึกข้อมูลของรายการนี้ กรุณาทำรายการใหม่อีกครั้ง");
// Connections unused longer than this are checked before the next operation.
constexpr qint64 kIdleCheckMs = 30000;

qint64 monotonicMs()
{
    static QElapsedTimer timer;
    if (!timer.isValid())
        timer.start();
    return timer.elapsed();
}

bool isRead(const QString& sql)
{
    const QString s = sql.trimmed();
    return s.startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive)
        && !s.contains(QLatin1String("FOR UPDATE"), Qt::CaseInsensitive);
}

QString errorText(const QSqlError& e)
{
    QString t = e.databaseText().trimmed();
    const QString d = e.driverText().trimmed();
    if (t.isEmpty())
        t = d;
    else if (!d.isEmpty() && !t.contains(d))
        t += QStringLiteral("\n") + d;
    return t;
}
} // namespace

QString maskedUrl(const QString& url)
{
    QString s = url;
    // scheme://user:PASSWORD@host, and Pwd=PASSWORD; in a connection string
    s.replace(QRegularExpression(QStringLiteral("^([A-Za-z][A-Za-z0-9+.-]*://[^:/@]*):[^@]*@")),
              QStringLiteral("\\1:***@"));
    s.replace(QRegularExpression(QStringLiteral("(?i)(pwd|password)=[^;]*")), QStringLiteral("\\1=***"));
    return s;
}

DbUrl DbUrl::parse(const QString& url)
{
    DbUrl u;
    if (url.startsWith(QLatin1String("sqlite:"))) {
        u.kind = DbKind::SQLite;
        u.path = url.mid(7);
        if (u.path.startsWith(QLatin1String("//")))
            u.path = u.path.mid(2);
        if (u.path.isEmpty())
            throw AppError(QStringLiteral("ที่อยู่ฐานข้อมูลไม่ถูกต้อง: %1").arg(maskedUrl(url)));
        return u;
    }
    if (url.startsWith(QLatin1String("odbc:"))) {
        u.kind = DbKind::SqlServer;
        u.odbc = url.mid(5);
        return u;
    }
    if (url.startsWith(QLatin1String("postgresql://")) || url.startsWith(QLatin1String("postgres://"))) {
        const QUrl q(url);
        if (!q.isValid() || q.host().isEmpty() || q.path().size() < 2)
            throw AppError(QStringLiteral("ที่อยู่ฐานข้อมูลไม่ถูกต้อง: %1").arg(maskedUrl(url)));
        u.kind = DbKind::PostgreSQL;
        u.user = q.userName();
        u.password = q.password();
        u.host = q.host();
        u.port = q.port(5432);
        u.dbName = q.path().mid(1);
        u.schema = QUrlQuery(q).queryItemValue(QStringLiteral("schema"));
        static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
        if (!u.schema.isEmpty() && !plain.match(u.schema).hasMatch())
            throw AppError(QStringLiteral("ชื่อ schema ไม่ถูกต้อง: %1").arg(u.schema));
        return u;
    }
    throw AppError(QStringLiteral("ที่อยู่ฐานข้อมูลไม่ถูกต้อง: %1").arg(maskedUrl(url)));
}

QString DbUrl::serverName() const
{
    switch (kind) {
    case DbKind::SQLite: return path;
    case DbKind::PostgreSQL: return QStringLiteral("%1:%2").arg(host).arg(port);
    case DbKind::SqlServer: return display();
    }
    return {};
}

QString DbUrl::display() const
{
    switch (kind) {
    case DbKind::SQLite: return QStringLiteral("sqlite:") + path;
    case DbKind::PostgreSQL:
        return QStringLiteral("postgresql://%1@%2:%3/%4").arg(user, host).arg(port).arg(dbName)
            + (schema.isEmpty() ? QString() : QStringLiteral("?schema=") + schema);
    case DbKind::SqlServer: {
        QString s = odbc;
        s.replace(QRegularExpression(QStringLiteral("(?i)(pwd|password)=[^;]*")), QStringLiteral("\\1=***"));
        return QStringLiteral("odbc:") + s;
    }
    }
    return {};
}

std::unique_ptr<Database> Database::open(const DbUrl& url)
{
    if (!QTimeZone(url.timeZone.toUtf8()).isValid())
        throw AppError(QStringLiteral("เขตเวลา %1 ไม่ถูกต้อง").arg(url.timeZone));
    std::unique_ptr<Database> d(new Database);
    d->m_kind = url.kind;
    d->m_url = url;
    d->m_connectionName = QStringLiteral("welmora-%1").arg(g_connectionCounter.fetchAndAddOrdered(1));
    switch (url.kind) {
    case DbKind::SQLite:
        d->m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), d->m_connectionName);
        d->m_db.setDatabaseName(url.path);
        d->m_db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(url.bounds.lockWait * 1000));
        break;
    case DbKind::PostgreSQL:
        d->m_db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), d->m_connectionName);
        d->m_db.setHostName(url.host);
        d->m_db.setPort(url.port);
        d->m_db.setUserName(url.user);
        d->m_db.setPassword(url.password);
        d->m_db.setDatabaseName(url.dbName);
        // A server that accepts and never answers, and a line that went
        // silent (a switched-off machine or a cut cable), end the wait
        // instead of leaving the workstation hanging until the system's
        // two-hour TCP timeout.
        d->m_db.setConnectOptions(
            QStringLiteral("connect_timeout=%1;keepalives=1;keepalives_idle=%2;keepalives_interval=10;"
                           "keepalives_count=3;application_name=welmora")
                .arg(url.bounds.connect)
                .arg(url.bounds.keepalive));
        break;
    case DbKind::SqlServer:
        d->m_db = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), d->m_connectionName);
        d->m_db.setDatabaseName(url.odbc);
        d->m_db.setConnectOptions(QStringLiteral("SQL_ATTR_LOGIN_TIMEOUT=%1").arg(url.bounds.connect));
        break;
    }
    d->openSession();
    return d;
}

void Database::openSession()
{
    if (!m_db.open()) {
        const QString serverText = errorText(m_db.lastError());
        const QString message = dbfault::connectFailure(m_url, serverText);
        const QString statement = QStringLiteral("open %1").arg(m_url.display());
        ErrorLog::write(message + QStringLiteral("\n") + serverText, statement, {}, m_userName, m_url.display());
        throw DbError(message, statement, serverText);
    }
    m_broken = false;
    m_lastUsed = monotonicMs();
    switch (m_kind) {
    case DbKind::SQLite:
        prepareSqliteConnection(m_db);
        select(QStringLiteral("PRAGMA journal_mode=WAL"));
        // A claim whose number is on paper must survive a power cut: the
        // commit waits until the log is on the disk.
        exec(QStringLiteral("PRAGMA synchronous=FULL"));
        break;
    case DbKind::PostgreSQL: {
        // The bounds of this session, so that no workstation waits on
        // another for long (the server's own keepalives notice a vanished
        // workstation as the client's notice a vanished server).
        const DbBounds& b = m_url.bounds;
        auto ms = [](int seconds) { return QString::number(qint64(qMax(0, seconds)) * 1000); };
        select(QStringLiteral("SELECT set_config('TimeZone', ?, false), set_config('lock_timeout', ?, false), "
                              "set_config('statement_timeout', ?, false), "
                              "set_config('idle_in_transaction_session_timeout', ?, false), "
                              "set_config('tcp_keepalives_idle', ?, false), "
                              "set_config('tcp_keepalives_interval', '10', false), "
                              "set_config('tcp_keepalives_count', '3', false)"),
               {m_url.timeZone, ms(b.lockWait), ms(b.statement), ms(b.idleInTransaction),
                QString::number(qMax(1, b.keepalive))});
        if (!m_url.schema.isEmpty())
            exec(QStringLiteral("SET search_path TO \"%1\"").arg(m_url.schema));
        exec(QStringLiteral("SET client_min_messages TO WARNING"));
        break;
    }
    case DbKind::SqlServer:
        // SQL Server bounds only the lock wait per session; error 1222 then.
        exec(QStringLiteral("SET LOCK_TIMEOUT %1").arg(qint64(qMax(0, m_url.bounds.lockWait)) * 1000));
        break;
    }
}

bool Database::alive()
{
    QSqlQuery q(m_db);
    return q.exec(QStringLiteral("SELECT 1"));
}

void Database::reconnect()
{
    m_prepared.clear();
    m_direct.reset();
    m_db.close();
    openSession();
}

Database::~Database()
{
    m_prepared.clear();
    m_direct.reset();
    if (m_db.isOpen()) {
        if (m_txDepth > 0)
            m_db.rollback();
        if (m_kind == DbKind::SQLite && !m_keepUnchanged) {
            // SQLite gathers no planner statistics by itself, and without
            // them it chooses an index by its shape (a faculty's claims in
            // date order rather than the index of the month asked for). As
            // its authors advise, let it gather them when a connection closes:
            // briefly, and without waiting for another workstation's lock.
            QSqlQuery q(m_db);
            q.exec(QStringLiteral("PRAGMA busy_timeout=50"));
            q.exec(QStringLiteral("PRAGMA analysis_limit=400"));
            q.exec(QStringLiteral("PRAGMA optimize"));
        }
        m_db.close();
    }
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_connectionName);
}

QString Database::serverLabel() const
{
    switch (m_kind) {
    case DbKind::SQLite: return QStringLiteral("SQLite");
    case DbKind::PostgreSQL: return QStringLiteral("PostgreSQL ") + m_url.host;
    case DbKind::SqlServer: return QStringLiteral("SQL Server");
    }
    return {};
}

void Database::ensureConnected()
{
    if (m_kind == DbKind::SQLite || m_txDepth > 0)
        return;
    const bool idle = monotonicMs() - m_lastUsed > kIdleCheckMs;
    if (m_broken || (idle && !alive()))
        reconnect();
}

QSqlQuery& Database::run(const QString& sql, const QVariantList& params)
{
    if (m_broken && m_txDepth > 0)
        fail(kConnectionLostInTransaction, sql, params);
    ensureConnected();
    m_lastUsed = monotonicMs();
    try {
        return runOnce(sql, params);
    } catch (const DbError& e) {
        if (m_kind == DbKind::SQLite || m_broken || serverRefused() || alive())
            throw;
        // The connection died under this statement. Only a read is sent
        // again, and only outside a transaction: a write whose reply was
        // lost may have been carried out, and sending it twice could save a
        // claim twice. The connection is dialled again before the next one.
        m_broken = true;
        if (m_txDepth == 0 && isRead(sql)) {
            reconnect();
            return runOnce(sql, params);
        }
        fail((m_txDepth > 0 ? kConnectionLostInTransaction : kConnectionLost) + QStringLiteral("\n") + e.message(),
             sql, params);
    }
}

QString Database::clerkMessage(const QString& serverText)
{
    const QString& code = m_lastErrorCode;
    switch (m_kind) {
    case DbKind::SQLite: {
        // The driver reports SQLite's result code; the low byte is the primary one.
        const int primary = code.toInt() & 0xff;
        if (primary == SQLITE_BUSY)
            return dbfault::busy(m_url.bounds);
        if (primary == SQLITE_NOTADB)
            return dbfault::notADatabase(m_url.path);
        return {};
    }
    case DbKind::PostgreSQL:
        if (code == QLatin1String("55P03"))
            return dbfault::busy(m_url.bounds);
        if (code == QLatin1String("57014"))
            return dbfault::statementTooLong(m_url.bounds);
        if (code == QLatin1String("25P03") || serverText.contains(QLatin1String("idle-in-transaction"))) {
            m_broken = true; // the server has closed this session
            return dbfault::idleTransactionEnded(m_url.bounds);
        }
        return {};
    case DbKind::SqlServer:
        return code == QLatin1String("1222") ? dbfault::busy(m_url.bounds) : QString();
    }
    return {};
}

void Database::fail(const QString& message, const QString& sql, const QVariantList& params)
{
    // Two workstations each waiting for a row the other holds: the server
    // ends one of the transactions, which then wrote nothing and may simply
    // be done again.
    const bool conflict = m_kind == DbKind::PostgreSQL
        && (m_lastErrorCode == QLatin1String("40P01") || m_lastErrorCode == QLatin1String("40001"));
    if (conflict) {
        const QString shown = kConflict + QStringLiteral("\n") + message;
        ErrorLog::write(shown, sql, params, m_userName, m_url.display());
        throw DbError(shown, sql);
    }
    // A bound met: the clerk reads what happened in Thai, the server's words
    // go under the details and into the log.
    const QString clerk = clerkMessage(message);
    if (!clerk.isEmpty()) {
        ErrorLog::write(clerk + QStringLiteral("\n") + message, sql, params, m_userName, m_url.display());
        throw DbError(clerk, sql, message);
    }
    ErrorLog::write(message, sql, params, m_userName, m_url.display());
    throw DbError(message, sql);
}

bool Database::serverRefused() const
{
    // A PostgreSQL error with its SQLSTATE came from a server that is still
    // there (a key violation, a deadlock); inside a transaction it refuses
    // every query until the rollback, so asking "SELECT 1" would take the
    // line for dead. Class 08 and 57P0x are the server going away.
    return m_kind == DbKind::PostgreSQL && m_lastErrorCode.size() == 5 && !m_lastErrorCode.startsWith(QLatin1String("08"))
        && !m_lastErrorCode.startsWith(QLatin1String("57P"));
}

QSqlQuery& Database::runOnce(const QString& sql, const QVariantList& params)
{
    m_lastErrorCode.clear();
    if (m_observer)
        m_observer(sql, params);
    auto fresh = [this] {
        auto q = std::make_unique<QSqlQuery>(m_db);
        q->setForwardOnly(true);
        q->setNumericalPrecisionPolicy(QSql::HighPrecision);
        return q;
    };
    if (params.isEmpty()) {
        // Nothing to bind: run it directly (PostgreSQL cannot prepare SET or DDL).
        m_direct = fresh();
        ++m_roundTrips;
        if (!m_direct->exec(sql)) {
            m_lastErrorCode = m_direct->lastError().nativeErrorCode();
            fail(errorText(m_direct->lastError()), sql);
        }
        return *m_direct;
    }
    QSqlQuery* q = nullptr;
    if (auto cached = m_prepared.find(sql); cached != m_prepared.end()) {
        q = cached->second.get();
    } else {
        auto prepared = fresh();
        ++m_roundTrips;
        if (!prepared->prepare(sql)) {
            m_lastErrorCode = prepared->lastError().nativeErrorCode();
            fail(errorText(prepared->lastError()), sql, params);
        }
        if (m_cacheStatements) {
            if (m_prepared.size() >= 256)
                m_prepared.clear();
            q = m_prepared.emplace(sql, std::move(prepared)).first->second.get();
        } else {
            m_direct = std::move(prepared);
            q = m_direct.get();
        }
    }
    for (int i = 0; i < params.size(); ++i)
        q->bindValue(i, params[i]);
    ++m_roundTrips;
    if (!q->exec()) {
        m_lastErrorCode = q->lastError().nativeErrorCode();
        const QString error = errorText(q->lastError());
        q->finish();
        fail(error, sql, params);
    }
    return *q;
}

void Database::forEachRow(const QString& sql, const QVariantList& params,
                          const std::function<void(const QVector<QVariant>&)>& row)
{
    if (m_broken && m_txDepth > 0)
        fail(kConnectionLostInTransaction, sql, params);
    ensureConnected();
    if (m_observer)
        m_observer(sql, params);
    // A query of its own, forward only: the PostgreSQL driver then fetches
    // row by row instead of the whole result at once.
    QSqlQuery q(m_db);
    q.setForwardOnly(true);
    q.setNumericalPrecisionPolicy(QSql::HighPrecision);
    ++m_roundTrips;
    if (!q.prepare(sql))
        fail(errorText(q.lastError()), sql, params);
    for (int i = 0; i < params.size(); ++i)
        q.bindValue(i, params[i]);
    ++m_roundTrips;
    if (!q.exec())
        fail(errorText(q.lastError()), sql, params);
    const int columns = q.record().count();
    QVector<QVariant> values(columns);
    while (q.next()) {
        for (int i = 0; i < columns; ++i)
            values[i] = q.value(i);
        row(values);
    }
    if (q.lastError().isValid())
        fail(errorText(q.lastError()), sql, params);
    m_lastUsed = monotonicMs();
}

void Database::setBusyTimeout(int milliseconds)
{
    if (m_kind == DbKind::SQLite)
        select(QStringLiteral("PRAGMA busy_timeout = %1").arg(qMax(0, milliseconds)));
}

void Database::setStatementCache(bool on)
{
    m_cacheStatements = on;
    m_prepared.clear();
}

Rows Database::select(const QString& sql, const QVariantList& params)
{
    QSqlQuery& q = run(sql, params);
    const QSqlRecord rec = q.record();
    QStringList columns;
    for (int i = 0; i < rec.count(); ++i)
        columns << rec.fieldName(i);
    const int width = int(columns.size());
    QVector<QVariant> cells;
    if (q.size() > 0) // known on PostgreSQL
        cells.reserve(q.size() * width);
    int rows = 0;
    while (q.next()) {
        for (int i = 0; i < width; ++i)
            cells.push_back(q.value(i));
        ++rows;
    }
    const QSqlError error = q.lastError();
    q.finish(); // releases the cursor and, on SQLite, the statement's lock
    if (error.isValid())
        fail(errorText(error), sql, params);
    return Rows(columns, std::move(cells), rows);
}

int Database::exec(const QString& sql, const QVariantList& params)
{
    QSqlQuery& q = run(sql, params);
    const int n = q.numRowsAffected();
    q.finish();
    return n;
}

bool Database::insertIfAbsent(const QString& table, const QStringList& columns,
                              const QVariantList& values, int keyColumns)
{
    QStringList marks;
    for (int i = 0; i < columns.size(); ++i)
        marks << QStringLiteral("?");
    if (m_kind == DbKind::SqlServer) {
        QStringList keys;
        QVariantList params = values;
        for (int i = 0; i < keyColumns; ++i) {
            keys << columns[i] + QStringLiteral(" = ?");
            params << values[i];
        }
        return exec(QStringLiteral("INSERT INTO %1 (%2) SELECT %3 WHERE NOT EXISTS "
                                   "(SELECT 1 FROM %1 WITH (UPDLOCK, HOLDLOCK) WHERE %4)")
                        .arg(table, columns.join(QStringLiteral(", ")),
                             marks.join(QStringLiteral(", ")),
                             keys.join(QStringLiteral(" AND "))),
                    params) > 0;
    }
    return exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3) ON CONFLICT DO NOTHING")
                    .arg(table, columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                values) > 0;
}

std::optional<QVariant> Database::updateReturning(const QString& table, const QString& setClause,
                                                  const QString& whereClause,
                                                  const QVariantList& params, const QString& column)
{
    const QString sql = m_kind == DbKind::SqlServer
        ? QStringLiteral("UPDATE %1 SET %2 OUTPUT inserted.%4 WHERE %3")
              .arg(table, setClause, whereClause, column)
        : QStringLiteral("UPDATE %1 SET %2 WHERE %3 RETURNING %4")
              .arg(table, setClause, whereClause, column);
    const Rows r = select(sql, params);
    if (r.isEmpty())
        return std::nullopt;
    return r.value(0, 0);
}

Rows Database::selectLocked(const QString& columns, const QString& table, const QString& where,
                            const QVariantList& params, const QString& orderBy)
{
    if (!inTransaction())
        throw AppError(QStringLiteral("selectLocked outside a transaction: %1").arg(table));
    const QString order = orderBy.isEmpty() ? QString() : QStringLiteral(" ORDER BY ") + orderBy;
    switch (m_kind) {
    case DbKind::PostgreSQL:
        return select(QStringLiteral("SELECT %1 FROM %2 WHERE %3%4 FOR UPDATE").arg(columns, table, where, order),
                      params);
    case DbKind::SqlServer:
        return select(QStringLiteral("SELECT %1 FROM %2 WITH (UPDLOCK, ROWLOCK) WHERE %3%4")
                          .arg(columns, table, where, order),
                      params);
    case DbKind::SQLite:
        break;
    }
    return select(QStringLiteral("SELECT %1 FROM %2 WHERE %3%4").arg(columns, table, where, order), params);
}

void Database::execBatch(const QVector<Statement>& statements)
{
    if (statements.isEmpty())
        return;
    if (m_kind == DbKind::SQLite || statements.size() == 1) {
        for (const Statement& s : statements)
            exec(s.sql, s.params);
        return;
    }
    // SQL Server takes at most 2,100 values in one batch. PostgreSQL has no
    // such bound here (the driver writes the values into the text of an
    // EXECUTE), but one text of hundreds of thousands of values would be
    // built, sent and parsed whole: a cap keeps each exchange moderate.
    const int mostValues = m_kind == DbKind::SqlServer ? 2000 : 30000;
    int values = 0;
    for (int i = 0; i < statements.size(); ++i) {
        values += int(statements[i].params.size());
        if (values > mostValues && i > 0) {
            execBatch(statements.mid(0, i));
            execBatch(statements.mid(i));
            return;
        }
    }
    QVariantList params;
    for (const Statement& s : statements)
        params += s.params;
    if (m_kind == DbKind::SqlServer) {
        QStringList texts;
        for (const Statement& s : statements)
            texts << s.sql;
        exec(texts.join(QStringLiteral(";\n")), params);
        return;
    }
    // WITH w1 AS (INSERT ...), w2 AS (UPDATE ...) INSERT ...: the parameters
    // keep their order, since the parts appear in the text as given.
    QStringList parts;
    for (int i = 0; i + 1 < statements.size(); ++i)
        parts << QStringLiteral("w%1 AS (%2)").arg(i + 1).arg(statements[i].sql);
    exec(QStringLiteral("WITH ") + parts.join(QStringLiteral(", ")) + QLatin1Char(' ') + statements.last().sql,
         params);
}

QString Database::substr(const QString& expr, int start, int length) const
{
    const char* fn = m_kind == DbKind::SqlServer ? "SUBSTRING" : "SUBSTR";
    return QStringLiteral("%1(%2, %3, %4)").arg(QLatin1String(fn), expr).arg(start).arg(length);
}

QString Database::ciEquals(const QString& column) const
{
    return QStringLiteral("UPPER(%1) = UPPER(?)").arg(column);
}

QString Database::ciLike(const QString& column, QChar escape) const
{
    if (m_kind == DbKind::SQLite)
        return QStringLiteral("%1 LIKE ? ESCAPE '%2'").arg(column, escape);
    return QStringLiteral("UPPER(%1) LIKE UPPER(?) ESCAPE '%2'").arg(column, escape);
}

QString Database::thaiOrder(const QString& column) const
{
    switch (m_kind) {
    case DbKind::SQLite: return column + QStringLiteral(" COLLATE THAI");
    case DbKind::PostgreSQL: return column + QStringLiteral(" COLLATE \"th-TH-x-icu\"");
    case DbKind::SqlServer: return column + QStringLiteral(" COLLATE Thai_CI_AS");
    }
    return column;
}

QDateTime Database::serverNow()
{
    if (m_clock)
        return m_clock();
    switch (m_kind) {
    case DbKind::SQLite: {
        const QDateTime there = QDateTime::currentDateTimeUtc().toTimeZone(QTimeZone(m_url.timeZone.toUtf8()));
        return QDateTime(there.date(), there.time());
    }
    case DbKind::PostgreSQL:
        return select(QStringLiteral("SELECT LOCALTIMESTAMP AS C_Date")).value(0, 0).toDateTime();
    case DbKind::SqlServer:
        return select(QStringLiteral("SELECT GETDATE() AS C_Date")).value(0, 0).toDateTime();
    }
    return QDateTime::currentDateTime();
}

QString Database::serverTimeOfDaySql() const
{
    if (m_clock)
        return {};
    switch (m_kind) {
    case DbKind::SQLite: break;
    case DbKind::PostgreSQL: return QStringLiteral("TO_CHAR(LOCALTIMESTAMP, 'HH24:MI:SS')");
    case DbKind::SqlServer: return QStringLiteral("CONVERT(CHAR(8), GETDATE(), 108)");
    }
    return {};
}

void Database::begin()
{
    if (m_txDepth > 0) {
        ++m_txDepth;
        return;
    }
    // The depth is raised only once BEGIN has succeeded: a BEGIN that failed
    // (another workstation holding the write lock past the timeout) must not
    // leave the connection believing it is inside a transaction.
    if (m_kind == DbKind::SQLite) {
        // Take the write lock at once: a deferred transaction that reads first
        // and writes later can fail without waiting when another writer is in.
        exec(QStringLiteral("BEGIN IMMEDIATE"));
    } else {
        ensureConnected();
        ++m_roundTrips;
        if (!m_db.transaction()) {
            const QString error = errorText(m_db.lastError());
            bool started = false;
            if (!alive()) {
                try {
                    reconnect(); // nothing of the operation has run yet
                    started = m_db.transaction();
                } catch (const DbError&) {
                }
            }
            if (!started)
                fail(error, QStringLiteral("BEGIN"));
        }
        m_lastUsed = monotonicMs();
    }
    m_txDepth = 1;
    m_rollbackOnly = false;
}

void Database::commit()
{
    if (m_txDepth <= 0)
        return;
    if (m_txDepth > 1) {
        --m_txDepth;
        return;
    }
    if (m_rollbackOnly) {
        rollback();
        throw AppError(QStringLiteral("การทำงานถูกยกเลิก ข้อมูลไม่ถูกบันทึก"));
    }
    if (m_kind == DbKind::SQLite) {
        try {
            exec(QStringLiteral("COMMIT"));
        } catch (...) {
            rollback();
            throw;
        }
    } else if (++m_roundTrips, !m_db.commit()) {
        QString err = errorText(m_db.lastError());
        const bool lost = !alive();
        rollback();
        if (lost) {
            m_broken = true;
            err = kConnectionLost + QStringLiteral("\n") + err;
        }
        fail(err, QStringLiteral("COMMIT"));
    }
    m_txDepth = 0;
}

void Database::rollback()
{
    if (m_txDepth <= 0)
        return;
    if (m_txDepth > 1) {
        --m_txDepth;
        m_rollbackOnly = true;
        return;
    }
    m_txDepth = 0;
    if (m_kind == DbKind::SQLite) {
        QSqlQuery q(m_db);
        ++m_roundTrips;
        q.exec(QStringLiteral("ROLLBACK"));
    } else {
        ++m_roundTrips;
        m_db.rollback();
    }
}

Transaction::Transaction(Database& db) : m_db(db) { m_db.begin(); }

Transaction::~Transaction()
{
    if (!m_done)
        m_db.rollback();
}

void Transaction::commit()
{
    m_done = true;
    m_db.commit();
}

} // namespace wel
