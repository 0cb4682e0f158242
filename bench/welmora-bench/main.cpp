// welmora-bench: a large installation and the program's operations timed
// against the bare SQL they need.
//
//   welmora-bench generate --db URL --scale S [--seed N]
//   welmora-bench run --db URL [--rounds N]
#include "BareSql.h"
#include "Installation.h"
#include "Workload.h"
#include "common/AppError.h"
#include "common/db/Database.h"

#include <QCoreApplication>
#include <QElapsedTimer>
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
           "  welmora-bench run --db URL [--rounds N]\n"
           "      times each operation through the program and with bare SQL, side by side\n"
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

double timed(const std::function<QString()>& f, QString* result)
{
    QElapsedTimer t;
    t.start();
    *result = f();
    return double(t.nsecsElapsed()) / 1e6;
}

int run(const QStringList& args, QTextStream& out)
{
    const int rounds = option(args, QStringLiteral("rounds"), QStringLiteral("15")).toInt();
    if (rounds < 1)
        throw AppError(QStringLiteral("--rounds wants a positive number"));
    const DbUrl url = DbUrl::parse(option(args, QStringLiteral("db")));
    auto db = Database::open(url);
    BareSql bare(url);
    const QVector<Comparison> work = buildWorkload(*db, bare);
    out << db->serverLabel() << ", " << url.display() << ": medians of " << rounds
        << " rounds, the two sides alternating first" << Qt::endl;

    int failures = 0;
    for (const Comparison& c : work) {
        QString p, b;
        // warm up both sides (prepared statements, caches) and check they agree
        timed(c.project, &p);
        timed(c.bare, &b);
        if (c.sameResult && p != b) {
            out << c.name << ": the program and the bare SQL give different results\n  program: " << p.left(300)
                << "\n  bare:    " << b.left(300) << Qt::endl;
            ++failures;
            continue;
        }
        QVector<double> projectTimes, bareTimes;
        for (int r = 0; r < rounds; ++r) {
            if (r % 2 == 0) {
                projectTimes << timed(c.project, &p);
                bareTimes << timed(c.bare, &b);
            } else {
                bareTimes << timed(c.bare, &b);
                projectTimes << timed(c.project, &p);
            }
        }
        const double tp = median(projectTimes), tb = median(bareTimes);
        out << QStringLiteral("%1 (%2): program %3 ms, bare SQL %4 ms, ratio %5")
                   .arg(c.name, c.detail)
                   .arg(tp, 0, 'f', 2)
                   .arg(tb, 0, 'f', 2)
                   .arg(tp / tb, 0, 'f', 2)
            << Qt::endl;
        if (c.roundTrips)
            out << "  " << c.roundTrips() << Qt::endl;
    }
    return failures == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout), err(stderr);
    const QStringList args = app.arguments().mid(1);
    if (args.isEmpty() || option(args, QStringLiteral("db")).isEmpty())
        return usage(err);
    try {
        if (args.first() == QLatin1String("generate"))
            return generate(args, out);
        if (args.first() == QLatin1String("run"))
            return run(args, out);
        return usage(err);
    } catch (const DbError& e) {
        err << e.message() << "\n  in: " << e.statement().left(500) << Qt::endl;
        return 1;
    } catch (const AppError& e) {
        err << e.message() << Qt::endl;
        return 1;
    }
}
