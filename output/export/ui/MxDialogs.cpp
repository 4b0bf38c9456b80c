/*
 * Turns sets of calculation kinds into file dialog filters and runs the open dialog through the UI
 * service. The extensions and names come from the calculation classes themselves: GetMxFileExt
 * creates one document of each kind and reads them off, and FileExts keeps that result for later
 * lookups. A filter stores only its bits or the all-files flag and builds its texts anew at each
 * request. The dialog keeps a plain filter text for its callers, while Execute composes a separate
 * one whose patterns match either letter case.
 */
#include "output/export/ui/MxDialogs.h"

#include "calc/document/SuperCalcModule.h"
#include "foundation/decl/CalcTypes.h"
#include "foundation/ui/KelDictionary.h"
#include "foundation/ui/UiService.h"

#include <QDir>
#include <QFileInfo>

namespace {

const std::vector<TMxFileExt>& FileExts()
{
    // Filled on the first call and never changed afterwards, so the pointers that ExtOfKind
    // returns into it stay valid. Classes registered after that call are not seen.
    static const std::vector<TMxFileExt> list = [] {
        std::vector<TMxFileExt> l;
        GetMxFileExt(l);
        return l;
    }();
    return list;
}

const TMxFileExt* ExtOfKind(int kind)
{
    for (const TMxFileExt& e : FileExts())
        if (e.Kind == kind) return &e;
    return nullptr;
}

// "*.MCV" as a pattern of either letter case: "*.[Mm][Cc][Vv]".
QString AnyCase(const QString& pattern)
{
    QString out;
    for (QChar c : pattern) {
        // Characters without two cases, such as "*", ".", ";" and digits, are copied as they are,
        // so a joined list like "*.AB;*.C1" keeps its structure: "*.[Aa][Bb];*.[Cc]1".
        if (c.isLetter() && c.toLower() != c.toUpper())
            out += u'[' + QString(c.toUpper()) + c.toLower() + u']';
        else
            out += c;
    }
    return out;
}

} // namespace

void GetMxFileExt(std::vector<TMxFileExt>& list)
{
    for (int k = 0; k <= cLastFilterCalcKind; ++k) {
        const TClassInfo* cls = CalcSCM(k);
        if (!cls || !cls->CanCreate()) continue;
        try {
            // The extension and module name are read from an instance, so one is created for each
            // kind and freed again at the end of the pass.
            const std::unique_ptr<TObject> object = cls->Create(nullptr);
            const auto* document = dynamic_cast<const TSuperCalcModule*>(object.get());
            if (!document || document->FileExtension().isEmpty()) continue;
            list.push_back({k, document->FileExtension(), document->ModuleName(), cls});
        } catch (...) {
            // A kind whose document cannot be made offers no files.
        }
    }
}

TMxFileFilter::TMxFileFilter(TCalcKindSet kinds) : FCalcKinds(kinds) {}

std::unique_ptr<TMxFileFilter> TMxFileFilter::CreateForAllFiles()
{
    auto f = std::make_unique<TMxFileFilter>(0);
    f->FWantAllFiles = true;
    return f;
}

QString TMxFileFilter::Alias() const
{
    if (FWantAllFiles) return Translate("Alle Dateien");
    QString alias;
    for (int k = 0; k <= cLastFilterCalcKind; ++k) {
        if (!(FCalcKinds & CalcKindBit(k))) continue;
        const TMxFileExt* e = ExtOfKind(k);
        if (!e) continue;
        // A second kind with a known extension switches to the collective name: one kind gives its
        // module name, two or more give "DEVAVU Dateien", none gives an empty string.
        if (!alias.isEmpty()) return Translate("DEVAVU Dateien");
        alias = e->ModuleName;
    }
    return alias;
}

