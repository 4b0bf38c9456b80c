#include "oldimport/uVa4Interface.h"

#include "calc/document/SuperCalcModule.h"
#include "calc/items/DataSwitch.h"
#include "calc/modules/MainCalcModule.h"
#include "databases/valvedesc/ValveDescriptionRecord.h"
#include "foundation/settings/uRegisterOptions.h"
#include "foundation/stream/LumBinaryAttribute.h"
#include "foundation/text/MxFormat.h"
#include "foundation/ui/KelDictionary.h"
#include "foundation/ui/UiService.h"
#include "oldimport/BTRError.h"
#include "oldimport/Va4Utils.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

TSelectVa4DialogFactory& DialogFactory()
{
    static TSelectVa4DialogFactory factory;
    return factory;
}

constexpr qsizetype cIdLength = 25;
constexpr std::uint16_t cPrjLength = 2377;
constexpr std::uint16_t cPlyLength = 1085;

std::span<std::uint8_t> Span(QByteArray& b)
{
    return {reinterpret_cast<std::uint8_t*>(b.data()), static_cast<std::size_t>(b.size())};
}

QString FileNameOf(tVa4FileType Kind)
{
    if (Kind < MRV || Kind > polPRJ) return QString();
    return QString::fromLatin1(cVa4BaseNames[Kind - 1]) + QStringLiteral(".BTR");
}

std::uint16_t RecordLengthOf(tVa4FileType Kind)
{
    return Kind >= MRV && Kind <= polPRJ ? cVa4RecordLengths[Kind - 1] : 0;
}

// The entry of a folder, found exactly or else ignoring case; empty when there is none.
QString FindEntry(const QString& Folder, const QString& Name, QDir::Filters Kind)
{
    const QDir dir(Folder);
    if (QFileInfo(dir.filePath(Name)).exists()) return dir.filePath(Name);
    for (const QString& e : dir.entryList(Kind | QDir::Hidden | QDir::NoDotAndDotDot))
        if (e.compare(Name, Qt::CaseInsensitive) == 0) return dir.filePath(e);
    return QString();
}

// A path of folder components below Base, each found exactly or ignoring case.
QString FindFolder(const QString& Base, const QStringList& Components)
{
    QString at = Base;
    for (const QString& c : Components) {
        at = FindEntry(at, c, QDir::Dirs);
        if (at.isEmpty()) return QString();
    }
    return at;
}

QString EntryOrExact(const QString& Folder, const QString& FileName)
{
    const QString found = FindEntry(Folder, FileName, QDir::Files);
    return found.isEmpty() ? QDir(Folder).filePath(FileName) : found;
}

} // namespace

void SetSelectVa4DialogFactory(TSelectVa4DialogFactory Factory)
{
    DialogFactory() = std::move(Factory);
}

QString ResolveVa4File(const QString& ProjectFolder, QByteArrayView OemFolder, const QString& FileName)
{
    QString folder = myOemToAnsi(OemFolder);
    if (folder.isEmpty()) return QString();
    folder.replace(QLatin1Char('\\'), QLatin1Char('/'));
    static const QRegularExpression drive(QStringLiteral("^[A-Za-z]:"));
    const bool hasDrive = drive.match(folder).hasMatch();
    // Only a full path is taken as written: a relative one would read whatever the current folder holds.
    if (!hasDrive && QDir::isAbsolutePath(folder) && QFileInfo(folder).isDir()) return EntryOrExact(folder, FileName);
    if (hasDrive) folder.remove(0, 2);
    QStringList parts = folder.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    // Below the project folder, and never above it.
    parts.removeIf([](const QString& c) { return c == QLatin1String(".") || c == QLatin1String(".."); });
    for (qsizetype n = parts.size(); n > 0; --n) {
        const QString found = FindFolder(ProjectFolder, parts.mid(parts.size() - n));
        if (!found.isEmpty()) return EntryOrExact(found, FileName);
    }
    return EntryOrExact(ProjectFolder, FileName);
}

// ---- tVa4Interface

tVa4Interface::tVa4Interface(TObject* owner) : tCustomVa4Interface(owner) {}

