#pragma once

#include <QPixmap>

// The node trees' pictures, drawn here: the action glyphs (edit 14, new 6, choose 22, delete assignment 23,
// note 10), the nodes' images by index, and the bookmark slots 0 to 9 as state images.
QPixmap HelpMainImage(int index, int size = 16);
QPixmap HelpControlImage(int index, int size = 16);
QPixmap HelpBookmarkImage(int slot, int size = 16);
