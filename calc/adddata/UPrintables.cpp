#include "calc/adddata/UPrintables.h"

#include "foundation/decl/MxClasses.h"
#include "foundation/decl/MxExceptions.h"
#include "foundation/settings/uRegisterOptions.h"
#include "foundation/text/StrFuncParts.h"

#include <QObject>
#include <QRegularExpression>

namespace {

const QString cSeparator = QStringLiteral("#|#");

TFormEnumerator& FormEnumerator()
{
    static TFormEnumerator enumerator;
    return enumerator;
}

// The value of the first part whose key (before its first "=") matches, any case; false when none does.
bool ValueOf(const QStringList& parts, const QString& key, QString& value)
{
    for (const QString& p : parts) {
        const qsizetype eq = p.indexOf(u'=');
        if (eq >= 0 && p.left(eq).trimmed().compare(key, Qt::CaseInsensitive) == 0) {
            value = p.mid(eq + 1);
            return true;
        }
    }
    return false;
}

int IntOf(const QStringList& parts, const QString& key)
{
    QString text;
    bool ok = ValueOf(parts, key, text);
    const int v = ok ? text.trimmed().toInt(&ok) : 0;
    if (!ok) throw EMxException(QStringLiteral("'%1' ist kein gültiger Integerwert für %2").arg(text, key));
    return v;
}

QString StrOf(const QStringList& parts, const QString& key)
{
    QString text;
    ValueOf(parts, key, text);
    return text;
}

IMxPrintable* PrintableOf(QObject* object)
{
    return dynamic_cast<IMxPrintable*>(object);
}

QString ClassNameOf(const QObject* object)
{
    if (const auto* t = dynamic_cast<const TObject*>(object)) return t->ClassName();
    return QString::fromLatin1(object->metaObject()->className());
}

void TakeFrom(TPrintable& entry, QObject* component, IMxPrintable& p)
{
    entry.Ident = p.Get_PrintIdent();
    entry.Caption = p.Get_ListTitle();
    entry.Kind = p.Get_PrintableKind();
    entry.PtClassName = ClassNameOf(component);
    entry.WantPrintDefault = p.Get_WantPrintDefault();
    entry.ColorInList = p.Get_ColorInList();
    entry.AObject = component;
    entry.PrintableIntf = &p;
}

} // namespace

void SetPrintableFormEnumerator(TFormEnumerator enumerator)
{
    FormEnumerator() = std::move(enumerator);
}

QString TPrintable::AsString() const
{
    return QStringList{QStringLiteral("Ident=") + Ident,
                       QStringLiteral("Caption=") + Caption,
                       QStringLiteral("PtClassName=") + PtClassName,
                       QStringLiteral("Kind=") + QString::number(Kind),
                       QStringLiteral("WantPrintDefault=") + QString::number(WantPrintDefault ? 1 : 0),
                       QStringLiteral("Checked=") + QString::number(Checked ? 1 : 0),
                       QStringLiteral("ColorInList=") + QString::number(ColorInList)}
        .join(cSeparator);
}

void TPrintable::SetAsString(const QString& text)
{
    QStringList parts;
    Explode(text, cSeparator, parts, false, true);
    const int kind = IntOf(parts, QStringLiteral("Kind"));
    const int want = IntOf(parts, QStringLiteral("WantPrintDefault"));
    const int checked = IntOf(parts, QStringLiteral("Checked"));
    const int colour = IntOf(parts, QStringLiteral("ColorInList"));
    if (kind != pkGraphic && kind != pkTable)
        throw EMxException(QStringLiteral("'%1' ist keine Art eines druckbaren Objekts").arg(kind));
    Ident = StrOf(parts, QStringLiteral("Ident"));
    Caption = StrOf(parts, QStringLiteral("Caption"));
    PtClassName = StrOf(parts, QStringLiteral("PtClassName"));
    Kind = static_cast<TEMxPrinableKind>(kind);
    WantPrintDefault = want != 0;
    Checked = checked != 0;
    ColorInList = colour;
}

