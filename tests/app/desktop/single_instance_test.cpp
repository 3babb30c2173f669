/*
 * Checks that a second start hands its arguments to the first over the local socket named by
 * TSingleInstance::ServerName, even when a socket file left by an earlier run is still there.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QSignalSpy>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include "app/desktop/single_instance.h"

namespace {

// A socket file as an instance that crashed leaves it: bound, never listened, closed.
void LeaveStaleSocket(const QString& path) {
    // bind creates the socket file, and closing without unlinking leaves the file in place with
    // nothing listening on it.
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    // The address is zero-filled, so a name shorter than sun_path stays terminated without an
    // explicit zero.
    ASSERT_LT(static_cast<std::size_t>(name.size()), sizeof(address.sun_path));
    std::memcpy(address.sun_path, name.constData(), static_cast<std::size_t>(name.size()));
    ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    close(fd);
}

}  // namespace

TEST(SingleInstance, SocketLeftByACrashDoesNotStopTheNextStart) {
    // Removes any earlier file so that bind can create the stale one.
    QFile::remove(TSingleInstance::ServerName());
    LeaveStaleSocket(TSingleInstance::ServerName());
    ASSERT_TRUE(QFile::exists(TSingleInstance::ServerName()));

    TSingleInstance first;
    ASSERT_TRUE(first.Claim({}));
    QSignalSpy received(&first, &TSingleInstance::ArgumentsReceived);
    TSingleInstance second;
    // Claim fails while the first instance holds the name, and the first then emits
    // ArgumentsReceived with the list unchanged, within a 5000 ms wait.
    EXPECT_FALSE(second.Claim({"/games/a.pgn", "2"}));
    ASSERT_TRUE(received.wait(5000));
    EXPECT_EQ(received.at(0).at(0).toStringList(), (QStringList{"/games/a.pgn", "2"}));
}
