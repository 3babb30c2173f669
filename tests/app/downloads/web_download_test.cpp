// Downloads and address checks against a small HTTP server on the loopback address:
// complete files only, redirects, missing files, truncated answers, bodies over the
// limit, and the bounded probe for the newest archive.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTemporaryDir>

#include <algorithm>
#include <csignal>

#include <sys/resource.h>

#include "app/downloads/web_download.h"
#include "app/downloads/archive_probe.h"
#include "tests/app/support/app_test_support.h"
#include "tests/app/support/local_http_server.h"

namespace {

TAnswer Files(const QString& path) {
    // A complete file whose body is the one every arriving download must hold.
    if (path == "/games.pgn") return {200, "[Event \"x\"]\r\n\r\n1. e4 *", {}};
    // A redirect to the complete file, which must arrive with that file's bytes.
    if (path == "/moved") return {302, {}, "Location: /games.pgn\r\n"};
    // The fourth field, 5000, is more than the body holds, so the answer ends short.
    if (path == "/truncated") return {200, "[Event \"y\"]", {}, 5000};
    return {404, "not here", {}};
}

// "(missing)" differs from any served body, so an absent file fails the comparison.
QByteArray Read(const QString& fileName) {
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

TEST(WebDownload, OnlyCompleteFilesArrive) {
    TLocalServer server(Files);
    QNetworkAccessManager network;
    QTemporaryDir dir;
    const struct {
        const char* path;
        bool arrives;
    } cases[] = {{"/games.pgn", true}, {"/moved", true}, {"/missing.pgn", false}, {"/truncated", false}};
    for (const auto& c : cases) {
        // The target is named after the path without its slash plus ".pgn", so "/moved" gives
        // "moved.pgn" and "/games.pgn" gives "games.pgn.pgn".
        const QString target = dir.filePath(QString::fromLatin1(c.path).mid(1) + ".pgn");
        QString error;
        qint64 lastReceived = 0;
        // The limit is 1 MiB and the wait 5000; the callback records the bytes received and
        // returns true to go on.
        EXPECT_EQ(DownloadFile(network, server.Url(c.path), target, 1 << 20,
                               [&](qint64 received, qint64) { return lastReceived = received, true; }, error, 5000),
                  c.arrives)
            << c.path << " " << error.toStdString();
        EXPECT_EQ(QFile::exists(target), c.arrives) << c.path;
        if (c.arrives) {
            EXPECT_EQ(Read(target), "[Event \"x\"]\r\n\r\n1. e4 *") << c.path;
            // Progress was reported at least once with bytes received.
            EXPECT_GT(lastReceived, 0) << c.path;
        } else {
            // A download that fails always fills in the error text.
            EXPECT_FALSE(error.isEmpty()) << c.path;
        }
    }
    // A failed download leaves a file that was there as it was.
    const QString kept = dir.filePath("kept.pgn");
    QFile old(kept);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    QString error;
    // A null progress callback is accepted.
    EXPECT_FALSE(DownloadFile(network, server.Url("/truncated"), kept, 1 << 20, nullptr, error, 5000));
    // The truncated answer leaves the old content in place.
    EXPECT_EQ(Read(kept), "old");
}

// A body with no end, or one announced over the limit, is refused at the limit while the
// reply holds no more than its bounded buffer; nothing is left in the folder.
TEST(WebDownload, ABodyOverTheLimitIsRefusedWithABoundedBuffer) {
    constexpr qint64 limit = 1 << 20;
    // 64 KiB of 'x' repeated without end, since the answer is marked endless.
    TAnswer endless{200, QByteArray(64 * 1024, 'x')};
    endless.endless = true;
    TAnswer announcedOver = endless;
    // Announces twice the limit, 2 MiB, in its header.
    announcedOver.announced = 2 * limit;
    TLocalServer server([&](const QString& path) {
        if (path == "/endless") return endless;
        if (path == "/announced") return announcedOver;
        // Any other path gets exactly limit bytes, which must still arrive, so the limit counts as
        // allowed.
        return TAnswer{200, QByteArray(limit, 'y')};
    });
    QNetworkAccessManager network;
    const struct {
        const char* path;
        bool arrives;
    } cases[] = {{"/endless", false}, {"/announced", false}, {"/at-the-limit", true}};
    for (const auto& c : cases) {
        // A fresh folder for each case, so the emptiness check sees only this case's files.
        QTemporaryDir dir;
        const QString target = dir.filePath("games.pgn");
        qint64 most = 0;
        bool bounded = true;
        // Records the most bytes reported and checks that every live reply has a read buffer set,
        // no larger than DownloadBufferBytes, and holds no more than that unread.
        const auto watch = [&](qint64 received, qint64) {
            most = std::max(most, received);
            for (const QNetworkReply* reply : network.findChildren<QNetworkReply*>())
                bounded = bounded && reply->readBufferSize() > 0 && reply->readBufferSize() <= DownloadBufferBytes &&
                          reply->bytesAvailable() <= DownloadBufferBytes;
            return received < 64 * limit;  // the test's own end to a download that would go on
        };
        QString error;
        // The Spanish language makes the error message below Spanish.
        EXPECT_EQ(DownloadFile(network, server.Url(c.path), target, limit, watch, error, 5000, "Castellano"), c.arrives)
            << c.path;
        EXPECT_TRUE(bounded) << c.path;
        // What is reported may pass the limit by at most one buffer.
        EXPECT_LE(most, limit + DownloadBufferBytes) << c.path;
        if (c.arrives) {
            EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"games.pgn"}) << c.path;
            // Exactly 1048576 bytes arrive.
            EXPECT_EQ(QFileInfo(target).size(), limit) << c.path;
        } else {
            EXPECT_TRUE(QDir(dir.path()).isEmpty()) << c.path;
            // The 1 << 20 limit is shown in the message as "1 MB".
            EXPECT_TRUE(error.startsWith("La descarga") && error.contains("1 MB")) << c.path << " " << error.toStdString();
        }
    }
    // A page has its own bound.
    bool pageBounded = true;
    // Checks each finished reply, here the page's, for a set and bounded read buffer.
    QObject::connect(&network, &QNetworkAccessManager::finished, [&](const QNetworkReply* reply) {
        pageBounded = pageBounded && reply->readBufferSize() > 0 && reply->readBufferSize() <= DownloadBufferBytes;
    });
    QByteArray body;
    QString error;
    // An endless page is refused under the same limit.
    EXPECT_FALSE(FetchPage(network, server.Url("/endless"), body, error, limit, 5000));
    EXPECT_TRUE(pageBounded);
}

