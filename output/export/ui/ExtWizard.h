#pragma once

#include "calcui/forms/FDevavu.h"

#include <QPointer>
#include <functional>
#include <memory>
#include <vector>

class QCheckBox;
class QLabel;
class QPushButton;
class QStackedWidget;
class QWidget;
class TWizardPageList;

// One step of a wizard: its page widget, whether it takes part and whether it was passed with Next.
class TWizardPage
{
public:
    TWizardPage(TWizardPageList& list, QWidget* page);
    TWizardPageList& List() const { return FList; }
    QWidget* Page() const { return FPage; }
    bool Visible() const { return FVisible; }
    void SetVisible(bool value);
    bool Checked() const { return FChecked; }
    void SetChecked(bool value);

private:
    TWizardPageList& FList;
    QPointer<QWidget> FPage;
    bool FVisible = true;
    bool FChecked = false;
};

// The steps of a wizard, one per page of its stacked widget, in order. A step's visibility is mirrored in the
// page widget's property "Tag", so a rebuilt list keeps it.
class TWizardPageList
{
public:
    explicit TWizardPageList(QStackedWidget* pageControl);
    void RefreshList();
    TWizardPage* Add(QWidget* page);
    void Delete(int index);
    void Clear() { FPages.clear(); }
    TWizardPage* Items(int index) const { return FPages.at(static_cast<std::size_t>(index)).get(); }
    int Count() const { return static_cast<int>(FPages.size()); }
    int IndexOf(const QWidget* page) const;
    TWizardPage* Find(const QWidget* page) const;
    void MakeVisible(int index, bool visible);
    // MakeVisible for every page whose index is not among those given.
    void MakeVisibleBut(const std::vector<int>& indices, bool visible);
    // Clears Checked of the page and every later one.
    void UncheckFrom(const QWidget* page);
    TWizardPage* NextVisible(int index) const;
    TWizardPage* PrevVisible(int index) const;
    bool IsLastVisible(int index) const { return !NextVisible(index); }
    bool IsFirstVisible(int index) const { return !PrevVisible(index); }
    QStackedWidget* PageControl() const { return FPageControl; }

    std::function<void(TWizardPage*)> OnVisibleChange;
    std::function<void(TWizardPage*)> OnCheckedChange;

private:
    QStackedWidget* FPageControl;
    std::vector<std::unique_ptr<TWizardPage>> FPages;
};

// A step wizard: header, the list of steps, the steps' pages and the buttons. Only the buttons change the step.
class TFormExtWizard : public TFormDevavu
{
    Q_OBJECT
public:
    explicit TFormExtWizard(QWidget* owner = nullptr);
    ~TFormExtWizard() override;

    void SetTitle(const QString& text);
    void SetDescription(const QString& text);
    bool WantStepHeader() const { return FWantStepHeader; }
    void SetWantStepHeader(bool value);
    int CurrentPageIndex() const;
    QCheckBox* CheckBoxes(int index) const { return FCheckBoxes.at(static_cast<std::size_t>(index)); }
    int CheckBoxCount() const { return static_cast<int>(FCheckBoxes.size()); }
    TWizardPageList& PageList() { return *FPageList; }
    // Adds a step page with its caption; the wizards add theirs in their constructors, then call PagesAdded.
    QWidget* AddStep(const QString& caption);
    void PagesAdded();
    // Activates a page as the wizard does (the user cannot).
    void ActivatePage(int index);

    virtual void ApplyPage() {}
    virtual bool CheckStep(int /*index*/) { return true; }
    virtual void StepNext();
    virtual void StepBack();
    virtual QString StepFaultMessage(int /*index*/) { return QString(); }
    virtual QString StepDescription(int /*index*/) { return QString(); }
    virtual void DoBeforeClose() {}

    void InitCheckList();
    void RefreshChecked();
    void RefreshButtons();

    QLabel* LabelTitle = nullptr;
    QLabel* LabelDescription = nullptr;
    QWidget* PanelStepHeader = nullptr;
    QLabel* LabelStepCaption = nullptr;
    QLabel* LabelStepDescription = nullptr;
    QWidget* PanelSteps = nullptr;
    QStackedWidget* PageControlSteps = nullptr;
    QPushButton* ButtonHelp = nullptr;
    QPushButton* ButtonBack = nullptr;
    QPushButton* ButtonNext = nullptr;
    QPushButton* ButtonCancel = nullptr;

protected:
    // A page became active.
    virtual void PageChanged(int /*index*/) {}
    bool FDeliberateChanging = false;

private:
    void PageVisibleChange(TWizardPage* page);
    std::vector<QCheckBox*> FCheckBoxes;
    std::unique_ptr<TWizardPageList> FPageList;
    bool FWantStepHeader = false;
};
