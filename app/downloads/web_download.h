#pragma once
// Web transfers of the download commands: a file streamed to a temporary name beside it
// and moved into place only when it is complete (and of the announced size, within the
// limit of its kind), and the check whether an address exists. https addresses stay
// https; redirects are followed, but never from https to http. Each call waits for its
// answer with the window responsive; a download ends when no data has come for
// timeoutMs, the others after timeoutMs.

#include <QString>
#include <QUrl>
#include <functional>

class QNetworkAccessManager;
class QNetworkReply;
class QNetworkRequest;

// Called on every piece received and at least four times a second; answers false to stop
// the download (total is -1 while unknown).
using TDownloadProgress = std::function<bool(qint64 received, qint64 total)>;

// The most a download holds in memory: the reply reads no further until it is written out.
constexpr qint64 DownloadBufferBytes = 256 * 1024;
constexpr int DownloadTimeoutMs = 120000;

// What a download is for; each kind has the largest body it accepts.
enum class TDownloadKind { GameFile, Archive, Installer };
qint64 DownloadLimit(TDownloadKind kind);

// False with the reason in error (in the language); target is then left as it was. A body
// over maxBytes, or over its announced length, is refused as soon as it is seen.
bool DownloadFile(QNetworkAccessManager& network, const QUrl& url, const QString& target, qint64 maxBytes,
                  const TDownloadProgress& progress, QString& error, int timeoutMs = DownloadTimeoutMs,
                  const QString& language = QStringLiteral("English"));

// The body of a page of at most maxBytes; false with the reason in error otherwise.
bool FetchPage(QNetworkAccessManager& network, const QUrl& url, QByteArray& body, QString& error,
               qint64 maxBytes = 1 << 20, int timeoutMs = 20000);

// True when the address answers 200 OK, after redirects.
bool UrlExists(QNetworkAccessManager& network, const QUrl& url, int timeoutMs = 10000);

// The request every transfer makes: no cache, at most 5 redirects, none to a less safe scheme.
QNetworkRequest WebRequest(const QUrl& url);
// The reply ended without error with the status 200.
bool AnsweredOk(const QNetworkReply& reply);

// An address typed without a scheme gets "http://"; one with a scheme keeps it.
QUrl WithScheme(const QString& address);

// The newest archive number from first on: archives first, first + 1, … are probed until
// one is missing; the last found is returned (first - 1 when first is missing). At most
// maxProbes addresses are asked, and a server that answers every address (asked first
// for an archive far in the future) is not believed: first - 1 then. Waits with the
// window responsive; TArchiveProbe does the same without waiting.
int NewestArchive(QNetworkAccessManager& network, const std::function<QUrl(int number)>& urlOf, int first,
                  int maxProbes = 60, int timeoutMs = 10000);
