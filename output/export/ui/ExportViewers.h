#pragma once

#include "calcui/forms/FDevavu.h"
#include "foundation/workbook/Workbook.h"
#include "output/export/ExportTemplate.h"

#include <QAbstractTableModel>
#include <QList>
#include <QTextBrowser>
#include <QUrl>
#include <memory>

class QAction;
class QPlainTextEdit;
class QTabBar;
class QTabWidget;
class QTableView;
class QToolBar;
class TAsciiExpTemplate;
class TExcelExpTemplate;
class TKeldxStatusBar;

// The export result in a web view that follows no link and loads nothing: what a template or a document puts
// into the page is only ever shown. Resource requests are kept, for a look at what a page asked for.
class TExportHtmlBrowser : public QTextBrowser
{
    Q_OBJECT
public:
    explicit TExportHtmlBrowser(QWidget* parent = nullptr);
    QVariant loadResource(int type, const QUrl& name) override;
    const QList<QUrl>& Requests() const { return FRequests; }

private:
    QList<QUrl> FRequests;
};

// One sheet of a workbook as a table: texts and numbers, fonts, colours, fill and alignment.
class TWorkSheetModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit TWorkSheetModel(const TWorkbook& book, QObject* parent = nullptr);
    void SetSheet(int sheet);
    int Sheet() const { return FSheet; }
    void Reset();
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    const TWorkSheet* Current() const;

private:
    const TWorkbook& FBook;
    int FSheet = 0;
};

// The common frame of the viewers: the toolbar with save, save as and refresh, the two pages, the status bar.
// A viewer owns the template it shows and frees it when it is freed.
class TFormExportViewer : public TFormDevavu
{
    Q_OBJECT
public:
    explicit TFormExportViewer(QWidget* owner = nullptr);
    ~TFormExportViewer() override;

    TExportTemplate* Template() const { return FTemplate.get(); }
    // Takes the template and refreshes the whole viewer (which runs the export once).
    void SetTemplate(std::unique_ptr<TExportTemplate> t);
    const QString& FileName() const { return FFileName; }
    void SetFileName(const QString& value) { FFileName = value; }
    virtual void RefreshAll() = 0;
    // "Speichern": under FileName, else as "Speichern unter". False when nothing was saved.
    bool Save();
    bool SaveAs();
    // What "Speichern unter" offers: the filter naming what is written, and its extension.
    const QString& SaveFilter() const { return FSaveFilter; }
    void SetSaveFilter(const QString& filter, const QString& ext)
    {
        FSaveFilter = filter;
        FSaveExt = ext;
    }
    // Centred on the screen.
    void ShowCentred();

    // Whether this viewer shows templates of that class.
    virtual bool AcceptsTemplate(const TExportTemplate& t) const = 0;

    QToolBar* ToolBar = nullptr;
    QAction* ActionSave = nullptr;
    QAction* ActionSaveAs = nullptr;
    QAction* ActionRefresh = nullptr;
    QTabWidget* PageControl = nullptr;
    QWidget* PageTemplate = nullptr;
    QWidget* PageResult = nullptr;
    TKeldxStatusBar* StatusBar = nullptr;

protected:
    virtual void Refresh() = 0;
    virtual bool SaveResult(const QString& fileName, QString& error) = 0;
    // Runs the export; its first-phase error goes to the status bar.
    void RunExport();
    // Frees the template; a viewer whose template points into it calls it first.
    void FreeTemplate() { FTemplate.reset(); }
    QString FSaveFilter;
    QString FSaveExt;

private:
    std::unique_ptr<TExportTemplate> FTemplate;
    QString FFileName;
};

class TFormExportTxt : public TFormExportViewer
{
    Q_OBJECT
public:
    explicit TFormExportTxt(QWidget* owner = nullptr);
    void RefreshAll() override;
    void RefreshTemplateText();
    virtual void RefreshExport();
    TAsciiExpTemplate* AsciiTemplate() const;

    QPlainTextEdit* MemoTemplate = nullptr;
    QPlainTextEdit* MemoResult = nullptr;

    bool AcceptsTemplate(const TExportTemplate& t) const override;

protected:
    void Refresh() override { RefreshExport(); }
    bool SaveResult(const QString& fileName, QString& error) override;
};

class TFormExportHtml : public TFormExportTxt
{
    Q_OBJECT
public:
    explicit TFormExportHtml(QWidget* owner = nullptr);
    void RefreshExport() override;

    TExportHtmlBrowser* Browser = nullptr;

protected:
    bool SaveResult(const QString& fileName, QString& error) override;
};

class TFormExportXLS : public TFormExportViewer
{
    Q_OBJECT
public:
    explicit TFormExportXLS(QWidget* owner = nullptr);
    ~TFormExportXLS() override;
    void RefreshAll() override { RefreshTable(); }
    void RefreshTable();
    TExcelExpTemplate* ExcelTemplate() const;
    const TWorkbook& TemplateBook() const { return FTemplateBook; }
    const TWorkbook& ResultBook() const { return FResultBook; }

    QTableView* GridTemplate = nullptr;
    QTableView* GridResult = nullptr;
    QTabBar* ResultSheets = nullptr;

    bool AcceptsTemplate(const TExportTemplate& t) const override;

protected:
    void Refresh() override { RefreshTable(); }
    bool SaveResult(const QString& fileName, QString& error) override;

private:
    void ShowSheets();
    TWorkbook FTemplateBook;
    TWorkbook FResultBook;
    TWorkSheetModel* FTemplateModel = nullptr;
    TWorkSheetModel* FResultModel = nullptr;
};

// Opens the viewer of the kind for the template, modeless, owned by the application; it frees itself and the
// template when closed. A template the kind's viewer cannot show is freed.
void ShowExportResult(std::unique_ptr<TExportTemplate> t, TEExportTemplateKind kind);
// The viewers still open, for the program's end.
void CloseExportViewers();
