#include "AdminCommands.h"
#include "admin/UserLetter.h"
#include "admin/UserService.h"
#include "claims/ClaimForm.h"
#include "claims/SummaryDocument.h"
#include "common/ThaiDate.h"
#include "finance/VoucherDocument.h"
#include "inpatient/LimitEnquiry.h"
#include "shell/DatabaseSetup.h"
#include "shell/DemoExamples.h"

#include <QRegularExpression>
#include <QFile>
#include <QTextStream>

namespace wel::admin {

const QVector<Command>& commands()
{
    static const QVector<Command> list = {
        {QStringLiteral("init"), QStringLiteral("init --db URL [--demo]"), init},
        {QStringLiteral("add-user"),
         QStringLiteral("add-user --db URL --user NAME --first-name NAME [--last-name NAME] --faculty CODE "
                        "[--faculty-name NAME] [--section N]   (the password is read twice from standard input)"),
         addUser},
        {QStringLiteral("print"),
         QStringLiteral("print user-letters --db URL --from N --to M --pdf FILE\n"
                        "  welmora-admin print claim-form CLAIMNO --db URL --pdf FILE\n"
                        "  welmora-admin print control-summary CONTROLNO --db URL --pdf FILE\n"
                        "  welmora-admin print voucher PVR_NO --db URL --pdf FILE\n"
                        "  welmora-admin print limit-statement KV_ID --year YYYY --db URL --pdf FILE\n"
                        "  welmora-admin print overview --year YYYY [--faculty CODE] --db URL --pdf FILE"),
         print},
        {QStringLiteral("import"), QStringLiteral("import employees FILE --db URL [--dry-run]"), importData},
        {QStringLiteral("generate-year"), QStringLiteral("generate-year YYYY --db URL [--dry-run]"), generateYear},
        {QStringLiteral("export"),
         QStringLiteral("export REPORT [KEY=VALUE ...] --db URL --xlsx FILE   (export --list names the reports "
                        "and their filters)"),
         exportReport},
        {QStringLiteral("check"),
         QStringLiteral("check --db URL   (only reads; exit status 0 when the usage counters, states and running "
                        "numbers agree with the claims, 1 otherwise)"),
         check},
        {QStringLiteral("audit"),
         QStringLiteral("audit --db URL [--since DD/MM/YYYY] [--until DD/MM/YYYY] [--user NAME] [--op CODE] "
                        "[--key TEXT] [--xlsx FILE]   (the audit trail, oldest first; dates Buddhist Era, the key "
                        "a prefix; only reads)"),
         audit},
        {QStringLiteral("copy"),
         QStringLiteral("copy --from URL --to URL [--replace]   (the whole installation to another database, "
                        "compared table by table afterwards)"),
         copy},
        {QStringLiteral("backup"),
         QStringLiteral("backup --db URL --to FILE   (a consistent copy in a new embedded file while work goes on)"),
         backup},
        {QStringLiteral("screenshots"),
         QStringLiteral("screenshots --db URL --user NAME --password PW --out DIR"), screenshots},
    };
    return list;
}

QString usage()
{
    QString u = QStringLiteral("usage: welmora-admin COMMAND [options]\n");
    for (const Command& c : commands())
        u += QStringLiteral("  welmora-admin ") + c.synopsis + QLatin1Char('\n');
    return u;
}

QString helpOf(const Command& command)
{
    QString help = QStringLiteral("usage: welmora-admin ") + command.synopsis + QLatin1Char('\n');
    return help + QStringLiteral("  --db URL: sqlite:/path/file.db, postgresql://USER:PASSWORD@HOST:PORT/DBNAME or "
                                 "odbc:CONNECTION-STRING (default: the welmora.ini key \"database\", then the "
                                 "embedded file)\n");
}

bool wantsHelp(const QStringList& args)
{
    return args.contains(QStringLiteral("--help")) || args.contains(QStringLiteral("-h"));
}

int missingArgument(const QString& what, const QString& form)
{
    QTextStream err(stderr);
    err << "missing argument: " << what << "\n";
    for (const Command& c : commands())
        for (QString line : c.synopsis.split(QLatin1Char('\n'))) {
            line = line.trimmed();
            line.remove(QRegularExpression(QStringLiteral("^welmora-admin ")));
            if (line.startsWith(form))
                err << "usage: welmora-admin " << line << "\n";
        }
    return 2;
}

QString positional(const QStringList& args, int i)
{
    const QString a = args.value(i);
    return a.startsWith(QLatin1String("--")) ? QString() : a;
}

QString option(const QStringList& args, const QString& name)
{
    const int i = args.indexOf(QStringLiteral("--") + name);
    return i >= 0 && i + 1 < args.size() ? args[i + 1] : QString();
}

bool flag(const QStringList& args, const QString& name) { return args.contains(QStringLiteral("--") + name); }

int init(const QStringList& args)
{
    QTextStream out(stdout), err(stderr);
    const QString url = chooseDatabaseUrl(option(args, QStringLiteral("db")));
    try {
        auto db = openDatabase(url, Opening::Create);
        const bool demo = flag(args, QStringLiteral("demo"));
        initDatabase(*db, demo);
        if (const int hashed = UserService::hashPlainPasswords(*db))
            out << "passwords kept as typed, now stored as hashes: " << hashed << "\n";
        out << "database ready: " << DbUrl::parse(url).display() << "\n";
        if (demo) {
            out << "numbers of this demo to try (add --db URL and --pdf FILE or --xlsx FILE):\n";
            for (const QString& example : demoExamples(*db))
                out << "  welmora-admin " << example << "\n";
        }
        return 0;
    } catch (const AppError& e) {
        err << e.message() << "\n";
        return 1;
    }
}

int addUser(const QStringList& args)
{
    QTextStream out(stdout), err(stderr);
    UserService::UserRecord u;
    u.userName = option(args, QStringLiteral("user"));
    u.firstName = option(args, QStringLiteral("first-name"));
    u.lastName = option(args, QStringLiteral("last-name"));
    u.factCode = option(args, QStringLiteral("faculty")).trimmed().toUpper();
    u.userType = QStringLiteral("U");
    const QString section = option(args, QStringLiteral("section"));
    bool sectionOk = true;
    u.section = section.isEmpty() ? 9 : section.toInt(&sectionOk);
    if (u.userName.isEmpty())
        return missingArgument(QStringLiteral("--user NAME"), QStringLiteral("add-user"));
    if (u.factCode.isEmpty())
        return missingArgument(QStringLiteral("--faculty CODE"), QStringLiteral("add-user"));
    if (!sectionOk)
        return missingArgument(QStringLiteral("--section N (a number)"), QStringLiteral("add-user"));
    // A command line is seen by every local user (the process list) and kept
    // in shell histories.
    if (flag(args, QStringLiteral("password"))) {
        err << "add-user reads the password from standard input only (typed twice), never from the command line\n";
        return 2;
    }
    QTextStream in(stdin);
    u.password = in.readLine();
    u.passwordAgain = in.readLine();
    try {
        auto db = openDatabase(chooseDatabaseUrl(option(args, QStringLiteral("db"))));
        const QString factName = option(args, QStringLiteral("faculty-name")).trimmed();
        Transaction tx(*db);
        if (!factName.isEmpty())
            db->insertIfAbsent(QStringLiteral("T_Fact"), {QStringLiteral("Fact_Code"), QStringLiteral("Fact_Name")},
                               {u.factCode, factName}, 1);
        const int id = UserService::save(*db, u, UserService::PasswordFrom::Owner, QStringLiteral("welmora-admin"));
        tx.commit();
        out << "user " << u.userName.trimmed() << " added as number " << id << " (section " << u.section << ")\n";
        return 0;
    } catch (const AppError& e) {
        err << e.message() << "\n";
        return 1;
    }
}

namespace {

QString wroteLine(const QString& pdf, const Report& doc)
{
    return QStringLiteral("wrote %1 (%2 %3)\n")
        .arg(pdf)
        .arg(doc.pageCount())
        .arg(doc.pageCount() == 1 ? QStringLiteral("page") : QStringLiteral("pages"));
}
// A Buddhist-Era year as the statements keep it: four digits.
bool isBudgetYearText(const QString& year)
{
    static const QRegularExpression fourDigits(QStringLiteral("^[0-9]{4}$"));
    return fourDigits.match(year).hasMatch();
}

const Command& commandNamed(const QString& name)
{
    for (const Command& c : commands())
        if (c.name == name)
            return c;
    return commands().first();
}

// The payment voucher of a voucher summary, as its screens print it.
int printVoucher(const QStringList& args)
{
    const QString pvrNo = positional(args, 1);
    const QString pdf = option(args, QStringLiteral("pdf"));
    if (pvrNo.isEmpty())
        return missingArgument(QStringLiteral("PVR_NO"), QStringLiteral("print voucher"));
    if (pdf.isEmpty())
        return missingArgument(QStringLiteral("--pdf FILE"), QStringLiteral("print voucher"));
    return writeDocument(args, pdf, [&](Database& db) { return finance::voucherReport(db, pvrNo); });
}

// A claim form or a control number's summary document, as reprinted.
int printClaimDocument(const QStringList& args)
{
    const QString number = positional(args, 1);
    const QString pdf = option(args, QStringLiteral("pdf"));
    const bool form = args.value(0) == QLatin1String("claim-form");
    const QString synopsis = QStringLiteral("print ") + args.value(0);
    if (number.isEmpty())
        return missingArgument(form ? QStringLiteral("CLAIMNO") : QStringLiteral("CONTROLNO"), synopsis);
    if (pdf.isEmpty())
        return missingArgument(QStringLiteral("--pdf FILE"), synopsis);
    return writeDocument(args, pdf, [&](Database& db) {
        return form ? claims::claimForm(db, number, claims::FormOccasion::Reprint, db.serverNow())
                    : claims::summaryDocument(db, number, std::nullopt, db.serverNow());
    });
}

// The remaining-limit statement of an employee for a budget year.
int printLimitStatement(const QStringList& args)
{
    QTextStream err(stderr);
    const QString kvId = positional(args, 1);
    const QString year = option(args, QStringLiteral("year"));
    const QString pdf = option(args, QStringLiteral("pdf"));
    const QString synopsis = QStringLiteral("print limit-statement");
    if (kvId.isEmpty())
        return missingArgument(QStringLiteral("KV_ID"), synopsis);
    if (year.isEmpty())
        return missingArgument(QStringLiteral("--year YYYY"), synopsis);
    if (pdf.isEmpty())
        return missingArgument(QStringLiteral("--pdf FILE"), synopsis);
    if (!isBudgetYearText(year)) {
        err << QStringLiteral("ปีงบประมาณ \"%1\" ไม่ถูกต้อง: ต้องเป็นปี พ.ศ. 4 หลัก เช่น 2570").arg(year) << "\n";
        return 1;
    }
    return writeDocument(args, pdf, [&](Database& db) {
        return hospital::LimitEnquiry::statement(hospital::LimitEnquiry::read(db, kvId, year), db.serverNow());
    });
}
} // namespace

int writeDocument(const QStringList& args, const QString& pdf, const std::function<Report(Database&)>& make)
{
    QTextStream out(stdout), err(stderr);
    try {
        auto db = openDatabase(chooseDatabaseUrl(option(args, QStringLiteral("db"))));
        const Report doc = make(*db);
        doc.writePdf(pdf);
        out << wroteLine(pdf, doc);
        return 0;
    } catch (const AppError& e) {
        err << e.message() << "\n";
        return 1;
    }
}

int print(const QStringList& args)
{
    QTextStream out(stdout), err(stderr);
    if (args.value(0) == QLatin1String("claim-form") || args.value(0) == QLatin1String("control-summary"))
        return printClaimDocument(args);
    if (args.value(0) == QLatin1String("voucher"))
        return printVoucher(args);
    if (args.value(0) == QLatin1String("limit-statement"))
        return printLimitStatement(args);
    if (args.value(0) == QLatin1String("overview"))
        return printOverview(args);
    if (args.value(0) != QLatin1String("user-letters")) {
        err << (args.isEmpty() ? QStringLiteral("missing argument: what to print\n")
                               : QStringLiteral("unknown document: %1\n").arg(args.value(0)))
            << helpOf(commandNamed(QStringLiteral("print")));
        return 2;
    }
    if (option(args, QStringLiteral("pdf")).isEmpty())
        return missingArgument(QStringLiteral("--pdf FILE"), QStringLiteral("print user-letters"));
    try {
        const auto [from, to] =
            UserService::parseRange(option(args, QStringLiteral("from")), option(args, QStringLiteral("to")));
        auto db = openDatabase(chooseDatabaseUrl(option(args, QStringLiteral("db"))));
        const QString pdf = option(args, QStringLiteral("pdf"));
        // The letters carry passwords: the file is its owner's alone before
        // anything is written into it, and a file that cannot be written
        // stops the command before any password is replaced.
        QFile file(pdf);
        if (!file.open(QIODevice::WriteOnly) || !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
            err << "cannot write " << pdf << ": " << file.errorString() << "\n";
            return 1;
        }
        file.close();
        const Report letters = userLetters(*db, from, to, todayFrom(db->serverNow()).Cur_Date, QStringLiteral("welmora-admin"));
        letters.writePdf(pdf);
        out << wroteLine(pdf, letters) << "each user of the letters has a new password, to be changed at his first log-in\n";
        return 0;
    } catch (const AppError& e) {
        err << e.message() << "\n";
        return 1;
    }
}

} // namespace wel::admin
