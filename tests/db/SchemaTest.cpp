#include "TestDb.h"
#include "common/Passwords.h"
#include "common/db/Schema.h"

using namespace wel;
using wel::test::TestDb;

namespace {
qint64 count(Database& db, const QString& table)
{
    return db.select(QStringLiteral("SELECT COUNT(*) AS n FROM ") + table).integer(0, QStringLiteral("n"));
}
} // namespace

TEST(Schema, CreatingTwiceChangesNothing)
{
    WELMORA_NEED_DB();
    TestDb t(TestDb::Demo);
    QMap<QString, qint64> before;
    for (const TableDef& def : schemaTables())
        before[def.name] = count(t.db(), def.name);
    createSchema(t.db());
    loadReferenceData(t.db());
    loadDemoData(t.db());
    for (const TableDef& def : schemaTables())
        EXPECT_EQ(count(t.db(), def.name), before[def.name]) << def.name.toStdString();
}

TEST(Schema, DemoDataCoversWhatTheScreensNeed)
{
    WELMORA_NEED_DB();
    TestDb t(TestDb::Demo);
    Database& db = t.db();
    EXPECT_GE(count(db, QStringLiteral("T_Emp_Gov_Histry")), 50);
    // every right type, several faculties, the "OP" faculty
    EXPECT_EQ(db.select(QStringLiteral("SELECT DISTINCT Emp_H_Type FROM T_Emp_Gov_Histry")).count(), 3);
    EXPECT_GE(db.select(QStringLiteral("SELECT DISTINCT Fact_code FROM T_Emp_Gov_Histry")).count(), 4);
    EXPECT_FALSE(db.select(QStringLiteral("SELECT 1 FROM T_Fact WHERE Fact_Code = 'OP'")).isEmpty());
    // one user per section 1 to 9, numbered from 1
    const Rows users = db.select(QStringLiteral("SELECT ID, section FROM T_USER ORDER BY ID"));
    ASSERT_EQ(users.count(), 9);
    QSet<qint64> sections;
    for (int i = 0; i < users.count(); ++i) {
        EXPECT_EQ(users.integer(i, QStringLiteral("ID")), i + 1);
        sections.insert(users.integer(i, QStringLiteral("section")));
    }
    EXPECT_EQ(sections.size(), 9);
    const Rows admin = db.select(QStringLiteral("SELECT section, Fact_Code, Password FROM T_USER WHERE Username = ?"),
                                 {QStringLiteral("admin")});
    ASSERT_EQ(admin.count(), 1);
    EXPECT_TRUE(Passwords::isHash(admin.text(0, QStringLiteral("Password"))));
    EXPECT_TRUE(Passwords::matches(admin.text(0, QStringLiteral("Password")), QStringLiteral("admin")));
    EXPECT_EQ(admin.integer(0, QStringLiteral("section")), 9);
    EXPECT_EQ(admin.text(0, QStringLiteral("Fact_Code")), QStringLiteral("OP"));
    // claim kinds of every group, other-welfare kinds included
    const Rows kinds = db.select(QStringLiteral("SELECT Health_In_Out_t FROM TR_Heal_Type ORDER BY Health_In_Out_t"));
    QStringList codes;
    for (int i = 0; i < kinds.count(); ++i)
        codes << kinds.text(i, QStringLiteral("Health_In_Out_t"));
    for (const char* c : {"0", "1", "E", "M", "N", "S", "D"})
        EXPECT_TRUE(codes.contains(QString::fromLatin1(c))) << c;
    EXPECT_EQ(db.select(QStringLiteral("SELECT Version_NO FROM T_Version")).text(0, QStringLiteral("Version_NO")),
              QStringLiteral("24.00"));
    EXPECT_EQ(count(db, QStringLiteral("Tr_Folk")), 8);
}

TEST(Schema, KeysRefuseDuplicateDocumentNumbers)
{
    WELMORA_NEED_DB();
    TestDb t(TestDb::Schema);
    Database& db = t.db();
    const struct { const char* insert; } cases[] = {
        {"INSERT INTO T_PAY_Health (Berg_Doc_ID) VALUES ('AB2551/0000001')"},
        {"INSERT INTO T_Sent_KV_Detail (Sent_KV_Doc_ID) VALUES ('KV2551/000001AB')"},
        {"INSERT INTO T_PV (PVR_NO) VALUES ('PVR2551/00001AB')"},
        {"INSERT INTO T_Emp_Gov_Histry (KV_ID) VALUES ('KV2551/000001')"},
        {"INSERT INTO T_Berg_Runno (Fact_Code, Berg_Year, Run_No) VALUES ('AB', '2551', 1)"},
        {"INSERT INTO T_Year_Cur_Health (KV_ID, Pay_Year) VALUES ('KV2551/000001', '2551')"},
        {"INSERT INTO T_Emp_Folk (KV_ID, Emp_Folk) VALUES ('KV2551/000001', '4')"},
    };
    for (const auto& c : cases) {
        db.exec(QString::fromLatin1(c.insert));
        EXPECT_THROW(db.exec(QString::fromLatin1(c.insert)), DbError) << c.insert;
    }
}

