#include "TestDb.h"
#include "common/db/ErrorLog.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <thread>

using namespace wel;
using wel::test::TestDb;

namespace {

// A server on the loopback that is not a database: it never answers, hangs
// up at once, or resets the connection; or a port where nobody listens.
class FakeServer {
public:
    enum Behaviour { Silent, HangUp, Reset, Gone };
    explicit FakeServer(Behaviour b)
    {
        m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(m_fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
        socklen_t len = sizeof a;
        ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&a), &len);
        m_port = ntohs(a.sin_port);
        if (b == Gone) {
            ::close(m_fd);
            m_fd = -1;
            return;
        }
        ::listen(m_fd, 8); // the kernel completes the handshake; nobody reads
        if (b != Silent)
            m_thread = std::thread([this, b] { serve(b == Reset); });
    }
    ~FakeServer()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
        if (m_fd >= 0)
            ::close(m_fd);
    }
    int port() const { return m_port; }

private:
    void serve(bool reset)
    {
        while (!m_stop) {
            pollfd p{m_fd, POLLIN, 0};
            if (::poll(&p, 1, 100) <= 0)
                continue;
            const int c = ::accept(m_fd, nullptr, nullptr);
            if (c < 0)
                continue;
            if (reset) {
                char buf[64];
                (void)::recv(c, buf, sizeof buf, 0); // the client's first packet, then RST
                const linger l{1, 0};
                ::setsockopt(c, SOL_SOCKET, SO_LINGER, &l, sizeof l);
            }
            ::close(c);
        }
    }
    int m_fd = -1;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

DbUrl serverUrl(const QString& host, int port, const QString& user = QStringLiteral("welmora"),
                const QString& dbName = QStringLiteral("welfare"))
{
    DbUrl u;
    u.kind = DbKind::PostgreSQL;
    u.host = host;
    u.port = port;
    u.user = user;
    u.password = QStringLiteral("s3cret-pw");
    u.dbName = dbName;
    u.bounds.connect = 2;
    return u;
}

struct Fault {
    const char* name;
    DbUrl url;
    QString shown;    // what the clerk reads after "ไม่สามารถติดต่อฐานข้อมูลได้: "
    const char* said; // a phrase of the server's (or libpq's) own text
};

} // namespace

// Every way of not reaching the server is told in Thai, naming the server and
// never its password, within the connection bound; the server's own text is
// kept for the details and written to the error log.
TEST(ConnectionFaults, EachFaultIsToldInThaiWithTheServersText)
{
    FakeServer silent(FakeServer::Silent), hangUp(FakeServer::HangUp), reset(FakeServer::Reset),
        gone(FakeServer::Gone);
    auto at = [](int port) { return QStringLiteral("127.0.0.1:%1").arg(port); };
    QVector<Fault> faults = {
        {"refused", serverUrl(QStringLiteral("127.0.0.1"), gone.port()),
         QStringLiteral("เครื่องแม่ข่าย %1 ไม่รับการเชื่อมต่อ").arg(at(gone.port())), "refused"},
        {"never answers", serverUrl(QStringLiteral("127.0.0.1"), silent.port()),
         QStringLiteral("เครื่องแม่ข่าย %1 ไม่ตอบภายใน 2 วินาที").arg(at(silent.port())), "timeout"},
        {"hangs up", serverUrl(QStringLiteral("127.0.0.1"), hangUp.port()),
         QStringLiteral("เครื่องแม่ข่าย %1 ตัดการเชื่อมต่อ").arg(at(hangUp.port())), "closed the connection"},
        {"resets", serverUrl(QStringLiteral("127.0.0.1"), reset.port()),
         QStringLiteral("เครื่องแม่ข่าย %1 ตัดการเชื่อมต่อ").arg(at(reset.port())), "connection"},
        {"unknown host", serverUrl(QStringLiteral("no-such-host.invalid"), 5432),
         QStringLiteral("ไม่พบเครื่องแม่ข่ายชื่อ no-such-host.invalid"), "translate host name"},
    };
    if (test::backendAvailable() && qgetenv("WELMORA_TEST_BACKEND") == "postgresql") {
        const DbUrl real = DbUrl::parse(qEnvironmentVariable("WELMORA_TEST_PG_URL"));
        const QString server = at(real.port);
        faults.append({"user not accepted", serverUrl(real.host, real.port, QStringLiteral("nobody_here"), real.dbName),
                       QStringLiteral("เครื่องแม่ข่าย %1 ไม่ยอมรับชื่อผู้ใช้หรือรหัสผ่านของฐานข้อมูล").arg(server),
                       "nobody_here"});
        faults.append({"database missing", serverUrl(real.host, real.port, real.user, QStringLiteral("no_such_db")),
                       QStringLiteral("ไม่มีฐานข้อมูลชื่อ no_such_db บนเครื่องแม่ข่าย %1").arg(server), "no_such_db"});
    }
    QTemporaryDir dir;
    const QString before = ErrorLog::path();
    ErrorLog::setPath(dir.filePath(QStringLiteral("welmora.log")));
    for (const Fault& f : faults) {
        SCOPED_TRACE(f.name);
        QElapsedTimer waited;
        waited.start();
        try {
            Database::open(f.url);
            ADD_FAILURE() << "opened";
        } catch (const DbError& e) {
            EXPECT_TRUE(e.message().startsWith(QStringLiteral("ไม่สามารถติดต่อฐานข้อมูลได้: ") + f.shown))
                << e.message().toStdString() << "\n" << e.serverText().toStdString();
            EXPECT_TRUE(e.serverText().contains(QLatin1String(f.said), Qt::CaseInsensitive))
                << e.serverText().toStdString();
            EXPECT_FALSE(e.message().contains(QStringLiteral("s3cret")));
        }
        EXPECT_LT(waited.elapsed(), 2000 + 4000);
    }
    QFile log(ErrorLog::path());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString written = QString::fromUtf8(log.readAll());
    ErrorLog::setPath(before);
    EXPECT_EQ(written.count(QStringLiteral("ไม่สามารถติดต่อฐานข้อมูลได้")), faults.size());
    EXPECT_TRUE(written.contains(QStringLiteral("translate host name")));
    EXPECT_FALSE(written.contains(QStringLiteral("s3cret")));
}

// A malformed URL is echoed back to whoever typed it, with its password masked.
TEST(ConnectionFaults, MalformedUrlIsEchoedWithoutItsPassword)
{
    for (const char* url : {"postgresql://clerk:s3cret@/welfare", "postgresql://clerk:s3cret@dbhost",
                            "mysql://clerk:s3cret@dbhost/welfare", "odbc-x:Server=h;Pwd=s3cret;Uid=u"}) {
        SCOPED_TRACE(url);
        try {
            DbUrl::parse(QString::fromLatin1(url));
            ADD_FAILURE() << "accepted";
        } catch (const AppError& e) {
            EXPECT_TRUE(e.message().startsWith(QStringLiteral("ที่อยู่ฐานข้อมูลไม่ถูกต้อง: "))) << e.message().toStdString();
            EXPECT_FALSE(e.message().contains(QStringLiteral("s3cret"))) << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(QStringLiteral("***"))) << e.message().toStdString();
        }
    }
}
