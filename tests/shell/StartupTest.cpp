#include "MessageLog.h"
#include "shell/UMain_Welmora.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace wel;

namespace {
// A loopback port nobody listens on.
int closedPort()
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t len = sizeof a;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    ::close(fd);
    return ntohs(a.sin_port);
}
} // namespace

// The desktop program that cannot reach its database does not seem not to
// start: the clerk gets a window with the Thai message naming the server,
// the server's own words under "Show Details", and never the password.
TEST(Startup, UnreachableDatabaseIsShownInAWindow)
{
    const int port = closedPort();
    QTemporaryDir dir;
    const struct {
        QString url;
        QString shown;
        QString detail;
    } cases[] = {
        {QStringLiteral("postgresql://clerk:s3cret@127.0.0.1:%1/welfare").arg(port),
         QStringLiteral("ไม่สามารถติดต่อฐานข้อมูลได้: เครื่องแม่ข่าย 127.0.0.1:%1 ไม่รับการเชื่อมต่อ").arg(port),
         QStringLiteral("refused")},
        {QStringLiteral("sqlite:") + dir.filePath(QStringLiteral("typo/welmora.db")),
         QStringLiteral("ไม่พบไฟล์ฐานข้อมูล ") + dir.filePath(QStringLiteral("typo/welmora.db")), QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url.toStdString());
        test::MessageLog messages;
        EXPECT_EQ(openAtStartup(c.url, Opening::Existing), nullptr);
        ASSERT_EQ(messages.texts.size(), 1);
        EXPECT_TRUE(messages.texts[0].startsWith(c.shown)) << messages.texts[0].toStdString();
        EXPECT_FALSE(messages.texts[0].contains(QStringLiteral("s3cret")));
        if (!c.detail.isEmpty()) {
            ASSERT_EQ(messages.details.size(), 1);
            EXPECT_TRUE(messages.details[0].contains(c.detail)) << messages.details[0].toStdString();
            EXPECT_FALSE(messages.details[0].contains(QStringLiteral("s3cret")));
        }
    }
}