tVa4Interface::~tVa4Interface()
{
    CloseAllFiles();
}

QString tVa4Interface::GetProjectPath() const
{
    if (fProjectPath.isEmpty()) fProjectPath = GetStringFromRegistry(rkVa4Interface, ofVa4ProjectPath, 0);
    return fProjectPath;
}

void tVa4Interface::SetProjectPath(const QString& path)
{
    if (path == fProjectPath) return;
    fProjectListValid = fManufacturerListValid = false;
    StornoDataValues();
    StornoCurveValues();
    const bool wasOpen = fProject.Open;
    CloseProjectfile();
    CloseManufacturerfile();
    fProjectPath = path;
    SetProjectOpen(wasOpen);
    SetStringInRegistry(rkVa4Interface, ofVa4ProjectPath, path);
}

int tVa4Interface::SelectVa4Calculation()
{
    int result = mrCancel;
    if (!fDialog) {
        if (!DialogFactory()) return result;
        std::unique_ptr<ISelectVa4Dialog> dialog = DialogFactory()(*this);
        if (!dialog) return result;
        fDialog = dialog.get();
        FSelectVa4Calc = std::move(dialog);
    }
    try {
        fDialog->InitInterface(*this);
        if (!fProjectPath.isEmpty()) result = fDialog->ShowModal();
    } catch (const EMxException& e) {
        // A project file that cannot be read is refused; the dialog, emptied, lets the user choose another.
        KelMessageDlg(e.Message(), mtError, MsgButtons({mbOK}), 0);
        result = fDialog->ShowModal();
    }
    return result;
}

void tVa4Interface::CloseAllFiles()
{
    CloseCurveFile();
    CloseDataFile();
    CloseProjectfile();
    CloseManufacturerfile();
}

// ---- files

QString tVa4Interface::ProjectFile(const char* BaseName) const
{
    return EntryOrExact(GetProjectPath(), QLatin1String(BaseName) + QStringLiteral(".BTR"));
}

void tVa4Interface::OpenFile(TFile& File, const QString& Name, const char* Message)
{
    CloseFile(File);
    B_Open(File.Block, Name, -2);
    File.Open = BtrStatus == 0;
    if (!File.Open) throw EBtrieveError(MxFormat(Translate(Message), {Name, BtrieveErrorMSG(BtrStatus)}));
}

void tVa4Interface::CloseFile(TFile& File)
{
    if (File.Open) B_Close(File.Block);
    File.Open = false;
}

void tVa4Interface::OpenProjectfile()
{
    OpenFile(fProject, ProjectFile(cVa4BaseNames[aktPRJ - 1]), "Kann die Projektdatei %s nicht oeffnen. Fehler: %s");
}

void tVa4Interface::OpenManufacturerfile()
{
    OpenFile(fManufacturer, ProjectFile(cVa4BaseNames[polPRJ - 1]),
             "Kann die Projektdatei %s nicht oeffnen. Fehler: %s");
}

void tVa4Interface::OpenDataFile()
{
    CloseDataFile();
    if (fDataFileName.isEmpty()) throw EBtrieveError(Translate("Kein Pfad fuer die DEVAVU 4 Datei angegeben."));
    OpenFile(fData, fDataFileName, "Kann die DEVAVU 4 Datei %s nicht oeffnen. Fehler: %s");
}

void tVa4Interface::OpenCurveFile()
{
    CloseCurveFile();
    // An empty folder is no path: the bare file name would read whatever the current folder holds.
    if (fCurveFileName.isEmpty())
        throw EBtrieveError(Translate("Kein Pfad fuer die DEVAVU 4 Funktion angegeben."));
    OpenFile(fCurve, fCurveFileName, "Kann die DEVAVU 4 Funktion %s nicht oeffnen. Fehler: %s");
}

void tVa4Interface::CloseProjectfile()
{
    CloseFile(fProject);
}

void tVa4Interface::CloseManufacturerfile()
{
    CloseFile(fManufacturer);
}

void tVa4Interface::CloseDataFile()
{
    CloseFile(fData);
}

void tVa4Interface::CloseCurveFile()
{
    CloseFile(fCurve);
}

