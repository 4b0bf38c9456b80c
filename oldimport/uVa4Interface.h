#pragma once

#include "calc/document/CMAuthors.h"
#include "databases/valves/ValveDescription.h"
#include "foundation/decl/Va4decl.h"
#include "oldimport/BTRIEVE.h"
#include "oldimport/Va4Records.h"

#include <QByteArray>
#include <QStringList>
#include <functional>
#include <memory>

class TDNVDataListSwitch;
class tVa4Interface;

// A calculation has no curve of the kind asked for.
class ENoFunction : public EMxException
{
public:
    using EMxException::EMxException;
};

// The import dialog as the reader drives it. The GUI library installs the factory at start.
class ISelectVa4Dialog : public IVa4ImportDialog
{
public:
    virtual void InitInterface(tVa4Interface& Component) = 0;
    // Shows the dialog modally, never left minimised; its modal result.
    virtual int ShowModal() = 0;
};
using TSelectVa4DialogFactory = std::function<std::unique_ptr<ISelectVa4Dialog>(tVa4Interface& Owner)>;
// Empty: no dialog, and SelectVa4Calculation answers cancel.
void SetSelectVa4DialogFactory(TSelectVa4DialogFactory Factory);

// The error box for a document of a kind the importer does not fill: "Das Interface fuer %s ist vom falschen Typ".
void RefuseForeignDocument(const TSuperCalcModule& Document);

// Where a stored folder of the old installation lies here. The folder text is DOS (code page 850, "\",
// often a drive letter): a folder that does not exist as written is looked for below the project folder by
// its trailing components, longest first, then the project folder itself. A file name not found exactly is
// matched ignoring case. Empty when the folder text is empty.
QString ResolveVa4File(const QString& ProjectFolder, QByteArrayView OemFolder, const QString& FileName);

// Finds and reads the record files of the old version: projects, manufacturers, the calculations of a kind
// and the curves they refer to. Files stay closed between operations; every failure raises EBtrieveError.
class tVa4Interface : public tCustomVa4Interface
{
public:
    explicit tVa4Interface(TObject* owner = nullptr);
    ~tVa4Interface() override;

    void SetProjectPath(const QString& path) override;
    QString GetProjectPath() const override;
    int SelectVa4Calculation() override;
    virtual void CloseAllFiles();

    // ---- files
    void OpenProjectfile();
    void OpenManufacturerfile();
    void OpenDataFile();
    void OpenCurveFile();
    void CloseProjectfile();
    void CloseManufacturerfile();
    void CloseDataFile();
    void CloseCurveFile();
    // The project and the manufacturer file open and close together.
    void SetProjectOpen(bool Open);
    void SetDataFileOpen(bool Open);
    void SetCurveFileOpen(bool Open);
    bool DataFileOpen() const { return fData.Open; }
    bool CurveFileOpen() const { return fCurve.Open; }
    const QString& DataFileName() const { return fDataFileName; }
    const QString& CurveFileName() const { return fCurveFileName; }

    // ---- lists: the reader's own, identifiers in key order
    const QStringList& GetProjectList();
    const QStringList& GetManufacturerList();
    const QStringList& GetDataList(tVa4FileType Kind);
    const QStringList& GetCurveList(tVa4FileType Kind);

