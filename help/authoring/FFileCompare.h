/*
 * Declares the window that holds the files under comparison, one entry list and one list box for
 * each of its two pages. Its user sets the project and the refresh handler and fills the pages
 * through AddFile; StateOfFile then gives back what the user has decided for a file. States are
 * kept in memory here, and no method writes them to the files.
 */
#pragma once

#include "foundation/gui/FMinMax.h"
#include "help/authoring/CompHlpFile.h"
#include "help/project/ui/HelpProject.h"

#include <QPointer>
#include <functional>

class QAction;
class QListWidget;
class QTabWidget;
class QTextBrowser;
class QToolBar;
class TKelFormatTextListBox;
class TKeldxBarManager;

// Walks through the topic files whose translation is due (state 3) or under way (state 4), shows the German
// and English page side by side and sets each file's new state with one key ("Dateivergleich").
class TFormFileCompare : public TFormMinMax
{
    Q_OBJECT
public:
    explicit TFormFileCompare(QWidget* owner = nullptr);
    ~TFormFileCompare() override;

    THelpProject* HelpProject() const { return FHelpProject; }
    void SetHelpProject(THelpProject* project) { FHelpProject = project; }
    // Called with this window on refresh; may be empty.
    std::function<void(TFormFileCompare*)> OnRequestRefresh;

    int ActStatus() const;
    TKelFormatTextListBox* ActListBox() const;
    TCompHlpFileList& ActCompFileList();
    // Any state but 3 gives the second list, so AddFile has to sort out foreign states beforehand.
    TCompHlpFileList& CompFileList(int state) { return state == 3 ? FCompFileList3 : FCompFileList4; }
    static QString FileNameDE(const QString& fileName);
    static QString FileNameEN(const QString& fileName);

    void ClearAllLists();
    void AddFile(const QString& fileName, int state);
    int StateOfFile(const QString& fileName) const;
    void RefreshFileInfos();
    void DoRefreshLists();

    QTabWidget* PageControlFiles = nullptr;
    QWidget* TabSheet3 = nullptr;
    QWidget* TabSheet4 = nullptr;
    TKelFormatTextListBox* ListBoxFiles3 = nullptr;
    TKelFormatTextListBox* ListBoxFiles4 = nullptr;
    QTextBrowser* WebBrowserPreviewDiffD = nullptr;
    QTextBrowser* WebBrowserPreviewDiffE = nullptr;
    QListWidget* ListBoxControls = nullptr;
    QToolBar* BarView = nullptr;
    QAction* ActionNextFile = nullptr;
    QAction* ActionPrevFile = nullptr;
    QAction* ActionState3 = nullptr;
    QAction* ActionState4 = nullptr;
    QAction* ActionState5 = nullptr;
    QAction* ActionEditD = nullptr;
    QAction* ActionEdtE = nullptr;
    QAction* ActionRefresh = nullptr;

private:
    // The selected row of the current page, which is also the index of its entry, or -1.
    int SelectedIndex() const;
    void SelectIndex(int index);
    void MoveSelection(int step);
    void SetSelectedState(int state);
    void PaintRow(TKelFormatTextListBox* list, int index);

    // Entry i belongs to row i of ListBoxFiles3, and likewise for the second list; adding,
    // deleting or sorting in just one of them would attach states to the wrong files.
    TCompHlpFileList FCompFileList3;
    TCompHlpFileList FCompFileList4;
    // Not owned. The pointer turns null when the project is destroyed, which RefreshFileInfos
    // checks.
    QPointer<THelpProject> FHelpProject;
    TKeldxBarManager* FBarManager = nullptr;
    QWidget* FPreviews = nullptr;
};
