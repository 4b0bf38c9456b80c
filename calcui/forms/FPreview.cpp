/*
 * Shows a PDF file in a resizable window, with a multi-page view above a close button. The view is
 * tied to one QPdfDocument in the constructor, and Navigate loads files into that document, so the
 * view needs no further call.
 */
#include "calcui/forms/FPreview.h"

#include "foundation/ui/KelDictionary.h"

#include <QHBoxLayout>
#include <QPdfDocument>
#include <QPdfView>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

TFormPreview::TFormPreview(QWidget* owner) : TFormMinMax(owner)
{
    setObjectName(QStringLiteral("FormPreview"));
    setWindowTitle(Translate("Druckansicht"));
    setWindowFlags(Qt::Window | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    SetMinTrackSize(TPointObject(547, 358));
    SetSavePos(spMove);
    SetSaveSize(ssSize);
    resize(640, 480);
    // Comes after the resize because rect() has to hold the final size for centring.
    if (QScreen* s = screen()) move(s->availableGeometry().center() - rect().center());

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    FDocument = new QPdfDocument(this);
    WebBrowserPreview = new QPdfView(this);
    WebBrowserPreview->setObjectName(QStringLiteral("WebBrowserPreview"));
    WebBrowserPreview->setDocument(FDocument);
    WebBrowserPreview->setPageMode(QPdfView::PageMode::MultiPage);
    WebBrowserPreview->setZoomMode(QPdfView::ZoomMode::FitToWidth);
    // The stretch gives all extra height to the view, while the button panel stays 36 pixels high.
    layout->addWidget(WebBrowserPreview, 1);

    auto* panel = new QWidget(this);
    panel->setFixedHeight(36);
    auto* buttons = new QHBoxLayout(panel);
    buttons->addStretch();
    ButtonClose = new QPushButton(Translate("Schliessen"), panel);
    ButtonClose->setObjectName(QStringLiteral("ButtonClose"));
    ButtonClose->setDefault(true);
    connect(ButtonClose, &QPushButton::clicked, this, &QDialog::accept);
    buttons->addWidget(ButtonClose);
    layout->addWidget(panel);
}

TFormPreview::~TFormPreview() = default;

bool TFormPreview::Navigate(const QString& fileName)
{
    // Any load error gives false, including a file that needs a password.
    return FDocument->load(fileName) == QPdfDocument::Error::None;
}
