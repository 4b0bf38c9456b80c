#pragma once

#include <QDialog>
#include <QPointer>
#include <QStringList>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTextBrowser;
class TCalcItem;

// What the program knows about the calc item behind one control: an overview of its texts, and, when the
// template "InternalParamInfos.tpl" lies in the program folder, a detail page built from it.
class TFormItemInfo : public QDialog
{
    Q_OBJECT
public:
    explicit TFormItemInfo(QWidget* owner = nullptr);
    ~TFormItemInfo() override;

    TCalcItem* CalcItem() const { return FCalcItem; }
    void SetCalcItem(TCalcItem* item) { FCalcItem = item; }
    QWidget* CalcControl() const { return FCalcControl; }
    void SetCalcControl(QWidget* control) { FCalcControl = control; }
    QString HelpFileName() const { return FHelpFileName; }
    void SetHelpFileName(const QString& name) { FHelpFileName = name; }
    const QStringList& InfoTemplate() const { return FInfoTemplate; }
    bool InfoTemplateExists() const { return FInfoTemplateExists; }
    // Where the template is looked for; the program folder unless set.
    QString TemplateFolder() const;
    void SetTemplateFolder(const QString& folder) { FTemplateFolder = folder; }

    void RefreshInfos();
    void RefreshBrowser();
    // The page the browser shows, as RefreshBrowser built it.
    QString BrowserHtml() const { return FHtml; }

    QTabWidget* PageControl1 = nullptr;
    QWidget* TabSheetOverview = nullptr;
    QWidget* TabSheetDetails = nullptr;
    QTextBrowser* WebBrowserInfos = nullptr;
    QLineEdit* EditName = nullptr;
    QLineEdit* EditLongCaption = nullptr;
    QLineEdit* EditShortCaption = nullptr;
    QLineEdit* EditText = nullptr;
    QLineEdit* EditDisplayText = nullptr;
    QLineEdit* EditMessage = nullptr;
    QPlainTextEdit* MemoNote = nullptr;
    QPlainTextEdit* MemoComment = nullptr;
    QPushButton* ButtonOK = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();

    TCalcItem* FCalcItem = nullptr;
    QPointer<QWidget> FCalcControl;
    QString FHelpFileName;
    QStringList FInfoTemplate;
    bool FInfoTemplateExists = false;
    QString FTemplateFolder;
    QString FHtml;
    bool FShown = false;
};

// A value prepared for the page: caption markup as its letters, special characters as references, trailing
// line breaks dropped and the others as "<br>".
QString ItemInfoHtmlValue(const QString& value);