void tVa4Interface::SetProjectOpen(bool Open)
{
    CloseProjectfile();
    CloseManufacturerfile();
    if (!Open) return;
    OpenProjectfile();
    ReadList(fProject, fProjectBuffer, cPrjLength, fProjectList, fProjectListValid, fProjectDataValid, false);
    OpenManufacturerfile();
    ReadList(fManufacturer, fManufacturerBuffer, cPrjLength, fManufacturerList, fManufacturerListValid,
             fManufacturerDataValid, false);
}

void tVa4Interface::SetDataFileOpen(bool Open)
{
    CloseDataFile();
    if (!Open) return;
    OpenDataFile();
    ReadList(fData, fDataBuffer, fDataRecSize, fDataList, fDataListValid, fDataValid, true);
}

void tVa4Interface::SetCurveFileOpen(bool Open)
{
    CloseCurveFile();
    if (!Open) return;
    OpenCurveFile();
    ReadList(fCurve, fCurveBuffer, cPlyLength, fCurveList, fCurveListValid, fCurveValid, true);
}

// ---- lists

void tVa4Interface::ReadList(TFile& File, QByteArray& Buffer, std::uint16_t Length, QStringList& List,
                             bool& ListValid, bool& RecordValid, bool ReportErrors)
{
    if (ListValid) return;
    TBusyCursorGuard busy;
    List.clear();
    if (File.Open) {
        // The buffer always holds a whole header, so the key field lies inside it whatever the kind's length.
        if (Buffer.size() < std::max<qsizetype>(Length, NormHeader::Size))
            Buffer.resize(std::max<qsizetype>(Length, NormHeader::Size));
        auto get = [&](std::int16_t op) {
            std::uint16_t length = Length;
            B_Get(op, 0, File.Block, Span(Buffer), length, Span(Buffer).subspan(8, cBtrKeyLength), 0);
        };
        for (get(B_GET_FIRST); BtrStatus == 0; get(B_GET_NEXT))
            List.append(myOemToAnsi(NormHeader(QByteArrayView(Buffer)).Kennung()));
        if (ReportErrors && BtrStatus != cBtrEndOfFile) BTR_Error();
    }
    RecordValid = false;
    ListValid = true;
}

const QStringList& tVa4Interface::GetProjectList()
{
    if (!fProjectListValid) {
        fProjectList.clear();
        SetProjectOpen(true);
        SetProjectOpen(false);
    }
    return fProjectList;
}

const QStringList& tVa4Interface::GetManufacturerList()
{
    if (!fManufacturerListValid) {
        fManufacturerList.clear();
        SetProjectOpen(true);
        SetProjectOpen(false);
    }
    return fManufacturerList;
}

const QStringList& tVa4Interface::GetDataList(tVa4FileType Kind)
{
    if (fDataListValid && Kind == fSelectedDataFileType) return fDataList;
    fDataList.clear();
    if (Kind < MRV || Kind > aktPRJ)
        throw EBtrieveError(MxFormat(Translate("Ungueltiger Index beim Zugriff auf Datenpfad im Projekt: %d"),
                                     {int(Kind)}));
    SetSelectedDataFileType(Kind);
    SetDataFileOpen(true);
    SetDataFileOpen(false);
    return fDataList;
}

const QStringList& tVa4Interface::GetCurveList(tVa4FileType Kind)
{
    if (fCurveListValid) return fCurveList;
    fCurveList.clear();
    if (Kind < VEN || Kind > SAP)
        throw EBtrieveError(
            MxFormat(Translate("Ungueltiger Index beim Zugriff auf Datenpfad im Herstellerprojekt: %d"), {int(Kind)}));
    SetSelectedCurveFileType(Kind);
    SetCurveFileOpen(true);
    SetCurveFileOpen(false);
    return fCurveList;
}

// ---- selection

bool tVa4Interface::DataDependsOnManufacturer(tVa4FileType Kind)
{
    return Kind >= VEN && Kind <= VDB;
}

QString tVa4Interface::Select(const QString& Argument, const QStringList& List, const char* Empty,
                              const char* Missing)
{
    for (const QString& entry : List)
        if (entry.compare(Argument, Qt::CaseInsensitive) == 0) return entry;
    if (Argument.isEmpty()) throw EBtrieveError(Translate(Empty));
    throw EBtrieveError(MxFormat(Translate(Missing), {Argument}));
}