    // ---- selection (at most 25 characters; found in its list ignoring case, kept as the list spells it)
    static bool DataDependsOnManufacturer(tVa4FileType Kind);
    QString GetSelectedProject();
    void SetSelectedProject(const QString& Name);
    const QString& SelectedManufacturer() const { return fSelectedManufacturer; }
    void SetSelectedManufacturer(const QString& Name);
    const QString& SelectedData() const { return fSelectedData; }
    void SetSelectedData(const QString& Identifier);
    const QString& SelectedCurve() const { return fSelectedCurve; }
    void SetSelectedCurve(const QString& Identifier);
    tVa4FileType SelectedDataFileType() const { return fSelectedDataFileType; }
    void SetSelectedDataFileType(tVa4FileType Kind);
    tVa4FileType SelectedCurveFileType() const { return fSelectedCurveFileType; }
    void SetSelectedCurveFileType(tVa4FileType Kind);
    void StornoDataValues();
    void StornoCurveValues();
    // The data side as a caller found it: kind, record and whether the data file was open.
    struct TDataSelection
    {
        tVa4FileType Kind = va4UNKNOWN;
        QString Data;
        bool Open = false;
    };
    TDataSelection DataSelection() const { return {fSelectedDataFileType, fSelectedData, fData.Open}; }
    // Selects it again after a read of another kind; a failure leaves the data side unselected, so that the next
    // read looks anew instead of taking another kind's record.
    void RestoreDataSelection(const TDataSelection& Selection) noexcept;

    // ---- records of the selection, read when not read yet
    QByteArray GetProjectData();
    QByteArray GetManufacturerData();
    // The reader's buffer of the data record (as long as its kind's record); overwritten by the next read.
    QByteArrayView GetData();
    QByteArray GetCurve();

    // The curve of a kind (VEN to SAP) that the calculation's references name; false when it has none.
    bool GetCorrespondingCurve(QByteArray& Curve, const tPolys& Polys, tVa4FileType Kind);

    bool AskOnException = false;

private:
    struct TFile
    {
        TPositionBlock Block{};
        bool Open = false;
    };
    void OpenFile(TFile& File, const QString& Name, const char* Message);
    static void CloseFile(TFile& File);
    void ReadList(TFile& File, QByteArray& Buffer, std::uint16_t Length, QStringList& List, bool& ListValid,
                  bool& RecordValid, bool ReportErrors);
    // One side's record of its selection, read by key when not valid; its file is set back as it was.
    struct TRecordSide
    {
        bool& Valid;
        const TFile& StateFile;
        void (tVa4Interface::*SetOpen)(bool);
        TFile& File;
        QByteArray& Buffer;
        std::uint16_t Length;
        const QString& Selection;
        const char* Message;
    };
    void ReadRecord(TRecordSide Side);
    QString ProjectFile(const char* BaseName) const;
    static QString Select(const QString& Argument, const QStringList& List, const char* Empty, const char* Missing);

    TFile fProject, fManufacturer, fData, fCurve;
    QString fDataFileName, fCurveFileName;
    std::uint16_t fDataRecSize = 0;
    QByteArray fDataBuffer;
    QByteArray fProjectBuffer, fManufacturerBuffer, fCurveBuffer;
    tVa4FileType fSelectedDataFileType = va4UNKNOWN;
    tVa4FileType fSelectedCurveFileType = va4UNKNOWN;
    QString fSelectedProject, fSelectedManufacturer, fSelectedData, fSelectedCurve;
    QStringList fProjectList, fManufacturerList, fDataList, fCurveList;
    bool fProjectListValid = false, fManufacturerListValid = false, fDataListValid = false, fCurveListValid = false;
    bool fProjectDataValid = false, fManufacturerDataValid = false, fDataValid = false, fCurveValid = false;
    ISelectVa4Dialog* fDialog = nullptr; // FSelectVa4Calc
};

// Adds the import of a record's header into the component's document.
class tVa4NormInterface : public tVa4Interface
{
public:
    using tVa4Interface::tVa4Interface;
    // Identifier, description lines as its notes, author and creation time; a record shorter than its
    // header is refused.
    void ImportData(QByteArrayView Record) override;
};

// Adds the import of one old curve into a valve function of the document.
class tVa4InterfacePoly : public tVa4NormInterface
{
public:
    using tVa4NormInterface::tVa4NormInterface;
    bool ConvertPolynom(const tPolys& Polys, TDNVDataListSwitch& ValveData, tVa4FileType Kind, teVMs Function);
};
