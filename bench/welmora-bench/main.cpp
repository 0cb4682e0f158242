// welmora-bench: a large installation and the program's operations timed
// against the bare SQL they need.
//
//   welmora-bench generate --db URL --scale S [--seed N]
//   welmora-bench run --db URL [--rounds N] [--only NAME]
//   welmora-bench explain --db URL
//   welmora-bench growth --db URL --large URL [--rounds N] [--only NAME]
#include "BareSql.h"
#include "Installation.h"
#include "Workload.h"
#include "common/AppError.h"
#include "common/db/Database.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QTextStream>
#include <algorithm>

using namespace wel;
using namespace wel::bench;

namespace {

QString option(const QStringList& args, const QString& name, const QString& fallback = QString())
{
    const int i = args.indexOf(QStringLiteral("--") + name);
    return i >= 0 && i + 1 < args.size() ? args[i + 1] : fallback;
}

int usage(QTextStream& err)
{
    err << "usage:\n"
           "  welmora-bench generate --db URL --scale S [--seed N]\n"
           "      fills an empty database: scale 1 is 20,000 employees and about 500,000 claims\n"
           "  welmora-bench run --db URL [--rounds N] [--only NAME]\n"
           "      times each operation through the program and with bare SQL, side by side\n"
           "  welmora-bench explain --db URL\n"
           "      shows the server's plan of every query each side sends\n"
           "  welmora-bench growth --db URL --large URL [--rounds N] [--only NAME]\n"
           "      times the program's interactive operations on a small and a large installation, side by side\n"
           "URL: sqlite:/path/file.db or postgresql://user:password@host:port/db\n";
    return 2;
}

int generate(const QStringList& args, QTextStream& out)
{
    GenerateOptions o;
    bool ok = false;
    o.scale = option(args, QStringLiteral("scale"), QStringLiteral("1")).toDouble(&ok);
    if (!ok || o.scale <= 0 || o.scale > 20)
        throw AppError(QStringLiteral("--scale wants a number above 0 (1 = a large university)"));
    o.seed = option(args, QStringLiteral("seed"), QStringLiteral("2551")).toULongLong();
    o.today = QDate::currentDate();
    const DbUrl url = DbUrl::parse(option(args, QStringLiteral("db")));
    auto db = Database::open(url);
    out << "generating scale " << o.scale << " into " << url.display() << ", entries up to "
        << o.today.toString(Qt::ISODate) << Qt::endl;
    const GenerateTotals t = generateInstallation(*db, o, out);
    out << "employees " << t.employees << ", family rows " << t.familyRows << ", yearly rows " << t.yearRows
        << "\nclaims " << t.claims << ", lines " << t.lines << ", receipts " << t.receipts
        << "\ncontrol numbers " << t.controlNumbers << " with " << t.members << " members, vouchers " << t.vouchers
        << Qt::endl;
    return 0;
}

double median(QVector<double> v)
{
    std::sort(v.begin(), v.end());
    const qsizetype n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

double timed(const std::function<void()>& f)
{
    QElapsedTimer t;
    t.start();
    f();
    return double(t.nsecsElapsed()) / 1e6;
}

// Other programs share the processor and now and then put this one aside
// for a time slice, which lands on whichever side is running. So a sample is
// the median of several calls of each side, the sides taking turns call by
// call; and the ratio is the median of the ratios of samples taken at the
// same time, not of times taken under different loads.
constexpr double kSampleMs = 100;

// SQLite: the WAL is copied back between samples rather than by whichever
// commit crosses the threshold, which would charge it to one side at random.
void checkpoint(Database& db)
{
    if (db.kind() == DbKind::SQLite)
        db.select(QStringLiteral("PRAGMA wal_checkpoint(PASSIVE)"));
}

int run(const QStringList& args, QTextStream& out)
{
    const int rounds = option(args, QStringLiteral("rounds"), QStringLiteral("31")).toInt();
    if (rounds < 1)
        throw AppError(QStringLiteral("--rounds wants a positive number"));
    const DbUrl url = DbUrl::parse(option(args, QStringLiteral("db")));
    auto db = Database::open(url);
    BareSql bare(url);
    const Workload work = buildWorkload(*db, bare);
    if (db->kind() == DbKind::SQLite) {
        db->select(QStringLiteral("PRAGMA wal_autocheckpoint=0"));
        bare.each(QStringLiteral("PRAGMA wal_autocheckpoint=0"), {}, [](QSqlQuery&) {});
    }
    out << db->serverLabel() << ", " << url.display() << ": medians of " << rounds
        << " samples, each the median of calls of the program and the bare SQL taking turns" << Qt::endl;

    const QString only = option(args, QStringLiteral("only"));
    int failures = 0;
    for (const Comparison& c : work.comparisons) {
        if (!c.name.contains(only))
            continue;
        auto between = [&c] {
            if (c.betweenSamples)
                c.betweenSamples();
        };
        if (c.written) {
            between();
            const auto [program, plain] = c.written();
            if (program != plain) {
                out << c.name << ": the program and the bare SQL write different rows\n  program: " << program.left(400)
                    << "\n  bare:    " << plain.left(400) << Qt::endl;
                ++failures;
                continue;
            }
            out << c.name << ": both sides write " << program << Qt::endl;
        }
        // warm up both sides (prepared statements, caches) and check they agree
        between();
        c.program.run();
        c.bare.run();
        if (c.sameResult && c.program.fingerprint() != c.bare.fingerprint()) {
            out << c.name << ": the program and the bare SQL give different results\n  program: "
                << c.program.fingerprint().left(300) << "\n  bare:    " << c.bare.fingerprint().left(300) << Qt::endl;
            ++failures;
            continue;
        }
        const double once = std::max(timed(c.program.run), timed(c.bare.run));
        const int reps = std::clamp(int(kSampleMs / std::max(once, 0.01)), std::min(c.minRepetitions, c.maxRepetitions),
                                    c.maxRepetitions) | 1;
        QVector<double> projectTimes, bareTimes, ratios;
        for (int r = 0; r < rounds; ++r) {
            between();
            checkpoint(*db);
            QVector<double> tp, tb;
            for (int k = 0; k < reps; ++k) {
                if ((r + k) % 2 == 0) {
                    tp << timed(c.program.run);
                    tb << timed(c.bare.run);
                } else {
                    tb << timed(c.bare.run);
                    tp << timed(c.program.run);
                }
            }
            projectTimes << median(tp);
            bareTimes << median(tb);
            ratios << projectTimes.last() / bareTimes.last();
        }
        if (qEnvironmentVariableIsSet("WELMORA_BENCH_SAMPLES")) {
            QStringList rs;
            for (double x : ratios)
                rs << QString::number(x, 'f', 2);
            out << "  ratios of the samples: " << rs.join(QLatin1Char(' ')) << Qt::endl;
        }
        out << QStringLiteral("%1 (%2; %3 calls a sample): program %4 ms, bare SQL %5 ms, ratio %6")
                   .arg(c.name, c.detail)
                   .arg(reps)
                   .arg(median(projectTimes), 0, 'f', 2)
                   .arg(median(bareTimes), 0, 'f', 2)
                   .arg(median(ratios), 0, 'f', 2)
            << Qt::endl;
        if (c.roundTrips) {
            between();
            out << "  " << c.roundTrips() << Qt::endl;
        }
    }
    out << "(" << work.cancelSavedClaims() << " claims saved by this run cancelled again)" << Qt::endl;
    checkpoint(*db);
    return failures == 0 ? 0 : 1;
}

// The lines a clerk waits for at the counter; the others (a year's import,
// the reports over every year or every employee, a fixed-size export) are
// expected to grow with the installation.
bool interactive(const Comparison& c)
{
    for (const char* grows : {"employee import", "grid export", "report: claims by month and faculty", "report: family list"})
        if (c.name == QLatin1String(grows))
            return false;
    return true;
}

// The program's side of each interactive line on two installations, the
// calls taking turns between them so that both see the same load: how much
// slower the large one is.
int growth(const QStringList& args, QTextStream& out)
{
    const int rounds = option(args, QStringLiteral("rounds"), QStringLiteral("15")).toInt();
    if (rounds < 1)
        throw AppError(QStringLiteral("--rounds wants a positive number"));
    const DbUrl smallUrl = DbUrl::parse(option(args, QStringLiteral("db")));
    const DbUrl largeUrl = DbUrl::parse(option(args, QStringLiteral("large")));
    auto smallDb = Database::open(smallUrl);
    auto largeDb = Database::open(largeUrl);
    BareSql smallBare(smallUrl), largeBare(largeUrl);
    const Workload small = buildWorkload(*smallDb, smallBare);
    const Workload large = buildWorkload(*largeDb, largeBare);
    const QString only = option(args, QStringLiteral("only"));
    out << "program time of one call, " << smallUrl.display() << " against " << largeUrl.display() << ": medians of "
        << rounds << " samples" << Qt::endl;
    for (const Comparison& big : large.comparisons) {
        const auto it = std::find_if(small.comparisons.begin(), small.comparisons.end(),
                                     [&](const Comparison& c) { return c.name == big.name; });
        if (!interactive(big) || it == small.comparisons.end() || !big.name.contains(only))
            continue;
        const Comparison& little = *it;
        auto between = [](const Comparison& c) {
            if (c.betweenSamples)
                c.betweenSamples();
        };
        between(little);
        between(big);
        little.program.run();
        big.program.run();
        const double once = std::max(timed(little.program.run), timed(big.program.run));
        const int reps = std::clamp(int(kSampleMs / std::max(once, 0.01)), std::min(5, big.maxRepetitions), big.maxRepetitions) | 1;
        QVector<double> ts, tl;
        for (int r = 0; r < rounds; ++r) {
            between(little);
            between(big);
            checkpoint(*smallDb);
            checkpoint(*largeDb);
            QVector<double> a, b;
            for (int k = 0; k < reps; ++k) {
                a << timed(little.program.run);
                b << timed(big.program.run);
            }
            ts << median(a);
            tl << median(b);
        }
        // What each side showed, where its fingerprint counts rows: a
        // listing's time is expected to follow its rows, not the installation.
        auto rowsOf = [](const Side& side) {
            const QString f = side.fingerprint ? side.fingerprint() : QString();
            const qsizetype end = f.indexOf(QLatin1String(" rows"));
            return end > 0 ? f.left(end) : QStringLiteral("-");
        };
        out << QStringLiteral("%1: %2 ms / %3 ms, quotient %4; rows %5 / %6  (large: %7)")
                   .arg(big.name)
                   .arg(median(ts), 0, 'f', 2)
                   .arg(median(tl), 0, 'f', 2)
                   .arg(median(tl) / median(ts), 0, 'f', 2)
                   .arg(rowsOf(little.program), rowsOf(big.program), big.detail)
            << Qt::endl;
    }
    out << "(" << small.cancelSavedClaims() + large.cancelSavedClaims() << " claims saved by this run cancelled again)"
        << Qt::endl;
    return 0;
}

bool isQuery(const QString& sql)
{
    const QString head = sql.trimmed().left(6).toUpper();
    return head == QLatin1String("SELECT") || head == QLatin1String("UPDATE") || head == QLatin1String("DELETE");
}

int explain(const QStringList& args, QTextStream& out)
{
    const DbUrl url = DbUrl::parse(option(args, QStringLiteral("db")));
    auto db = Database::open(url);
    BareSql bare(url);
    const Workload work = buildWorkload(*db, bare);
    for (const Comparison& c : work.comparisons) {
        out << "== " << c.name << " (" << c.detail << ")" << Qt::endl;
        for (const bool program : {true, false}) {
            QStringList order;
            QHash<QString, QVariantList> values;
            auto see = [&](const QString& sql, const QVariantList& params) {
                if (isQuery(sql) && !values.contains(sql)) {
                    order << sql;
                    values.insert(sql, params);
                }
            };
            if (program) {
                db->setStatementObserver(see);
                c.program.run();
                db->setStatementObserver(nullptr);
            } else {
                bare.setStatementObserver(see);
                c.bare.run();
                bare.setStatementObserver(nullptr);
            }
            for (const QString& sql : order) {
                out << (program ? "program: " : "bare:    ") << sql.simplified() << Qt::endl;
                for (const QString& line : bare.plan(sql, values.value(sql)))
                    out << "    " << line << Qt::endl;
            }
        }
    }
    work.cancelSavedClaims();
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    // The report screen line paints a window: without a display, offscreen.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM") && !qEnvironmentVariableIsSet("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream out(stdout), err(stderr);
    const QStringList args = app.arguments().mid(1);
    if (args.isEmpty() || option(args, QStringLiteral("db")).isEmpty())
        return usage(err);
    try {
        if (args.first() == QLatin1String("generate"))
            return generate(args, out);
        if (args.first() == QLatin1String("run"))
            return run(args, out);
        if (args.first() == QLatin1String("explain"))
            return explain(args, out);
        if (args.first() == QLatin1String("growth"))
            return growth(args, out);
        return usage(err);
    } catch (const DbError& e) {
        err << e.message() << "\n  in: " << e.statement().left(500) << Qt::endl;
        return 1;
    } catch (const AppError& e) {
        err << e.message() << Qt::endl;
        return 1;
    }
}
