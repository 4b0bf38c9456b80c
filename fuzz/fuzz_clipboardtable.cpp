// Text pasted into the measured-value and the iso-line editor. The first byte picks the locale (decimal comma
// or point); the rest is the clipboard. Every pasted point has both values; the iso lines stay unique and
// ascending, and what the editor hands back is at most a hundred ascending values followed by +infinity.
// fuzz-links: charts_ui
#include "charts/ui/fEditMeasuredValues.h"
#include "charts/ui/fIsoLines.h"
#include "foundation/tables/TableProcs.h"
#include "foundation/ui/ScriptedUiService.h"
#include "fuzz/FuzzSupport.h"

#include <QLocale>
#include <QSettings>

#include <cmath>

namespace {

TScriptedUiService& Ui()
{
    static TScriptedUiService ui;
    return ui;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzStartGui();
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                       FuzzScratchFolder() + QStringLiteral("/user"));
    QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope,
                       FuzzScratchFolder() + QStringLiteral("/system"));
    static TUiServiceScope scope(Ui());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) return 0;
    QLocale::setDefault((data[0] & 1) ? QLocale(QLocale::German, QLocale::Germany) : QLocale(QLocale::C));
    Ui().SetClipboardText(QString::fromUtf8(FuzzBytes(data + 1, size - 1)));

    {
        TFormEditMeasuredValues editor;
        editor.Initialize(nullptr, nullptr, nullptr);
        editor.ActionPasteFromClipboardExecute();
        TClientDataSet& ds = editor.ClientDataSet1();
        if (ds.State() != TDataSetState::dsBrowse) FuzzFault("a paste left a row in edit");
        for (ds.First(); !ds.Eof(); ds.Next())
            if (ds.FieldByName(QStringLiteral("x"))->IsNull() ||
                ds.FieldByName(QStringLiteral("y"))->IsNull())
                FuzzFault("a pasted point lacks a value");
        // Copied and pasted again, every point comes back once more.
        const int rows = ds.RecordCount();
        editor.ActionCopyToClipboardExecute();
        editor.ActionPasteFromClipboardExecute();
        if (ds.RecordCount() != 2 * rows) FuzzFault("copied points do not paste back");
    }
    {
        TFormIsoLines iso;
        iso.SetNoOfIsoLines(0);
        iso.SetIsoLines(TIsoLines{});
        iso.ActionPasteFromClipboardExecute();
        TClientDataSet& ds = iso.ClientDataSet1();
        Extended last = -std::numeric_limits<Extended>::infinity();
        for (ds.First(); !ds.Eof(); ds.Next()) {
            const Extended x = GetDBExtValue(ds.FieldByName(QStringLiteral("x")));
            if (!(x > last)) FuzzFault("iso lines not unique and ascending");
            last = x;
        }
        iso.ReturnMeasuredValues();
        const int n = iso.NoOfIsoLines();
        if (n < 0 || n > 100 || n != std::min(ds.RecordCount(), 100)) FuzzFault("iso-line count");
        for (int i = 1; i < n; ++i)
            if (!(iso.IsoLines()[std::size_t(i)] > iso.IsoLines()[std::size_t(i - 1)]) &&
                !std::isinf(iso.IsoLines()[std::size_t(i)]))
                FuzzFault("returned iso lines not ascending");
        for (int i = n; i < 100; ++i)
            if (!(std::isinf(iso.IsoLines()[std::size_t(i)]) && iso.IsoLines()[std::size_t(i)] > 0))
                FuzzFault("no +infinity beyond the count");
    }
    return 0;
}
