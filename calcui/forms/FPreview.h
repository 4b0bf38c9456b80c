#pragma once

#include "foundation/gui/FMinMax.h"

class QPdfDocument;
class QPdfView;
class QPushButton;

// Shows a PDF file: the print preview of the windows.
class TFormPreview : public TFormMinMax
{
    Q_OBJECT
public:
    explicit TFormPreview(QWidget* owner = nullptr);
    ~TFormPreview() override;

    // Loads the file; false when it cannot be read.
    bool Navigate(const QString& fileName);
    QPdfDocument* Document() const { return FDocument; }

    QPdfView* WebBrowserPreview = nullptr;
    QPushButton* ButtonClose = nullptr;

private:
    QPdfDocument* FDocument = nullptr;
};
