/*
 * Runs a step wizard over the pages of a stacked widget. The page list holds for each page whether
 * it takes part and whether it was passed, and reports changes through two callbacks that the form
 * attaches in PagesAdded. Next and Back look for the nearest visible page and go there through
 * ActivatePage; the stack's currentChanged signal then refreshes the buttons and the step boxes
 * and calls PageChanged. A derived wizard adds its pages with AddStep and calls PagesAdded once
 * they are all there, because the step boxes are created at that point.
 */
#include "output/export/ui/ExtWizard.h"

#include "app/help/ProgramHelp.h"
#include "foundation/ui/KelDictionary.h"
#include "foundation/ui/UiService.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// Used in two ways: on a page widget the property holds the step's visibility, on a step box the
// index of its page.
const char* const cTag = "Tag";

QWidget* WhitePanel(QWidget* parent)
{
    auto* w = new QFrame(parent);
    // Without auto-fill a plain child widget does not paint its Window colour, and the white set
    // below would not show.
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, Qt::white);
    w->setPalette(p);
    return w;
}

} // namespace

// ---- TWizardPage, TWizardPageList ----

TWizardPage::TWizardPage(TWizardPageList& list, QWidget* page) : FList(list), FPage(page)
{
    const QVariant tag = page ? page->property(cTag) : QVariant();
    // A page without the property takes part. Otherwise the low byte decides: 1 is visible, 0 is
    // hidden, and 256 is hidden too since 256 & 0xFF is 0.
    FVisible = !tag.isValid() || (tag.toInt() & 0xFF) != 0;
}

void TWizardPage::SetVisible(bool value)
{
    FVisible = value;
    if (FList.OnVisibleChange) FList.OnVisibleChange(this);
}

void TWizardPage::SetChecked(bool value)
{
    FChecked = value;
    if (FList.OnCheckedChange) FList.OnCheckedChange(this);
}

TWizardPageList::TWizardPageList(QStackedWidget* pageControl) : FPageControl(pageControl)
{
    RefreshList();
}

// Builds new TWizardPage objects, so Checked is lost, while visibility comes back from the page's
// property. Pointers obtained earlier from Items, Add or Find dangle afterwards.
void TWizardPageList::RefreshList()
{
    Clear();
    for (int i = 0; FPageControl && i < FPageControl->count(); ++i) Add(FPageControl->widget(i));
}

TWizardPage* TWizardPageList::Add(QWidget* page)
{
    FPages.push_back(std::make_unique<TWizardPage>(*this, page));
    return FPages.back().get();
}

void TWizardPageList::Delete(int index)
{
    if (index >= 0 && index < Count()) FPages.erase(FPages.begin() + index);
}

int TWizardPageList::IndexOf(const QWidget* page) const
{
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->Page() == page) return i;
    return -1;
}

TWizardPage* TWizardPageList::Find(const QWidget* page) const
{
    const int i = IndexOf(page);
    return i < 0 ? nullptr : Items(i);
}

void TWizardPageList::MakeVisible(int index, bool visible)
{
    TWizardPage* p = Items(index);
    // The property is written before SetVisible fires its callback, so a list rebuilt from there
    // on already reads the new state.
    if (p->Page()) p->Page()->setProperty(cTag, visible ? 1 : 0);
    p->SetVisible(visible);
}

void TWizardPageList::MakeVisibleBut(const std::vector<int>& indices, bool visible)
{
    for (int i = 0; i < Count(); ++i)
        if (std::find(indices.begin(), indices.end(), i) == indices.end()) MakeVisible(i, visible);
}

// SetChecked notifies once per page, so with the form attached the step boxes are laid out again
// for each page cleared. An unknown page changes nothing.
void TWizardPageList::UncheckFrom(const QWidget* page)
{
    const int from = IndexOf(page);
    if (from < 0) return;
    for (int i = from; i < Count(); ++i) Items(i)->SetChecked(false);
}

// The search starts after the index, so -1 yields the first visible page. A null result means the
// step is the last one, which IsLastVisible relies on.
TWizardPage* TWizardPageList::NextVisible(int index) const
{
    for (int i = index + 1; i < Count(); ++i)
        if (Items(i)->Visible()) return Items(i);
    return nullptr;
}

TWizardPage* TWizardPageList::PrevVisible(int index) const
{
    // An index beyond the end is cut to Count(), so with 4 pages an index of 9 starts the search
    // at page 3.
    for (int i = std::min(index, Count()) - 1; i >= 0; --i)
        if (Items(i)->Visible()) return Items(i);
    return nullptr;
}

// ---- TFormExtWizard ----

