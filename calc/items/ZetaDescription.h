#pragma once

#include "foundation/decl/MxClasses.h"
#include "foundation/decl/misctype.h"

#include <QString>
#include <functional>
#include <memory>

class TLumBinaryTag;
class TMxFile;

// What a resistance-coefficient parameter needs of its description record: a list of fittings (or the data
// of a flow probe) whose coefficients sum to the parameter's value. The engineering databases provide the
// records; they install a factory here so that the framework below them can create one per parameter.
class IZetaDescription : public TObject
{
public:
    virtual void ClearAndFree() = 0;
    virtual Extended GetZetaSum() const = 0;
    virtual bool GetHasZetaList() const = 0;
    // Takes the current language (the record sets its database's language itself).
    virtual void DoTranslate() = 0;
    // The fittings as text, for the parameter's comment.
    virtual QString GetAsString() const = 0;
    virtual void SaveToTag(TMxFile& file, TLumBinaryTag* tag) = 0;
    virtual void LoadFromTag(TMxFile& file, TLumBinaryTag* tag) = 0;
};

enum TEZetaDescriptionKind
{
    zdkFittings, // a list of pipe fittings
    zdkPitot     // a flow probe
};

using TZetaDescriptionFactory = std::function<std::unique_ptr<IZetaDescription>(TEZetaDescriptionKind)>;

// Without a factory a parameter has no description: no list, no sum, no sub-tag.
void SetZetaDescriptionFactory(TZetaDescriptionFactory factory);
// False while resistance parameters get no description.
bool ZetaDescriptionFactoryInstalled();
std::unique_ptr<IZetaDescription> CreateZetaDescription(TEZetaDescriptionKind kind);
