/*
 * Holds the help authoring options in one shared object and describes them to the settings through
 * a table of properties. HelpOptions makes the object on first use: the constructor sets the
 * defaults through Init, then LoadFromReg is called. The setters here store a value and end in
 * DoChanged.
 */
#include "help/project/UHelpOptions.h"

#include "foundation/process/TypUtils.h"
#include "foundation/ui/KelDictionary.h"

#include <array>

namespace {

std::unique_ptr<THelpOptions>& Instance()
{
    static std::unique_ptr<THelpOptions> options;
    return options;
}

constexpr TColor Rgb(int r, int g, int b)
{
    // Red is in the low byte: 255, 192, 192 gives 0xC0C0FF.
    return static_cast<TColor>(r | (g << 8) | (b << 16));
}

// In the order of DefaultEditStates: number 3, "Fertig", is the green one, 192, 255, 192.
constexpr std::array<TColor, 6> cStateColors = {Rgb(255, 255, 255), Rgb(255, 192, 192), Rgb(255, 255, 192),
                                                Rgb(192, 255, 192), Rgb(192, 255, 255), Rgb(192, 192, 255)};

QStringList DefaultEditStates()
{
    return {Translate("<Nicht definiert>"), Translate("Erstellt"),         Translate("In Bearbeitung"),
            Translate("Fertig"),            Translate("Beim Uebersetzer"), Translate("Uebersetzt")};
}

} // namespace

MX_DEFINE_CLASS(THelpOptions, "THelpOptions", TRegComp)

THelpOptions::THelpOptions(TObject* owner, const QString& section, const QString& key)
    : TRegComp(owner, section, key)
{
    // From a constructor this reaches THelpOptions's own Init, never that of a derived class.
    Init();
}

const TPropTable& THelpOptions::PublishedProperties() const
{
    using O = THelpOptions;
    // Built once for all objects, since it holds member functions and no values. The note font
    // goes in as text through its private pair.
    static const TPropTable table(
        TRegComp::PublishedProperties(),
        {StrProp<O>(QStringLiteral("HTMLEditor"), &O::HTMLEditor, &O::SetHTMLEditor),
         ListProp<O>(QStringLiteral("HTMLEditors"), &O::HTMLEditors, &O::SetHTMLEditors),
         FloatProp<O>(QStringLiteral("FileChangeMarker"), &O::FileChangeMarker, &O::SetFileChangeMarker),
         ListProp<O>(QStringLiteral("EditStates"), &O::EditStates, &O::SetEditStates),
         StrProp<O>(QStringLiteral("NoteFont"), &O::NoteFontText, &O::SetNoteFontText),
         OrdProp<O>(QStringLiteral("NoteBgColor"), pkInteger, &O::NoteBgColor, &O::SetNoteBgColor)});
    return table;
}

std::unique_ptr<TRegComp> THelpOptions::NewInstance(TObject* owner, const QString& section,
                                                    const QString& key) const
{
    return std::make_unique<THelpOptions>(owner, section, key);
}

void THelpOptions::Init()
{
    TRegUpdateGuard guard(*this);
    // The desktop's or the user's editor: one that exists on the system the program runs on.
    SetHTMLEditor(QStringLiteral("Standard"));
    SetFileChangeMarker(1);
    SetEditStates(DefaultEditStates());
    SetNoteFont(TMxFont{});
    SetNoteBgColor(clWindow);
}

void THelpOptions::SetHTMLEditor(const QString& value)
{
    // DoChanged follows even when the value is the same, so an override has to bear calls without
    // a change.
    SetField(FHTMLEditor, value);
    DoChanged();
}

void THelpOptions::SetFileChangeMarker(Extended value)
{
    SetField(FFileChangeMarker, value);
    DoChanged();
}

void THelpOptions::SetEditStates(const QStringList& value)
{
    SetField(FEditStates, value);
    DoChanged();
}

void THelpOptions::SetNoteFont(const TMxFont& value)
{
    SetField(FNoteFont, value);
    DoChanged();
}

void THelpOptions::SetNoteBgColor(TColor value)
{
    SetField(FNoteBgColor, value);
    DoChanged();
}

TColor THelpOptions::StateColor(int index)
{
    if (index < 0 || index >= static_cast<int>(cStateColors.size())) return clWhite;
    return cStateColors[static_cast<std::size_t>(index)];
}

QString THelpOptions::NoteFontText() const
{
    return FontToStr(FNoteFont);
}

void THelpOptions::SetNoteFontText(const QString& text)
{
    TMxFont font;
    try {
        StrToFont(&font, text);
    } catch (const EMxException&) {
        // Made anew, so nothing a failed reading has already set is kept.
        font = TMxFont{};
    }
    SetNoteFont(font);
}

THelpOptions& HelpOptions()
{
    std::unique_ptr<THelpOptions>& options = Instance();
    if (!options) {
        // Stored before loading, so a call of HelpOptions while LoadFromReg runs finds this object
        // and makes no second one.
        options = std::make_unique<THelpOptions>(nullptr, QStringLiteral("HelpOptions"), QString());
        options->LoadFromReg();
    }
    return *options;
}

void DoneHelpOptions()
{
    // References handed out before are dead from here on.
    Instance().reset();
}