QString TPrintableList::AsString() const
{
    QString text;
    for (const TLine& l : fList) text += l.Text + QStringLiteral("\r\n");
    return text;
}

void TPrintableList::SetAsString(const QString& text)
{
    Clear();
    const QStringList lines = text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")), Qt::SkipEmptyParts);
    for (const QString& line : lines) {
        auto entry = std::make_unique<TPrintable>();
        try {
            entry->SetAsString(line);
        } catch (const EMxException&) {
            // A damaged stored line loses only itself.
            continue;
        }
        if (IndexOf(entry->Ident, entry->PtClassName) >= 0) continue;
        fList.push_back({line, std::move(entry)});
    }
}

void TPrintableList::Assign(const TPrintableList& source)
{
    if (&source == this) return;
    Clear();
    for (const TLine& l : source.fList) {
        auto entry = std::make_unique<TPrintable>();
        entry->Assign(*l.Entry);
        QString text = entry->AsString();
        fList.push_back({std::move(text), std::move(entry)});
    }
}

void TPrintableList::Add(QObject* component)
{
    IMxPrintable* p = component ? PrintableOf(component) : nullptr;
    if (!p || IndexOf(p->Get_PrintIdent(), ClassNameOf(component)) >= 0) return;
    auto entry = std::make_unique<TPrintable>();
    TakeFrom(*entry, component, *p);
    entry->Checked = entry->WantPrintDefault;
    QString text = entry->AsString();
    fList.push_back({std::move(text), std::move(entry)});
}

void TPrintableList::AssignComponent(int index, QObject* component)
{
    IMxPrintable* p = component ? PrintableOf(component) : nullptr;
    if (!p) return ClearObject(index);
    TLine& line = fList.at(static_cast<std::size_t>(index));
    TakeFrom(*line.Entry, component, *p);
    line.Text = line.Entry->AsString();
}

void TPrintableList::Delete(int index)
{
    fList.erase(fList.begin() + index);
}

void TPrintableList::Clear()
{
    while (!fList.empty()) fList.pop_back();
}

void TPrintableList::ClearObject(int index)
{
    TPrintable& e = Item(index);
    e.PrintableIntf = nullptr;
    e.AObject = nullptr;
}

void TPrintableList::ClearObjects()
{
    for (int i = 0; i < Count(); ++i) ClearObject(i);
}

int TPrintableList::IndexOf(const QObject* object) const
{
    for (int i = 0; i < Count(); ++i)
        if (object && Item(i).AObject.data() == object) return i;
    return -1;
}

int TPrintableList::IndexOf(const QString& ident, const QString& className) const
{
    for (int i = 0; i < Count(); ++i)
        if (Item(i).Ident == ident && Item(i).PtClassName == className) return i;
    return -1;
}

void TPrintableList::ResetChecked()
{
    for (const TLine& l : fList) l.Entry->Checked = l.Entry->WantPrintDefault;
}

void TPrintableList::Visit(QObject* object, const QUuid& calculationId)
{
    if (IMxPrintable* p = PrintableOf(object); p && p->Get_CanPrint() && p->Get_CalculationID() == calculationId) {
        const int i = IndexOf(p->Get_PrintIdent(), ClassNameOf(object));
        if (i >= 0)
            AssignComponent(i, object);
        else
            Add(object);
    }
    for (QObject* child : object->children()) Visit(child, calculationId);
}

void TPrintableList::RefreshObjects(const QUuid& calculationId)
{
    ClearObjects();
    // No document has the zero identity: objects not yet given to one stay out.
    if (!FormEnumerator() || calculationId.isNull()) return;
    for (QObject* form : FormEnumerator()())
        if (form) Visit(form, calculationId);
}

void SavePrintablesToSettings(const TPrintableList& list, const QString& section, const QString& prefix)
{
    RegWriteStr(section, prefix + QStringLiteral("Printables"), list.AsString());
}

void LoadPrintablesFromSettings(TPrintableList& list, const QString& section, const QString& prefix)
{
    list.SetAsString(RegReadStr(section, prefix + QStringLiteral("Printables"), QString()));
}
