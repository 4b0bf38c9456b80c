#pragma once

#include "foundation/settings/UMainOptions.h"
#include "foundation/tables/ClientDataSet.h"

#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>

class tAGAConcentration;

// Where the two mixture lists live and what the public folder allows. The
// program takes them from its options; tests point them at temporary folders.
struct TAGAFolders
{
    std::function<QString()> PublicPath;
    std::function<QString()> PrivatePath;
    std::function<TFilePermissions()> PublicRights;
};

// The folders of the program's options.
TAGAFolders OptionsAGAFolders();

// The user's lists of natural-gas mixtures: named compositions of the 21
// components in mole %, one list file "AGA.CDS" per folder (public and
// private), with the checks a composition passes before it is stored and the
// reconciliation of a calculation's composition with the stored one.
class TCDSAGA
{
public:
    static constexpr int cNameSize = 30;
    static constexpr int cComponentCount = 21;

    explicit TCDSAGA(TAGAFolders Folders);
    ~TCDSAGA();
    TCDSAGA(const TCDSAGA&) = delete;
    TCDSAGA& operator=(const TCDSAGA&) = delete;

    // The program's start: the public list when that folder may be read and
    // its list loads, else the private one.
    void Start();

    TClientDataSet& ClientDataSetAGA() { return fAGA; }
    TClientDataSet& ClientDataSetStandard() { return fStandard; }
    TClientDataSet& cdsGERGIssues() { return fGERGIssues; }

    // The names of the current list's mixtures (in the current mode), in the
    // order of their numbers; filled on first use.
    const QStringList& ConcentrationList();
    const QStringList& GetConcentrationList() { return ConcentrationList(); }

    // The current record's mole % of a component; 0 when empty or unreadable.
    Extended GetX(int Index) const;
    // NA or 0 empties the field; puts the list into edit state first.
    void SetX(int Index, Extended Value);

    bool DataChanged() const { return FDataChanged; }
    void SetDataChanged(bool Value) { FDataChanged = Value; }
    bool PrivateStored() const { return FPrivateStored; }
    void SetPrivateStored(bool Value);
    const QString& DBPath() const { return fDBPath; }
    void SetDBPath(const QString& Value);
    bool AGA8() const { return fAGA8; }
    void SetAGA8(bool Value);
    bool CanSavePublic() const { return fCanSavePublic; }

    // False when the folder's list exists but cannot be read: the failure has
    // been told, the standard list is in memory, and that file is not
    // written over until it has loaded.
    bool LoadFromFile(const QString& Path);
    bool LoadFromFile() { return LoadFromFile(fDBPath); }
    // False, told, and DataChanged left alone when the file cannot be written
    // or was not read.
    bool SaveToFile(const QString& Path);
    // Posts a pending edit; writes only when there are changes.
    bool SaveToFile();
    void LoadGERGIssuesFromFile();

    bool GetConcentration(const QString& Name, tAGAConcentration& Conc);
    bool CheckConcentration(const QString& Name, const tAGAConcentration& Conc, bool& Found);
    bool InsertConcentration(const QString& Name, const tAGAConcentration& Conc);
    bool MergeConcentrations(QString& Name, tAGAConcentration& Conc, bool& Cancelled);
    bool CompareConcentrations(QString& Name, tAGAConcentration& Conc, bool& Cancelled);
    bool CopyConcentration();
    bool MoveConcentration();
    void Normalize();
    void Touch();
    void CheckDataSetState();
    void FillConcentrationList();
    void InitFloatFields();
    void SetFluidnameCaptions();

    // The characters a mixture name may hold.
    static const QString& NameCharacters();
    // The first free "<name>(n)" for a new entry of that name.
    QString ProposeName(const QString& Name);
    // A mixture of that name (any case) exists anywhere in the current list,
    // also where the mode's filter hides it.
    bool NameExists(const QString& Name);

private:
    bool IsPublicPath(const QString& Path) const;
    void PrepareList(TClientDataSet& List);
    void CalcFields(TClientDataSet& List);
    void BeforePost(TClientDataSet& List);
    void AfterPost(TClientDataSet& List);
    void ApplyMode();
    void ComputeNextNo();
    bool LoadList(const QString& File, TClientDataSet& Target, QString& Error);
    bool DoInsert(const QString& Name, const tAGAConcentration& Conc, bool CheckName);
    void ReadCurrent(tAGAConcentration& Conc) const;
    bool LocateName(const QString& Name);
    bool LocateNo(qint64 No);
    void ReportUnreadable(const QString& Error);

    TAGAFolders fFolders;
    TClientDataSet fAGA{QStringLiteral("ClientDataSetAGA")};
    TClientDataSet fStandard{QStringLiteral("ClientDataSetStandard")};
    TClientDataSet fGERGIssues{QStringLiteral("cdsGERGIssues")};
    QStringList fConcentrationList;
    int fNextNo = 1;
    bool FDataChanged = false;
    bool FPrivateStored = false;
    QString fDBPath;
    bool fAGA8 = true;
    bool fCanSavePublic = true;
    // Files that exist but did not load: never written over.
    QSet<QString> fUnreadFiles;
};

// The program's mixture database; null before InitCDSAGA and after DoneCDSAGA.
TCDSAGA* CDSAGA();
// Makes it on the options' folders and starts it; again does nothing.
void InitCDSAGA();
void DoneCDSAGA();
