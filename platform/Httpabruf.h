#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// Reads a document over HTTP with a GET and waits for it (the window stays
// painted meanwhile). Nothing when no connection could be made, the server
// answered with an error status or nothing arrived within `wartezeitMs`;
// `fehler` then says why, in German: a text beginning "keine Verbindung
// möglich" when no connection could be made, else what went wrong after.
std::optional<QByteArray> httpholen(const QString& adresse, int wartezeitMs = 10000, QString* fehler = nullptr);