QString tVa4Interface::GetSelectedProject()
{
    if (fSelectedProject.isEmpty())
        fSelectedProject = GetStringFromRegistry(rkVa4Interface, ofVa4SelProject, 0).left(cIdLength);
    return fSelectedProject;
}

void tVa4Interface::SetSelectedProject(const QString& Name)
{
    const QString name = Name.left(cIdLength);
    if (name == fSelectedProject) return;
    const QString entry =
        Select(name, GetProjectList(), "Kein Projektname angegeben", "Kann das Projekt %s nicht lesen");
    if (entry == fSelectedProject) return;
    fSelectedProject = entry;
    fProjectDataValid = false;
    SetStringInRegistry(rkVa4Interface, ofVa4SelProject, entry);
    if (!DataDependsOnManufacturer(fSelectedDataFileType)) StornoDataValues();
}

void tVa4Interface::SetSelectedManufacturer(const QString& Name)
{
    const QString name = Name.left(cIdLength);
    if (name == fSelectedManufacturer) return;
    const QString entry = Select(name, GetManufacturerList(), "Kein Herstellername angegeben",
                                 "Kann den Hersteller %s nicht lesen");
    if (entry == fSelectedManufacturer) return;
    fSelectedManufacturer = entry;
    fManufacturerDataValid = false;
    StornoCurveValues();
    if (DataDependsOnManufacturer(fSelectedDataFileType)) StornoDataValues();
}

void tVa4Interface::SetSelectedData(const QString& Identifier)
{
    const QString name = Identifier.left(cIdLength);
    if (name == fSelectedData) return;
    const QString entry = Select(name, GetDataList(fSelectedDataFileType),
                                 "Kein Berechnungskennung angegeben", "Kann die Berechnung %s nicht lesen");
    if (entry == fSelectedData) return;
    fSelectedData = entry;
    fDataValid = false;
}

void tVa4Interface::SetSelectedCurve(const QString& Identifier)
{
    const QString name = Identifier.left(cIdLength);
    if (name == fSelectedCurve) return;
    const QString entry = Select(name, GetCurveList(fSelectedCurveFileType),
                                 "Kein Kurvenbezeichner angegeben", "Kann die Kurve %s nicht lesen");
    if (entry == fSelectedCurve) return;
    fSelectedCurve = entry;
    fCurveValid = false;
}

void tVa4Interface::StornoDataValues()
{
    fDataListValid = fDataValid = false;
    fSelectedDataFileType = va4UNKNOWN;
    fSelectedData.clear();
}

void tVa4Interface::StornoCurveValues()
{
    fCurveListValid = fCurveValid = false;
    fSelectedCurveFileType = va4UNKNOWN;
    fSelectedCurve.clear();
}

void tVa4Interface::RestoreDataSelection(const TDataSelection& Selection) noexcept
{
    try {
        if (Selection.Kind == va4UNKNOWN) {
            StornoDataValues();
        } else {
            SetSelectedDataFileType(Selection.Kind);
            if (!Selection.Data.isEmpty()) SetSelectedData(Selection.Data);
        }
        // The file open now may be the other kind's.
        if (Selection.Open)
            SetDataFileOpen(true);
        else
            CloseDataFile();
    } catch (...) {
        CloseDataFile();
        StornoDataValues();
    }
}

void tVa4Interface::SetSelectedDataFileType(tVa4FileType Kind)
{
    if (Kind == fSelectedDataFileType) return;
    fSelectedDataFileType = Kind;
    fDataValid = fDataListValid = false;
    fDataFileName.clear();
    QByteArray folders;
    try {
        folders = DataDependsOnManufacturer(Kind) ? GetManufacturerData() : GetProjectData();
    } catch (...) {
        // Not selected after all, so that the next call looks again instead of reading another file.
        fSelectedDataFileType = va4UNKNOWN;
        throw;
    }
    fDataFileName = ResolveVa4File(GetProjectPath(), PRJ_Typ(folders).PRJPathes(Kind), FileNameOf(Kind));
    fDataRecSize = RecordLengthOf(Kind);
    fDataBuffer = QByteArray(std::max<qsizetype>(fDataRecSize, NormHeader::Size), '\0');
}