// One active employee per staff number and per identity number; people who
// have left, and empty staff numbers, are not keys. A database whose old
// rows break the rule keeps working: the index waits until they are resolved.
TEST(Schema, ActiveEmployeesKeepTheirNumbersToThemselves)
{
    WELMORA_NEED_DB();
    TestDb t(TestDb::Schema);
    Database& db = t.db();
    auto add = [&](const char* kvId, const char* empId, const char* ssn, const char* status) {
        db.exec(QStringLiteral("INSERT INTO T_Emp_Gov_Histry (KV_ID, EMP_ID, Emp_SSN, Emp_Status) VALUES (?, ?, ?, ?)"),
                {QString::fromLatin1(kvId), QString::fromLatin1(empId), QString::fromLatin1(ssn), QString::fromLatin1(status)});
    };
    add("KV2551/000001", "SC001", "3100000000001", "A");
    EXPECT_THROW(add("KV2551/000002", "SC001", "3100000000002", "A"), DbError) << "a staff number twice";
    EXPECT_THROW(add("KV2551/000003", "SC003", "3100000000001", "A"), DbError) << "an identity number twice";
    add("KV2551/000004", "SC001", "3100000000001", "O"); // the same person, left
    add("KV2551/000005", "", "3100000000005", "A");      // staff numbers left empty
    add("KV2551/000006", "", "3100000000006", "A");

    // Old data: the index is gone and a pair was stored meanwhile.
    db.exec(QStringLiteral("DROP INDEX ax_t_emp_gov_histry_emp_id"));
    add("KV2551/000007", "SC001", "3100000000007", "A");
    createSchema(db); // waits instead of failing
    add("KV2551/000008", "SC001", "3100000000008", "A");
    db.exec(QStringLiteral("UPDATE T_Emp_Gov_Histry SET Emp_Status = 'O' WHERE KV_ID IN ('KV2551/000007', 'KV2551/000008')"));
    createSchema(db);
    EXPECT_THROW(add("KV2551/000009", "SC001", "3100000000009", "A"), DbError) << "made once the pairs are resolved";
}

TEST(Schema, MoneyIsExact)
{
    WELMORA_NEED_DB();
    TestDb t(TestDb::Schema);
    Database& db = t.db();
    int order = 0;
    for (const char* a : {"0.10", "0.20", "1234567.89", "0.01"})
        db.exec(QStringLiteral("INSERT INTO T_Reciept (Berg_Doc_ID, Order_Doc, P_money) VALUES ('X', ?, ?)"),
                {++order, Money::fromTyped(QString::fromLatin1(a)).toSql()});
    const Rows r = db.select(QStringLiteral("SELECT SUM(P_money) AS total FROM T_Reciept"));
    EXPECT_EQ(r.money(0, QStringLiteral("total")), Money::fromSatang(123456820));
}

TEST(Database, TransactionRollsBackOnError)
{
    WELMORA_NEED_DB();
    TestDb t(TestDb::Schema);
    Database& db = t.db();
    try {
        Transaction tx(db);
        db.exec(QStringLiteral("INSERT INTO T_Fact (Fact_Code, Fact_Name) VALUES (?, ?)"), {QStringLiteral("ZZ"), QStringLiteral("x")});
        db.exec(QStringLiteral("INSERT INTO T_Fact (Fact_Code, Fact_Name) VALUES (?, ?)"), {QStringLiteral("ZZ"), QStringLiteral("y")});
        tx.commit();
        FAIL() << "duplicate key accepted";
    } catch (const DbError& e) {
        EXPECT_FALSE(e.statement().isEmpty());
    }
    EXPECT_TRUE(db.select(QStringLiteral("SELECT 1 FROM T_Fact WHERE Fact_Code = 'ZZ'")).isEmpty());
    EXPECT_FALSE(db.inTransaction());
}

