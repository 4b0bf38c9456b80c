#pragma once

#include <QRect>
#include <QString>

// The folder shown in a status line of at most maxLength characters: the first component, "...", and as many
// trailing components as fit. A path beginning with "//" is a network path and keeps "//" and its server.
QString FolderDisplayPath(const QString& path, int maxLength);

// The new-folder button of the folder browser at the lower left of its client area, by the screen's pixels
// per inch; captionHeight serves the rows the table does not name. The width is the least one.
QRect NewFolderButtonRect(int pixelsPerInch, int clientHeight, int captionHeight);
// The button's width for its caption's text width.
int NewFolderButtonWidth(int pixelsPerInch, int textWidth);

// The folder the new-folder button makes: name below selected, with one "/" between them.
QString NewFolderPath(const QString& selected, const QString& name);