TFormExtWizard::TFormExtWizard(QWidget* owner) : TFormDevavu(owner)
{
    setFixedSize(623, 425);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    QWidget* header = WhitePanel(this);
    header->setFixedHeight(64);
    auto* hl = new QVBoxLayout(header);
    hl->setContentsMargins(64, 8, 8, 8);
    LabelTitle = new QLabel(header);
    QFont bold = LabelTitle->font();
    bold.setBold(true);
    LabelTitle->setFont(bold);
    LabelDescription = new QLabel(header);
    LabelDescription->setWordWrap(true);
    hl->addWidget(LabelTitle);
    hl->addWidget(LabelDescription, 1);
    layout->addWidget(header);

    auto* middle = new QHBoxLayout;
    middle->setSpacing(0);
    PanelSteps = WhitePanel(this);
    PanelSteps->setFixedWidth(171);
    // The boxes only show the steps.
    PanelSteps->setEnabled(false);
    middle->addWidget(PanelSteps);
    auto* right = new QVBoxLayout;
    right->setContentsMargins(8, 0, 8, 0);
    PanelStepHeader = new QFrame(this);
    PanelStepHeader->setObjectName(QStringLiteral("PanelStepHeader"));
    // The selector names the panel itself; without it the labels inside would inherit the
    // gradient.
    PanelStepHeader->setStyleSheet(QStringLiteral(
        "#PanelStepHeader { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #ffffff, stop:1 #c9d6ee); }"));
    PanelStepHeader->setFixedHeight(56);
    auto* sh = new QVBoxLayout(PanelStepHeader);
    sh->setContentsMargins(8, 4, 8, 4);
    sh->setSpacing(0);
    LabelStepCaption = new QLabel(PanelStepHeader);
    LabelStepCaption->setFont(bold);
    LabelStepDescription = new QLabel(PanelStepHeader);
    LabelStepDescription->setWordWrap(true);
    sh->addWidget(LabelStepCaption);
    sh->addWidget(LabelStepDescription, 1);
    PanelStepHeader->hide();
    right->addWidget(PanelStepHeader);
    PageControlSteps = new QStackedWidget(this);
    right->addWidget(PageControlSteps, 1);
    middle->addLayout(right, 1);
    layout->addLayout(middle, 1);

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(8, 8, 8, 8);
    ButtonHelp = new QPushButton(Translate("Hilfe"), this);
    ButtonBack = new QPushButton(Translate("< &Zurueck"), this);
    ButtonNext = new QPushButton(Translate("&Weiter >"), this);
    ButtonCancel = new QPushButton(Translate("Abbrechen"), this);
    ButtonNext->setDefault(true);
    buttons->addWidget(ButtonHelp);
    buttons->addStretch(1);
    buttons->addWidget(ButtonBack);
    buttons->addWidget(ButtonNext);
    buttons->addSpacing(8);
    buttons->addWidget(ButtonCancel);
    layout->addLayout(buttons);

    connect(ButtonNext, &QPushButton::clicked, this, [this] { StepNext(); });
    connect(ButtonBack, &QPushButton::clicked, this, [this] { StepBack(); });
    connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(ButtonHelp, &QPushButton::clicked, this, [this] { ProgramHelp().HelpContext(HelpContext()); });
    // The handler uses FPageList, which is created a few lines below. That order works because the
    // stack has no page yet and so emits nothing before AddStep.
    connect(PageControlSteps, &QStackedWidget::currentChanged, this, [this](int index) {
        RefreshButtons();
        RefreshChecked();
        PageChanged(index);
    });
    FPageList = std::make_unique<TWizardPageList>(PageControlSteps);
    SetTitle(QString());
    SetDescription(QString());
    if (const QScreen* screen = QApplication::primaryScreen()) {
        QRect r = frameGeometry();
        r.moveCenter(screen->availableGeometry().center());
        move(r.topLeft());
    }
}

TFormExtWizard::~TFormExtWizard()
{
    // The pages' notifications reach a wizard that is going.
    FPageList->OnVisibleChange = nullptr;
    FPageList->OnCheckedChange = nullptr;
}

QWidget* TFormExtWizard::AddStep(const QString& caption)
{
    auto* page = new QWidget;
    page->setWindowTitle(caption);
    PageControlSteps->addWidget(page);
    return page;
}

void TFormExtWizard::PagesAdded()
{
    FPageList->RefreshList();
    // On the first call the callbacks are still empty, so marking all the pages visible does not
    // lay out the boxes once per page.
    FPageList->MakeVisibleBut({}, true);
    FPageList->OnVisibleChange = [this](TWizardPage* page) { PageVisibleChange(page); };
    FPageList->OnCheckedChange = [this](TWizardPage*) { InitCheckList(); };
    ActivatePage(0);
    InitCheckList();
    // The stack makes its first page current as soon as it is added, so ActivatePage(0) may change
    // nothing and emit no signal. The explicit refresh makes Next and Back fit the full list.
    RefreshButtons();
}

void TFormExtWizard::ActivatePage(int index)
{
    // currentChanged is emitted inside setCurrentIndex, so PageChanged runs while the flag is set
    // and can tell this change from others.
    FDeliberateChanging = true;
    PageControlSteps->setCurrentIndex(index);
    FDeliberateChanging = false;
}

void TFormExtWizard::SetTitle(const QString& text)
{
    LabelTitle->setText(Translate(text));
    setWindowTitle(QApplication::applicationDisplayName() + QStringLiteral(" - ") + Translate(text));
}