TEST(Database, UrlParsing)
{
    const DbUrl pg = DbUrl::parse(QStringLiteral("postgresql://u:p%40ss@db.example:5433/welfare"));
    EXPECT_EQ(pg.kind, DbKind::PostgreSQL);
    EXPECT_EQ(pg.user, QStringLiteral("u"));
    EXPECT_EQ(pg.password, QStringLiteral("p@ss"));
    EXPECT_EQ(pg.host, QStringLiteral("db.example"));
    EXPECT_EQ(pg.port, 5433);
    EXPECT_EQ(pg.dbName, QStringLiteral("welfare"));
    EXPECT_FALSE(pg.display().contains(QStringLiteral("p@ss")));
    EXPECT_EQ(DbUrl::parse(QStringLiteral("sqlite:/tmp/x.db")).path, QStringLiteral("/tmp/x.db"));
    const DbUrl ms = DbUrl::parse(QStringLiteral("odbc:Driver=FreeTDS;Server=h;Uid=a;Pwd=secret"));
    EXPECT_EQ(ms.kind, DbKind::SqlServer);
    EXPECT_FALSE(ms.display().contains(QStringLiteral("secret")));
    EXPECT_THROW(DbUrl::parse(QStringLiteral("mysql://x")), AppError);
    EXPECT_THROW(DbUrl::parse(QStringLiteral("postgresql://u@h/db?schema=a;drop")), AppError);
}

TEST(Database, ThaiTextSortsAsInADictionary)
{
    WELMORA_NEED_DB();
    TestDb t(TestDb::Schema);
    Database& db = t.db();
    int n = 0;
    for (const char* name : {"โค", "เข", "ขา", "ไก่", "กา"})
        db.exec(QStringLiteral("INSERT INTO T_Fact (Fact_Code, Fact_Name) VALUES (?, ?)"),
                {QString::number(++n), QString::fromUtf8(name)});
    const Rows r = db.select(QStringLiteral("SELECT Fact_Name FROM T_Fact ORDER BY ") + db.thaiOrder(QStringLiteral("Fact_Name")));
    QStringList sorted;
    for (int i = 0; i < r.count(); ++i)
        sorted << r.text(i, QStringLiteral("Fact_Name"));
    EXPECT_EQ(sorted, (QStringList{QStringLiteral("กา"), QStringLiteral("ไก่"), QStringLiteral("ขา"),
                                   QStringLiteral("เข"), QStringLiteral("โค")}));
}

TEST(Database, DroppedServerConnectionIsDialledAgainBetweenOperations)
{
    WELMORA_NEED_DB();
    TestDb t(TestDb::Reference);
    if (t.kind() != DbKind::PostgreSQL)
        GTEST_SKIP() << "an embedded file has no connection to lose";
    Database& db = t.db();
    auto other = t.connectAgain();
    auto dropConnection = [&] {
        const qint64 pid = db.select(QStringLiteral("SELECT pg_backend_pid() AS pid")).integer(0, QStringLiteral("pid"));
        other->select(QStringLiteral("SELECT pg_terminate_backend(?)"), {pid});
    };
    const QString count = QStringLiteral("SELECT COUNT(*) AS n FROM Tr_Folk WHERE Emp_Folk <> ?");

    dropConnection();
    // the session comes back with its schema, and prepared statements are made anew
    EXPECT_EQ(db.select(count, {QStringLiteral("9")}).integer(0, QStringLiteral("n")), 8);
    dropConnection();
    {
        Transaction tx(db);
        db.exec(QStringLiteral("INSERT INTO T_Fact (Fact_Code, Fact_Name) VALUES (?, ?)"),
                {QStringLiteral("NW"), QStringLiteral("ใหม่")});
        tx.commit();
    }
    EXPECT_EQ(other->select(QStringLiteral("SELECT COUNT(*) AS n FROM T_Fact WHERE Fact_Code = 'NW'"))
                  .integer(0, QStringLiteral("n")),
              1);

    // inside a transaction the lost work is not silently repeated
    {
        Transaction tx(db);
        db.exec(QStringLiteral("INSERT INTO T_Fact (Fact_Code, Fact_Name) VALUES (?, ?)"),
                {QStringLiteral("LX"), QStringLiteral("หาย")});
        dropConnection();
        EXPECT_THROW(db.exec(QStringLiteral("INSERT INTO T_Fact (Fact_Code, Fact_Name) VALUES (?, ?)"),
                             {QStringLiteral("LY"), QStringLiteral("หาย")}),
                     DbError);
    }
    EXPECT_TRUE(other->select(QStringLiteral("SELECT 1 FROM T_Fact WHERE Fact_Code IN ('LX', 'LY')")).isEmpty());
    EXPECT_EQ(db.select(count, {QStringLiteral("9")}).integer(0, QStringLiteral("n")), 8);
}
