#pragma once

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>

// Shared by the fuzz targets: the application object some readers expect,
// and a private scratch folder for the readers that take a file name.

// Makes the QCoreApplication once; call from LLVMFuzzerInitialize.
void FuzzStartCore();

// Makes the QApplication once, on the offscreen platform; for readers that make pictures or windows.
void FuzzStartGui();

// The input as bytes, without copying.
inline QByteArray FuzzBytes(const std::uint8_t* data, std::size_t size)
{
    return QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

// The scratch folder, made once for the run and removed at its end.
QString FuzzScratchFolder();

// Writes bytes to name in the scratch folder and gives its path.
QString FuzzScratchFile(const QString& name, const QByteArray& bytes);

// A violated property of a reader: stops the run so that the fuzzer keeps the input.
[[noreturn]] void FuzzFault(const char* what);