void TFormExtWizard::SetDescription(const QString& text)
{
    LabelDescription->setText(Translate(text));
}

void TFormExtWizard::SetWantStepHeader(bool value)
{
    FWantStepHeader = value;
    PanelStepHeader->setVisible(value);
}

int TFormExtWizard::CurrentPageIndex() const
{
    return PageControlSteps->currentIndex();
}

// Creates the missing boxes and stacks the visible ones. A hidden step takes no room: with the
// second of three steps hidden, the first and third are placed at 20 and 50.
void TFormExtWizard::InitCheckList()
{
    int top = 20;
    for (int i = 0; i < FPageList->Count(); ++i) {
        if (i >= CheckBoxCount()) {
            auto* box = new QCheckBox(PanelSteps);
            box->setText(FPageList->Items(i)->Page()->windowTitle());
            box->setProperty(cTag, i);
            box->setGeometry(20, top, 140, 24);
            FCheckBoxes.push_back(box);
        }
        QCheckBox* box = CheckBoxes(i);
        const bool visible = FPageList->Items(i)->Visible();
        box->setVisible(visible);
        if (visible) {
            box->move(20, top);
            top += 30;
        }
    }
    RefreshChecked();
}

void TFormExtWizard::RefreshChecked()
{
    // Both bounds are needed: while pages are being added there are no boxes yet, although the
    // stack already signals a current page.
    for (int i = 0; i < CheckBoxCount() && i < FPageList->Count(); ++i) {
        QCheckBox* box = CheckBoxes(i);
        box->setChecked(FPageList->Items(i)->Checked());
        const bool active = i == CurrentPageIndex();
        QFont f = box->font();
        f.setBold(active);
        box->setFont(f);
        // A caption wider than the box less its glyph goes onto two lines, the box's centre staying.
        QString caption = FPageList->Items(i)->Page()->windowTitle();
        const int glyph = style()->pixelMetric(QStyle::PM_IndicatorWidth) + 6;
        const bool wide = QFontMetrics(f).horizontalAdvance(caption) > box->width() - glyph;
        // Only the last space becomes a break, so "Seiten und Gruppen" turns into "Seiten und"
        // above "Gruppen". The caption is read anew from the page each time, so breaks do not pile
        // up.
        if (wide && caption.lastIndexOf(u' ') > 0) caption[caption.lastIndexOf(u' ')] = u'\n';
        const int centre = box->geometry().center().y();
        box->setText(caption);
        box->resize(box->width(), wide ? 36 : 24);
        box->move(box->x(), centre - box->height() / 2);
        QPalette p = box->palette();
        // The panel is disabled, so the boxes are drawn from the Disabled colour group; colours
        // set for the active group would have no effect.
        p.setColor(QPalette::Disabled, QPalette::WindowText, active ? QColor(Qt::blue) : QColor(0, 0, 128));
        p.setColor(QPalette::Disabled, QPalette::ButtonText, active ? QColor(Qt::blue) : QColor(0, 0, 128));
        box->setPalette(p);
    }
    const int current = CurrentPageIndex();
    LabelStepDescription->setText(Translate(StepDescription(current)));
    if (QWidget* page = PageControlSteps->currentWidget()) LabelStepCaption->setText(Translate(page->windowTitle()));
}

// Both states follow from the visible pages, not from the page count, so hiding the steps after
// the current one turns Next into the finishing button.
void TFormExtWizard::RefreshButtons()
{
    const int current = CurrentPageIndex();
    ButtonBack->setEnabled(!FPageList->IsFirstVisible(current));
    ButtonNext->setText(FPageList->IsLastVisible(current) ? Translate("&Fertigstellen") : Translate("&Weiter >"));
}

void TFormExtWizard::StepNext()
{
    const int i = CurrentPageIndex();
    if (!CheckStep(i)) {
        KelMessageDlg(StepFaultMessage(i), mtWarning, MsgButtons({mbOK}), 0);
        return;
    }
    // The step is marked before the next page is looked up. The mark stays when the user goes
    // back, until something such as UncheckFrom clears it.
    FPageList->Items(i)->SetChecked(true);
    if (TWizardPage* next = FPageList->NextVisible(i)) {
        ActivatePage(FPageList->IndexOf(next->Page()));
    } else {
        // Runs while the dialog is still open, before accept sets the result and hides it.
        DoBeforeClose();
        accept();
    }
}

// CheckStep is not asked here, so a page with faulty input does not keep the user from going back;
// ApplyPage still gets its chance to store the input.
void TFormExtWizard::StepBack()
{
    ApplyPage();
    if (TWizardPage* prev = FPageList->PrevVisible(CurrentPageIndex())) ActivatePage(FPageList->IndexOf(prev->Page()));
}

void TFormExtWizard::PageVisibleChange(TWizardPage*)
{
    RefreshChecked();
    RefreshButtons();
    // Comes on top of the refresh because a changed visibility shifts the boxes below it, and
    // RefreshChecked alone does not close or open the gap.
    InitCheckList();
}
