/*
 * Fetches one document with a blocking call: a local event loop runs until the reply finishes or a
 * single timer aborts it. Both ways end in the reply's finished signal, so the result is read in
 * one place afterwards. Other events of the thread are handled during the wait, so a caller's
 * state can change before the call returns.
 */
#include "platform/Httpabruf.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

#include <algorithm>

namespace {

// Why a fetch failed, in words a user understands; whether a connection
// was made at all comes first.
QString fehlergrund(const QNetworkReply& antwort, bool abgelaufen, int wartezeitMs)
{
    // Comes first because the abort on timeout leaves a cancellation error in the reply, which
    // would hide the real reason. The seconds are rounded up and are at least 1: 1500 ms gives 2,
    // 0 ms gives 1.
    if (abgelaufen) {
        const int sekunden = std::max(1, (wartezeitMs + 999) / 1000);
        return sekunden == 1 ? QStringLiteral("keine Antwort innerhalb einer Sekunde")
                             : QStringLiteral("keine Antwort innerhalb von %1 Sekunden").arg(sekunden);
    }
    // After a redirect this is the host last asked, which may differ from the one in the requested
    // address.
    const QString server = antwort.url().host();
    switch (antwort.error()) {
    case QNetworkReply::ConnectionRefusedError:
        return QStringLiteral("keine Verbindung möglich, der Server %1 lehnt sie ab").arg(server);
    case QNetworkReply::HostNotFoundError:
        return QStringLiteral("keine Verbindung möglich, der Server %1 wurde nicht gefunden "
                              "(besteht eine Internetverbindung?)")
            .arg(server);
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::UnknownNetworkError:
        return QStringLiteral("keine Verbindung möglich, kein Netzwerk erreichbar");
    case QNetworkReply::TimeoutError:
        return QStringLiteral("keine Verbindung möglich, der Server %1 antwortet nicht").arg(server);
    case QNetworkReply::RemoteHostClosedError:
        return QStringLiteral("der Server %1 hat die Verbindung beendet").arg(server);
    case QNetworkReply::SslHandshakeFailedError:
        return QStringLiteral("keine sichere Verbindung zum Server %1 möglich").arg(server);
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyConnectionClosedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::ProxyTimeoutError:
    case QNetworkReply::ProxyAuthenticationRequiredError:
        return QStringLiteral("keine Verbindung über den eingestellten Proxy möglich");
    default:
        break;
    }
    // Without an HTTP answer the attribute is empty and gives 0, so the last text is used.
    const int status = antwort.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status == 404)
        return QStringLiteral("die Datei gibt es auf dem Server nicht (Fehler 404)");
    if (status >= 400)
        return QStringLiteral("der Server meldet den Fehler %1").arg(status);
    return QStringLiteral("keine Verbindung möglich (%1)").arg(antwort.errorString());
}

} // namespace

std::optional<QByteArray> httpholen(const QString& adresse, int wartezeitMs, QString* fehler)
{
    QNetworkAccessManager netz;
    QNetworkRequest anfrage{QUrl(adresse)};
    // Redirects are followed, but not from https to http.
    anfrage.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply* antwort = netz.get(anfrage);
    QEventLoop schleife;
    QTimer uhr;
    uhr.setSingleShot(true);
    bool abgelaufen = false;
    QObject::connect(&uhr, &QTimer::timeout, &schleife, [&] {
        // Set before abort(), which emits finished at once.
        abgelaufen = true;
        antwort->abort();
    });
    QObject::connect(antwort, &QNetworkReply::finished, &schleife, &QEventLoop::quit);
    // Started once and not renewed by arriving data, so the limit covers the whole fetch,
    // redirects and body included.
    uhr.start(wartezeitMs);
    // A quit() before exec() has no effect, so waiting on a finished reply would not end.
    if (!antwort->isFinished())
        schleife.exec();
    uhr.stop();
    std::optional<QByteArray> inhalt;
    // An empty body still counts as success and gives an empty array, not nullopt.
    if (antwort->error() == QNetworkReply::NoError)
        inhalt = antwort->readAll();
    else if (fehler)
        *fehler = fehlergrund(*antwort, abgelaufen, wartezeitMs);
    antwort->deleteLater();
    return inhalt;
}