// A disk that fills (here a file size limit) ends the download at once with the file's own
// error, not after the server's silence with a message that reads like a cancel.
TEST(WebDownload, ADiskThatFillsEndsTheDownloadWithTheFilesError) {
    // A 4 MiB body for every path.
    TLocalServer server([](const QString&) { return TAnswer{200, QByteArray(4 << 20, 'z')}; });
    QNetworkAccessManager network;
    QTemporaryDir dir;
    const QString target = dir.filePath("games.pgn");
    // With SIGXFSZ ignored, going past the file size limit makes the write fail instead of ending
    // the test process.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit small = old;
    // Files may grow to 256 KiB only, well below the 4 MiB body.
    small.rlim_cur = 256 * 1024;
    setrlimit(RLIMIT_FSIZE, &small);
    QString error;
    // The 8 MiB download limit is above the body, so only the file size limit can stop it; the
    // long wait of 30000 leaves the file's error as the only quick end.
    const bool arrived = DownloadFile(network, server.Url("/big.pgn"), target, 8 << 20, nullptr, error, 30000);
    // Restored right after the download, so the rest of the run writes files without the limit.
    setrlimit(RLIMIT_FSIZE, &old);
    EXPECT_FALSE(arrived);
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(error.contains("cancel", Qt::CaseInsensitive)) << error.toStdString();
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

TEST(WebDownload, ASilentServerEndsTheDownloadOrTheUserDoes) {
    // Status 0, the answer this test treats as a server that stays silent.
    TLocalServer server([](const QString&) { return TAnswer{0}; });
    QNetworkAccessManager network;
    QTemporaryDir dir;
    QString error;
    int reports = 0;
    // Returns false at its first report, asking the download to stop.
    const auto stop = [&](qint64, qint64) { return ++reports, false; };
    // The wait of 60000 is long, so the stop has to come from the callback.
    EXPECT_FALSE(DownloadFile(network, server.Url("/silent"), dir.filePath("a.pgn"), 1 << 20, stop, error, 60000));
    // The stop is honoured after exactly one report.
    EXPECT_EQ(reports, 1);
    // Without a callback, the short wait of 300 is what ends the download.
    EXPECT_FALSE(DownloadFile(network, server.Url("/silent"), dir.filePath("b.pgn"), 1 << 20, nullptr, error, 300));
    EXPECT_FALSE(error.isEmpty());
    // Neither a.pgn nor b.pgn is left behind.
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

TEST(WebDownload, AddressesKeepTheirSchemeAndOnlyA200Counts) {
    EXPECT_EQ(WithScheme("https://example.org/x").scheme(), "https");
    // An address without a scheme is given http.
    EXPECT_EQ(WithScheme("example.org/x").scheme(), "http");
    TLocalServer server(Files);
    QNetworkAccessManager network;
    EXPECT_TRUE(UrlExists(network, server.Url("/games.pgn"), 5000));
    // The redirect leads to a 200, so it counts as existing.
    EXPECT_TRUE(UrlExists(network, server.Url("/moved"), 5000));
    EXPECT_FALSE(UrlExists(network, server.Url("/missing.pgn"), 5000));
    // Nothing listens on port 1 of the loopback address.
    EXPECT_FALSE(UrlExists(network, QUrl("http://127.0.0.1:1/closed"), 5000));
}

TEST(WebDownload, TheArchiveProbeIsBounded) {
    TLocalServer archives([](const QString& path) {
        // The number is read from after "/twic" in the path.
        const int number = path.mid(QStringLiteral("/twic").size()).toInt();
        return TAnswer{number <= 790 ? 200 : 404, "zip"};
    });
    QNetworkAccessManager network;
    const auto urlOf = [&](int number) { return archives.Url(QStringLiteral("/twic%1").arg(number)); };
    // From 785 the probe finds the newest, 790.
    EXPECT_EQ(NewestArchive(network, urlOf, 785), 790);
    // The answer is 800 - 1.
    EXPECT_EQ(NewestArchive(network, urlOf, 800), 799);  // the stored number is not there yet

    TLocalServer proxy([](const QString&) { return TAnswer{200, "everything"}; });
    const auto proxyUrlOf = [&](int number) { return proxy.Url(QStringLiteral("/twic%1").arg(number)); };
    // A server that answers every number gives one below the stored number, 784.
    EXPECT_EQ(NewestArchive(network, proxyUrlOf, 785), 784);
    // It takes at most two requests to find that the server answers everything.
    EXPECT_LE(proxy.Requests(), 2);
}

}  // namespace

namespace {

struct TProbeOutcome {
    // -2 is none of the expected results, so a probe that never reports fails the comparison.
    int newest = -2;
    bool believed = false;
};

// Runs one probe, waits for its Finished signal, and returns what it reported.
TProbeOutcome Probe(QNetworkAccessManager& network, const std::function<QUrl(int)>& urlOf, int first, int maxProbes) {
    TArchiveProbe probe(network, urlOf);
    TProbeOutcome outcome;
    bool done = false;
    // Finished carries the newest number and whether the answer is to be believed.
    QObject::connect(&probe, &TArchiveProbe::Finished, [&](int newest, bool believed) {
        outcome = {newest, believed};
        done = true;
    });
    probe.Start(first, maxProbes, 3000);
    // Waits up to 20000 for Finished before giving up.
    EXPECT_TRUE(WaitUntil([&] { return done; }, 20000));
    return outcome;
}

TEST(WebDownload, TheProbeSaysWhenItsAnswerIsNotToBeBelieved) {
    QNetworkAccessManager network;
    TLocalServer archives([](const QString& path) {
        const int number = path.mid(QStringLiteral("/twic").size()).toInt();
        // Archives up to 5000 exist on this server.
        return TAnswer{number <= 5000 ? 200 : 404, "zip"};
    });
    const auto urlOf = [&](int number) { return archives.Url(QStringLiteral("/twic%1").arg(number)); };
    TLocalServer proxy([](const QString&) { return TAnswer{200, "everything"}; });
    const auto proxyUrlOf = [&](int number) { return proxy.Url(QStringLiteral("/twic%1").arg(number)); };
    // Port 1 on the loopback address is closed, so no probe is answered.
    const auto closedUrlOf = [](int number) { return QUrl(QStringLiteral("http://127.0.0.1:1/twic%1").arg(number)); };
    // From 785 with 60 probes, 785 to 844 all exist, so 844 is found; from 4990, 4990 to 5000
    // exist and 5001 is the first missing, 12 requests; from 5001 the first request misses; a
    // proxy or a closed port gives first - 1, 784, not believed.
    const struct {
        const char* name;
        std::function<QUrl(int)> urlOf;
        int first, maxProbes, newest;
        bool believed;
    } cases[] = {
        {"found up to the limit", urlOf, 785, 60, 844, true},
        {"stops at the first missing", urlOf, 4990, 60, 5000, true},
        {"first missing", urlOf, 5001, 60, 5000, true},
        {"answers everything", proxyUrlOf, 785, 60, 784, false},
        {"cannot be reached", closedUrlOf, 785, 60, 784, false},
    };
    for (const auto& c : cases) {
        // Each case runs against the same network manager, so the request count below sums the
        // archive server's cases.
        const TProbeOutcome outcome = Probe(network, c.urlOf, c.first, c.maxProbes);
        EXPECT_EQ(outcome.newest, c.newest) << c.name;
        EXPECT_EQ(outcome.believed, c.believed) << c.name;
    }
    // Each case asks once far ahead, then its archives up to the first missing or the limit.
    EXPECT_EQ(archives.Requests(), (1 + 60) + (1 + 12) + (1 + 1));
}

}  // namespace