void tVa4Interface::SetSelectedCurveFileType(tVa4FileType Kind)
{
    if (Kind == fSelectedCurveFileType) return;
    fSelectedCurveFileType = Kind;
    fCurveValid = fCurveListValid = false;
    fCurveFileName.clear();
    QByteArray folders;
    try {
        folders = GetManufacturerData();
    } catch (...) {
        fSelectedCurveFileType = va4UNKNOWN;
        throw;
    }
    fCurveFileName = ResolveVa4File(GetProjectPath(), PRJ_Typ(folders).PRJPathes(Kind), FileNameOf(Kind));
}

// ---- records

void tVa4Interface::ReadRecord(TRecordSide Side)
{
    if (Side.Valid) return;
    const bool wasOpen = Side.StateFile.Open;
    (this->*Side.SetOpen)(true);
    QByteArray key(cBtrKeyLength, '\0');
    const QByteArray oem = myAnsiToOem(Side.Selection).left(cIdLength);
    key[0] = static_cast<char>(oem.size());
    std::copy(oem.begin(), oem.end(), key.begin() + 1);
    const qsizetype size = std::max<qsizetype>(Side.Length, NormHeader::Size);
    if (Side.Buffer.size() < size) Side.Buffer.resize(size);
    std::uint16_t length = Side.Length;
    B_Get(B_GET_EQUAL, 0, Side.File.Block, Span(Side.Buffer), length, Span(key), 0);
    // On failure the file stays open, as the message says where it stopped.
    if (BtrStatus != 0)
        throw EBtrieveError(MxFormat(Translate(Side.Message), {Side.Selection, BtrieveErrorMSG(BtrStatus)}));
    Side.Valid = true;
    (this->*Side.SetOpen)(wasOpen);
}

QByteArray tVa4Interface::GetProjectData()
{
    ReadRecord({fProjectDataValid, fProject, &tVa4Interface::SetProjectOpen, fProject, fProjectBuffer, cPrjLength,
                fSelectedProject, "Kann das Projekt %s nicht lesen. Fehler: %s"});
    return fProjectBuffer.left(cPrjLength);
}

QByteArray tVa4Interface::GetManufacturerData()
{
    // The two project files open together, so the project file's state stands for both.
    ReadRecord({fManufacturerDataValid, fProject, &tVa4Interface::SetProjectOpen, fManufacturer, fManufacturerBuffer,
                cPrjLength, fSelectedManufacturer, "Kann das Projekt %s nicht lesen. Fehler: %s"});
    return fManufacturerBuffer.left(cPrjLength);
}

QByteArrayView tVa4Interface::GetData()
{
    ReadRecord({fDataValid, fData, &tVa4Interface::SetDataFileOpen, fData, fDataBuffer, fDataRecSize, fSelectedData,
                "Kann die Berechnung %s nicht lesen. Fehler: %s"});
    return QByteArrayView(fDataBuffer).first(std::min<qsizetype>(fDataRecSize, fDataBuffer.size()));
}

QByteArray tVa4Interface::GetCurve()
{
    ReadRecord({fCurveValid, fCurve, &tVa4Interface::SetCurveFileOpen, fCurve, fCurveBuffer, cPlyLength,
                fSelectedCurve, "Kann die Berechnung %s nicht lesen. Fehler: %s"});
    return fCurveBuffer.left(cPlyLength);
}

