#pragma once

#include "calcui/forms/FDevavu.h"
#include "foundation/tables/ClientDataSet.h"
#include "output/online/UpdateCheck.h"

#include <QUrl>
#include <functional>
#include <vector>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class TGridTableView;

// Where the about box sends the browser; the default hands http and https addresses to the desktop. An empty
// one restores the default; gives the previous.
using TUrlOpener = std::function<bool(const QUrl&)>;
TUrlOpener SetAboutUrlOpener(TUrlOpener opener);
// The maker's addresses, settings in "Online" (empty by default, so nothing leaves the program until one is
// set): "HomePage", "DownloadPage", and the version file on "Server".
QString AboutHomePageAddress();
QString AboutDownloadPageAddress();
QString AboutVersionFileAddress();

// The about box: the program's version, the update check against the maker's version file and the modules
// loaded into the process.
class TFormAbout : public TFormDevavu
{
    Q_OBJECT
public:
    explicit TFormAbout(QWidget* owner = nullptr);
    ~TFormAbout() override;

    const QString& VersionNo() const { return FVersionNo; }
    const QString& GetBuildNo() const { return FBuildNo; }
    const QString& ReleaseNo() const { return FReleaseNo; }
    void SetUpdateMode(bool value);
    static void ShowHomepage(QWidget* owner);
    static void ShowDownloadPage(QWidget* owner);

    void GetLocalVersion();
    void GetINetVersion();
    // "Exportieren": the module list into the file the user chooses, by its extension.
    void ExportModules();
    TClientDataSet& ModuleTable() { return FTable; }
    const std::vector<TModuleRecord>& Modules() const { return FModules; }

    QTabWidget* PageControl = nullptr;
    QWidget* PageInfo = nullptr;
    QWidget* PageUpdate = nullptr;
    QWidget* PageDetails = nullptr;
    QLabel* LabelVersion = nullptr;
    QPlainTextEdit* MemoAddress = nullptr;
    QLabel* LabelDownload = nullptr;
    QLabel* LabelResult = nullptr;
    QLabel* LabelAvailable = nullptr;
    QLabel* LabelRelease = nullptr;
    TGridTableView* Grid = nullptr;
    QPushButton* ButtonExport = nullptr;
    QPushButton* ButtonOk = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void RefreshTable();
    void ResetUpdatePanel();
    void RefreshTexts();

    QString FVersionNo;
    QString FBuildNo;
    QString FReleaseNo;
    QString FRelease;
    bool FInitWindowWasVisible = false;
    std::vector<TModuleRecord> FModules;
    TClientDataSet FTable;
};

// The edition's about box: the same, with the edition's web address on its link.
class TFormAboutTez : public TFormAbout
{
    Q_OBJECT
public:
    explicit TFormAboutTez(QWidget* owner = nullptr);
    QLabel* LabelWeb = nullptr;
};

// The one about box, made by InitOutputUi(); null before.
TFormAbout* AboutBox();
void MakeAboutBox();
void FreeAboutBox();
