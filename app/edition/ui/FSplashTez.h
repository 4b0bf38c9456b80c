#pragma once

#include "foundation/gui/fStartDevavu.h"

// The start window: the edition's picture, 322 x 322, with the start-up texts in navy at its lower right.
class TFormTezSplash : public TFormInitMxModul
{
    Q_OBJECT
public:
    explicit TFormTezSplash(QWidget* parent = nullptr);
};

// The status window that takes over the start-up texts once the main window stands: the edition's logo,
// 298 x 103, and one line of text.
class TFormStatus : public TFormInitMxModul
{
    Q_OBJECT
public:
    explicit TFormStatus(QWidget* parent = nullptr);
};

// A picture of the program folder's "images" folder by name (without ".png"); a null pixmap when missing.
class QPixmap;
QPixmap ProgramPicture(const QString& name);