bool tVa4Interface::GetCorrespondingCurve(QByteArray& Curve, const tPolys& Polys, tVa4FileType Kind)
{
    int entry = 0;
    switch (Kind) {
    case VEN: entry = 1; break;
    case SAP: entry = 2; break;
    case XTP: entry = 3; break;
    case FL2: entry = 4; break;
    case ZYP: entry = 5; break;
    case FDP: entry = 6; break;
    default: return false;
    }
    try {
        const tPolyverbund ref = Polys.Bez(entry);
        if (Kind == VEN && ref.p_wahl != 3)
            throw ENoFunction(MxFormat(Translate("Die Berechnung %s hat keine modifizierte Kennlinie"), {fSelectedData}));
        if (Kind == SAP && ref.p_wahl != 4)
            throw ENoFunction(MxFormat(Translate("Die Berechnung %s hat keine schallarme Funktion"), {fSelectedData}));
        if (Kind != VEN && Kind != SAP && (ref.p_wahl != 2 || ref.p_text.isEmpty()))
            throw ENoFunction(
                MxFormat(Translate("Die Berechnung %s hat keine Ventilfunktion (%d)"), {fSelectedData, int(Kind)}));
        SetSelectedManufacturer(myOemToAnsi(Polys.Prj()));
        SetSelectedCurveFileType(Kind);
        SetSelectedCurve(myOemToAnsi(ref.p_text));
        Curve = GetCurve();
        return true;
    } catch (const ENoFunction&) {
        return false;
    } catch (const EMxException& e) {
        if (!AskOnException) throw;
        QString identifier;
        try {
            identifier = myOemToAnsi(NormHeader(GetData()).Kennung());
        } catch (const EMxException&) {
        }
        const QString cr = QStringLiteral("\r");
        const QString msg =
            MxFormat(Translate("Die Berechnung [%s] kann nicht fehlerfrei konvertiert werden."), {identifier}) + cr +
            Translate("Folgender Fehler ist aufgetreten:") + cr + e.Message() + cr + cr +
            Translate("Moechten Sie die Berechnung dennoch oeffnen?");
        if (KelMessageDlg(msg, mtConfirmation, MsgButtons({mbYes, mbNo}), 0) == mrYes) return false;
        throw;
    }
}

void RefuseForeignDocument(const TSuperCalcModule& Document)
{
    KelMessageDlg(MxFormat(Translate("Das Interface fuer %s ist vom falschen Typ"), {Document.Name()}), mtError,
                  MsgButtons({mbOK}), 0);
}

// ---- tVa4NormInterface

void tVa4NormInterface::ImportData(QByteArrayView Record)
{
    const QByteArray copy = Record.first(std::min<qsizetype>(Record.size(), NormHeader::Size)).toByteArray();
    const NormHeader header{QByteArrayView(copy)};
    if (!fSCM) return;
    fSCM->DoAfterTranslate();
    fSCM->Storno();
    fSCM->AdditionalDatas()->ResetToDefaultScheme();
    fSCM->SetIdentifier(myOemToAnsi(header.Kennung()));
    if (TMainCalcModule* main = fSCM->MainCalcModule()) {
        QStringList notes = main->Identifier()->NotesList();
        for (int line = 0; line < 2; ++line)
            if (!header.Bschreib(line).isEmpty()) notes.append(myOemToAnsi(header.Bschreib(line)));
        main->Identifier()->AssignNotes(notes);
    }
    // Decoded like every other text, so that umlauts survive.
    if (!header.Bearbeiter().isEmpty()) fSCM->SetOriginalAuthor(myOemToAnsi(header.Bearbeiter()));
    const QDateTime created = DatumZeitToDateTime(header.DatumZeit());
    if (created.isValid()) fSCM->SetWhenCreated(LumQDateTimeToDateTime(created));
}

// ---- tVa4InterfacePoly

bool tVa4InterfacePoly::ConvertPolynom(const tPolys& Polys, TDNVDataListSwitch& ValveData, tVa4FileType Kind,
                                       teVMs Function)
{
    auto* valve = dynamic_cast<tValveDescription*>(&ValveData.GetValveDescription());
    QByteArray curve;
    if (!GetCorrespondingCurve(curve, Polys, Kind)) {
        if (valve) valve->Storno(Function);
        return false;
    }
    if (!valve) return false;
    const tPLYDaten item = Ply_Typ(QByteArrayView(curve)).Item();
    tPolynom k{};
    for (int i = 0; i < 10; ++i) k[std::size_t(i)] = item.Koeff(i);
    valve->LoadByHand(Function, item.Achsen(1).Log() == 2, k, item.maxX().Wert, item.minX().Wert, item.PlyArt());
    return true;
}