QString TMxFileFilter::Filter() const
{
    if (FWantAllFiles) return QStringLiteral("*.*");
    QStringList patterns;
    for (int k = 0; k <= cLastFilterCalcKind; ++k)
        if (FCalcKinds & CalcKindBit(k))
            if (const TMxFileExt* e = ExtOfKind(k)) patterns << QStringLiteral("*.") + e->Extension;
    return patterns.join(u';');
}

TMxFileFilter* TMxFileFilterList::Add(bool allFiles, TCalcKindSet kinds)
{
    FItems.push_back(allFiles ? TMxFileFilter::CreateForAllFiles() : std::make_unique<TMxFileFilter>(kinds));
    // The filter lives on the heap by itself, so this pointer survives later additions and is
    // valid until the filter is deleted or the list cleared.
    return FItems.back().get();
}

void TMxFileFilterList::Delete(int index)
{
    if (index >= 0 && index < Count()) FItems.erase(FItems.begin() + index);
}

TMxOpenDialog::TMxOpenDialog() = default;

void TMxOpenDialog::AddFilter(int kind)
{
    AddFilter(CalcKindBit(kind));
}

void TMxOpenDialog::AddFilter(TCalcKindSet kinds)
{
    if (kinds == 0) return;
    FFilters.Add(false, kinds);
    RefreshFilterString();
}

void TMxOpenDialog::AddAllCalcFilters()
{
    TCalcKindSet all = 0;
    // Sets bits 0 to 20, that is 0x1FFFFF. Kinds without a document class are included too, but
    // Alias and Filter skip them.
    for (int k = 0; k <= cLastFilterCalcKind; ++k) all |= CalcKindBit(k);
    AddFilter(all);
}

void TMxOpenDialog::AddAllFilesFilter()
{
    FFilters.Add(true, 0);
    RefreshFilterString();
}

void TMxOpenDialog::DelFilter(int index)
{
    FFilters.Delete(index);
    RefreshFilterString();
}

void TMxOpenDialog::ClearFilters()
{
    FFilters.Clear();
}

void TMxOpenDialog::RefreshFilterString()
{
    QStringList parts;
    for (int i = 0; i < FFilters.Count(); ++i) parts << FFilters.Items(i)->AsText() + u'|' + FFilters.Items(i)->Filter();
    FFilterText = parts.join(u'|');
}

bool TMxOpenDialog::Execute()
{
    TFileRequest request;
    request.kind = TFileRequest::fkOpen;
    request.Title = Title;
    QStringList parts;
    for (int i = 0; i < FFilters.Count(); ++i) {
        const TMxFileFilter* f = FFilters.Items(i);
        parts << f->AsText() + u'|' + (f->WantAllFiles() ? f->Filter() : AnyCase(f->Filter()));
    }
    request.Filter = parts.join(u'|');
    request.InitialDir = InitialDir;
    request.FileName = FileName;
    request.MultiSelect = true;
    if (!UiService().ChooseFile(request)) return false;
    // A service that answers with a single name and no list is accepted as well: the name becomes
    // a list of one.
    Files = request.FileNames.isEmpty() && !request.FileName.isEmpty() ? QStringList{request.FileName}
                                                                        : request.FileNames;
    // value(0) gives an empty string for an empty list, where first() would need an element.
    FileName = Files.value(0);
    // The file must exist.
    Files.erase(std::remove_if(Files.begin(), Files.end(), [](const QString& f) { return !QFileInfo(f).isFile(); }),
                Files.end());
    // False also after the user accepted, when none of the chosen names is an existing file.
    return !Files.isEmpty();
}

QString TMxOpenDialog::CurrentPath() const
{
    if (FileName.isEmpty()) return QString();
    const QFileInfo info(FileName);
    // A relative name is resolved against the working directory. "/a/b.MCV" gives "/a/", and the
    // root folder keeps its single "/".
    const QString folder = info.isDir() ? info.absoluteFilePath() : info.absolutePath();
    return folder.endsWith(u'/') ? folder : folder + u'/';
}
