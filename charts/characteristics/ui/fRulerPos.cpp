/*
 * Builds a tool window with a scrollable column of number fields, one per item name, all reading
 * from a single calc source that the window owns. One name list decides which fields exist and in
 * what order, a second one which of them can be edited. Linking a document switches the source on
 * and null switches it off; both realign the section, whose after-align callback sizes the window.
 * The close handler reports to the callback unless the owner's own close has set a flag.
 */
#include "charts/characteristics/ui/fRulerPos.h"

#include "calc/document/SuperCalcModule.h"
#include "calc/sources/CalcSource.h"
#include "calcui/ui/AutoAlignGroupBox.h"
#include "calcui/ui/CalcNumContParam.h"
#include "calcui/ui/CalcNumContainer.h"
#include "foundation/ui/KelDictionary.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace {
constexpr int cFieldWidth = 330, cFieldHeight = 21;
constexpr int cSignificantDigits = 4;
} // namespace

const std::vector<const char*>& TFormRulerPos::ItemNames()
{
    static const std::vector<const char*> names = {
        "h",      "QQ100", "kvkvs", "T1",    "t2",   "P1",      "p2",    "p2Res", "kv",    "Qv",
        "Qm",     "Qn",    "QnF",   "QnTr",  "qmwi", "FlowState", "FlowType", "PVer", "VdynX", "DQDH",
        "dq2dh",  "dp1dh", "dp2dh", "ddpdh", "PhiRel", "Pv1",   "Pv2",   "Rho1",  "rho2",  "Kappa1",
        "dpc",    "LpAa",  "LARes", "LaTot", "MaDN", "u",       "u2",    "xFG2L", "xFG",   "fr",
        "cf2",    "fp",    "x",     "xt",    "fl2",  "Kc",      "zy",    "fd",    "SigmaP"};
    return names;
}

bool TFormRulerPos::IsWritable(const QString& item)
{
    // The comparison is exact and case-sensitive, so an entry has to be spelled as in ItemNames:
    // "x" is writable, "X" would not be found.
    static const QStringList writable = {QStringLiteral("cf2"),   QStringLiteral("LaTot"), QStringLiteral("dq2dh"),
                                         QStringLiteral("dp1dh"), QStringLiteral("dp2dh"), QStringLiteral("ddpdh"),
                                         QStringLiteral("x"),     QStringLiteral("qmwi"),  QStringLiteral("VdynX"),
                                         QStringLiteral("kvkvs"), QStringLiteral("PhiRel"), QStringLiteral("QnF"),
                                         QStringLiteral("QnTr")};
    return writable.contains(item);
}

TFormRulerPos::TFormRulerPos(QWidget* owner)
    : TFormDevavu(owner), FCalcSourceRuler(std::make_unique<TCalcSource>())
{
    setObjectName(QStringLiteral("FormRulerPos"));
    setWindowTitle(Translate("Linealwerte"));
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    SetRegKey(rkClassName);
    FCalcSourceRuler->SetName(QStringLiteral("CalcSourceRuler"));
    FContParam = new TCalcNumContParam(this);
    FContParam->setObjectName(QStringLiteral("CalcNumContParam1"));
    FContParam->SetLabelStyle(lsShort);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("PanelRulerValues"));
    auto* fill = new QVBoxLayout(panel);
    fill->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(panel);
    FScrollBox = new QScrollArea(panel);
    FScrollBox->setObjectName(QStringLiteral("ScrollBox1"));
    FScrollBox->setFrameShape(QFrame::NoFrame);
    fill->addWidget(FScrollBox);

    // Made without a parent, because the scroll area takes ownership in setWidget.
    FSection = new TAutoAlignGroupBox;
    FSection->setObjectName(QStringLiteral("AutoAlignGroupBox1"));
    FSection->SetCaption(Translate("Werte des Lineals"));
    FSection->SetCalcNumContParam(FContParam);
    int y = 20;
    int n = 0;
    for (const char* name : ItemNames()) {
        auto* c = new TCalcNumContainer(FSection);
        c->setObjectName(QStringLiteral("CalcNumContainer%1").arg(++n));
        c->SetCalcNumContParam(FContParam);
        c->SetCalcSource(FCalcSourceRuler.get());
        c->SetCalcItemName(QLatin1String(name));
        c->SetSignificantDigits(cSignificantDigits);
        c->SetShowInfoIcons(TCalcInfoIcons::FromBits(0));
        c->SetReadOnly(!IsWritable(QLatin1String(name)));
        c->setGeometry(8, y, cFieldWidth, cFieldHeight);
        // The step is 21 + 2 = 23 pixels, so the fields start at 20, 43, 66 and so on. After 49
        // fields y is 20 + 49 * 23 = 1147, which makes the section 1151 high until an alignment
        // changes it.
        y += cFieldHeight + 2;
        FContainers.push_back(c);
    }
    FSection->setGeometry(0, 0, cFieldWidth + 16, y + 4);
    FScrollBox->setWidget(FSection);
    // Set before Loaded, so that an alignment from there on already finds the callback in place.
    FSection->OnAfterAlign = [this](TCustomAutoAlignGroupBox*) { FitToSection(); };
    FSection->Loaded();
}

TFormRulerPos::~TFormRulerPos()
{
    // The fields are child widgets and outlive the members of this class, the calc source among
    // them. They are cut from the source first, and the callback that captures this window is
    // cleared, so neither is used during the teardown.
    FSection->OnAfterAlign = nullptr;
    for (TCalcNumContainer* c : FContainers) c->SetCalcSource(nullptr);
    FCalcSourceRuler->SetLinkedCalcModule(nullptr);
}

void TFormRulerPos::LinkDocument(TSuperCalcModule* document)
{
    FCalcSourceRuler->SetLinkedCalcModule(document);
    FCalcSourceRuler->SetActive(document != nullptr);
    // Fields of items the document does not use are hidden: the section closes up.
    FSection->DefaultAlign();
}

void TFormRulerPos::FitToSection()
{
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    // On a screen with 1080 usable pixels the limit is 810: a section of 1151 gives a window 810
    // high and a scroll bar wider, one of 500 gives 500 and no extra width. Without a screen the
    // limit is 600.
    const int limit = screen ? screen->availableGeometry().height() * 3 / 4 : 600;
    const int content = FSection->height();
    int width = FSection->width();
    if (content > limit) width += style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    resize(width, std::min(content, limit));
}

void TFormRulerPos::CloseByOwner()
{
    // close() delivers the close event before it returns, so the flag covers exactly this one
    // close.
    FClosingByOwner = true;
    close();
    FClosingByOwner = false;
}

void TFormRulerPos::closeEvent(QCloseEvent* event)
{
    TFormDevavu::closeEvent(event);
    // Asked after the base class, which may refuse the close; a refused close is not reported.
    if (event->isAccepted() && !FClosingByOwner && OnClosedByUser) OnClosedByUser();
}

void TFormRulerPos::showEvent(QShowEvent* event)
{
    TFormDevavu::showEvent(event);
    // Aligned again on showing, and fitted explicitly, so the size does not depend on the
    // alignment calling back.
    FSection->DefaultAlign();
    FitToSection();
}
