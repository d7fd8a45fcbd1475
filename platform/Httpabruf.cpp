#include "platform/Httpabruf.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

std::optional<QByteArray> httpholen(const QString& adresse, int wartezeitMs, QString* fehler)
{
    QNetworkAccessManager netz;
    QNetworkRequest anfrage{QUrl(adresse)};
    anfrage.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply* antwort = netz.get(anfrage);
    QEventLoop schleife;
    QTimer uhr;
    uhr.setSingleShot(true);
    bool abgelaufen = false;
    QObject::connect(&uhr, &QTimer::timeout, &schleife, [&] {
        abgelaufen = true;
        antwort->abort();
    });
    QObject::connect(antwort, &QNetworkReply::finished, &schleife, &QEventLoop::quit);
    uhr.start(wartezeitMs);
    if (!antwort->isFinished())
        schleife.exec();
    uhr.stop();
    std::optional<QByteArray> inhalt;
    if (antwort->error() == QNetworkReply::NoError)
        inhalt = antwort->readAll();
    else if (fehler)
        *fehler = abgelaufen ? QStringLiteral("Zeitüberschreitung nach %1 Sekunden").arg(wartezeitMs / 1000)
                             : antwort->errorString();
    antwort->deleteLater();
    return inhalt;
}
