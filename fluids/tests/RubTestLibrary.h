#pragma once

#include "fluids/DMRUB2.h"
#include "fluids/uRUB2.h"
#include "foundation/ui/ScriptedUiService.h"

#include <QString>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

#include <dlfcn.h>

// The file names of the test libraries beside the test program.
inline const QString cTestFluidLib = QStringLiteral("pel_testfluid.rub");
inline const QString cLeanFluidLib = QStringLiteral("pel_testfluid_lean.rub");
inline const QString cOtherFolder = QStringLiteral("testfluid_other");

// The controls of a loaded test library.
class TTestFluidLibrary
{
public:
    explicit TTestFluidLibrary(void* Handle) : fHandle(Handle)
    {
        fReset = Resolve<void (*)()>("PelTestReset");
        fCalls = Resolve<int (*)(const char*)>("PelTestCalls");
        fTotal = Resolve<int (*)()>("PelTestTotalCalls");
        fSetResult = Resolve<void (*)(const char*, double)>("PelTestSetResult");
        fSetThrow = Resolve<void (*)(const char*, int)>("PelTestSetThrow");
        fLastArgs = Resolve<int (*)(const char*, double*)>("PelTestLastArgs");
        fVariant = Resolve<int (*)()>("PelTestVariant");
    }
    bool Loaded() const { return fHandle && fReset; }
    void* Handle() const { return fHandle; }
    void Reset() const { fReset(); }
    int Calls(const char* Name) const { return fCalls(Name); }
    int TotalCalls() const { return fTotal(); }
    void SetResult(const char* Name, double Value) const { fSetResult(Name, Value); }
    void SetThrow(const char* Name, bool Throws = true) const { fSetThrow(Name, Throws ? 1 : 0); }
    std::vector<double> LastArgs(const char* Name) const
    {
        double a[3] = {0, 0, 0};
        const int n = fLastArgs(Name, a);
        return std::vector<double>(a, a + n);
    }
    int Variant() const { return fVariant(); }

private:
    template <class F> F Resolve(const char* Name) const
    {
        return fHandle ? reinterpret_cast<F>(::dlsym(fHandle, Name)) : nullptr;
    }
    void* fHandle;
    void (*fReset)() = nullptr;
    int (*fCalls)(const char*) = nullptr;
    int (*fTotal)() = nullptr;
    void (*fSetResult)(const char*, double) = nullptr;
    void (*fSetThrow)(const char*, int) = nullptr;
    int (*fLastArgs)(const char*, double*) = nullptr;
    int (*fVariant)() = nullptr;
};

// The program's library list as the program starts it, a scripted UI, and
// the test libraries as the fluids see them, reset around every test.
class RubFluidFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        InitRUBDLLList();
        fLib = std::make_unique<TTestFluidLibrary>(RUBDLLList()->CreateHandle(cTestFluidLib));
        fLean = std::make_unique<TTestFluidLibrary>(RUBDLLList()->CreateHandle(cLeanFluidLib));
        ASSERT_TRUE(fLib->Loaded());
        ASSERT_TRUE(fLean->Loaded());
        fLib->Reset();
        fLean->Reset();
    }
    void TearDown() override
    {
        fLib->Reset();
        fLean->Reset();
    }

    // A fluid of the test library, fluid number 3, with the pair Input1 and
    // the partner at position Input2.
    std::unique_ptr<tRUBDLLInterface> NewFluid(teInput Input1, int Input2,
                                               const QString& Library = cTestFluidLib)
    {
        auto f = std::make_unique<tRUBDLLInterface>();
        f->SetDLLName(Library);
        f->SetFunctionNo(3);
        f->SetInput1(Input1);
        f->SetInput2(static_cast<teInput>(Input2));
        return f;
    }

    const TTestFluidLibrary& Lib() const { return *fLib; }
    const TTestFluidLibrary& Lean() const { return *fLean; }

    TScriptedUiService fUi;
    TUiServiceScope fUiScope{fUi};

private:
    std::unique_ptr<TTestFluidLibrary> fLib;
    std::unique_ptr<TTestFluidLibrary> fLean;
};

// Positions of the partners in the lists of inT and inP.
enum : int
{
    posP = 0, // of inT
    posT = 0, // of inP
    posV = 1,
    posD = 2,
    posH = 3,
    posS = 4,
    posX = 5
};
