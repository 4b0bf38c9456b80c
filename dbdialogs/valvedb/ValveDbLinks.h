#pragma once

#include <QString>
#include <QUrl>
#include <functional>

// What opens a web link of the valve database's windows; the desktop's browser or mail program unless a test
// puts its own in place.
using TValveDbLinkOpener = std::function<bool(const QUrl&)>;
TValveDbLinkOpener& ValveDbLinkOpener();

// Opens a link typed into the database (trimmed, at most 255 characters) when it is an http, https or mailto
// link; a link without a scheme opens as a web address. Anything else is refused with a message and never
// reaches the opener.
bool OpenValveDbLink(const QString& link);
