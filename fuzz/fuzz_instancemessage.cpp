// The hand-over message of a second start, as the running copy reads it from its socket. A payload that reads
// gives a command line that encodes back to the same payload.
// fuzz-links: foundation_gui
#include "foundation/gui/MxInstanceManager.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzStartCore();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray payload = FuzzBytes(data, size);
    QStringList arguments;
    if (!DecodeInstanceMessage(payload, arguments)) {
        if (!arguments.isEmpty()) FuzzFault("a refused message left arguments");
        return 0;
    }
    if (arguments.isEmpty()) FuzzFault("a read message without a program path");
    (void)JoinCommandLine(arguments);
    const QByteArray again = EncodeInstanceMessage(arguments);
    if (again.mid(4) != payload) FuzzFault("a read message does not encode back to its payload");
    QStringList back;
    if (!DecodeInstanceMessage(again.mid(4), back) || back != arguments) FuzzFault("an encoded message does not read back");
    return 0;
}
